// The card table played through its named controls: real mouse events on the
// buttons and on the pictures of the scene, animations finishing at once.
#include <QCheckBox>
#include <QDir>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <algorithm>

#include "engine/cards.h"
#include "engine/game.h"
#include "records/paths.h"
#include "records/settings.h"
#include "table/cardItem.h"
#include "table/frm_gameWarnings.h"
#include "table/frm_message.h"
#include "table/frm_shuffle.h"
#include "table/frm_startUp.h"
#include "table/gameInfoPanel.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/plainText.h"
#include "tests/support/tableFixture.h"

using namespace corvale;
using namespace corvale::table;
using engine::testing::card;
using engine::testing::cards;
using testing::indexedName;

namespace {

// Writes one room for index r into dir: a full picture saved as "Croom<r>.jpg" and a thumbnail
// saved as "CRoom<r>T.bmp", both one flat colour. roomsPaging removes files by these same two
// patterns, so the names must stay in step. A failed save stops only this helper through QVERIFY;
// the calling test records the failure and carries on.
void writeRoom(const QString& dir, int r, QColor colour) {
    // The picture is filled with a single colour, so any pixel can be sampled. roomsPaging reads
    // (400, 300), which lies inside 801 by 640, and expects red 140 for room 7 because the colour
    // is QColor(20 * r, 90, 60).
    QImage room(801, 640, QImage::Format_RGB32);
    room.fill(colour);
    QVERIFY(room.save(QStringLiteral("%1/Croom%2.jpg").arg(dir).arg(r), "JPG"));
    QImage thumb(100, 80, QImage::Format_RGB32);
    thumb.fill(colour);
    QVERIFY(thumb.save(QStringLiteral("%1/CRoom%2T.bmp").arg(dir).arg(r), "BMP"));
}

}  // namespace

// Each private slot is one scenario that opens a table, drives it through named buttons and scene
// items with mouse events, and checks captions, labels, warning codes and the calls recorded by
// the rig. cleanup() closes the table after every slot, so the slots do not depend on each other's
// table.
class TableGui : public testing::TableFixture {
    Q_OBJECT

    void open(bool humanDeals, const std::vector<int>& stock = cards({"QH", "8D", "4H", "6D"}),
              bool shuffle = false, int drawLimit = 50) {
        // The deal settings come only from the arguments. The default stock, QH then 8D, is what
        // the scenarios count on: the first stock draw takes the queen of hearts and the next one
        // the eight of diamonds. drawLimit 22, used by the drawn-hand tests, makes the hand end as
        // a draw after the human's first stock draw and discard.
        testing::TableDeal deal;
        deal.humanDeals = humanDeals;
        deal.stock = stock;
        deal.shuffle = shuffle;
        deal.drawLimit = drawLimit;
        tableOpen(deal);
        // Mouse events sent before the window is exposed could miss their target. A timeout here
        // fails the test, but open itself just returns.
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
    }

    // Returns 0 when no warning window is visible, so a QCOMPARE against a code also fails when
    // the expected warning never appeared.
    int warning() const { return t->warnings()->isVisible() ? t->warnings()->code() : 0; }
    void answer(bool ok) {
        // The warning is answered through its own buttons, the same way a player would. This also
        // exercises the window's handling of OK versus Cancel.
        press(ok ? QStringLiteral("cmd_warningOK") : QStringLiteral("cmd_warningCancel"));
    }
    bool wizardShows(const char* text) const {
        // The helper is true only when the help panel exists, is visible and its first label
        // matches text exactly. A hidden panel with the right text still counts as false.
        auto* w = t->findChild<QWidget*>(QStringLiteral("ssp_gameHelp"));
        return w && w->isVisible() &&
               label(QStringLiteral("lbl_gameHelp(0)")) == QLatin1String(text);
    }
    // These are recorded service calls as strings, with any argument after a space, such as
    // "soundPlay 19" or "remarkSay 7". Tests search or count them; the list is not cleared between
    // steps of one slot.
    const QStringList& calls() { return rig->services.calls; }

  private slots:
    // The install directory must exist before roomsPaging writes room pictures into it and before
    // any table reads from it.
    void initTestCase() { QDir().mkpath(paths::installDir()); }
    void cleanup() {
        tableClose();
        // computerKnocksShortLayoutWindow sets knockNow to true. Both hooks are reset to false
        // here so that a forced computer move cannot carry into the next slot.
        moves.take = [](engine::Game&) { return false; };
        moves.knockNow = [](engine::Game&) { return false; };
    }

    void dealShowsBothHandsAndTheUpcard() {
        // With false, the human decides on the upcard first; the computer-first order is tested
        // with true.
        open(false);
        QCOMPARE(caption(), QStringLiteral("Start"));
        // The action button starts as "Start". Pressing it deals, and its caption moves on to the
        // first decision, "Pass".
        press(indexedName("ssc_buttons", 0));
        QCOMPARE(caption(), QStringLiteral("Pass"));
        for (int c : testing::dealtHuman())
            QVERIFY(t->item(indexedName("fxi_playerHandCard", c))->isVisible());
        // Ten backs are shown in the computer's row. The eleventh place appears only while the
        // computer holds a drawn card.
        for (int k = 1; k <= 10; ++k)
            QVERIFY(t->item(indexedName("fxi_computerCards", k))->isVisible());
        QVERIFY(!t->item(indexedName("fxi_computerCards", 11))->isVisible());
        QVERIFY(!t->item(indexedName("fxi_playerCards", 1))
                     ->isVisible());  // the dealt backs gave way to the holder
        QCOMPARE(discardTop(), card("KD"));
        QVERIFY(wizardShows("Select the discard or Pass."));
        // After the deal the count is 52 - 10 - 10 - 1 = 31: two hands of ten and the upcard. The
        // leading spaces are part of the caption.
        QCOMPARE(label(QStringLiteral("lbl_stockCaption")),
                 QStringLiteral("       Cards in Stock 31"));
        // The three action buttons always carry the same caption.
        QCOMPARE(button(QStringLiteral("ssc_options"))->text(), caption());
        // The options-panel copy and button 5 mirror the action caption, so any caption change has
        // to reach all three.
        QCOMPARE(button(indexedName("ssc_buttons", 5))->text(), caption());
    }

