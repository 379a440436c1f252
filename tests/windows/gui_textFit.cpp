// Every text of the windows around the table is readable whole: the sign-in
// window in each of its states, the opponent window on every group page with
// every profile open, both score books, About and the advertising window, run
// on the installed characters and pictures. Each named label and button is
// measured with its own font against the room its control gives it.
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "guiSupport.h"
#include "records/session.h"
#include "tests/support/textFit.h"
#include "windows/frm_About.h"
#include "windows/frm_adds.h"
#include "windows/frm_common.h"
#include "windows/frm_opponentChoose.h"
#include "windows/frm_playerName.h"
#include "windows/frm_scoreBook.h"
#include "windows/frm_scoreBookHolly.h"
#include "windows/frm_scorePads.h"

using namespace corvale;

namespace {

// Runs a private event loop until a single-shot timer quits it after `ms` milliseconds, so timers
// and queued events in the open windows get handled before the next check.
void settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

// Each test slot builds windows from a fresh session and fake program, calls walk after every
// state change, and fails once at the end through verdict with every collected misfit listed, so
// one run reports all bad texts rather than only the first.
class WindowTextFitTest : public QObject {
    Q_OBJECT
    QTemporaryDir data;
    // Recreated by init for each test and released by cleanup; parts() and the fake program both
    // dereference it, so neither is valid outside a test.
    std::unique_ptr<records::Session> session;
    records::Settings settings;
    // Passed to every FakeProgram, but init never clears it, so it carries over from one test to
    // the next.
    QList<int> sounds;
    std::unique_ptr<guitest::FakeProgram> program;
    // Cleared in init, filled by walk, and checked only by verdict.
    QStringList misfits;

    // Dereferences both session and program, so it may be called only between init and cleanup;
    // the program object fills two of the four places.
    ui::WindowParts parts() { return {*session, settings, *program, *program}; }

