// Two whole hands at the table on a real display, with the real character:
// the player knocks and lays own melds, then the computer knocks. Screenshots
// of the table after the deal, the options panel, the layout window with own
// melds and the computer's knock with both layouts go to shots/.
#include <QDir>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "character/characterServices.h"
#include "character/frm_musicSounds.h"
#include "engine/cards.h"
#include "records/session.h"
#include "records/settings.h"
#include "sound/soundSystem.h"
#include "table/frm_message.h"
#include "table/frm_startUp.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/tableRig.h"

using namespace corvale;
using namespace corvale::table;
using engine::testing::card;
using engine::testing::cards;

namespace {
QString name(const char* base, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i);
}
}  // namespace

class TableHand : public QObject {
    Q_OBJECT
    records::Session session;
    records::Settings settings;
    std::unique_ptr<sound::SoundSystem> sound;
    std::unique_ptr<character::CharacterServices> services;
    std::unique_ptr<play::GameSession> game;
    testing::RecordingProgram program;
    engine::Random random{3};
    std::unique_ptr<frm_startUp> t;
    engine::testing::ScriptedMoves moves;

    void settle(int ms = 150) { QTest::qWait(ms); }
    void waitIdle() {
        QTRY_VERIFY_WITH_TIMEOUT(!t->busy(), 20000);
        settle();
    }
    QPushButton* button(const QString& n) const { return t->findChild<QPushButton*>(n); }
    void press(const QString& n) {
        QPushButton* b = button(n);
        QVERIFY2(b && b->isVisible(), qPrintable(n));
        QTRY_VERIFY2_WITH_TIMEOUT(b->isEnabled(), qPrintable(n + " stays disabled"), 10000);
        QTest::mouseClick(b, Qt::LeftButton);
        waitIdle();
    }
    QPoint at(QGraphicsObject* it, QPointF local) const {
        return t->view()->mapFromScene(it->mapToScene(local));
    }
    void clickItem(const QString& n, Qt::MouseButton b = Qt::LeftButton, QPointF local = {20, 8}) {
        QGraphicsObject* it = t->item(n);
        QVERIFY2(it && it->isVisible(), qPrintable(n));
        QTest::mouseMove(t->view()->viewport(), at(it, local));
        settle(60);
        QTest::mouseClick(t->view()->viewport(), b, {}, at(it, local));
        waitIdle();
    }
    void clickCard(const char* c, Qt::MouseButton b = Qt::LeftButton) {
        clickItem(name("fxi_playerHandCard", card(c)), b);
    }
    void shot(const char* file) {
        settle(400);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect g = t->frameGeometry();
        QPixmap pix = screen->grabWindow(0, g.x(), g.y(), 800, 640);
        QVERIFY(pix.save(QStringLiteral(E2E_SHOT_DIR "/%1").arg(QLatin1String(file))));
    }

  private slots:
    void initTestCase() {
        QDir().mkpath(QStringLiteral(E2E_SHOT_DIR));
        records::Settings& s = settings;
        s.loaded = true;
        s.showShuffle = true;
        s.opponentComments = true;
        sound = std::make_unique<sound::SoundSystem>(random);
        services = std::make_unique<character::CharacterServices>(*sound, session, settings);
        moves.take = [](engine::Game&) { return false; };
        moves.discard = [](engine::Game&) { return 11; };
        moves.knockNow = [](engine::Game& g) { return g.handsPlayed == 1; };
        // Hand 1: the player does not deal, holds three melds and a deuce.
        const auto first = engine::testing::stackedDeck(
            cards({"AC", "2C", "3C", "5D", "5H", "5S", "9S", "10S", "JS", "2H"}),
            cards({"KC", "QD", "JH", "9C", "7D", "4S", "KH", "8H", "6C", "QS"}), card("KD"),
            cards({"QH", "8D"}), false);
        // Hand 2: the player deals; the computer holds three melds and a king.
        const auto second = engine::testing::stackedDeck(
            cards({"4H", "6H", "9S", "JD", "QC", "3S", "8C", "7S", "10D", "KD"}),
            cards({"AH", "2H", "3H", "6D", "6C", "6S", "9D", "9H", "9C", "KS"}), card("JC"),
            cards({"2D", "5C"}), true);
        engine::Game g = engine::testing::stackedGame(first, false, &moves);
        g.presetDecks.push_back(second);
        game = std::make_unique<play::GameSession>(g);
        t = std::make_unique<frm_startUp>(
            TableParts{*game, *services, program, session, s, random});
        t->setNames(QStringLiteral("Pat"), QStringLiteral("The Boss"));
        // The opponent's remarks name the character the game was stacked with.
        game->namesSet("Pat", "Rex");
        t->tableShow();
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        QTRY_VERIFY_WITH_TIMEOUT(button(name("ssc_buttons", 0))->isEnabled(), 20000);
        settle(600);
    }