    // "Statistics" on the menu panel, inside the panel and usable between
    // hands and during one; the program opens the window.
    void menuStatisticsAsksTheProgram() {
        open(false);
        QPushButton* statistics = button(indexedName("ssc_buttons", 11));
        QCOMPARE(statistics->text(), QStringLiteral("Statistics"));
        QWidget* panel = t->findChild<QWidget*>(QStringLiteral("ssp_gameInfo(1)"));
        // The button's geometry is in the panel's coordinates, so this checks that the button lies
        // wholly inside the panel rather than outside it.
        QVERIFY(panel->rect().contains(statistics->geometry()));
        // Clearing first makes the counts below absolute: one call per press.
        rig->program.calls.clear();
        press(indexedName("ssc_buttons", 11));
        QCOMPARE(rig->program.calls.count(QStringLiteral("statisticsOpen")), 1);
        press(indexedName("ssc_buttons", 0));  // the deal
        // The button can come back enabled only after the deal has run, so this polls until it
        // does instead of checking once.
        QTRY_VERIFY(statistics->isEnabled());
        press(indexedName("ssc_buttons", 11));
        QCOMPARE(rig->program.calls.count(QStringLiteral("statisticsOpen")), 2);
    }

    void takeTheUpcardThenDiscard() {
        open(false);
        press(indexedName("ssc_buttons", 0));
        // Clicking the discard takes the king of diamonds into the holder. Holding eleven cards,
        // the action becomes "Knock".
        clickDiscard();
        QVERIFY(inHolder("KD"));
        QCOMPARE(caption(), QStringLiteral("Knock"));
        QVERIFY(wizardShows("Select a card below to discard or right click the discard to knock."));
        // Throwing the king back passes the turn. The computer draws the queen of hearts from the
        // top of the stock and discards it, as the next check shows.
        throwCard("KD");
        QVERIFY(!inHolder("KD"));
        // The computer drew the queen of hearts from the stock and threw it.
        QCOMPARE(discardTop(), card("QH"));
        QVERIFY(t->item(indexedName("fxi_computerCards", 10))->isVisible());
        QVERIFY(!t->item(indexedName("fxi_computerCards", 11))->isVisible());
        QVERIFY(calls().contains(QStringLiteral("cardSound")));
    }

    void bothPassThenTheStockMustBeTaken() {
        open(false);
        press(indexedName("ssc_buttons", 0));
        // The first press deals and the second passes. Both players have now passed on the upcard,
        // so only the stock remains.
        press(indexedName("ssc_buttons", 0));  // Pass
        QVERIFY(wizardShows("You must take the Stock card since you already passed."));
        clickDiscard();
        // After both passes, a click on the discard is refused with code 9 and the card stays on
        // the pile.
        QCOMPARE(warning(), 9);
        answer(true);
        clickStock();
        QVERIFY(inHolder("QH"));
        // One card has left the stock: 31 - 1 = 30.
        QCOMPARE(label(QStringLiteral("lbl_stockCaption")),
                 QStringLiteral("       Cards in Stock 30"));
        // Holding eleven cards, a pile click is refused.
        clickStock();
        QCOMPARE(warning(), 11);
        answer(true);
    }

    void computerPassesFirstThenTheUpcardMustBeDecided() {
        // The human deals, so the computer decides first; by the time the caption reads "Pass" it
        // has passed.
        open(true);  // the human deals: the computer decides first and passes
        press(indexedName("ssc_buttons", 0));
        QCOMPARE(caption(), QStringLiteral("Pass"));
        clickStock();
        // A stock click before the human has decided on the upcard is refused with code 3.
        QCOMPARE(warning(), 3);
        answer(true);
        // A holder card before drawing: warning 10.
        throwCard("2H");
        QCOMPARE(warning(), 10);
        answer(true);
        QVERIFY(inHolder("2H"));
    }

    void knockByButtonAndConfirm() {
        open(false);
        press(indexedName("ssc_buttons", 0));
        // Taking the king and throwing it back lets the computer draw and throw the queen; the
        // following stock click then gives the eight of diamonds.
        clickDiscard();  // the king of diamonds
        throwCard("KD");
        clickStock();                          // 8D
        // With eleven cards the action is "Knock", but it asks first. The knock is made by the
        // card thrown after the answer.
        press(indexedName("ssc_buttons", 0));  // Knock asks first
        QCOMPARE(warning(), 1);
        answer(true);
        throwCard("8D");
        frm_message* w = t->layoutWindow();
        QVERIFY(w->isVisible());
        // The human knocked with 10 and has 2 points of deadwood.
        QCOMPARE(label(indexedName("lbl_message", 0)), QStringLiteral("Knock Value: 10"));
        QCOMPARE(label(indexedName("lbl_message", 1)), QStringLiteral("Deadwood : 2"));
        // Button 2 of the layout window shows only when the human knocks; it stays hidden when the
        // computer knocks in computerKnocksShortLayoutWindow.
        QVERIFY(button(indexedName("ssc_message", 2))->isVisible());
        QVERIFY(t->item(indexedName("fxi_playerHandCardsInMeld", 1))->isVisible());
        // While the window is open the piles answer with warning 6.
        clickStock();
        // While the layout window is open, pile clicks give code 6 rather than a draw.
        QCOMPARE(warning(), 6);
        answer(true);
        press(indexedName("ssc_message", 0));
        QVERIFY(!w->isVisible());
        QCOMPARE(caption(), QStringLiteral("New Hand"));
        const int last = label(indexedName("lbl_scoreDataHuman", 1)).toInt();
        const int bonus = label(indexedName("lbl_scoreDataHuman", 2)).toInt();
        QVERIFY(last > 0);
        // Row 3 of the human's score must equal row 1 plus row 2, and the running score label
        // shows the same sum.
        QCOMPARE(label(indexedName("lbl_scoreDataHuman", 3)).toInt(), last + bonus);
        QCOMPARE(label(indexedName("lbl_scoreDataHuman", 4)), QStringLiteral("1"));
        QCOMPARE(label(indexedName("lbl_score", 0)).toInt(), last + bonus);
        QVERIFY(calls().contains(QStringLiteral("handEndShow 2")));
        // The hand is over: a stock click acts as "New Hand".
        clickStock();
        QCOMPARE(caption(), QStringLiteral("Pass"));
        QVERIFY(t->item(indexedName("fxi_computerCards", 10))->isVisible());
    }

