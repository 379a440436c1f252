#include "app/programWiring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

#include "engine/game.h"
#include "records/frm_common.h"
#include "records/frm_playerName.h"
#include "records/frm_scorePads.h"
#include "records/paths.h"
#include "records/scoreGameBridge.h"
#include "records/session.h"
#include "table/characterServices.h"
#include "table/frm_startUp.h"
#include "table/helpViewer.h"
#include "table/soundSystem.h"

namespace corvale::app {

namespace {
records::Session& session() {
    return records::programSession();
}
table::SoundSystem* sound() {
    return table::SoundSystem::instance();
}
}  // namespace

Program::Program() = default;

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
    l.helpOpen = [this](int context) { table::HelpViewer::showTopic(signIn_.get(), context); };
    l.tableLoad = [this] { tableLoad(); };
    l.tableShow = [this] {
        tableLoad();
        table_->setNames(session().playerName, session().opponentName);
        table_->tableShow();
    };
    l.tableScoresLoaded = [this](bool restored, const records::ScorePanel& panel, bool) {
        tableLoad();
        engine::Game& game = table_->game();
        game.options = session().options.rules;
        if (restored) {
            records::handRecordsToGame(session().scores, game);
            records::scorePanelToGame(panel, game);
        }
        game.gamesPlayed = session().scores.gamesPlayed;
        game.gamesStored = session().scores.gamesStored;
        game.gamesPlayedAtReset = game.gamesPlayed;
    };
    l.gameWinner = [this] { return table_ ? table_->game().gameWinner : 0; };
    l.newHandsRestart = [this] {
        if (!table_) return;
        engine::Game& game = table_->game();
        records::handRecordsToGame(session().scores, game);
        records::scorePanelToGame(records::ScorePanel{}, game);
        game.gamesPlayed = session().scores.gamesPlayed;
        game.gamesStored = session().scores.gamesStored;
        game.gamesPlayedAtReset = game.gamesPlayed;
        game.gameWinner = 0;
        table_->newHandsRestart();
    };
    l.handScoresSave = [this] { scoresSave(); };
    l.gameCountersChanged = [this] {
        if (!table_) return;
        table_->game().gamesPlayed = session().scores.gamesPlayed;
        table_->game().gamesStored = session().scores.gamesStored;
    };
    l.hollywoodGameEnded = [this](const QString& winner) {
        if (!table_) return;
        // The pad shows who won; the table only needs its "New Hand".
        (void)winner;
        table_->newHandsRestart();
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
    table_ = std::make_unique<table::frm_startUp>();
    table_->setServices(services_.get());
    table::TableHooks hooks;
    // The pads show the lists: bring them up to the table's game first.
    hooks.scoreBookOpen = [this] {
        scoresToLists();
        ui::scorePadOpen();
    };
    hooks.scorePadOpen = [this] {
        scoresToLists();
        ui::scorePadOpen();
    };
    hooks.scorePadClose = [] { ui::scorePadsClose(); };
    hooks.scorePadGameEnd = [this](int code) {
        scoresToLists();
        ui::scorePadGameEnd(code);
    };
    hooks.scoresSave = [this] { scoresSave(); };
    hooks.tableClosed = [this] {
        // Leaving through the table's End keeps the game for the next run.
        session().syncScoreOwners();
        session().scores.matchesRenewIfDue();
        scoresSave();
        emit finished();
    };
    table_->setHooks(hooks);
}

void Program::scoresToLists() {
    if (!table_) return;
    session().syncScoreOwners();
    records::handLinesFromGame(table_->game(), session().scores);
    // The standard game's end counts the game in the engine; the pad writes
    // the game's line at that count.
    session().scores.gamesStored =
        std::max(session().scores.gamesStored, table_->game().gamesStored);
}

void Program::scoresSave() {
    if (!table_) return;
    scoresToLists();
    const engine::Game& game = table_->game();
    records::ScoreLists& scores = session().scores;
    scores.handScoresSave(game.options, records::scorePanelFromGame(game),
                          game.upcardIsSpade && game.options.spadeDoubles);
    scores.gameScoresSave();
}

}  // namespace corvale::app
