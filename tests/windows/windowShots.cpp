// Shows every window around the table with sample scores and saves a picture
// of the screen for each: windows_shots <folder>. Run it under Xvfb.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

#include "guiSupport.h"
#include "records/session.h"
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
// Runs a local event loop for the given milliseconds, so queued paints, layouts and timers are
// processed before the caller goes on.
void settle(int ms = 300) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
// Each shot first waits the default 300 ms. grabWindow(0) takes the whole screen rather than one
// window, so everything visible lands in the PNG named after the step.
void shoot(const QString& folder, const QString& name) {
    settle();
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name +
                                                         QStringLiteral(".png"));
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // The output folder is the first argument, or the working folder when none is given. mkpath
    // creates any missing levels.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    // Every message request goes to a hook that returns false without showing anything.
    ui::setMessageHook([](ui::MessageIcon, const QString&, bool) { return false; });
    records::Session session;
    records::Settings settings;
    QList<int> sounds;
    // One fake program object, sharing the session and the sounds list, fills two slots of both
    // the window parts and the pad parts.
    guitest::FakeProgram program(session, sounds);
    const ui::WindowParts parts{session, settings, program, program};
    ui::ScorePads pads(ui::PadParts{session, program, program});

    auto* signIn = new ui::frm_playerName(parts);
    // After show, the loop below polls every 100 ms until the window reports ready, with no time
    // limit.
    signIn->show();
    while (!signIn->ready()) settle(100);
    shoot(folder, QStringLiteral("signIn-ready"));
    // The name is typed into the line edit found by its object name and then accepted. The
    // opponent name is set on the session directly before the second shot.
    signIn->findChild<QLineEdit*>(QStringLiteral("txt_playerName"))->setText(QStringLiteral("Ann"));
    signIn->acceptName();
    signIn->chooseKind(0);
    session.opponentName = QStringLiteral("The Boss");
    shoot(folder, QStringLiteral("signIn-accepted"));
    // Switching to kind 2 and calling internetInfo(0) brings up the state saved as
    // signIn-internetHelp.
    signIn->chooseKind(2);
    signIn->internetInfo(0);
    shoot(folder, QStringLiteral("signIn-internetHelp"));
    signIn->hide();

    ui::ChoiceState choice;
    auto* opponents = new ui::frm_opponentChoose(parts, choice);
    opponents->show();
    // opponentDay(0) applies the loaded trait values with no shift before the first opponent shot.
    opponents->opponentDay(0);
    shoot(folder, QStringLiteral("opponentChoose"));
    opponents->profile(1);
    shoot(folder, QStringLiteral("opponentChoose-profile"));
    opponents->profile(1);
    // Group 3, the Masters, two pages on.
    opponents->groupAddSub(0);
    opponents->groupAddSub(0);
    shoot(folder, QStringLiteral("opponentChoose-group3"));
    opponents->profile(3);
    shoot(folder, QStringLiteral("opponentChoose-group3-profile"));
    opponents->hide();

    records::Session& s = session;
    s.playerName = QStringLiteral("Ann");
    s.opponentName = QStringLiteral("The Boss");
    s.syncScoreOwners();
    QList<QPair<int, int>> standard;
    // This builds 25 standard hands. Every fourth one (indices 0, 4, ... 24, seven in all) gives
    // the opponent 12, and the other eighteen give the player 9.
    for (int i = 0; i < 25; ++i) standard << (i % 4 == 0 ? qMakePair(0, 12) : qMakePair(9, 0));
    guitest::handsPlay(s.scores, standard, false);
    // Three games are marked both played and stored, with fixed game-line strings for games 1 and
    // 2. Winner 2 is set on the fake program before gameEnd(1) brings up the score book.
    s.scores.gamesStored = s.scores.gamesPlayed = 3;
    s.scores.gameLinesPlayer[1] = QStringLiteral("365");
    s.scores.gameLinesOpponent[1] = QStringLiteral("000");
    s.scores.gameLinesPlayer[2] = QStringLiteral("000");
    s.scores.gameLinesOpponent[2] = QStringLiteral("240");
    program.winner = 2;
    pads.gameEnd(1);
    shoot(folder, QStringLiteral("scoreBook-hands-page1"));
    pads.book()->showPage(1);
    shoot(folder, QStringLiteral("scoreBook-hands-page2"));
    pads.book()->showList(ui::frm_scoreBook::games);
    shoot(folder, QStringLiteral("scoreBook-games"));
    pads.close();

    // The Hollywood run turns on Hollywood scoring and the doubled third game, then plays twelve
    // hands with the last argument true.
    s.options.rules.hollywoodScoring = true;
    s.options.rules.doubleThirdGame = true;
    guitest::handsPlay(s.scores,
                       {{25, 0},
                        {0, 40},
                        {60, 0},
                        {0, 30},
                        {80, 0},
                        {45, 0},
                        {0, 55},
                        {70, 0},
                        {0, 20},
                        {90, 0},
                        {0, 100},
                        {60, 0}},
                       true);
    s.scores.gamesStored = s.scores.gamesPlayed = 2;
    pads.gameEnd(2);
    // holly() may return null, so showing the window and calling whichScore(4) happen only when
    // one exists. The shot is taken either way.
    if (auto* holly = pads.holly()) {
        holly->show();
        holly->whichScore(4);
    }
    shoot(folder, QStringLiteral("scoreBookHolly-hands"));
    pads.close();

    auto* about = new ui::frm_About;
    about->show();
    shoot(folder, QStringLiteral("about"));
    about->hide();
    auto* adds = new ui::frm_adds(program);
    adds->show();
    adds->showSection(1);
    shoot(folder, QStringLiteral("adds"));
    adds->hide();
    // The program returns without entering app.exec(); every picture has been saved by this point.
    return 0;
}
