// Two whole hands at the table on a real display, with the real character:
// the player knocks and lays own melds, then the computer knocks. Screenshots
// of the table after the deal, the options panel, the layout window with own
// melds and the computer's knock with both layouts go to shots/.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "engine/cards.h"
#include "table/frm_message.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/realTable.h"

using namespace corvale;
using namespace corvale::table;
using engine::testing::card;
using engine::testing::cards;
using testing::indexedName;

class TableHand : public testing::RealTableTest {
    Q_OBJECT
    engine::testing::ScriptedMoves moves;

  public:
    TableHand() : RealTableTest(QStringLiteral(E2E_SHOT_DIR)) {}

  private:
    void press(const QString& n) {
        QPushButton* b = button(n);
        QVERIFY2(b && b->isVisible(), qPrintable(n));
        QTRY_VERIFY2_WITH_TIMEOUT(b->isEnabled(), qPrintable(n + " stays disabled"), 10000);
        QTest::mouseClick(b, Qt::LeftButton);
        waitIdle();
    }
    void clickCard(const char* c, Qt::MouseButton b = Qt::LeftButton) {
        clickItem(indexedName("fxi_playerHandCard", card(c)), b);
    }

  private slots:
    void initTestCase() {
        settings.showShuffle = true;
        settings.opponentComments = true;
        moves.knockNow = [](engine::Game& g) { return g.handsPlayed == 1; };
        // Hand 1: the player does not deal, holds three melds and a deuce.
        const auto first = testing::dealtDeck(cards({"QH", "8D"}), false);
        // Hand 2: the player deals; the computer holds three melds and a king.
        const auto second = engine::testing::stackedDeck(
            cards({"4H", "6H", "9S", "JD", "QC", "3S", "8C", "7S", "10D", "KD"}),
            cards({"AH", "2H", "3H", "6D", "6C", "6S", "9D", "9H", "9C", "KS"}), card("JC"),
            cards({"2D", "5C"}), true);
        engine::Game g = engine::testing::stackedGame(first, false, &moves);
        g.presetDecks.push_back(second);
        game = std::make_unique<play::GameSession>(g);
        tableBuild(QStringLiteral("The Boss"));
        // The opponent's remarks name the character the game was stacked with.
        game->namesSet("Pat", "Rex");
        tableReady();
    }

    void optionsPanel() {
        press(indexedName("ssc_buttons", 1));
        QTRY_COMPARE_WITH_TIMEOUT(t->findChild<QWidget*>(indexedName("ssp_gameInfo", 3))->y(), 0,
                                  5000);
        press(indexedName("fxs_scoreInfo", 13));
        settle(500);
        shot("options_panel.png");
        press(QStringLiteral("fxs_done"));
        QTRY_VERIFY_WITH_TIMEOUT(
            !t->findChild<QWidget*>(indexedName("ssp_gameInfo", 3))->isVisible(), 5000);
    }

    void playerKnocksWithOwnMelds() {
        press(indexedName("ssc_buttons", 0));  // Start: shuffle and deal
        QCOMPARE(button(indexedName("ssc_buttons", 0))->text(), QStringLiteral("Pass"));
        shot("table_after_deal.png");
        clickItem(indexedName("fxi_discardStack", 0), Qt::LeftButton,
                  {20, 40});  // take the king of diamonds
        clickCard("KD");      // and throw it back
        clickItem(indexedName("fxi_stockPile", 0), Qt::LeftButton,
                  {20, 40});               // draw the eight of diamonds
        clickCard("8D", Qt::RightButton);  // knock with it
        frm_message* w = t->layoutWindow();
        QTRY_VERIFY(w->isVisible());
        press(indexedName("ssc_message", 1));
        for (const char* c : {"AC", "2C", "3C"}) clickCard(c);
        press(indexedName("ssc_message", 1));
        for (const char* c : {"5D", "5H", "5S"}) clickCard(c);
        QCOMPARE(t->item(indexedName("fxi_playerHandCardsInMeld", 6))->property("card").toInt(),
                 card("5S"));
        shot("layout_own_melds.png");
        press(indexedName("ssc_message", 1));
        for (const char* c : {"9S", "10S", "JS"}) clickCard(c);
        press(indexedName("ssc_message", 0));
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(button(indexedName("ssc_buttons", 0))->text(), QStringLiteral("New Hand"));
        QVERIFY(t->findChild<QLabel*>(indexedName("lbl_scoreDataHuman", 3))->text().toInt() > 0);
    }

    void computerKnocks() {
        press(indexedName("ssc_buttons", 0));  // New Hand
        // The computer decides first and passes; so does the player.
        QTRY_COMPARE(button(indexedName("ssc_buttons", 0))->text(), QStringLiteral("Pass"));
        press(indexedName("ssc_buttons", 0));
        frm_message* w = t->layoutWindow();
        QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), 20000);
        QVERIFY(!button(indexedName("ssc_message", 2))->isVisible());
        QVERIFY(t->item(indexedName("fxi_computerCards", 1))->property("card").toInt() >= 1);
        shot("computer_knock_layouts.png");
        press(indexedName("ssc_message", 0));
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(button(indexedName("ssc_buttons", 0))->text(), QStringLiteral("New Hand"));
        QVERIFY(t->findChild<QLabel*>(indexedName("lbl_scoreDataComputer", 3))->text().toInt() > 0);
    }

    void cleanupTestCase() { tableClose(); }
};

QTEST_MAIN(TableHand)
#include "e2e_tableHand.moc"