    // Switching the scoring after a hand starts the game over: the score
    // panel shows the new game, not the old totals, and the files follow.
    void hollywoodSwitchMidGameClearsTheScorePanel() {
        open(false);
        press(indexedName("ssc_buttons", 0));
        clickDiscard();
        throwCard("KD");
        clickStock();
        // These steps replay the knock from knockByButtonAndConfirm, so that a scored hand with
        // non-zero totals exists before the rules change.
        press(indexedName("ssc_buttons", 0));
        QCOMPARE(warning(), 1);
        answer(true);
        throwCard("8D");
        press(indexedName("ssc_message", 0));
        QCOMPARE(caption(), QStringLiteral("New Hand"));
        QVERIFY(label(indexedName("lbl_scoreDataHuman", 3)).toInt() > 0);
        QVERIFY(label(indexedName("lbl_score", 0)).toInt() > 0);

        // Options is button 1 and page 10 carries the scoring box. A mouse click at (5, 8) lands
        // on the box's indicator, so toggled handling runs as it does for a user.
        press(indexedName("ssc_buttons", 1));
        press(indexedName("fxs_scoreInfo", 10));
        auto* hollywood = t->findChild<QCheckBox*>(QStringLiteral("chk_hollywood"));
        QVERIFY(hollywood && hollywood->isVisible());
        rig->program.calls.clear();
        QTest::mouseClick(hollywood, Qt::LeftButton, {}, QPoint(5, 8));
        // Code 21 asks for confirmation, because changing the scoring starts the game over.
        QCOMPARE(warning(), 21);
        answer(true);
        QVERIFY(t->game().options.hollywoodScoring);
        QCOMPARE(t->game().humanGameTotal, 0);
        QCOMPARE(t->game().handsPlayed, 0);
        QCOMPARE(t->game().gameWinner, 0);
        // The reset keeps gamesPlayed and records it in gamesPlayedAtReset, while the totals,
        // hands played and winner go to zero.
        QCOMPARE(t->game().gamesPlayedAtReset, t->game().gamesPlayed);
        // Rows 1 to 4 of both score columns must be cleared, not just the totals, so no old value
        // survives in the panel.
        for (int r = 1; r <= 4; ++r) {
            QCOMPARE(label(indexedName("lbl_scoreDataHuman", r)), QStringLiteral("0"));
            QCOMPARE(label(indexedName("lbl_scoreDataComputer", r)), QStringLiteral("0"));
        }
        QCOMPARE(label(indexedName("lbl_score", 0)), QStringLiteral("0"));
        QCOMPARE(label(indexedName("lbl_score", 1)), QStringLiteral("0"));
        QVERIFY(rig->program.calls.contains(QStringLiteral("scoresSave")));
        QCOMPARE(caption(), QStringLiteral("New Hand"));
    }

    // A drawn hand is still a hand in progress: the rules stay as they are
    // until the next hand is dealt.
    void optionsRefusedAfterADrawnHand() {
        // drawLimit 22: pass, pass, draw and discard is enough to end the hand as a draw.
        open(false, cards({"QH", "8D", "4H", "6D"}), false, 22);
        press(indexedName("ssc_buttons", 0));
        press(indexedName("ssc_buttons", 0));
        clickStock();
        throwCard("QH");
        QCOMPARE(warning(), 12);
        answer(true);
        // The hand is over but reported as "drawn", and code 8 below shows that this state still
        // refuses options.
        QCOMPARE(QString::fromLatin1(engine::handStateName(t->game())), QStringLiteral("drawn"));
        press(indexedName("ssc_buttons", 1));
        QCOMPARE(warning(), 8);
        answer(true);
        // After the refusal the options panel (index 3) must not open.
        QVERIFY(!t->findChild<QWidget*>(indexedName("ssp_gameInfo", 3))->isVisible());
        // The game itself refuses new rules as the panel does.
        engine::GameOptions hollywood = t->game().options;
        hollywood.hollywoodScoring = true;
        // This bypasses the panel and asks the session directly. The refusal must come back as a
        // warning effect with code 8, and the options stay unchanged.
        const engine::Effects refused = t->session().gameOptionsSet(hollywood);
        QVERIFY(std::any_of(refused.begin(), refused.end(), [](const engine::Effect& e) {
            return e.kind == engine::EffectKind::warning && e.code == 8;
        }));
        QVERIFY(!t->game().options.hollywoodScoring);
    }

    void cancelledKnockIsWithdrawn() {
        open(false);
        press(indexedName("ssc_buttons", 0));
        clickDiscard();
        press(indexedName("ssc_buttons", 0));
        QCOMPARE(warning(), 1);
        // Cancel withdraws the knock, so the following throw of the king is an ordinary discard.
        // The computer then takes its turn and throws the queen.
        answer(false);
        throwCard("KD");
        QVERIFY(!t->layoutWindow()->isVisible());
        QCOMPARE(discardTop(), card("QH"));
    }

    void knockByRightClickAndOwnMelds() {
        open(false);
        press(indexedName("ssc_buttons", 0));
        clickDiscard();
        // A right click on a holder card knocks at once, with no confirmation warning.
        throwCard("KD", Qt::RightButton);
        frm_message* w = t->layoutWindow();
        QVERIFY(w->isVisible());
        // Button 1 of the layout window switches to manual melds; it then works as "New Meld", as
        // the later presses show.
        press(indexedName("ssc_message", 1));  // Manual Melds
        QVERIFY(button(indexedName("ssc_message", 3))->isVisible());
        QCOMPARE(label(QStringLiteral("lbl_messageWarn")), QStringLiteral("Select Meld Cards"));
        for (const char* c : {"AC", "2C", "3C"}) {
            const QString n = indexedName("fxi_playerHandCard", card(c));
            // Each card clicked while melding leaves the holder for the meld row.
            clickItem(n);
            QVERIFY2(!inHolder(c), c);
        }
        for (int k = 1; k <= 3; ++k)
            QVERIFY(t->item(indexedName("fxi_playerHandCardsInMeld", k))->isVisible());
        QCOMPARE(t->item(indexedName("fxi_playerHandCardsInMeld", 1))->property("card").toInt(),
                 card("AC"));
        // Meld cards fly to the row above the holder, a third of a card apart.
        const qreal step = t->item(indexedName("fxi_playerHandCardsInMeld", 2))->x() -
                           t->item(indexedName("fxi_playerHandCardsInMeld", 1))->x();
        // The distance between neighbouring meld cards, rounded, is 19 pixels, and the first card
        // sits at x 140.
        QCOMPARE(qRound(step), 19);
        QCOMPARE(t->item(indexedName("fxi_playerHandCardsInMeld", 1))->x(), 140.0);
        // A card that fits no meld is refused.
        clickItem(indexedName("fxi_playerHandCard", card("5D")));
        QCOMPARE(label(indexedName("lbl_btnMessages", 1)),
                 QStringLiteral("Not a valid card for meld 1"));
        QVERIFY(inHolder("5D"));
        press(indexedName("ssc_message", 1));  // New Meld
        QCOMPARE(label(indexedName("lbl_btnMessages", 1)), QStringLiteral("Working Meld#  2"));
        // Confirming now leaves 46 points of deadwood: refused in red.
        press(indexedName("ssc_message", 0));
        QVERIFY(w->isVisible());
        QCOMPARE(label(indexedName("lbl_btnMessages", 0)),
                 QStringLiteral("Sorry, deadwood exceeds knock value. Can't Knock."));
        // This builds three fives as meld 2 and a spade run as meld 3, leaving the same 2 points
        // of deadwood as the automatic layout.
        for (const char* c : {"5D", "5H", "5S"})
            clickItem(indexedName("fxi_playerHandCard", card(c)));
        press(indexedName("ssc_message", 1));
        for (const char* c : {"9S", "10S", "JS"})
            clickItem(indexedName("fxi_playerHandCard", card(c)));
        QCOMPARE(label(indexedName("lbl_message", 1)), QStringLiteral("Deadwood : 2"));
        press(indexedName("ssc_message", 0));
        QVERIFY(!w->isVisible());
        QCOMPARE(caption(), QStringLiteral("New Hand"));
    }

