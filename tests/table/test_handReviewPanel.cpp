// The hand review panel by its controls' names: what it writes and what a
// screen reader hears, every text whole at the table's size, the last hand
// brought back after it was closed.
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "engine/gameFlow.h"
#include "engine/handReview.h"
#include "table/handReviewPanel.h"
#include "table/panel.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/textFit.h"

using namespace corvale;
using namespace corvale::table;
using engine::testing::cards;

namespace {

// A hand scored the way the table scores it.
engine::Game scored(const std::vector<int>& human, const std::vector<int>& computer,
                    bool humanKnocks, const std::string& opponent, bool hollywood = false) {
    engine::Game g;
    g.opponentName = opponent;
    g.options.hollywoodScoring = hollywood;
    for (std::size_t k = 0; k < human.size(); ++k) g.humanHand[k + 1] = human[k];
    for (std::size_t k = 0; k < computer.size(); ++k) g.computerHand[k + 1] = computer[k];
    g.humanKnocks = humanKnocks;
    g.computerKnocks = !humanKnocks;
    engine::Effects fx;
    engine::flow::handScore(g, fx);
    engine::flow::setPhase(g, engine::HandPhase::handOver);
    return g;
}

engine::HandReview knockWithLayoffs(const std::string& opponent = "The Boss") {
    return engine::handReview(scored(
        cards({"3C", "4C", "5C", "7D", "7S", "7H", "9S", "10S", "JS", "2H"}),
        cards({"2D", "3D", "4D", "6C", "8S", "KH", "QD", "9H", "5H", "10C"}), true, opponent));
}

}  // namespace

class HandReviewPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> table;
    HandReviewPanel* panel = nullptr;
    // Below the layouts: where the holder was, above the status line.
    const QRect area{8, 452, 785, 156};

    QLabel* label(const QString& name) const {
        auto* l = panel->findChild<QLabel*>(name);
        if (!l) qWarning("no label %s", qPrintable(name));
        return l;
    }

  private slots:
    void init() {
        table = std::make_unique<QWidget>();
        table->setStyleSheet(tableStyleSheet());
        table->resize(801, 640);
        panel = new HandReviewPanel(table.get());
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    }
    void cleanup() { table.reset(); }

    void showsTheHandInWordsByControlName() {
        QVERIFY(!panel->isVisible());
        QVERIFY(!panel->reopen(area));  // no hand has ended yet
        panel->reviewShow(knockWithLayoffs(), area);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->accessibleName(), QStringLiteral("Hand review"));
        QCOMPARE(label(QStringLiteral("lbl_reviewHeading"))->text(),
                 QStringLiteral("Hand 1: You knocked with 2"));
        QCOMPARE(label(QStringLiteral("lbl_reviewLine"))->text(),
                 QStringLiteral("You 2, The Boss 44: you score 42"));
        const QString theirs = label(QStringLiteral("lbl_reviewHand(1)"))->text();
        QVERIFY2(theirs.startsWith(QStringLiteral("The Boss: melds 2\u2666 3\u2666 4\u2666;")),
                 qPrintable(theirs));
        QVERIFY2(theirs.contains(QStringLiteral("laid off 6\u2663 8\u2660")), qPrintable(theirs));
        QVERIFY2(theirs.endsWith(QStringLiteral(" = 44")), qPrintable(theirs));
        QVERIFY(label(QStringLiteral("lbl_reviewHand(0)"))
                    ->text()
                    .startsWith(QStringLiteral("You (knocked): melds ")));
        // A screen reader hears the cards by their names, not as symbols.
        const QString spoken = label(QStringLiteral("lbl_reviewHand(1)"))->accessibleName();
        QVERIFY2(spoken.contains(QStringLiteral("laid off six of clubs, eight of spades")),
                 qPrintable(spoken));
        QCOMPARE(label(QStringLiteral("lbl_reviewBonuses"))->text(),
                 QStringLiteral("Box: you win this hand's box"));
        QCOMPARE(label(QStringLiteral("lbl_reviewGame"))->text(),
                 QStringLiteral("Game score: You 42, The Boss 0, game at 150;  Hands won: You 1, "
                                "The Boss 0"));
        // The line is announced to the reader as it appears.
        QCOMPARE(label(QStringLiteral("lbl_reviewLine"))->accessibleDescription(),
                 QStringLiteral("You 2, The Boss 44: you score 42"));
    }

    // The longest texts (a long opponent's name, Hollywood's three games, a
    // gin with four melds' worth of cards) stay whole and inside the room.
    void everyTextWholeInsideTheRoom() {
        const engine::HandReview reviews[] = {
            knockWithLayoffs("Aunt Mabel the Magnificent"),
            engine::handReview(
                scored(cards({"3C", "4C", "5C", "6C", "7D", "7S", "7H", "9S", "10S", "JS"}),
                       cards({"2D", "3D", "4D", "8S", "KH", "QD", "9H", "5H", "10C", "AH"}), true,
                       "Aunt Mabel the Magnificent", true)),
            engine::handReview(
                scored(cards({"AD", "AS", "AC", "KH", "KD", "KC", "4D", "5D", "8S", "2H"}),
                       cards({"3C", "4C", "5C", "6C", "7D", "7S", "7H", "9S", "10S", "JS"}), false,
                       "The Boss")),
        };
        for (const engine::HandReview& r : reviews) {
            panel->reviewShow(r, area);
            QCoreApplication::processEvents();
            const QStringList misfits = corvale::testing::textsThatDoNotFit(panel);
            QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
            QVERIFY2(area.contains(panel->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(panel->x())
                                                                      .arg(panel->y())
                                                                      .arg(panel->width())
                                                                      .arg(panel->height())));
            // Standing on the foot of the room, under the layouts.
            QCOMPARE(panel->geometry().bottom(), area.bottom());
            for (QLabel* l : panel->findChildren<QLabel*>())
                QVERIFY2(panel->rect().contains(l->geometry()), qPrintable(l->objectName()));
        }
    }

    void closeHidesAndTheLastHandComesBack() {
        panel->reviewShow(knockWithLayoffs(), area);
        auto* close = panel->findChild<QPushButton*>(QStringLiteral("cmd_reviewClose"));
        QVERIFY(close);
        QCOMPARE(close->accessibleName(), QStringLiteral("Close the hand review"));
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QVERIFY(panel->hasReview());
        QVERIFY(panel->reopen(area));
        QVERIFY(panel->isVisible());
        QCOMPARE(label(QStringLiteral("lbl_reviewLine"))->text(),
                 QStringLiteral("You 2, The Boss 44: you score 42"));
    }

    // The peer's name is shown as it came, never as markup.
    void aPeersNameIsPlainText() {
        panel->reviewShow(knockWithLayoffs("<b>Eve</b>"), area);
        for (QLabel* l : panel->findChildren<QLabel*>()) QCOMPARE(l->textFormat(), Qt::PlainText);
        QVERIFY(label(QStringLiteral("lbl_reviewLine"))
                    ->text()
                    .startsWith(QStringLiteral("You 2, <b>Eve</b> 44")));
    }
};

QTEST_MAIN(HandReviewPanelTest)
#include "test_handReviewPanel.moc"
