// Both score pads on real score lists: a standard game ended, a Hollywood set
// decided, the "New" buttons against the computer; and printing the
// advertising text.
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <memory>

#include "guiSupport.h"
#include "tests/support/plainText.h"
#include "windows/frm_About.h"
#include "windows/frm_adds.h"
#include "windows/frm_scoreBook.h"
#include "windows/frm_scoreBookHolly.h"
#include "windows/frm_scorePads.h"

using namespace corvale;
using namespace corvale::guitest;

namespace {

// Reads the text of the label with this object name under root.
QString text(QObject* root, const QString& name) {
    return child<QLabel>(root, name)->text();
}

}  // namespace

// Each test gets a new Fixture and a new ScorePads, with Ann against The Boss, from init, and
// cleanup tears them down. Hand scores are fed in through playHands before the pads are asked to
// end a game or react to buttons.
class ScorePadsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> fx;
    // Counts the fixture's new-hands restart callbacks; init sets it to 0 so each test counts only
    // its own.
    int restarts = 0;

    records::Session& session() { return fx->session; }
    // Dereferences scorePads, so it is valid only between init and cleanup.
    ui::ScorePads& pads() { return *scorePads; }
    std::unique_ptr<ui::ScorePads> scorePads;

    // Each pair is one hand, as Ann's points then the opponent's: {{20, 0}} is one hand Ann scores
    // 20 in.
    void playHands(const QList<QPair<int, int>>& hands, bool hollywood = false) {
        guitest::handsPlay(session().scores, hands, hollywood);
    }

  private slots:
    void init() {
        fx = std::make_unique<Fixture>();
        session().playerName = QStringLiteral("Ann");
        session().opponentName = QStringLiteral("The Boss");
        // Names are set first so that the sync passes them on to the score owners.
        session().syncScoreOwners();
        restarts = 0;
        // winner is reset to 0 because several tests set it to 2 before gameEnd.
        fx->program.winner = 0;
        fx->program.onNewHandsRestart = [this] { ++restarts; };
        scorePads = std::make_unique<ui::ScorePads>(fx->padParts());
    }
    void cleanup() {
        scorePads.reset();
        // Runs pending deleteLater deletions, so pads scheduled for deletion go before the fixture
        // they were built from.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fx.reset();
    }

    void standardGameOfTwentyFiveHands() {
        QList<QPair<int, int>> hands;
        // Hands 1, 6, 11, 16 and 21 go 0 to 2 to The Boss, and the other 20 go 8 to 0 to Ann: Ann
        // gets 160 points and 20 boxes, The Boss gets 10 and 5.
        for (int i = 0; i < 25; ++i) hands << (i % 5 == 0 ? qMakePair(0, 2) : qMakePair(8, 0));
        playHands(hands);  // Ann 160 to 10, 20 boxes to 5
        session().scores.gamesStored = session().scores.gamesPlayed = 1;
        fx->program.winner = 2;
        pads().gameEnd(1);
        ui::frm_scoreBook* pad = pads().book();
        QVERIFY(pad);
        QCOMPARE(text(pad, QStringLiteral("fxs_scoreBook")),
                 QStringLiteral("Hand Scores This Game"));
        QCOMPARE(text(pad, QStringLiteral("lbl_handNum(0)")), QStringLiteral("Hand# 1"));
        // Hand 2's own score, then the running total, each right-aligned to three places; the
        // total is still 8 because hand 1 gave Ann 0.
        QCOMPARE(text(pad, QStringLiteral("lbl_humanScore(1)")), QStringLiteral("  8 --   8"));
        // Page 1: the box is elsewhere.
        QVERIFY(child<QWidget>(pad, QStringLiteral("lbl_results(1)"))->isVisible());
        QCOMPARE(text(pad, QStringLiteral("lbl_results(1)")), QStringLiteral("Results on Page 2"));
        QVERIFY(!child<QWidget>(pad, QStringLiteral("ssp_finalScore"))->isVisible());
        pad->showPage(1);
        auto* box = child<QWidget>(pad, QStringLiteral("ssp_finalScore"));
        QVERIFY(box->isVisible());
        QCOMPARE(box->y(),
                 child<QWidget>(pad, QStringLiteral("pic_line(5)"))->y());  // right after hand 25
        QVERIFY(!child<QWidget>(pad, QStringLiteral("pic_line(5)"))->isVisible());
        QCOMPARE(text(pad, QStringLiteral("lbl_gsHTotal(0)")), QStringLiteral("160"));
        // 20 boxes at 25 each is 500; The Boss's 5 boxes give 125.
        QCOMPARE(text(pad, QStringLiteral("lbl_gsHTotal(1)")), QStringLiteral("500"));  // 20 boxes
        QCOMPARE(text(pad, QStringLiteral("lbl_gsCTotal(1)")), QStringLiteral("125"));
        // total = 810 and low = 135, so the net is 675; the net row has nothing on The Boss's
        // side.
        const int total = 160 + 500 + 150, low = 10 + 125;
        QCOMPARE(text(pad, QStringLiteral("lbl_gsHTotal(4)")), QString::number(total));
        QCOMPARE(text(pad, QStringLiteral("lbl_gsHTotal(5)")), QStringLiteral("- %1").arg(low));
        QCOMPARE(text(pad, QStringLiteral("lbl_gsHTotal(6)")), QString::number(total - low));
        QVERIFY(text(pad, QStringLiteral("lbl_gsCTotal(6)")).isEmpty());
        QCOMPARE(text(pad, QStringLiteral("lbl_gsHeader(5)")), QStringLiteral("Minus The Boss's"));
        // The game line of the game just ended.
        QCOMPARE(session().scores.gameLinesPlayer[1], QString::number(total - low));
        // The opponent's game line reads "000" when Ann wins.
        QCOMPARE(session().scores.gameLinesOpponent[1], QStringLiteral("000"));
    }

    // All 14 hands stay on page 1, yet the results still go to page 2, with the box at its first
    // line.
    void fourteenHandsPutTheBoxAtTheTopOfPageTwo() {
        QList<QPair<int, int>> hands;
        for (int i = 0; i < 14; ++i) hands << qMakePair(11, 0);
        playHands(hands);
        session().scores.gamesStored = 1;
        fx->program.winner = 2;
        pads().gameEnd(1);
        ui::frm_scoreBook* pad = pads().book();
        QCOMPARE(pad->resultsPage(), 1);
        QCOMPARE(text(pad, QStringLiteral("lbl_results(1)")), QStringLiteral("Results on Page 2"));
        pad->showPage(1);
        QCOMPARE(child<QWidget>(pad, QStringLiteral("ssp_finalScore"))->y(),
                 child<QWidget>(pad, QStringLiteral("pic_line(0)"))->y());
        QVERIFY(!child<QWidget>(pad, QStringLiteral("pic_line(0)"))
                     ->isVisible());  // no hands on page 2
    }

    void skunkWithDoubling() {
        session().options.rules.doubleOnSkunk = true;
        // 155 points and 2 boxes worth 50, plus 150, make 355 before doubling; the skunk doubles
        // it to 710.
        playHands({{80, 0}, {75, 0}});
        session().scores.gamesStored = 1;
        fx->program.winner = 2;
        pads().gameEnd(1);
        ui::frm_scoreBook* pad = pads().book();
        const int undoubled = 155 + 50 + 150;
        QCOMPARE(text(pad, QStringLiteral("lbl_gsHTotal(2)")), QString::number(undoubled));
        QCOMPARE(text(pad, QStringLiteral("lbl_gsHTotal(4)")), QString::number(2 * undoubled));
        // The opponent scored no points, so The Boss's line shows 0.
        QCOMPARE(text(pad, QStringLiteral("lbl_gsCTotal(2)")), QStringLiteral("0"));
        QCOMPARE(session().scores.gameLinesPlayer[1], QString::number(2 * undoubled));
    }

    void newButtonsAgainstTheComputer() {
        // Created without an owner, so the QPointer shows whether the pad has been deleted or is
        // still there.
        auto* pad = new ui::frm_scoreBook(fx->padParts());
        pad->show();
        QPointer<ui::frm_scoreBook> guard(pad);
        pad->newHands();
        QCOMPARE(fx->messages.back().text, QStringLiteral("No Hands have been completed."));
        pad->newMatch();
        QCOMPARE(fx->messages.back().text,
                 QStringLiteral("No games have been completed in this match."));
        pad->newMatches();
        QCOMPARE(fx->messages.back().text, QStringLiteral("No matches have been completed."));
        // The three "nothing done yet" messages leave the pad open.
        QVERIFY(guard);

        playHands({{20, 0}, {0, 10}});
        // One No for the first question; the second newHands finds no answer queued and goes
        // ahead.
        fx->answers = {false};
        pad->newHands();
        QCOMPARE(fx->messages.back().text,
                 QStringLiteral("1. Delete the hands played so far in this game. \n"
                                "2. Start this game over with new hands."));
        QCOMPARE(session().scores.handsPlayed, 2);
        pad->newHands();
        QCOMPARE(session().scores.handsPlayed, 0);
        QCOMPARE(restarts, 1);
        // Closing may happen through the event loop, so the check waits until the pad is gone or
        // hidden.
        QTRY_VERIFY(!guard || !guard->isVisible());

        // New match: the games go and the game file is rewritten empty.
        records::ScoreLists& sc = session().scores;
        sc.gameLinesPlayer[1] = QStringLiteral("120");
        sc.gameLinesOpponent[1] = QStringLiteral("000");
        sc.gamesStored = sc.gamesPlayed = 1;
        // The game line is saved to file first, so reloading after New Match shows whether the
        // file was rewritten empty.
        sc.gameScoresSave();
        playHands({{20, 0}});
        pad = new ui::frm_scoreBook(fx->padParts());
        pad->showList(ui::frm_scoreBook::games);
        QCOMPARE(text(pad, QStringLiteral("lbl_humanScore(0)")), QStringLiteral("120"));
        QCOMPARE(text(pad, QStringLiteral("lbl_total")), QStringLiteral("Match Total:"));
        pad->newMatch();
        QCOMPARE(sc.gamesStored, 0);
        QCOMPARE(sc.handsPlayed, 0);
        // Reloading from file still gives 0 games, so the emptied list was also saved.
        sc.gameScoresLoad();
        QCOMPARE(sc.gamesStored, 0);
        QCOMPARE(restarts, 2);

        // New matches clears the match list and its file.
        sc.matchLinesPlayer[1] = QStringLiteral("900");
        sc.matchLinesOpponent[1] = QStringLiteral("300");
        sc.matchesPlayed = 1;
        pad = new ui::frm_scoreBook(fx->padParts());
        pad->newMatches();
        // The question names only the matches on file.
        QCOMPARE(fx->messages.back().text, QStringLiteral("1. Delete the matches on file. "));
        QCOMPARE(sc.matchesPlayed, 0);
    }

    void newButtonsInANetworkGameSendTheRequest() {
        session().networkGame = true;
        session().opponentName = QStringLiteral("Bob");
        playHands({{20, 0}, {0, 10}});
        session().scores.gamesStored = 1;
        auto* pad = new ui::frm_scoreBook(fx->padParts());
        pad->show();
        fx->answers = {false};
        // Cancel: the question is shown but no request goes out.
        pad->newHands();  // Cancel: nothing goes out
        QVERIFY(fx->messages.back().text.startsWith(
            QStringLiteral("1. New Hands: Send a request to Bob asking to delete the hands")));
        QVERIFY(fx->program.networkRequests.isEmpty());
        pad->newHands();
        pad->newMatch();
        // One request per accepted press, false for New Hands and true for New Match.
        QCOMPARE(fx->program.networkRequests, (QList<bool>{false, true}));
        // Nothing is deleted before the other player agrees.
        QCOMPARE(session().scores.handsPlayed, 2);
        QCOMPARE(session().scores.gamesStored, 1);
        // restarts stays 0, so no local restart happened before the other player agrees.
        QCOMPARE(restarts, 0);
        pad->close();
    }

    // The other player's name as the peer sent it: both pads and the request
    // message show it as typed.
    void peerMarkupShowsAsText() {
        session().networkGame = true;
        session().opponentName = testing::peerMarkup;
        session().syncScoreOwners();
        playHands({{20, 0}, {0, 10}});
        session().scores.gamesStored = 1;
        auto* pad = new ui::frm_scoreBook(fx->padParts());
        pad->show();
        // Hollywood scoring is turned on between the two constructions, so the first pad is built
        // for standard scoring and the second for Hollywood.
        session().options.rules.hollywoodScoring = true;
        auto* holly = new ui::frm_scoreBookHolly(fx->padParts());
        holly->show();
        const testing::MarkupShown seen = testing::markupShown();
        // No label may show the name as rich text, and both computer-name labels must be among
        // those showing it.
        QVERIFY2(seen.asMarkup.isEmpty(), qPrintable(seen.asMarkup.join(u',')));
        for (const char* place : {"lbl_computerName(0)", "lbl_computerName(1)"})
            QVERIFY2(seen.where.contains(QLatin1String(place)), qPrintable(seen.where.join(u',')));
        pad->close();
        holly->close();
    }

    void hollywoodDrawDecidedAtTheHandsEnd() {
        session().options.rules.hollywoodScoring = true;
        // "unset" tells a callback that never ran apart from one that ran with an empty winner, as
        // a draw does.
        QString endedWinner = QStringLiteral("unset");
        fx->program.onHollywoodGameEnded = [&](const QString& w) { endedWinner = w; };
        // The draw of the rules' tests: game 1 to the opponent, 2 and 3 to Ann.
        playHands({{0, 150}, {0, 0}, {0, 90}, {30, 0}, {150, 0}}, true);
        session().scores.gamesStored = session().scores.gamesPlayed = 0;
        // Ending game 2 with all three games decided both shows the pad and counts one stored
        // game.
        pads().gameEnd(2);
        ui::frm_scoreBookHolly* pad = pads().holly();
        QVERIFY(pad);
        QVERIFY(pad->isVisible());
        QVERIFY(pad->hollywoodDone());
        QCOMPARE(text(pad, QStringLiteral("lbl_finalWinnerHolly(0)")),
                 QStringLiteral("Both players score the same Net Score, the game is a draw."));
        QCOMPARE(session().scores.gamesStored, 1);
        QCOMPARE(session().scores.gamesPlayed, 1);
        // A drawn set leaves both game lines empty.
        QVERIFY(session().scores.gameLinesPlayer[1].isEmpty());
        QVERIFY(session().scores.gameLinesOpponent[1].isEmpty());
        QVERIFY(endedWinner.isEmpty());
        // Game 1 closed before Ann won a hand: her first win counts in game 2 only.
        QCOMPARE(text(pad, QStringLiteral("lbl_computerScore(0)")), QStringLiteral("150 - 150"));
        QCOMPARE(text(pad, QStringLiteral("lbl_humanScore(0)")), QString());
        // Ann's 30 in hand 4 opens game 2; her 150 in hand 5 is the first row of game 3.
        QCOMPARE(text(pad, QStringLiteral("lbl_humanScoreG2(0)")), QStringLiteral(" 30 - 30"));
        QCOMPARE(text(pad, QStringLiteral("lbl_humanScoreG3(0)")), QStringLiteral("150 - 150"));
        QVERIFY(child<QWidget>(pad, QStringLiteral("ssp_gameScoreHolly(0)"))->isVisible());
        QCOMPARE(text(pad, QStringLiteral("lbl_gsCTotal(6)")),
                 QStringLiteral("475"));  // game 1 NET
        // Closing clears the hand list and starts new hands.
        pad->close();
        QCOMPARE(session().scores.handsPlayed, 0);
        QCOMPARE(restarts, 1);
    }

    void hollywoodPadStaysUnseenUntilTheSetIsDecided() {
        session().options.rules.hollywoodScoring = true;
        // Two hands, 25 then 30, do not decide the set, so the pad is filled but kept hidden.
        playHands({{25, 0}, {30, 0}}, true);
        pads().gameEnd(2);
        ui::frm_scoreBookHolly* pad = pads().holly();
        QVERIFY(pad);
        QVERIFY(!pad->isVisible());
        QVERIFY(!pad->hollywoodDone());
        // In game 1 hand 2 scores 30 and runs to 55. In game 2 only the second win counts, so it
        // starts at 30.
        QCOMPARE(text(pad, QStringLiteral("lbl_humanScore(1)")), QStringLiteral(" 30 - 55"));
        QCOMPARE(text(pad, QStringLiteral("lbl_humanScoreG2(0)")), QStringLiteral(" 30 - 30"));
        // The score button shows the pad of the scoring in force.
        pads().open();
        QVERIFY(pads().holly()->isVisible());
        QVERIFY(!pads().book());
        QCOMPARE(session().scores.handsPlayed, 2);
    }

    // A pad opens beside the table when the screen has room there, else over
    // it; never in a corner of the screen away from the game.
    void padsOpenBesideOrOverTheTable() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget pad;
        // Fixed pad size used for every case.
        pad.setFixedSize(372, 540);
        struct Case {
            QRect table;
            const char* where;
        };
        // Tables at the left edge, at the right edge (area.right() + 1 - 200 puts its right edge
        // on the area's), and nearly full width; only the last leaves no room on either side.
        const Case cases[] = {
            {QRect(area.left(), area.top(), 200, 300), "right"},
            {QRect(area.right() + 1 - 200, area.top(), 200, 300), "left"},
            {QRect(area.left() + 10, area.top(), area.width() - 20, area.height()), "over"},
        };
        for (const Case& c : cases) {
            QWidget table;
            table.setGeometry(c.table);
            ui::padPlace(&pad, &table);
            const QRect p(pad.pos(), pad.size()), t = table.frameGeometry();
            const QByteArray where(c.where);
            if (where == "right") QCOMPARE(p.left(), t.right() + 1);
            if (where == "left") QCOMPARE(p.right(), t.left() - 1);
            if (where == "over") {
                QVERIFY(t.contains(p.center()));
                // Placed over the table, the pad is centred on it within one pixel horizontally.
                QVERIFY(qAbs(p.center().x() - t.center().x()) <= 1);
            }
            // In every case the pad lies wholly on the available screen area.
            QVERIFY2(area.contains(p), c.where);
        }
    }

    void advertisingTextPrintsToPdf() {
        // The starred first line is a header; the box shows the text after it.
        QStringList lines{QStringLiteral("* advertising text"),
                          QStringLiteral("Place your product in Corvale.")};
        for (int i = 0; i < 70; ++i)
            lines
                << QStringLiteral(
                       "Background: a long line of words that will have to be wrapped at blanks %1")
                       .arg(i);
        lines << QStringLiteral("Distribution: everywhere");
        Fixture::write(fx->installDir() + QStringLiteral("/Data/Adds1.dta"),
                       lines.join(QStringLiteral("\r\n")).toLatin1());
        ui::frm_adds adds(fx->program);
        QCOMPARE(adds.windowTitle(),
                 QStringLiteral("Advertise your business or product in Corvale"));
        auto* box = child<QWidget>(&adds, QStringLiteral("txt_benefits"));
        QVERIFY(
            box->property("plainText").toString().startsWith(QStringLiteral("Place your product")));
        // Section 3 is the last line alone, with a trailing newline.
        adds.showSection(3);
        QCOMPARE(box->property("plainText").toString(),
                 QStringLiteral("Distribution: everywhere\n"));
        const QString pdf = fx->userDir() + QStringLiteral("/adds.pdf");
        // Printing goes to this PDF file; the target is cleared after printing so later tests are
        // not sent to the file.
        ui::frm_adds::setPrintTarget(pdf);
        fx->answers = {false};
        adds.printText();
        QCOMPARE(fx->messages.back().text, QStringLiteral("Print a copy of this file?"));
        // Cancel writes no file.
        QVERIFY(!QFile::exists(pdf));
        adds.printText();
        ui::frm_adds::setPrintTarget(QString());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // 2 + 1 + ~142 wrapped lines at 53 to a page: three pages.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                     bytes.count("/Type /Page "),
                 3);
    }

    void aboutBoxAndItsSystemInformation() {
        // The version is set before construction, because the box reads it when it is built.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.5.1"));
        ui::frm_About about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About Corvale"));
        QCOMPARE(text(&about, QStringLiteral("lblVersion")), QStringLiteral("Version 2.5.1"));
        QCOMPARE(text(&about, QStringLiteral("lblDescription")),
                 QStringLiteral(
                     "Gin Rummy card game simulation.\nInternet or FTP/IP net work capable.\n"));
        // With a system-information tool on the machine, StartSysInfo would run that tool instead
        // of showing the message, so the test is skipped.
        if (!ui::frm_About::sysInfoProgram().isEmpty())
            QSKIP("this machine has a system-information tool");
        about.StartSysInfo();
        QCOMPARE(fx->messages.back().text,
                 QStringLiteral("System Information Is Unavailable At This Time"));
    }
};

// Builds the application object and runs every private slot in turn; the moc include is needed for
// the Q_OBJECT class in this .cpp file.
QTEST_MAIN(ScorePadsTest)
#include "gui_scorePads.moc"