    void computerKnocksShortLayoutWindow() {
        // The hook returning true makes the computer knock on its first turn, right after the
        // human throws the king.
        moves.knockNow = [](engine::Game&) { return true; };
        open(false);
        press(indexedName("ssc_buttons", 0));
        clickDiscard();
        throwCard("KD");
        frm_message* w = t->layoutWindow();
        QVERIFY(w->isVisible());
        // When the computer knocks, the layout window hides button 2 and shows "HandPoints: "
        // instead of the human's knock value.
        QVERIFY(!button(indexedName("ssc_message", 2))->isVisible());
        QCOMPARE(label(indexedName("lbl_btnMessages", 0)), QStringLiteral("Confirm Layout"));
        QVERIFY(label(indexedName("lbl_message", 1)).startsWith(QStringLiteral("HandPoints: ")));
        // The computer's cards lie face up in its row.
        auto* first = t->item(indexedName("fxi_computerCards", 1));
        QVERIFY(first->isVisible());
        QVERIFY(first->property("card").toInt() >= 1);
        // Either remark code is accepted, since the test does not fix which of the two the knock
        // produces.
        QVERIFY(calls().contains(QStringLiteral("remarkSay 7")) ||
                calls().contains(QStringLiteral("remarkSay 6")));
        press(indexedName("ssc_message", 0));
        QVERIFY(!w->isVisible());
        QCOMPARE(caption(), QStringLiteral("New Hand"));
    }

    void drawnHand() {
        open(false, cards({"QH", "8D", "4H", "6D"}), false, 22);
        press(indexedName("ssc_buttons", 0));
        press(indexedName("ssc_buttons", 0));  // Pass; the computer passes too
        clickStock();
        throwCard("QH");
        QCOMPARE(warning(), 12);
        // The warning text for code 12 includes the draw line, so the player learns why the hand
        // ended.
        QVERIFY(t->warnings()->text().contains(QStringLiteral("2. This hand is a draw.")));
        answer(true);
        QCOMPARE(caption(), QStringLiteral("New Hand"));
        // Unlike a scored hand, a stock click after a drawn hand does not deal; it gives code 4.
        clickStock();
        QCOMPARE(warning(), 4);
        answer(true);
    }

    void optionsRefusedDuringAHand() {
        open(false);
        press(indexedName("ssc_buttons", 0));
        // Options pressed mid-hand gives code 8, and the text must begin with the quoted sentence.
        press(indexedName("ssc_buttons", 1));
        QCOMPARE(warning(), 8);
        QVERIFY(t->warnings()->text().startsWith(
            QStringLiteral("Options can only be set before a new hand is started.")));
        answer(true);
        QVERIFY(!t->findChild<QWidget*>(indexedName("ssp_gameInfo", 3))->isVisible());
        // Button 9 stays enabled here; it is disabled only while the options panel is open.
        QVERIFY(button(indexedName("ssc_buttons", 9))->isEnabled());
    }

