// The opponent window: groups, day buttons, profiles, the installation test
// and the choice.
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "guiSupport.h"
#include "windows/frm_opponentChoose.h"
#include "windows/opponentChoice.h"

using namespace corvale;
using namespace corvale::guitest;

// Each private slot is one Qt Test case, and init and cleanup run around every one of them. So
// each case starts with a new Fixture, an empty ChoiceState, group one installed and a shown
// window, and no case sees another's state.
class OpponentChooseTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    // Built from fx->parts() and bound to choice, so it must go before both of them; cleanup
    // resets it first, and tests that rebuild it replace this pointer.
    std::unique_ptr<ui::frm_opponentChoose> window;

    records::Session& session() { return fx->session; }
    // The window writes its outcome here (playFromOpponentWindow, opponentWindowResult), so the
    // member outlives every window built from it; init resets it before the window is made.
    ui::ChoiceState choice;
    // Slot is the zero-based position in the window, while the group's trait arrays start at 1, so
    // slot 0 reads index 1. The fields come back in the order the day test compares them:
    // intelligence, intuition, luck, boldness, recall.
    records::TraitValues traits(int slot) {
        const auto& g = session().group;
        const int i = slot + 1;
        return {g.traitIntelligence[i], g.traitIntuition[i], g.traitLuck[i], g.traitBoldness[i],
                g.traitRecall[i]};
    }
    // Finds the bar label named like "fxi_intuition(1)", the bar name with the slot in brackets,
    // and returns its pixel width, so tests can compare bars as multiples of one another.
    int barWidth(int slot, const char* bar) {
        return child<QLabel>(window.get(),
                             QStringLiteral("%1(%2)").arg(QLatin1String(bar)).arg(slot))
            ->width();
    }

  private slots:
    void init() {
        // The group must be installed before the window is constructed, because the constructor
        // loads and shows the group at once.
        fx = std::make_unique<Fixture>();
        choice = ui::ChoiceState{};
        fx->installGroupOne();
        window = std::make_unique<ui::frm_opponentChoose>(fx->parts(), choice);
        window->show();
    }
    void cleanup() {
        // Window before fixture, so the window is destroyed while the fixture's parts it was given
        // still exist.
        window.reset();
        fx.reset();
    }

    void loadsGroupOneWithNamesAndBars() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Choose an Opponent from Group 1"));
        QCOMPARE(child<QPushButton>(window.get(), QStringLiteral("ssc_opponentName(1)"))->text(),
                 QStringLiteral("Ida - Universal"));
        QCOMPARE(child<QLabel>(window.get(), QStringLiteral("lbl_groupCount"))->text(),
                 QStringLiteral("1 Group"));
        QCOMPARE(child<QLabel>(window.get(), QStringLiteral("lbl_ChooseOpponent"))->text(),
                 QStringLiteral("Choose an Opponent"));
        QVERIFY(!child<QLabel>(window.get(), QStringLiteral("fxi_opponentPicture(0)"))
                     ->pixmap()
                     .isNull());
        // The pixel scale is not fixed, so one trait point is derived from a known value: a
        // 100-pixel intuition bar gives a unit of 10, and an intelligence of 9 must then be 90
        // pixels.
        const int unit = barWidth(1, "fxi_intuition") / 10;  // Ida's intuition is 10
        QVERIFY(unit > 0);
        QCOMPARE(barWidth(1, "fxi_intelligence"), unit * 9);
        // Slot 0's loaded recall is 0, as the day test shows, so its bar has no width until a day
        // button raises it.
        QCOMPARE(barWidth(0, "fxs_recall"), 0);
        // Loading a group shows opponents but chooses none.
        QVERIFY(session().opponentName.isEmpty());
    }

    // Day buttons start from the values loaded from the file, not from the last press. Slot 0
    // loads as 7,6,5,4,0, so Good Day gives 8,7,6,5,1. Ida loads as 9,10,2,3,8: Good Day gives
    // 10,10,3,4,9 with her intuition of 10 kept at 10, and Bad Hair Day gives 8,9,1,2,7.
    void dayButtonsShiftFromTheLoadedTraits() {
        window->opponentDay(0);  // Good Day
        QCOMPARE(traits(0), (records::TraitValues{8, 7, 6, 5, 1}));
        QCOMPARE(traits(1), (records::TraitValues{10, 10, 3, 4, 9}));
        // The fixture records the numbers of the sounds played; a day press must have played
        // number 19.
        QVERIFY(fx->sounds.contains(19));
        window->opponentDay(0);  // presses do not add up
        QCOMPARE(traits(0), (records::TraitValues{8, 7, 6, 5, 1}));
        window->opponentDay(1);  // Average Day: the loaded values, 0 becomes 1
        QCOMPARE(traits(0), (records::TraitValues{7, 6, 5, 4, 1}));
        window->opponentDay(2);  // Bad Hair Day
        QCOMPARE(traits(1), (records::TraitValues{8, 9, 1, 2, 7}));
        // After Bad Hair Day Ida's luck is 1 and her intuition 9, so the luck bar is exactly one
        // ninth of the intuition bar.
        QCOMPARE(barWidth(1, "fxi_luck"), barWidth(1, "fxi_intuition") / 9);
    }

    void aCharacterWithoutItsTalkFileIsNotChosen() {
        // No answer is queued here; the window only shows the single not-installed message and
        // asks nothing.
        window->chooseCharacter(2);  // Max, character 3
        QCOMPARE(fx->messages.size(), size_t(1));
        QVERIFY(fx->messages[0].text.startsWith(
            QStringLiteral("The character you have selected is not installed. ")));
        QVERIFY(fx->messages[0].text.contains(
            QStringLiteral("\"Gin Char Gp1bcd.exe\" or \"C1bcd.exe\".")));
        QVERIFY(session().opponentName.isEmpty());
        // A result of 0 with no name set means the window stays open and nothing is decided.
        QCOMPARE(window->result(), 0);
    }

    void theBossIsNeverTestedAndIsChosenWithOk() {
        // Without any talk file The Boss can still be chosen.
        QFile::remove(fx->installDir() + QStringLiteral("/P1/Text/hWin1.tlk"));
        // With no answer queued, the question counts as accepted, so this one call chooses, plays
        // and hides the window.
        window->chooseCharacter(0);
        QCOMPARE(fx->messages.back().text, QStringLiteral("Play Gin with The Boss?"));
        QCOMPARE(fx->messages.back().icon, ui::MessageIcon::question);
        QCOMPARE(session().opponentName, QStringLiteral("The Boss"));
        // Slot 0 maps to opponent index 1 and character number 1.
        QCOMPARE(session().opponentIndex, 1);
        QCOMPARE(session().characterNumber, 1);
        QVERIFY(choice.playFromOpponentWindow);
        QCOMPARE(choice.opponentWindowResult, 2);
        QVERIFY(!window->isVisible());
    }

    void cancelKeepsTheSelectionAndTheWindow() {
        // Queues one No answer for the next question, standing in for Cancel.
        fx->answers = {false};
        window->chooseCharacter(3);
        QCOMPARE(fx->messages.back().text, QStringLiteral("Play Gin with Lou?"));
        // The name is taken when the character is clicked, before the question, so it stays set
        // after Cancel.
        QCOMPARE(session().opponentName, QStringLiteral("Lou"));
        QVERIFY(window->isVisible());
        QCOMPARE(child<QWidget>(window.get(), QStringLiteral("ssp_opponent(3)"))
                     ->palette()
                     .color(QPalette::Window),
                 QColor(255, 192, 128));
        // Leaving without playing gives result 1, against the 2 that an accepted choice sets.
        window->exitWindow();
        QCOMPARE(choice.opponentWindowResult, 1);
    }

    void pagingWithOnlyOneGroupShowsTheNotice() {
        // Both directions are tried; with a single group each shows the same notice and stays on
        // group 1.
        window->groupAddSub(0);
        QVERIFY(fx->messages.back().text.startsWith(
            QStringLiteral("Additional character groups can be downloaded from Halvorn as they "
                           "become available.")));
        QCOMPARE(window->currentGroup(), 1);
        window->groupAddSub(1);
        // Two messages in all, one for each press, so the second press did not fail silently.
        QCOMPARE(fx->messages.size(), size_t(2));
        QCOMPARE(window->currentGroup(), 1);
    }

    // A group played by the masters' player says so in the window's text;
    // another group does not.
    void theMastersGroupSaysSo() {
        // The label is looked up again on every call because the window is rebuilt below; a
        // pointer kept from the first window would dangle.
        auto info = [this] {
            return child<QLabel>(window.get(), QStringLiteral("lbl_chooseOpponentInfo"))->text();
        };
        QVERIFY(!info().contains(QStringLiteral("Masters")));
        fx->installText(QStringLiteral("data/players1.txt"),
                        QStringLiteral("* the masters\r\n1 master\r\n2 master\r\n3 master\r\n"
                                       "4 master\r\n"));
        // The players file is read when the window is constructed, so only a rebuilt window shows
        // the new text.
        window = std::make_unique<ui::frm_opponentChoose>(fx->parts(), choice);
        window->show();
        QVERIFY(info().contains(QStringLiteral("This group are the Masters")));
        // The Masters sentence comes after the usual info text, not in place of it.
        QVERIFY(info().startsWith(records::chooseInfoText(false)));
    }

    void profilesShowFifteenLinesAndToggle() {
        QStringList lines;
        for (int i = 1; i <= 20; ++i) lines << QStringLiteral("line %1").arg(i);
        // Twenty lines are written, so the 15-line limit is what cuts the text, not the end of the
        // file.
        fx->installText(QStringLiteral("P4/Text/profile4.tlk"), lines.join(QStringLiteral("\r\n")));
        window->profile(3);
        auto* text = child<QLabel>(window.get(), QStringLiteral("lbl_profileInfo"));
        QVERIFY(text->text().contains(QStringLiteral("line 15\n")));
        QVERIFY(!text->text().contains(QStringLiteral("line 16")));
        auto* panel = child<QWidget>(window.get(), QStringLiteral("ssp_profileInfo"));
        const QWidget* slot = child<QWidget>(window.get(), QStringLiteral("ssp_opponent(3)"));
        QCOMPARE(panel->geometry().bottom(),
                 slot->geometry().bottom());  // lower row: bottoms line up
        // A second press on the same slot closes the open panel.
        window->profile(3);
        QVERIFY(!panel->isVisible());
        // The panel is closed here, so this press opens it again, now for slot 0 with no file;
        // slot 0 is in the upper row, so tops line up instead of bottoms.
        window->profile(0);  // no profile file
        QCOMPARE(text->text(), QStringLiteral("No Profile found\n"));
        QCOMPARE(panel->geometry().top(),
                 child<QWidget>(window.get(), QStringLiteral("ssp_opponent(0)"))->geometry().top());
    }

    // An open profile covers whole texts or none: no cut-off word of the
    // texts between the rows shows beside it; closing brings them back.
    void profilePanelLeavesNoFragmentBesideIt() {
        auto* panel = child<QWidget>(window.get(), QStringLiteral("ssp_profileInfo"));
        for (int slot : {0, 1, 2, 3}) {
            window->profile(slot);
            QVERIFY(panel->isVisible());
            // Only visible labels directly on the window are checked, and the panel itself and
            // widgets nested with it are skipped. Each must either miss the panel or lie wholly
            // inside it.
            for (QLabel* w : window->findChildren<QLabel*>()) {
                if (w == panel || panel->isAncestorOf(w) || w->isAncestorOf(panel) ||
                    !w->isVisibleTo(window.get()) || w->parentWidget() != window.get())
                    continue;
                const QRect r = w->geometry();
                QVERIFY2(!r.intersects(panel->geometry()) || panel->geometry().contains(r),
                         qPrintable(w->objectName()));
            }
            // Closing after each slot makes every round open a fresh panel instead of toggling the
            // previous one shut.
            window->profileClose();
        }
        // After the last close the text between the rows is back.
        QVERIFY(child<QLabel>(window.get(), QStringLiteral("lbl_chooseOpponentInfo"))->isVisible());
    }

    // The focus follows the chosen character: no ring stays on The Boss.
    void theChosenNameTakesTheFocus() {
        // Cancel keeps the window open, and activating it lets a widget hold focus, so focusWidget
        // means something.
        fx->answers = {false};
        window->activateWindow();
        window->chooseCharacter(3);
        QCOMPARE(window->focusWidget(),
                 child<QWidget>(window.get(), QStringLiteral("ssc_opponentName(3)")));
        QVERIFY(!child<QWidget>(window.get(), QStringLiteral("ssc_opponentName(0)"))->hasFocus());
        // Nor does the first name keep the default button's frame.
        QVERIFY(
            child<QPushButton>(window.get(), QStringLiteral("ssc_opponentName(3)"))->isDefault());
        // The first name button and the first profile button must both have lost the default
        // frame.
        for (const QString& name :
             {QStringLiteral("ssc_opponentName(0)"), QStringLiteral("ssc_profile(0)")})
            QVERIFY2(!child<QPushButton>(window.get(), name)->isDefault(), qPrintable(name));
    }

    // A group-1 file of zeros names group 0: one message, then the program
    // ends; before, a second "Group 0 is corrupt or not found." followed.
    void anInvalidFirstGroupEndsAfterItsOneMessage() {
        // The old window is dropped and the messages cleared, so only what the new construction
        // produces is counted.
        window.reset();
        fx->messages.clear();
        // Four records of zero bytes are written as the group-1 file.
        Fixture::write(fx->userFile(QStringLiteral("data/opponent1.dta")),
                       QByteArray(4 * records::lineRecordSize, '\0'));
        int ends = 0;
        fx->program.onProgramEnd = [&] { ++ends; };
        // The window is never shown: the constructor alone must end the program exactly once.
        window = std::make_unique<ui::frm_opponentChoose>(fx->parts(), choice);
        QCOMPARE(ends, 1);
        QCOMPARE(fx->messages.size(), size_t(1));
        QVERIFY(fx->messages.front().text.endsWith(QStringLiteral("Can't contiune")));
        QCOMPARE(fx->messages.front().icon, ui::MessageIcon::stop);
    }

    void proxyModeExitWithoutChoiceTakesTheFirstCharacter() {
        window.reset();
        // The network flag is set before construction, because the constructor picks the heading
        // and button states from it.
        session().networkGame = true;
        window = std::make_unique<ui::frm_opponentChoose>(fx->parts(), choice);
        window->show();
        QCOMPARE(child<QLabel>(window.get(), QStringLiteral("lbl_ChooseOpponent"))->text(),
                 QStringLiteral("Select your representative"));
        // Day buttons are disabled when choosing a representative.
        QVERIFY(!child<QWidget>(window.get(), QStringLiteral("ssc_OpponentDay(0)"))->isEnabled());
        // Leaving with nothing chosen falls back to slot 0, and proxyIndex becomes 1.
        window->exitWindow();
        QCOMPARE(session().opponentName, QStringLiteral("The Boss"));
        QCOMPARE(session().proxyIndex, 1);
    }
};

// Builds the application object and runs every private slot in turn; the moc include below is
// needed because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(OpponentChooseTest)
#include "gui_opponentChoose.moc"
