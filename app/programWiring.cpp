#include "app/programWiring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

#include "character/characterServices.h"
#include "engine/game.h"
#include "play/gameSession.h"
#include "records/paths.h"
#include "records/scoreGameBridge.h"
#include "records/session.h"
#include "sound/soundSystem.h"
#include "table/frm_startUp.h"
#include "table/helpViewer.h"
#include "windows/frm_common.h"
#include "windows/frm_playerName.h"
#include "windows/frm_scorePads.h"

namespace corvale::app {

namespace {
records::Session& session() {
    return records::programSession();
}
table::SoundSystem* sound() {
    return table::SoundSystem::instance();
}
}  // namespace

Program::Program() {
    random_.reseedFromClock();
}

Program::~Program() {
    ui::scorePadsClose();
    ui::links() = ui::Links{};
}

void Program::start() {
    QApplication::setWindowIcon(QIcon(paths::findFile(QStringLiteral("icons/corvale.png"))));
    services_ = std::make_unique<table::CharacterServices>(sound());
    ui::Links& l = ui::links();
    l.soundPlay = [](int n) { sound()->soundPlay(n); };
    l.soundWorks = [] { return sound()->audioAvailable(); };
    l.soundPlayAndWait = [](int n) {
        if (sound()->soundPlay(n) == 9999) return;
        // Wait for the sound to end, but never for long.
        QElapsedTimer clock;
        clock.start();
        while (!sound()->soundFinished() && clock.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    l.uniform = [this] { return random_.uniform(); };
    l.helpOpen = [this](int context) { table::HelpViewer::showTopic(signIn_.get(), context); };
    l.tableLoad = [this] { tableLoad(); };
    l.tableShow = [this] {
        tableLoad();
        table_->setNames(session().playerName, session().opponentName);
        table_->tableShow();
    };
    l.tableScoresLoaded = [this](bool restored, const records::ScorePanel& panel, bool) {
        tableLoad();
        game_.rulesRestore(session().options.rules);
        if (restored) game_.scoresRestore(records::savedScores(session().scores, panel));
        game_.countersRestore(session().scores.gamesPlayed, session().scores.gamesStored);
    };
    l.gameWinner = [this] { return game_.game().gameWinner; };
    l.newHandsRestart = [this] {
        // The pads emptied the hand list: the game starts over from it.
        playOnTable(
            game_.newHandsRestart(session().scores.gamesPlayed, session().scores.gamesStored));
    };
    l.handScoresSave = [this] { scoresSave(); };
    l.gameCountersChanged = [this] {
        game_.gameCountersSet(session().scores.gamesPlayed, session().scores.gamesStored);
    };
    l.hollywoodGameEnded = [this](const QString&) {
        // The pad shows who won; the table only needs its "New Hand".
        playOnTable(game_.hollywoodSetDecided());
    };
    l.programEnd = [this] { emit finished(); };

    sound()->noticeShow = [](const QString& text, const QString& trademark) {
        ui::frm_playerName::audioNoticeShow(text, trademark, QString());
    };

    signIn_ = std::make_unique<ui::frm_playerName>();
    signIn_->show();
}

void Program::tableLoad() {
    if (table_) return;
    table_ = std::make_unique<table::frm_startUp>(table::TableParts{
        game_, *services_, *this, session(), records::programSettings(), random_});
}

void Program::playOnTable(const engine::Effects& effects) {
    if (table_) table_->playEffects(effects);
}

// The pads show the lists: bring them up to the game first.
void Program::scoreBookOpen() {
    scoresToLists();
    ui::scorePadOpen();
}

void Program::scorePadOpen() {
    scoresToLists();
    ui::scorePadOpen();
}

void Program::scorePadClose() {
    ui::scorePadsClose();
}

void Program::scorePadGameEnd(int code) {
    scoresToLists();
    ui::scorePadGameEnd(code);
}

void Program::tableClosed() {
    // Leaving through the table's End keeps the game for the next run.
    session().syncScoreOwners();
    session().scores.matchesRenewIfDue();
    scoresSave();
    emit finished();
}

void Program::scoresToLists() {
    if (!table_) return;
    session().syncScoreOwners();
    records::handLinesFromGame(game_.game(), session().scores);
    // The standard game's end counts the game in the engine; the pad writes
    // the game's line at that count.
    session().scores.gamesStored = std::max(session().scores.gamesStored, game_.game().gamesStored);
}

void Program::scoresSave() {
    if (!table_) return;
    scoresToLists();
    const engine::Game& game = game_.game();
    records::ScoreLists& scores = session().scores;
    scores.handScoresSave(game.options, records::scorePanelFromGame(game),
                          game.upcardIsSpade && game.options.spadeDoubles);
    scores.gameScoresSave();
}

}  // namespace corvale::app