    void optionsPanelPagesAndSliders() {
        open(false);
        // A network game hears of changed rules once, when the panel closes.
        struct RulesWatch : play::LocalMoves {
            int changes = 0;
            void localMoves(const engine::Effects&) override {}
            void localRulesChanged() override { ++changes; }
        } watch;
        // The watcher lives on this slot's stack, so it is unregistered with nullptr before the
        // slot returns.
        rig->game.localMovesWatch(&watch);
        press(indexedName("ssc_buttons", 1));
        QWidget* panel = t->findChild<QWidget*>(indexedName("ssp_gameInfo", 3));
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->y(), 0);
        // Button 9 is disabled while the options panel is open and enabled again after Done.
        QVERIFY(!button(indexedName("ssc_buttons", 9))->isEnabled());
        press(indexedName("fxs_scoreInfo", 13));
        QVERIFY(t->findChild<QWidget*>(indexedName("ssp_options", 3))->isVisible());
        auto* gameScore = t->findChild<QSlider*>(indexedName("ssl_bonusValues", 0));
        auto* gameBonus = t->findChild<QSlider*>(indexedName("ssl_bonusValues", 1));
        // Moving the score slider to 120 pulls the bonus slider, its text and the game's
        // gameBonusValue to 120 as well.
        gameScore->setValue(120);
        QCOMPARE(gameBonus->value(), 120);
        QCOMPARE(label(indexedName("txt_bonusValues", 1)), QStringLiteral("120"));
        QCOMPARE(t->game().options.gameBonusValue, 120);
        press(QStringLiteral("cmd_bonusDefault"));
        // The default button puts the game score value back to 150.
        QCOMPARE(t->game().options.gameScoreValue, 150);
        // Game type: Oklahoma names the caption panel.
        press(indexedName("fxs_scoreInfo", 10));
        QTest::mouseClick(t->findChild<QRadioButton*>(indexedName("sso_typeGame", 1)),
                          Qt::LeftButton, {}, QPoint(5, 8));
        // Radio index 1 selects game type 2, and the caption label then reads "Oklahoma".
        QCOMPARE(t->game().options.gameType, 2);
        QCOMPARE(label(QStringLiteral("lbl_typeGin")), QStringLiteral("Oklahoma"));
        // Decks: the chosen back is used after "Done".
        press(indexedName("fxs_scoreInfo", 11));
        press(indexedName("fxi_cardDeck", 4));
        // Choosing deck 4 stores it in the options at once.
        QCOMPARE(t->options().cardDeck, 4);
        // Rule changes are reported once, on "Done", not after each control: still 0 before Done,
        // exactly 1 after.
        QCOMPARE(watch.changes, 0);
        press(QStringLiteral("fxs_done"));
        QCOMPARE(watch.changes, 1);
        rig->game.localMovesWatch(nullptr);
        QVERIFY(!panel->isVisible());
        QVERIFY(button(indexedName("ssc_buttons", 9))->isEnabled());
    }

    void holderAndSpeedPanels() {
        open(false);
        press(indexedName("ssc_buttons", 4));
        QWidget* panel = t->findChild<QWidget*>(QStringLiteral("ssp_cardHolderAdjust"));
        QVERIFY(panel->isVisible());
        QCOMPARE(label(indexedName("fxs_chlabel", 0)), QStringLiteral("Max Width"));
        const qreal wide = t->item(QStringLiteral("shp_cardHolder(4)"))->boundingRect().width();
        // Each press of size button 0 narrows the holder by one step: Max, then Medium, then
        // holderWidth 1. Each narrowing plays sound 19, so two presses give two sounds.
        press(indexedName("ssc_cardHolderSize", 0));
        QCOMPARE(label(indexedName("fxs_chlabel", 0)), QStringLiteral("Medium Width"));
        QVERIFY(t->item(QStringLiteral("shp_cardHolder(4)"))->boundingRect().width() < wide);
        press(indexedName("ssc_cardHolderSize", 0));
        QCOMPARE(t->options().holderWidth, 1);
        const auto sounds = calls().count(QStringLiteral("soundPlay 19"));
        QCOMPARE(sounds, 2);
        // At the narrowest width the press changes nothing and plays no sound, so the count stays
        // at 2.
        press(indexedName("ssc_cardHolderSize", 0));  // at Min Width: nothing, no sound
        QCOMPARE(calls().count(QStringLiteral("soundPlay 19")), 2);
        press(indexedName("ssc_cardHolderSize", 2));
        QCOMPARE(label(indexedName("fxs_chlabel", 1)), QStringLiteral("Medium Height"));
        // One press of button 2 sets medium height; the holder shape's bounding height, rounded,
        // becomes 154.
        QCOMPARE(qRound(t->item(QStringLiteral("shp_cardHolder(4)"))->boundingRect().height()),
                 154);
        press(indexedName("ssc_cardHolderSize", 4));
        QCOMPARE(label(indexedName("fxs_chlabel", 2)), QStringLiteral("Cover Off"));
        QTest::mouseClick(t->findChild<QRadioButton*>(indexedName("sso_chColors", 3)),
                          Qt::LeftButton, {}, QPoint(5, 8));
        QCOMPARE(t->options().holderColors, 3);
        press(QStringLiteral("cmd_exitCardHolderAdjust"));
        QVERIFY(!panel->isVisible());

        press(indexedName("ssc_buttons", 3));
        QWidget* speed = t->findChild<QWidget*>(QStringLiteral("ssp_gameSpeed"));
        QVERIFY(speed->isVisible());
        auto* slider = t->findChild<QSlider*>(QStringLiteral("sld_gameSpeed"));
        // The speed slider opens at 14.
        QCOMPARE(slider->value(), 14);
        // While the speed panel is open, the action button and button 8 are disabled.
        QVERIFY(!button(indexedName("ssc_buttons", 0))->isEnabled());  // locked while open
        QVERIFY(!button(indexedName("ssc_buttons", 8))->isEnabled());
        slider->setValue(20);
        // The slider writes the same value to both the options and the game.
        QCOMPARE(t->options().gameSpeed, 20);
        QCOMPARE(t->game().gameSpeed, 20);
        press(QStringLiteral("cmd_gameSpeedClose"));
        QVERIFY(!speed->isVisible());
        QVERIFY(button(indexedName("ssc_buttons", 0))->isEnabled());
    }

    // The captions under the piles and the advertiser's text box carry their
    // control names like every other control.
    void pileCaptionsAndAdvertiserTextAreNamed() {
        open(false);
        press(indexedName("ssc_buttons", 0));
        for (const char* n : {"lbl_stock", "lbl_discards"}) {
            // The pile captions are scene items looked up by name, not widgets.
            QGraphicsObject* it = t->item(QLatin1String(n));
            QVERIFY2(it, n);
            QVERIFY2(it->isVisible(), n);
        }
        auto* stock = dynamic_cast<TextItem*>(t->item(QStringLiteral("lbl_stock")));
        QVERIFY(stock);
        QCOMPARE(stock->text(), QStringLiteral("Stock"));
        QVERIFY(t->findChild<QWidget*>(QStringLiteral("txt_Adds")));
        // findChild matches names case-sensitively, so the advertiser's box must be named exactly
        // "txt_Adds".
        QVERIFY(!t->findChild<QWidget*>(QStringLiteral("txt_adds")));
    }

    // On the dark panels an unticked box and an unselected option must show
    // as plainly as ticked ones: the indicator has a light edge against its
    // surroundings, and ticking it changes a good part of it.
    void choicesShowOnAndOffOnDarkPanels() {
        open(false);
        press(indexedName("ssc_buttons", 4));
        QWidget* panel = t->findChild<QWidget*>(QStringLiteral("ssp_cardHolderAdjust"));
        QVERIFY(panel && panel->isVisible());
        // When CORVALE_SHOTS names a directory, a picture of the panel is saved there for
        // inspection. The checks below do not depend on it.
        if (qEnvironmentVariableIsSet("CORVALE_SHOTS"))
            panel->grab().save(qEnvironmentVariable("CORVALE_SHOTS") + "/holderPanel.png");
        // The indicator's rectangle comes from the widget's style and is mapped into panel
        // coordinates. It is grown by one pixel on each side, so its edge against the background
        // is included, and cropped from a fresh grab of the panel each time.
        auto indicator = [panel](QAbstractButton* w, bool radio) {
            QStyleOptionButton opt;
            opt.initFrom(w);
            const QRect r = w->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, w);
            const QImage all = panel->grab().toImage();
            return all.copy(r.translated(w->mapTo(panel, QPoint(0, 0))).adjusted(-1, -1, 1, 1));
        };
        auto lightness = [](QRgb c) { return QColor(c).lightness(); };
        QAbstractButton* choices[] = {
            t->findChild<QCheckBox*>(QStringLiteral("chb_adjustVertical")),
            t->findChild<QRadioButton*>(indexedName("sso_chColors", 4))};
        for (QAbstractButton* w : choices) {
            QVERIFY(w);
            // The same loop serves both kinds; radio decides which style rectangle and which way
            // of switching off are used.
            const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
            // An option is switched off by choosing its neighbour.
            auto* other =
                radio ? t->findChild<QRadioButton*>(indexedName("sso_chColors", 0)) : nullptr;
            // An auto-exclusive radio button cannot be unchecked directly, so checking its
            // neighbour at index 0 switches it off. A check box is simply unticked.
            if (other)
                other->setChecked(true);
            else
                w->setChecked(false);
            const QImage off = indicator(w, radio);
            w->setChecked(true);
            const QImage on = indicator(w, radio);
            QVERIFY(!off.isNull() && off.size() == on.size());
            int darkest = 255, lightest = 0, changed = 0;
            for (int y = 0; y < off.height(); ++y) {
                for (int x = 0; x < off.width(); ++x) {
                    darkest = std::min(darkest, lightness(off.pixel(x, y)));
                    lightest = std::max(lightest, lightness(off.pixel(x, y)));
                    // A pixel counts as changed when its lightness moves by more than 60 between
                    // off and on.
                    if (std::abs(lightness(off.pixel(x, y)) - lightness(on.pixel(x, y))) > 60)
                        ++changed;
                }
            }
            // The unticked indicator must span at least 100 levels of lightness, so its outline
            // stands apart from its surroundings.
            QVERIFY2(lightest - darkest >= 100, qPrintable(w->objectName() + " off is not seen"));
            // At least an eighth of the crop must change. For example, a 17 by 17 crop of 289
            // pixels needs 37 changed pixels, since 37 * 8 = 296 >= 289 while 36 * 8 = 288 falls
            // short.
            QVERIFY2(changed * 8 >= off.width() * off.height(),
                     qPrintable(w->objectName() + " on looks like off"));
        }
    }

    // Game Speed opened while the player must draw (the action greyed) and
    // closed with "x" must not leave the action buttons locked for good.
    void gameSpeedOpenedWhileTheActionIsOffLeavesNoLock() {
        open(false);
        press(indexedName("ssc_buttons", 0));
        clickDiscard();  // the king of diamonds
        throwCard("KD");
        // After the discard the human must draw, so the action is greyed before the speed panel
        // opens.
        QVERIFY(!button(indexedName("ssc_buttons", 0))->isEnabled());  // must draw first
        press(indexedName("ssc_buttons", 3));
        press(QStringLiteral("cmd_gameSpeedClose"));
        // The stock click must still work after the panel closed; it draws the eight of diamonds
        // and turns the action into "Knock".
        clickStock();  // 8D
        QCOMPARE(caption(), QStringLiteral("Knock"));
        // Closing the panel must not keep the lock it found. All four buttons must come back once
        // drawing enables the action.
        for (const QString& n : {indexedName("ssc_buttons", 0), indexedName("ssc_buttons", 5),
                                 QStringLiteral("ssc_options"), indexedName("ssc_buttons", 1)})
            QVERIFY2(button(n)->isEnabled(), qPrintable(n));
        press(indexedName("ssc_buttons", 0));
        QCOMPARE(warning(), 1);
        answer(true);
        throwCard("8D");
        press(indexedName("ssc_message", 0));
        QCOMPARE(caption(), QStringLiteral("New Hand"));
        for (const QString& n : {indexedName("ssc_buttons", 0), indexedName("ssc_buttons", 5),
                                 QStringLiteral("ssc_options")})
            QVERIFY2(button(n)->isEnabled(), qPrintable(n));
        // Opened and closed while the action is on, the panel gives it back.
        press(indexedName("ssc_buttons", 3));
        QVERIFY(!button(indexedName("ssc_buttons", 0))->isEnabled());
        press(indexedName("ssc_buttons", 3));
        QVERIFY(button(indexedName("ssc_buttons", 0))->isEnabled());
    }

    // The score files are written when a hand is scored and when the next
    // hand starts, not only when the program ends.
    void scoresSavedAtEveryHandEndAndStart() {
        open(false);
        // The call list is not cleared, so the counts are compared against earlier readings rather
        // than fixed numbers.
        auto saves = [this] { return rig->program.calls.count(QStringLiteral("scoresSave")); };
        press(indexedName("ssc_buttons", 0));
        const int atStart = saves();
        QVERIFY(atStart >= 1);
        clickDiscard();
        throwCard("KD");
        clickStock();
        // Taking a card and discarding in mid-hand writes nothing.
        QCOMPARE(saves(), atStart);  // nothing to write in the middle of a hand
        press(indexedName("ssc_buttons", 0));
        // This answers the knock confirmation that the press above raised.
        answer(true);
        throwCard("8D");
        press(indexedName("ssc_message", 0));
        QCOMPARE(caption(), QStringLiteral("New Hand"));
        const int scored = saves();
        QVERIFY(scored > atStart);
        QCOMPARE(t->game().handsPlayed, 1);
        press(indexedName("ssc_buttons", 0));
        // The next deal writes the files again.
        QVERIFY(saves() > scored);
    }

    void roomsPaging() {
        const QString dir = paths::installDir();
        for (int r = 1; r <= 9; ++r) writeRoom(dir, r, QColor(20 * r, 90, 60));
        open(false);
        // All nine written rooms are counted as available.
        QCOMPARE(t->roomsAvailable(), 9);
        press(indexedName("ssc_buttons", 1));
        press(indexedName("fxs_scoreInfo", 14));
        // The back button (index 1) is disabled on page 0.
        QVERIFY(!button(indexedName("cmd_ginRoomsMore", 1))->isEnabled());
        press(indexedName("cmd_ginRoomsMore", 0));  // page 1: rooms 5..8
        QVERIFY(button(indexedName("cmd_ginRoomsMore", 1))->isEnabled());
        // Rooms are offered four to a page: page 0 holds rooms 1 to 4 and page 1 holds rooms 5 to
        // 8. Room 9 alone does not make page 2, so "More" gives code 25.
        press(indexedName("cmd_ginRoomsMore", 0));  // no page 2: room 9 is not offered
        QCOMPARE(warning(), 25);
        answer(true);
        // Place 2 on page 1 is room 5 + 2 = 7.
        press(indexedName("fxs_ginRoom", 2));  // room 7
        QCOMPARE(t->options().ginRoom, 7);
        // Room 7 was filled with red 20 * 7 = 140, which proves the full picture of the chosen
        // room was loaded.
        QCOMPARE(QColor(t->roomPicture().pixel(400, 300)).red(), 140);
        press(indexedName("cmd_ginRoomsMore", 1));  // back to page 0
        QVERIFY(!button(indexedName("cmd_ginRoomsMore", 1))->isEnabled());
        // Removing rooms 6 to 9 leaves five, which is fewer than two pages.
        for (int r = 6; r <= 9; ++r) {
            QFile::remove(QStringLiteral("%1/Croom%2.jpg").arg(dir).arg(r));
            QFile::remove(QStringLiteral("%1/CRoom%2T.bmp").arg(dir).arg(r));
        }
        // With five rooms there is one page only.
        open(false);
        QCOMPARE(t->roomsAvailable(), 5);
        press(indexedName("ssc_buttons", 1));
        press(indexedName("fxs_scoreInfo", 14));
        press(indexedName("cmd_ginRoomsMore", 0));
        QCOMPARE(warning(), 25);
        answer(true);
    }

    void shuffleDisplayRunsBeforeTheDeal() {
        // The human deals with shuffling on, so the shuffle display runs when the deal starts.
        open(true, cards({"QH"}), true);
        press(indexedName("ssc_buttons", 0));
        frm_shuffle* s = t->shuffleWindow();
        // By the time the deal has finished, the shuffle window has closed again.
        QVERIFY(!s->isVisible());
        // The merged pile ends with card 0 on top, 18 pixels right of and above card 9.
        QCOMPARE(s->card(0)->pos() - s->card(9)->pos(), QPoint(18, -18));
        // The shuffle display pauses the animations, as the recorded call shows.
        QVERIFY(calls().contains(QStringLiteral("animationsPause 1")));
        QVERIFY(t->item(indexedName("fxi_computerCards", 10))->isVisible());
    }

    void scorePanelFoldsAndMenuFolds() {
        open(false);
        QWidget* score = t->findChild<QWidget*>(indexedName("ssp_gameInfo", 2));
        const int full = score->height();
        // Folding shrinks the score panel and changes the caption to "Score +", but the score
        // label stays visible.
        press(QStringLiteral("ssc_scoreSize"));
        QCOMPARE(button(QStringLiteral("ssc_scoreSize"))->text(), QStringLiteral("Score +"));
        QVERIFY(score->height() < full);
        QVERIFY(t->findChild<QLabel*>(indexedName("lbl_score", 0))->isVisible());
        press(QStringLiteral("ssc_scoreSize"));
        QCOMPARE(score->height(), full);
        press(QStringLiteral("ssc_controlsSize"));
        // The menu caption alternates between "Menu  +" and "Menu --", with two spaces in the
        // first.
        QCOMPARE(button(QStringLiteral("ssc_controlsSize"))->text(), QStringLiteral("Menu  +"));
        press(QStringLiteral("ssc_controlsSize"));
        QCOMPARE(button(QStringLiteral("ssc_controlsSize"))->text(), QStringLiteral("Menu --"));
    }

    void knockTipOverTheActionButton() {
        open(false);
        press(indexedName("ssc_buttons", 0));
        clickDiscard();  // caption "Knock"
        QWidget* tip = t->findChild<QWidget*>(QStringLiteral("ssp_knockMessage"));
        // An enter event sent straight to the button stands in for the mouse arriving over it,
        // which is what shows the tip.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(button(indexedName("ssc_buttons", 0)), &enter);
        QVERIFY(tip->isVisible());
        QCOMPARE(label(QStringLiteral("lbl_knockMessage")),
                 QStringLiteral(" Right click the discard as a short cut to knock "));
        press(QStringLiteral("cmd_knockMessageClose"));
        QVERIFY(!tip->isVisible());
        // Closing the tip records knockMessage in the options, so hovering over button 5
        // afterwards shows nothing.
        QVERIFY(t->options().knockMessage);
        QApplication::sendEvent(button(indexedName("ssc_buttons", 5)), &enter);
        QVERIFY(!tip->isVisible());  // closed for good
    }

    void endAsksBeforeClosing() {
        // The player file is removed first, so its presence at the end proves it was written on
        // closing.
        QFile::remove(paths::dataFile(QStringLiteral("data/Player.INI")));
        open(false);
        QSignalSpy closed(t.get(), &frm_startUp::tableClosed);
        press(indexedName("ssc_buttons", 2));
        // Button 2 ends the program, but first shows this text in a warning.
        QCOMPARE(t->warnings()->text(), QStringLiteral("            Corvale will end."));
        answer(false);
        QVERIFY(t->isVisible());
        // Cancel keeps the table open and emits nothing.
        QCOMPARE(closed.count(), 0);
        press(indexedName("ssc_buttons", 2));
        answer(true);
        // OK emits tableClosed once, hides the table and stops the music.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!t->isVisible());
        QVERIFY(calls().contains(QStringLiteral("musicStop")));
        // The player's options were written on the way out.
        QVERIFY(QFileInfo::exists(paths::dataFile(QStringLiteral("data/Player.INI"))));
    }

    // The notice names the opponent now at the table, not the one the table
    // was built with.
    void advertiserNoticeNamesTheSeatedOpponent() {
        open(false);
        // Names set after opening replace the opponent's name the table was built with.
        t->setNames(QStringLiteral("Ann"), QStringLiteral("Aunt Mabel"));
        t->advertiserSet(QStringLiteral("Acme Cards"), QStringLiteral("Fine decks since 1921."));
        // idleLimit ticks are enough to bring up the notice, and it then names the new opponent.
        for (int s = 0; s < t->game().idleLimit; ++s) t->advertiserTick();
        QVERIFY(t->findChild<QWidget*>(QStringLiteral("ssp_addNotify"))->isVisible());
        QCOMPARE(label(QStringLiteral("Label10")), QStringLiteral("Double Click Aunt Mabel"));
    }

    void advertiserNoticeAndNetworkDecision() {
        open(false);
        QWidget* notice = t->findChild<QWidget*>(QStringLiteral("ssp_addNotify"));
        t->advertiserSet(QStringLiteral("Acme Cards"), QStringLiteral("Fine decks since 1921."));
        const int threshold = t->game().idleLimit;
        // One tick short of idleLimit the notice is still hidden; the next tick shows it.
        for (int s = 1; s < threshold; ++s) t->advertiserTick();
        QVERIFY(!notice->isVisible());
        t->advertiserTick();
        QVERIFY(notice->isVisible());
        QCOMPARE(label(QStringLiteral("Label10")), QStringLiteral("Double Click The Boss"));
        // Eight more ticks hide the notice again.
        for (int s = 0; s < 8; ++s) t->advertiserTick();
        QVERIFY(!notice->isVisible());  // 8 seconds in every 38
        // A double click on the character opens the text and ends the notices.
        QTest::mouseDClick(t->view()->viewport(), Qt::LeftButton, {},
                           t->view()->mapFromScene(QPointF(400, 120)));
        QVERIFY(t->findChild<QWidget*>(QStringLiteral("ssp_adds"))->isVisible());
        QCOMPARE(label(QStringLiteral("lbl_adds(0)")), QStringLiteral("Acme Cards"));
        press(QStringLiteral("cmd_addsClose"));
        // After the text window is closed, twice idleLimit ticks bring no new notice.
        for (int s = 0; s < 2 * threshold; ++s) t->advertiserTick();
        QVERIFY(!notice->isVisible());

        int reply = 0;
        // The callback gets 1 for "disagree" and 2 for "agree". An empty callback is accepted for
        // a plain notice.
        t->networkDecisionShow(QStringLiteral("New Match requested"),
                               [&reply](int r) { reply = r; });
        press(QStringLiteral("cmd_disagree"));
        QCOMPARE(reply, 1);
        t->networkDecisionShow(QStringLiteral("New Hands requested"),
                               [&reply](int r) { reply = r; });
        press(QStringLiteral("cmd_agree"));
        QCOMPARE(reply, 2);
        // The notice after the answer goes when the next hand starts.
        t->networkDecisionShow(
            QStringLiteral("Affirmative reply sent, Click New Hand to continue."), {});
        QWidget* wizard = t->findChild<QWidget*>(QStringLiteral("ssp_gameWizard"));
        QVERIFY(wizard->isVisible());
        press(indexedName("ssc_buttons", 0));
        // The wizard panel goes once the next deal runs, so this polls.
        QTRY_VERIFY(!wizard->isVisible());
        // The joined side answers the host's rules in an untitled panel;
        // "Game Info" is titled.
        GameInfoPanel* info = t->gameInfoPanel();
        auto* title = info->findChild<QWidget*>(QStringLiteral("lbl_gameInfoTitle"));
        // negotiate with true opens the panel without its title, while open() shows the title.
        info->negotiate(QString(), true, {});
        QVERIFY(info->isVisible());
        QVERIFY(!title->isVisible());
        info->negotiationEnd();
        info->open();
        QVERIFY(title->isVisible());
        info->hide();
        // The host's status line leaves the rules panel's text readable.
        info->negotiate(QStringLiteral("The following game information is being passed to "
                                       "The Boss.  Change these parameters with Options if "
                                       "disired."),
                        false, {});
        engine::Effect waiting;
        waiting.kind = engine::EffectKind::status;
        waiting.code = 23;
        waiting.text =
            "Waiting for The Boss to accept the game and scoring options you have "
            "selected.";
        // A status effect with this text fills the status line while the rules panel is open.
        t->playEffects({waiting});
        auto* note = info->findChild<QWidget*>(QStringLiteral("lbl_netWorkFlagsInfo"));
        auto* line = t->findChild<QWidget*>(QStringLiteral("ssp_gameInfoMsg"));
        QVERIFY(note->isVisible() && line->isVisible());
        // The note is mapped into the table's coordinates before it is compared with the line's
        // geometry. They must not overlap, and the line must lie inside the table.
        QVERIFY(!QRect(note->mapTo(t.get(), QPoint()), note->size()).intersects(line->geometry()));
        QVERIFY(QRect(0, 0, t->width(), t->height()).contains(line->geometry()));
        info->negotiationEnd();
    }

    // A peer named with markup: the names, the status line, the wizard, the
    // game information panel and a warning all show the name as typed.
    void peerMarkupShowsAsText() {
        open(false);
        // The peer name contains markup. Every place below must show it as plain text.
        const QString eve = testing::peerMarkup;
        t->setNames(QStringLiteral("Ann"), eve);
        engine::Effect status;
        status.kind = engine::EffectKind::status;
        status.code = 14;
        status.text = ("Waiting for " + eve + " to deal the cards.").toStdString();
        t->playEffects({status});
        t->networkDecisionShow(
            eve + QStringLiteral(" wants to start the game over with New Hands."), [](int) {});
        t->gameInfoPanel()->negotiate(
            QStringLiteral("The following game information is being passed to ") + eve +
                QStringLiteral(".  Change these parameters with Options if disired."),
            false, {});
        engine::Effect warning;
        warning.kind = engine::EffectKind::warning;
        warning.code = 15;
        warning.text = (eve + " won the game.").toStdString();
        t->playEffects({warning});
        // asMarkup lists every label that rendered the name as markup and must be empty. where
        // lists the labels that showed it, and each of the five places must appear there.
        const testing::MarkupShown seen = testing::markupShown();
        QVERIFY2(seen.asMarkup.isEmpty(), qPrintable(seen.asMarkup.join(u',')));
        for (const char* place : {"lbl_names(1)", "lbl_gameInfoMsg", "lbl_gameWizard",
                                  "lbl_warning", "lbl_netWorkFlagsInfo"})
            QVERIFY2(seen.where.contains(QLatin1String(place)), qPrintable(seen.where.join(u',')));
        QVERIFY(label(QStringLiteral("lbl_gameInfoMsg")).contains(eve));
    }

    void statusPanelLightBlinks() {
        open(false);
        engine::Effect e;
        e.kind = engine::EffectKind::status;
        e.code = 4;
        e.text = "Waiting for Rex to take a card.";
        t->playEffects({e});
        QVERIFY(t->findChild<QWidget*>(QStringLiteral("ssp_gameInfoMsg"))->isVisible());
        QCOMPARE(label(QStringLiteral("lbl_gameInfoMsg")),
                 QStringLiteral("Waiting for Rex to take a card."));
        // A waiting status shows the light as "stop".
        QCOMPARE(t->trafficLight(), QStringLiteral("stop"));
        // The first tick only notes that the text is new.
        t->trafficLightTick();  // the text is new: the count starts
        for (int s = 0; s < 4; ++s) t->trafficLightTick();
        QCOMPARE(t->trafficLight(), QStringLiteral("stop"));  // steady for four seconds
        // After four steady ticks, the fifth turns the light dark and the sixth turns it back to
        // "stop", so it blinks.
        t->trafficLightTick();
        QCOMPARE(t->trafficLight(), QStringLiteral("dark"));
        t->trafficLightTick();
        QCOMPARE(t->trafficLight(), QStringLiteral("stop"));
        e.code = 26;
        e.text = "It's your turn...";
        t->playEffects({e});
        // Status code 26 turns the light to "go" at once, without a tick.
        QCOMPARE(t->trafficLight(), QStringLiteral("go"));
    }

    void wizardSwitchOffAndRestore() {
        open(false);
        press(indexedName("ssc_buttons", 0));
        auto* box = t->findChild<QCheckBox*>(QStringLiteral("chk_gameHelp"));
        QVERIFY(box->isVisible());
        // Ticking the box sets gameWizard to true and hides the help panel.
        box->click();
        QVERIFY(t->options().gameWizard);
        QVERIFY(!t->findChild<QWidget*>(QStringLiteral("ssp_gameHelp"))->isVisible());
        press(indexedName("ssc_buttons", 9));
        // Restoring from menu button 9 sets gameWizard back to false and shows the help again with
        // the same text.
        press(QStringLiteral("cmd_restoreGameInfo"));
        QVERIFY(!t->options().gameWizard);
        QVERIFY(wizardShows("Select the discard or Pass."));
    }
};

// The macro builds the application and runs each private slot in turn, with cleanup() after every
// one. The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TableGui)
#include "test_tableGui.moc"
