// The hand review panel by its controls' names: what it writes and what a
// screen reader hears, every text whole at the table's size, the last hand
// brought back after it was closed.
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "engine/handReview.h"
#include "table/handReviewPanel.h"
#include "table/panel.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/textFit.h"

using namespace corvale;
using namespace corvale::table;
using engine::testing::cards;

namespace {

// Fills one side of a review field by field; `value` becomes `deadwoodValue`, and `knocked` marks
// the side that ended the hand, which the panel shows as "(knocked)" after the name.
engine::ReviewHand side(std::string name, std::vector<std::vector<int>> melds,
                        std::vector<int> laidOff, std::vector<int> deadwood, int value,
                        bool knocked) {
    engine::ReviewHand h;
    h.name = std::move(name);
    h.melds = std::move(melds);
    h.laidOff = std::move(laidOff);
    h.deadwood = std::move(deadwood);
    h.deadwoodValue = value;
    h.knocked = knocked;
    return h;
}

// The review the engine gives for a knock with 2 the opponent lays two
// cards off onto (its texts are the engine tests' business).
engine::HandReview knockWithLayoffs(const std::string& opponent = "The Boss") {
    // The opponent's name is spliced into the arithmetic and both game-score lines, so passing a
    // long name or one with markup changes every text that shows it.
    engine::HandReview r;
    r.ending = engine::HandEndingKind::knock;
    r.handNumber = 1;
    // The only deadwood is the 2 of hearts, worth 2, which matches the heading "You knocked with
    // 2".
    r.you = side("You",
                 {cards({"3C", "4C", "5C"}), cards({"7D", "7S", "7H"}), cards({"9S", "10S", "JS"})},
                 {}, cards({"2H"}), 2, true);
    // The opponent's deadwood is K, Q, 9, 5 and 10, so 10 + 10 + 9 + 5 + 10 = 44. The 6 of clubs
    // extends the 3–5 of clubs run and the 8 of spades extends 9–J of spades, so both appear as
    // laid off.
    r.opponent = side(opponent, {cards({"2D", "3D", "4D"})}, cards({"6C", "8S"}),
                      cards({"KH", "QD", "9H", "5H", "10C"}), 44, false);
    r.heading = "You knocked with 2";
    // 44 - 2 = 42 is the difference the knocker scores; the panel shows this line unchanged in
    // lbl_reviewLine.
    r.arithmetic = "You 2, " + opponent + " 44: you score 42";
    r.bonuses = {"Box: you win this hand's box"};
    // There are two lines, and the panel puts them into one label separated by ";  ", which
    // showsTheHandInWordsByControlName checks.
    r.gameScore = {"Game score: You 42, " + opponent + " 0, game at 150",
                   "Hands won: You 1, " + opponent + " 0"};
    return r;
}

// The longest texts: a long name, a gin, Hollywood's three games.
engine::HandReview hollywoodGin(const std::string& opponent) {
    // Gin leaves your deadwood empty at 0. The opponent's 8, K, Q, 9, 5, 10 and A add up to 8 + 10
    // + 10 + 9 + 5 + 10 + 1 = 53.
    engine::HandReview r;
    r.ending = engine::HandEndingKind::gin;
    r.handNumber = 12;
    r.you = side(
        "You",
        {cards({"3C", "4C", "5C", "6C"}), cards({"7D", "7S", "7H"}), cards({"9S", "10S", "JS"})},
        {}, {}, 0, true);
    r.opponent = side(opponent, {cards({"2D", "3D", "4D"})}, {},
                      cards({"8S", "KH", "QD", "9H", "5H", "10C", "AH"}), 53, false);
    r.heading = "You went gin";
    r.arithmetic = "You 0, " + opponent + " 53: you score 106 + 50 gin bonus, doubled";
    r.bonuses = {"Gin bonus: 50 to you", "Box: you win this hand's box",
                 "Doubled: the first upcard was a spade"};
    // Four game-score lines, the longest set, to test whether the panel's texts fit inside the
    // room.
    r.gameScore = {"Game 1: You 178, " + opponent + " 25, closed",
                   "Game 2: You 156, " + opponent + " 0, closed",
                   "Game 3: You 131, " + opponent + " 0", "You won the Hollywood game by 1234"};
    return r;
}

// Only the opponent's name and laidDown are set, with no melds or deadwood and no bonuses. The
// panel should then write "hand not laid down" and "No bonus".
engine::HandReview drawn() {
    engine::HandReview r;
    r.ending = engine::HandEndingKind::drawn;
    r.handNumber = 3;
    r.you =
        side("You", {cards({"3C", "4C", "5C"})}, {}, cards({"9S", "10S", "KS", "2H"}), 31, false);
    r.opponent.name = "The Boss";
    r.opponent.laidDown = false;
    r.heading = "The hand is a draw";
    r.arithmetic = "Two cards remain on the stock: no score, the hand is dealt again";
    r.gameScore = {"Game score: You 0, The Boss 0, game at 150"};
    return r;
}

}  // namespace