    void optionsPanel() {
        press(name("ssc_buttons", 1));
        QTRY_COMPARE_WITH_TIMEOUT(t->findChild<QWidget*>(name("ssp_gameInfo", 3))->y(), 0, 5000);
        press(name("fxs_scoreInfo", 13));
        settle(500);
        shot("options_panel.png");
        press(QStringLiteral("fxs_done"));
        QTRY_VERIFY_WITH_TIMEOUT(!t->findChild<QWidget*>(name("ssp_gameInfo", 3))->isVisible(),
                                 5000);
    }

    void playerKnocksWithOwnMelds() {
        press(name("ssc_buttons", 0));  // Start: shuffle and deal
        QCOMPARE(button(name("ssc_buttons", 0))->text(), QStringLiteral("Pass"));
        shot("table_after_deal.png");
        clickItem(name("fxi_discardStack", 0), Qt::LeftButton,
                  {20, 40});  // take the king of diamonds
        clickCard("KD");      // and throw it back
        clickItem(name("fxi_stockPile", 0), Qt::LeftButton,
                  {20, 40});               // draw the eight of diamonds
        clickCard("8D", Qt::RightButton);  // knock with it
        frm_message* w = t->layoutWindow();
        QTRY_VERIFY(w->isVisible());
        press(name("ssc_message", 1));
        for (const char* c : {"AC", "2C", "3C"}) clickCard(c);
        press(name("ssc_message", 1));
        for (const char* c : {"5D", "5H", "5S"}) clickCard(c);
        QCOMPARE(t->item(name("fxi_playerHandCardsInMeld", 6))->property("card").toInt(),
                 card("5S"));
        shot("layout_own_melds.png");
        press(name("ssc_message", 1));
        for (const char* c : {"9S", "10S", "JS"}) clickCard(c);
        press(name("ssc_message", 0));
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(button(name("ssc_buttons", 0))->text(), QStringLiteral("New Hand"));
        QVERIFY(t->findChild<QLabel*>(name("lbl_scoreDataHuman", 3))->text().toInt() > 0);
    }

    void computerKnocks() {
        press(name("ssc_buttons", 0));  // New Hand
        // The computer decides first and passes; so does the player.
        QTRY_COMPARE(button(name("ssc_buttons", 0))->text(), QStringLiteral("Pass"));
        press(name("ssc_buttons", 0));
        frm_message* w = t->layoutWindow();
        QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), 20000);
        QVERIFY(!button(name("ssc_message", 2))->isVisible());
        QVERIFY(t->item(name("fxi_computerCards", 1))->property("card").toInt() >= 1);
        shot("computer_knock_layouts.png");
        press(name("ssc_message", 0));
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(button(name("ssc_buttons", 0))->text(), QStringLiteral("New Hand"));
        QVERIFY(t->findChild<QLabel*>(name("lbl_scoreDataComputer", 3))->text().toInt() > 0);
    }

    void cleanupTestCase() {
        t.reset();
        services.reset();
    }
};

QTEST_MAIN(TableHand)
#include "e2e_tableHand.moc"