    // Walks every window on the screen now; `state` names what is shown.
    void walk(const QString& state) {
        // The state change just made may have queued layout and paint events; handling them first
        // means labels are measured in their final size and text.
        QCoreApplication::processEvents();
        // The list also holds hidden top-level widgets, so only visible ones are measured.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            // Each misfit is prefixed with the state name, so the joined failure message tells
            // which screen and step showed it.
            for (const QString& m : testing::textsThatDoNotFit(w))
                misfits << state + QStringLiteral(": ") + m;
        }
    }
    // Joins all misfits one per line into the failure text; it is the last call of each test that
    // walks windows.
    void verdict() { QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n'))); }

  private slots:
    // Runs once before any init, so every session and window reads the asset path given at build
    // time and keeps its data and settings file in the temporary directory.
    void initTestCase() {
        qputenv("CORVALE_INSTALL_DIR", QByteArray(CORVALE_TEXTFIT_ASSETS));
        qputenv("CORVALE_DATA_DIR", data.path().toUtf8());
        qputenv("CORVALE_SETTINGS_FILE", (data.path() + QStringLiteral("/settings.ini")).toUtf8());
        // The hook returns false for every icon, text and flag, so no message needs a click during
        // the run.
        ui::setMessageHook([](ui::MessageIcon, const QString&, bool) { return false; });
    }
    // A new session and program per test keep one window's changes out of the next test.
    void init() {
        misfits.clear();
        session = std::make_unique<records::Session>();
        program = std::make_unique<guitest::FakeProgram>(*session, sounds);
    }
    // The program is released before the session it was built from, the reverse of their creation
    // order.
    void cleanup() {
        program.reset();
        session.reset();
    }

    // A name shrinks its font to fit the label, then is shortened with the
    // whole name in the tool tip; a short name afterwards gets the label back
    // as it was.
    void namesFitTheirLabels() {
        QWidget page;
        auto* label =
            ui::makeLabel(&page, QStringLiteral("lbl_name"), QString(), QRect(0, 0, 124, 18));
        // The sheet is kept so the last case can check that the label gets it back unchanged.
        const QString sheet = QStringLiteral("font: bold 9pt; border-bottom: 1px solid black;");
        label->setStyleSheet(sheet);
        page.show();
        // Read after show, so this is the size the sheet gives; every case compares against it.
        const double usual = label->font().pointSizeF();
        struct Case {
            QString name;
            bool whole;
            bool smaller;
        };
        // The order matters. Ann fits at the usual size. The long name fits whole only at a
        // smaller font. Sixty W's do not fit even when shrunk, so they are shortened with a tool
        // tip. Bob then shows the label restored after the shrink.
        const Case cases[] = {
            {QStringLiteral("Ann"), true, false},
            {QStringLiteral("Maximilian Oberhausen"), true, true},
            {QString(60, u'W'), false, true},
            {QStringLiteral("Bob"), true, false},
        };
        for (const Case& c : cases) {
            ui::labelTextFit(label, c.name);
            // An empty misfit string means the text as now shown fits inside the label.
            QVERIFY2(testing::textMisfit(label).isEmpty(), qPrintable(testing::textMisfit(label)));
            // The text counts as whole only when it equals the name exactly; any shortening fails
            // this.
            QCOMPARE(label->text() == c.name, c.whole);
            // The tool tip shows the whole name as typed (escaped, never markup).
            QCOMPARE(label->toolTip(), c.whole ? QString() : ui::plainToolTip(c.name));
            QCOMPARE(label->font().pointSizeF() < usual, c.smaller);
            // Checked only for unshrunk cases; for Bob it proves that the earlier shrink did not
            // leave its font in the style sheet.
            if (!c.smaller) QCOMPARE(label->styleSheet(), sheet);
        }
    }

    void signInWindowInEveryState() {
        auto signIn = std::make_unique<ui::frm_playerName>(parts());
        signIn->show();
        // Waits at most 100 × 50 ms, about five seconds, for the window to report ready before the
        // first walk.
        for (int i = 0; i < 100 && !signIn->ready(); ++i) settle(50);
        QVERIFY(signIn->ready());
        walk(QStringLiteral("sign-in, ready"));
        // The long name is entered before the later states, so any of them that show the name are
        // measured with it.
        signIn->findChild<QLineEdit*>(QStringLiteral("txt_playerName"))
            ->setText(QStringLiteral("Maximilian Oberhausen"));
        signIn->acceptName();
        // The names follow the kind numbers 0, 1 and 2 passed to chooseKind, so the state label
        // matches what was chosen.
        const char* kinds[] = {"computer", "modem", "internet"};
        for (int kind = 0; kind < 3; ++kind) {
            signIn->chooseKind(kind);
            walk(QStringLiteral("sign-in, %1").arg(QLatin1String(kinds[kind])));
        }
        // Help pages 0 to 3 are each opened and walked in turn.
        for (int which = 0; which < 4; ++which) {
            signIn->internetInfo(which);
            walk(QStringLiteral("sign-in, internet help %1").arg(which));
        }
        verdict();
    }

    void opponentWindowOnEveryPageWithEveryProfile() {
        ui::ChoiceState choice;
        auto opponents = std::make_unique<ui::frm_opponentChoose>(parts(), choice);
        opponents->show();
        // The state labels number the groups 1 to 3, with one groupAddSub(0) call after each
        // page's walks.
        for (int group = 1; group <= 3; ++group) {
            const QString page = QStringLiteral("opponents, group %1").arg(group);
            walk(page);
            for (int day = 0; day < 3; ++day) {
                opponents->opponentDay(day);
                walk(page + QStringLiteral(", day %1").arg(day));
            }
            // Each profile is opened and walked, then pressed again, so only one profile is open
            // during any walk.
            for (int slot = 0; slot < 4; ++slot) {
                opponents->profile(slot);
                walk(page + QStringLiteral(", profile %1").arg(slot));
                opponents->profile(slot);  // a second press closes it
            }
            opponents->groupAddSub(0);
        }
        verdict();
    }

    void scoreBooksStandardAndHollywood() {
        records::Session& s = *session;
        s.playerName = QStringLiteral("Maximilian Oberhausen");
        s.opponentName = QStringLiteral("The Grandmaster");
        s.syncScoreOwners();
        ui::ScorePads pads(ui::PadParts{s, *program, *program});
        QList<QPair<int, int>> standard;
        // Every fourth hand (i = 0, 4, … 24, seven hands) gives the opponent 112; the other
        // eighteen give the player 99. Three-digit points and totals past 999 widen the lines, and
        // 25 hands spill onto a second page.
        for (int i = 0; i < 25; ++i)
            standard << (i % 4 == 0 ? qMakePair(0, 112) : qMakePair(99, 0));
        guitest::handsPlay(s.scores, standard, false);
        // Four-digit game lines such as 1365 and 1240 widen the games list beyond the usual three
        // digits.
        s.scores.gamesStored = s.scores.gamesPlayed = 3;
        s.scores.gameLinesPlayer[1] = QStringLiteral("1365");
        s.scores.gameLinesOpponent[1] = QStringLiteral("000");
        s.scores.gameLinesPlayer[2] = QStringLiteral("000");
        s.scores.gameLinesOpponent[2] = QStringLiteral("1240");
        program->winner = 2;
        pads.gameEnd(1);
        walk(QStringLiteral("score book, hands page 1"));
        // Page 1 is the second page, which holds hands 21 to 25.
        pads.book()->showPage(1);
        walk(QStringLiteral("score book, hands page 2"));
        pads.book()->showList(ui::frm_scoreBook::games);
        walk(QStringLiteral("score book, games"));
        pads.close();

        // The Hollywood rules are switched on before the second set of hands, so gameEnd(2) builds
        // the Hollywood book.
        s.options.rules.hollywoodScoring = true;
        s.options.rules.doubleThirdGame = true;
        guitest::handsPlay(s.scores,
                           {{25, 0}, {0, 40}, {60, 0}, {0, 30}, {80, 0}, {45, 0}, {0, 55}}, true);
        s.scores.gamesStored = s.scores.gamesPlayed = 2;
        pads.gameEnd(2);
        // When the pads hold no Hollywood book, the views are skipped without a failure.
        if (auto* holly = pads.holly()) {
            holly->show();
            // Hands, games, matches, and the abbreviations shown.
            for (int k : {0, 1, 5, 4}) {
                holly->whichScore(k);
                walk(QStringLiteral("Hollywood book, view %1").arg(k));
            }
        }
        pads.close();
        verdict();
    }

    void aboutAndAdvertising() {
        auto about = std::make_unique<ui::frm_About>();
        about->show();
        walk(QStringLiteral("About"));
        // About is hidden first, so the advertising walks do not measure it again.
        about->hide();
        auto adds = std::make_unique<ui::frm_adds>(*program);
        adds->show();
        // Sections 0 to 4 are shown and walked one after another in the same window.
        for (int k = 0; k <= 4; ++k) {
            adds->showSection(k);
            walk(QStringLiteral("advertising, section %1").arg(k));
        }
        verdict();
    }
};

// QTEST_MAIN creates the application object the widgets need and runs the slots; the moc include
// supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(WindowTextFitTest)
#include "gui_textFit.moc"