// Each test gets a new 801x640 table from init, and cleanup destroys it together with the panel.
class HandReviewPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> table;
    // The panel is a child of `table`, so `table.reset()` in cleanup deletes it; this pointer is
    // never deleted on its own.
    HandReviewPanel* panel = nullptr;
    // Below the layouts: where the holder was, above the status line.
    const QRect area{8, 452, 785, 156};

    // Finds a label by object name among the panel's descendants. When it is missing, the warning
    // names the control before the caller uses the null result.
    QLabel* label(const QString& name) const {
        auto* l = panel->findChild<QLabel*>(name);
        if (!l) qWarning("no label %s", qPrintable(name));
        return l;
    }

  private slots:
    // The style sheet is set before the panel is built and the window is exposed, so text
    // measurements use the table's fonts. 801x640 is the table size of the wide screen modes.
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
        // reopen reports false when no review has been shown yet, and the panel stays hidden.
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
        QCOMPARE(label(QStringLiteral("lbl_reviewBonuses"))->accessibleName(),
                 QStringLiteral("Box: you win this hand's box"));
        // A line of the game score breaks between its parts, never inside one.
        const QString game = label(QStringLiteral("lbl_reviewGame"))->text();
        // Exactly two plain spaces are expected, both after the ";" between the score lines. Every
        // other space is U+00A0, so lines can break only between the parts.
        QCOMPARE(game.count(u' '), 2);
        // With the non-breaking spaces turned back into plain spaces, the label reads as the
        // engine's lines joined by ";  ".
        QCOMPARE(QString(game).replace(QChar(0x00a0), u' '),
                 QStringLiteral("Game score: You 42, The Boss 0, game at 150;  Hands won: You 1, "
                                "The Boss 0"));
        // A screen reader gets the plain-space version of the same text.
        QCOMPARE(label(QStringLiteral("lbl_reviewGame"))->accessibleName(),
                 QString(game).replace(QChar(0x00a0), u' '));
        // The line is announced to the reader as it appears.
        QCOMPARE(label(QStringLiteral("lbl_reviewLine"))->accessibleDescription(),
                 QStringLiteral("You 2, The Boss 44: you score 42"));
    }

    // The longest texts (a long opponent's name, Hollywood's three games and
    // its end, a doubled gin) and a drawn hand stay whole inside the room.
    void everyTextWholeInsideTheRoom() {
        // The long opponent's name goes into both a knock and a Hollywood gin, next to a drawn
        // hand with few lines.
        const engine::HandReview reviews[] = {
            knockWithLayoffs("Aunt Mabel the Magnificent"),
            hollywoodGin("Aunt Mabel the Magnificent"),
            drawn(),
        };
        for (const engine::HandReview& r : reviews) {
            panel->reviewShow(r, area);
            // Lets pending layout and resize events run before texts and geometry are measured.
            QCoreApplication::processEvents();
            const QStringList misfits = corvale::testing::textsThatDoNotFit(panel);
            QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
            // On failure, the message gives the panel's position and size.
            QVERIFY2(area.contains(panel->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(panel->x())
                                                                      .arg(panel->y())
                                                                      .arg(panel->width())
                                                                      .arg(panel->height())));
            // Standing on the foot of the room, under the layouts.
            QCOMPARE(panel->geometry().bottom(), area.bottom());
            // Each label must lie inside the panel's own rectangle, not just inside the room.
            for (QLabel* l : panel->findChildren<QLabel*>())
                QVERIFY2(panel->rect().contains(l->geometry()), qPrintable(l->objectName()));
        }
    }

    // The opponent's cards must not appear in either the shown text or the spoken text.
    void aDrawnHandKeepsTheOpponentsCardsHidden() {
        panel->reviewShow(drawn(), area);
        QCOMPARE(label(QStringLiteral("lbl_reviewHand(1)"))->text(),
                 QStringLiteral("The Boss: hand not laid down"));
        QCOMPARE(label(QStringLiteral("lbl_reviewBonuses"))->text(), QStringLiteral("No bonus"));
        QCOMPARE(
            label(QStringLiteral("lbl_reviewHand(0)"))->accessibleName(),
            QStringLiteral("You: melds three of clubs, four of clubs, five of clubs; deadwood "
                           "nine of spades, ten of spades, king of spades, two of hearts = 31"));
    }

    // Close only hides the panel. The review is kept, so hasReview stays true and reopen shows the
    // same lines again.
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
        // A name written as markup should show literally. This holds only if every label uses
        // Qt::PlainText rather than auto-detected rich text.
        panel->reviewShow(knockWithLayoffs("<b>Eve</b>"), area);
        for (QLabel* l : panel->findChildren<QLabel*>()) QCOMPARE(l->textFormat(), Qt::PlainText);
        QVERIFY(label(QStringLiteral("lbl_reviewLine"))
                    ->text()
                    .startsWith(QStringLiteral("You 2, <b>Eve</b> 44")));
    }
};

// QTEST_MAIN creates the QApplication the widgets need, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(HandReviewPanelTest)
#include "test_handReviewPanel.moc"
