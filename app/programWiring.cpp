#include "app/programWiring.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <algorithm>

#include "app/networkPlay.h"
#include "character/characterServices.h"
#include "engine/game.h"
#include "engine/masterPlayer.h"
#include "records/atomicFile.h"
#include "records/characterGroups.h"
#include "records/characterPlayers.h"
#include "records/paths.h"
#include "records/scoreGameBridge.h"
#include "sound/soundNames.h"
#include "sound/soundSystem.h"
#include "table/frm_startUp.h"
#include "table/gameInfoPanel.h"
#include "table/helpViewer.h"
#include "table/tableAccessibility.h"
#include "table/tableWindow.h"
#include "windows/frm_common.h"
#include "windows/frm_playerName.h"
#include "windows/frm_scorePads.h"
#include "windows/frm_statistics.h"

namespace corvale::app {

Program::Program() {
    random_.reseedFromClock();
}

Program::~Program() {
    // The pads first: a Hollywood pad that closes restarts the table's game.
    if (pads_) pads_->close();
    if (network_) network_->shutdown();
    network_.reset();
    signIn_.reset();
    tableWindow_.reset();
    table_.reset();
    pads_.reset();
}

void Program::start() {
    QPixmap icon;
    icon.loadFromData(records::assetFileRead(paths::findFile(QStringLiteral("icons/corvale.png"))));
    QApplication::setWindowIcon(QIcon(icon));
    sound_ = std::make_unique<sound::SoundSystem>(random_);
    sound_->noticeShow = [this](const QString& text, const QString& trademark) {
        if (signIn_) signIn_->audioNoticeShow(text, trademark, QString());
    };
    services_ = std::make_unique<character::CharacterServices>(*sound_, session_, settings_);
    pads_ = std::make_unique<ui::ScorePads>(ui::PadParts{session_, *this, *this});
    ui::WindowSound& windowSound = *this;
    network_ = std::make_unique<NetworkPlay>(game_, session_, settings_, windowSound,
                                             [this](int context) { helpOpen(context); });
    // The other player's "Hurry Message": our opponent says a delay remark.
    connect(network_.get(), &NetworkPlay::hurryReceived, this,
            [this] { services_->remarkSay(90); });
    connect(network_.get(), &NetworkPlay::gameCreated, this, &Program::networkGameConnect);
    connect(network_.get(), &NetworkPlay::scoresRestarted, this, &Program::playOnTable);
    signIn_ =
        std::make_unique<ui::frm_playerName>(ui::WindowParts{session_, settings_, *this, *this});
    signIn_->show();
}

void Program::playOnTable(const engine::Effects& effects) {
    if (table_) table_->playEffects(effects);
}

// ---------------------------------------------------------------- the table's needs

// The pads show the lists: bring them up to the game first.
void Program::scoreBookOpen() {
    scoresToLists();
    pads_->open();
}

void Program::statisticsOpen() {
    // The hand just scored is in the history before the window reads it.
    ui::frm_statistics window(session_.playerName, table_ ? table_->window() : nullptr);
    window.exec();
}

void Program::scorePadOpen() {
    scoresToLists();
    pads_->open();
}

void Program::scorePadClose() {
    pads_->close();
}

void Program::scorePadGameEnd(int code) {
    scoresToLists();
    pads_->gameEnd(code);
}

void Program::tableClosed() {
    network_->tableChatClose();
    // Leaving through the table's End keeps the game for the next run.
    session_.syncScoreOwners();
    session_.scores.matchesRenewIfDue();
    scoresSave();
    emit finished();
}

void Program::scoresToLists() {
    if (!table_) return;
    session_.syncScoreOwners();
    records::handLinesFromGame(game_.game(), session_.scores);
    // The standard game's end counts the game in the engine; the pad writes
    // the game's line at that count.
    session_.scores.gamesStored = std::max(session_.scores.gamesStored, game_.game().gamesStored);
}

void Program::scoresSave() {
    if (!table_) return;
    scoresToLists();
    const engine::Game& game = game_.game();
    records::ScoreLists& scores = session_.scores;
    scores.handScoresSave(game.options, records::scorePanelFromGame(game),
                          game.upcardIsSpade && game.options.spadeDoubles);
    scores.gameScoresSave();
    history_.scoresSaved(game, scores);
}

// ---------------------------------------------------------------- the sign-in's needs

void Program::tableLoad() {
    if (table_) return;
    table_ = std::make_unique<table::frm_startUp>(
        table::TableParts{game_, *services_, *this, session_, settings_, random_});
    // A window the player can size or maximise shows the table scaled.
    tableWindow_ = std::make_unique<table::TableWindow>(table_.get());
}

void Program::tableGameTypeCaption(const QString& caption) {
    tableLoad();
    table_->gameTypeCaptionSet(caption, caption.left(4));
}

void Program::tableAdvertiser(const QString& name, const QString& text) {
    tableLoad();
    table_->advertiserSet(name, text);
}

void Program::tableScoresLoaded(bool restored, const records::ScorePanel& panel, bool) {
    tableLoad();
    game_.rulesRestore(session_.options.rules);
    if (restored) game_.scoresRestore(records::savedScores(session_.scores, panel));
    game_.countersRestore(session_.scores.gamesPlayed, session_.scores.gamesStored);
    history_.scoresLoaded(game_.game(), session_.scores);
}

void Program::tableShow() {
    tableLoad();
    table_->setNames(session_.playerName, session_.opponentName);
    // The chosen character's traits (day buttons included) steer its player;
    // the masters of group 3 play with the masters' player.
    if (const auto play = records::opponentPlayOf(session_))
        game_.opponentSet(play->traits, play->master);
    table_->tableShow();
    if (session_.networkGame && network_->game()) {
        table::ChatPanel* chat =
            network_->tableChatOpen(table_.get(), [this] { table_->idleReset(); });
        // Wherever it docks, the chat leaves the stock and the discard pile in sight.
        chat->keepClearOf([table = table_.get()] { return table->pilesArea(); });
        chat->place();
        // The chat panel came after the table: name its controls for screen
        // readers as the table's own are.
        table::tableAccessibilityInstall(*table_);
        // The other player's proxy sits at this table, with its sponsor.
        const auto advertiser = records::advertiserLoad(session_.characterNumber);
        table_->advertiserSet(advertiser ? advertiser->name : QString(),
                              advertiser ? advertiser->text : QString());
        // Nobody deals before the rules are agreed; the joined side never
        // changes them.
        table_->networkHold(true, network_->game()->role() == network::roleClient);
        network_->tableOpened();
    }
}

void Program::helpOpen(int context) {
    table::HelpViewer::showTopic(signIn_.get(), context);
}

double Program::uniform() {
    return random_.uniform();
}

void Program::programEnd() {
    emit finished();
}

void Program::hostOrJoin(int which) {
    network_->hostOrJoin(which, nullptr);
}

void Program::scoreCountsAnnounce() {
    network_->scoreCountsAnnounce();
}

void Program::networkClose() {
    network_->close();
}

// ---------------------------------------------------------------- the pads' needs

void Program::networkRequestSend(bool newMatch) {
    network::NetworkGame* game = network_->game();
    if (!game) return;
    if (!(newMatch ? game->requestNewMatch() : game->requestNewHands())) return;
    if (!table_) return;
    table_->tableButtonsDisable();
    table_->networkDecisionShow(
        QStringLiteral("Sending New %1 request to ")
                .arg(newMatch ? QStringLiteral("Match") : QStringLiteral("Hand")) +
            game->opponentName() + QStringLiteral("."),
        {});
}

// ---------------------------------------------------------------- the network game

void Program::networkGameConnect(network::NetworkGame* game) {
    using network::NetworkGame;
    connect(game, &NetworkGame::effects, this, &Program::playOnTable);
    connect(game, &NetworkGame::status, this, &Program::networkStatus);
    connect(game, &NetworkGame::gameFlagsReceived, this, &Program::networkRulesArrived);
    connect(game, &NetworkGame::scoresWereReset, this, [this](int, const QString& text) {
        ui::messageBox(table_.get(), ui::MessageIcon::stop, text);
    });
    connect(game, &NetworkGame::requestReceived, this, &Program::networkRequestArrived);
    connect(game, &NetworkGame::replyReceived, this,
            [this](bool, bool affirmative, const QString& text) {
                networkReplyArrived(affirmative, text);
            });
    // Deferred: the end may come from inside the connection's own signals.
    connect(game, &NetworkGame::networkGameEnded, this, &Program::networkGameOver,
            Qt::QueuedConnection);
}

void Program::networkStatus(int code, const QString& text) {
    if (!table_) return;
    network::NetworkGame* game = network_->game();
    table::GameInfoPanel* panel = table_->gameInfoPanel();
    engine::Effects fx;
    engine::Effect status;
    status.kind = engine::EffectKind::status;
    status.code = code;
    status.text = text.toStdString();
    fx.push_back(status);
    if (code == 0) {
        // The joined side waits for the host's rules.
        table_->networkHold(true, true);
        panel->negotiate(text, false, {});
    } else if (code == 23 && game) {
        table_->networkHold(true, false);
        panel->negotiate(QStringLiteral("The following game information is being passed to ") +
                             game->opponentName() +
                             QStringLiteral(".  Change these parameters with Options if disired."),
                         false, {});
    } else if (code == 21) {
        // The other player agreed: the host may deal.
        panel->negotiationEnd();
        table_->networkHold(false, false);
        engine::Effect pause;
        pause.kind = engine::EffectKind::pause;
        pause.code = 40;
        engine::Effect hide;
        hide.kind = engine::EffectKind::statusHide;
        fx.push_back(pause);
        fx.push_back(hide);
    }
    playOnTable(fx);
}

void Program::networkRulesArrived() {
    if (!table_) return;
    network::NetworkGame* game = network_->game();
    // The host's rules show wherever ours did: the score panel's first row
    // and the game type.
    table_->scoreFirstRowSet();
    const QString type = game_.game().options.gameType == 1 ? QStringLiteral("Standard Gin")
                                                            : QStringLiteral("Oklahoma");
    table_->gameTypeCaptionSet(type, type.left(4));
    table_->networkHold(true, true);
    table_->gameInfoPanel()->negotiate(QString(), true, [this, game](bool ok) {
        if (network_->game() != game || !table_) return;
        game->flagsAnswer(ok);
        if (!ok) return;
        table_->gameInfoPanel()->negotiationEnd();
        table_->networkHold(false, true);
        engine::Effect hide;
        hide.kind = engine::EffectKind::statusHide;
        playOnTable({hide});
    });
}

void Program::networkRequestArrived(bool newMatch, const QString& text) {
    if (!table_) return;
    network::NetworkGame* game = network_->game();
    table_->tableButtonsDisable();
    table_->networkDecisionShow(text, [this, game, newMatch](int reply) {
        if (network_->game() != game || !table_) return;
        const bool agree = reply == 2;
        game->answerRequest(agree);
        (void)newMatch;
        table_->networkDecisionShow(
            agree ? QStringLiteral("Affirmative reply sent, Click New Hand to continue.")
                  : QStringLiteral("Negative reply sent."),
            {});
        table_->tableButtonsEnable();
        if (!agree)
            QTimer::singleShot(2000, table_.get(), [this] { table_->networkDecisionShow({}, {}); });
    });
}

void Program::networkReplyArrived(bool affirmative, const QString& text) {
    if (!table_) return;
    table_->networkDecisionShow(text, {});
    sound_->soundPlay(affirmative ? 19 : 2);  // nameGet.wav or error.wav
    table_->tableButtonsEnable();
    if (!affirmative)
        QTimer::singleShot(2000, table_.get(), [this] { table_->networkDecisionShow({}, {}); });
}

// The connection went or the other player broke the rules (the message has
// been shown): nothing of the unfinished hand is saved. A host whose joiner
// went keeps its window open and listening, so the friend can come back; else
// the player is back at the sign-in window, free to play the computer.
void Program::networkGameOver() {
    const network::NetworkGame* game = network_->game();
    const bool hostWaits = game && game->connectionLost() && network_->host();
    // Still in the host window (no table yet): it simply waits on.
    if (hostWaits && network_->host()->isVisible()) return;
    if (pads_) pads_->close();
    network_->tableChatClose();
    if (!hostWaits) network_->close();
    if (table_) {
        services_->characterStop();
        table_->hide();
        // A fresh table for the next game; this one may still be in a handler.
        if (tableWindow_) tableWindow_.release()->deleteLater();
        table_.release()->deleteLater();
    }
    game_.gameRestart();
    if (hostWaits) {
        // After the old table has gone (it may still be in a handler now).
        QTimer::singleShot(0, this, [this] {
            if (signIn_ && network_->host()) signIn_->hostWaitAgain();
        });
        return;
    }
    if (signIn_) signIn_->networkGameEnded();
}

int Program::gameWinner() const {
    return game_.game().gameWinner;
}

void Program::newHandsRestart() {
    // The pads emptied the hand list: the game starts over from it.
    playOnTable(game_.newHandsRestart(session_.scores.gamesPlayed, session_.scores.gamesStored));
}

void Program::handScoresSave() {
    if (table_) {
        scoresSave();
        return;
    }
    session_.syncScoreOwners();
    session_.scores.handScoresSave(session_.options.rules, records::ScorePanel{}, false);
}

void Program::gameCountersChanged() {
    game_.gameCountersSet(session_.scores.gamesPlayed, session_.scores.gamesStored);
}

void Program::hollywoodGameEnded(const QString&) {
    // The pad shows who won; the table only needs its "New Hand".
    playOnTable(game_.hollywoodSetDecided());
}

// ---------------------------------------------------------------- sound

void Program::soundPlay(int n) {
    sound_->soundPlay(n);
}

void Program::soundPlayThen(int n, std::function<void()> done) {
    if (!sound_->audioAvailable() || sound_->soundPlay(n) == sound::soundFailed ||
        sound_->soundFinished()) {
        done();
        return;
    }
    // Whichever comes first: the end of the sound, or three seconds.
    auto once = std::make_shared<std::function<void()>>(std::move(done));
    auto* guard = new QObject(this);
    auto finish = [once, guard] {
        if (!*once) return;
        auto call = std::move(*once);
        *once = nullptr;
        guard->deleteLater();
        call();
    };
    connect(sound_.get(), &sound::SoundSystem::soundSettled, guard, finish);
    QTimer::singleShot(3000, guard, finish);
}

void Program::cardSoundStop() {
    sound_->directSoundRelease();
}

void Program::noticeDeclined(bool declined) {
    sound_->settings().waveWarning = declined;
}

}  // namespace corvale::app
