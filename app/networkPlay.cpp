/*
 * Connects the program to a game against a person. NetworkPlay owns the transport, the
 * conversation log, the network game and the Host or Join window, and it is also the transport's
 * feedback, the score side of the game and the chat panel's link. hostOrJoin gets a window from
 * windowOpen, which first closes any earlier game, and runs it modally; unless "Play Gin" was
 * pressed, close tears everything down in a fixed order. Chat and greetings arrive through
 * chatArrived and greeted, which update the session and whichever window is open.
 * MappingRecordFile keeps the router's mappings as a line-record file and deletes the file when
 * the list is empty.
 */
#include "app/networkPlay.h"

#include <QApplication>
#include <algorithm>

#include "records/atomicFile.h"
#include "records/characterGroups.h"
#include "records/lineRecordFile.h"
#include "records/paths.h"
#include "records/scoreGameBridge.h"
#include "records/scoresKeptAside.h"
#include "records/session.h"
#include "records/settings.h"
#include "windows/frm_Email.h"
#include "windows/frm_client.h"
#include "windows/frm_common.h"
#include "windows/frm_host.h"

namespace corvale::app {

MappingRecordFile::MappingRecordFile()
    : path_(paths::dataFile(QStringLiteral("data/portMap.dta"))) {}

QStringList MappingRecordFile::load() {
    return records::readLineRecordFile(path_);
}

bool MappingRecordFile::save(const QStringList& lines) {
    // An empty list deletes the file instead of writing an empty one.
    if (lines.isEmpty()) return records::removeFile(path_);
    return records::writeLineRecordFile(path_, lines);
}

NetworkPlay::NetworkPlay(play::GameSession& game, records::Session& session,
                         records::Settings& settings, ui::WindowSound& sound,
                         std::function<void(int)> helpOpen)
    : gameSession_(game),
      session_(session),
      settings_(settings),
      sound_(sound),
      helpOpen_(std::move(helpOpen)),
      transport_(*this),
      portMapper_(mappingRecord_, paths::dataFile(QStringLiteral("data/portMap.lock"))) {
    // Ports a crash left open in the router are closed again, unless the
    // player has switched mapping off since (then nothing is sent at all).
    if (paths::portMappingAllowed() && !mappingRecord_.load().isEmpty()) {
        // A fresh Settings is loaded from storage instead of reading settings_, so this check
        // follows the stored portMapping choice.
        records::Settings stored;
        records::settingsLoad(stored);
        if (stored.portMapping) portMapper_.leftoversRemove();
    }
    connect(&transport_, &network::Transport::chatMessage, this, &NetworkPlay::chatArrived);
    // The chat connection went because the peer broke its frames: the game
    // goes on, and the conversation says why it fell silent.
    connect(&transport_, &network::Transport::chatClosed, this, [this](const QString& why) {
        chatAdd(chat_.notice((QStringLiteral("The chat connection was closed: your opponent ") +
                              why + QStringLiteral(". Chat is off for the rest of this game."))
                                 .toStdString()));
    });
    connect(&transport_, &network::Transport::connectionLost, this, [this](const QString& why) {
        // The session is marked disconnected before the signal goes out, so any listener already
        // sees it.
        session_.connected = false;
        emit connectionLost(why);
    });
}

NetworkPlay::~NetworkPlay() {
    shutdown();
    close();
}

void NetworkPlay::hostOrJoin(int which, QWidget* parent) {
    // A host window still open after a lost connection waits on, listening.
    QDialog* window = which == 0 && host_ ? host_.data() : windowOpen(which, parent);
    window->exec();
    // The host window's flag wins when both pointers exist. A window deleted meanwhile leaves its
    // QPointer null, which counts as "Play Gin" not pressed.
    const bool playGin = host_ ? host_->playGinPressed() : client_ && client_->playGinPressed();
    if (!playGin) close();
}

QDialog* NetworkPlay::windowOpen(int which, QWidget* parent) {
    // Closing first keeps one game and one window at a time and stops the previous listener or
    // client connection.
    close();
    game_ = std::make_unique<network::NetworkGame>(transport_, gameSession_, *this, *this);
    game_->setLocalPlayer(session_.playerName, session_.proxyIndex);
    connect(game_.get(), &network::NetworkGame::greeted, this, &NetworkPlay::greeted);
    // The host's rules are ours from now on: the pads, the score files and
    // the player's defaults read them from the session.
    connect(game_.get(), &network::NetworkGame::gameFlagsReceived, this,
            [this] { session_.options.rules = gameSession_.game().options; });
    // Every move the player makes at the table reaches the other player.
    gameSession_.localMovesWatch(game_.get());
    // Emitted before the window exists, so the program's connections to the game are in place
    // before any status can arrive.
    emit gameCreated(game_.get());
    const ui::ConnectionParts parts{transport_, chat_, session_, settings_, *this, sound_};
    if (which == 0) {
        host_ = new ui::frm_host(parts, parent);
        return host_;
    }
    client_ = new ui::frm_client(parts, parent);
    return client_;
}

void NetworkPlay::scoreCountsAnnounce() {
    if (game_) game_->announceScores();
}

void NetworkPlay::close() {
    // The window unloads first (it stops the connection), then the game goes.
    // Our own closing is no lost connection.
    transport_.setShuttingDown(true);
    // Deleting through data() is a no-op when the pointer is already null. Nulling the pointers
    // afterwards keeps windowOpen() false.
    delete host_.data();
    delete client_.data();
    host_ = nullptr;
    client_ = nullptr;
    transport_.stopHosting();
    transport_.stopClient();
    gameSession_.localMovesWatch(nullptr);
    // The game goes only after both connections have stopped and the session's move watch is
    // detached.
    game_.reset();
    chat_.clear();
    session_.connected = false;
    session_.networkRole = 0;
    transport_.setShuttingDown(shuttingDown_);
    emit chatChanged();
}

void NetworkPlay::tableOpened() {
    if (game_) game_->tableOpened();
}

void NetworkPlay::shutdown() {
    // The flag makes every later close leave the transport in shutting-down mode.
    shuttingDown_ = true;
    transport_.setShuttingDown(true);
}

void NetworkPlay::chatArrived(const network::Message& m) {
    // Hurry messages travel on the chat channel but only raise hurryReceived and never enter the
    // log. Names other than these two are ignored.
    if (m.name == network::names::gameDelay) {
        emit hurryReceived();
        return;
    }
    if (m.name != network::names::conversation) return;
    chatAdd(chat_.received(m.payload));
}

void NetworkPlay::chatAdd(const network::ChatLog::Change& change) {
    if (host_) host_->chatAdd(change);
    if (client_) client_->chatAdd(change);
    emit chatAdded(QString::fromStdString(change.added),
                   change.dropped ? QString::fromStdString(*change.dropped) : QString());
}

void NetworkPlay::greeted(const QString& opponentName, int opponentIndex) {
    session_.opponentName = opponentName;
    // The table shows the other player's proxy (ours is what the other player
    // sees), so the character comes from the greeting, not from our choice. A
    // proxy the loaded group does not hold, or that is not installed here,
    // sits at the table as The Boss.
    const bool known = opponentIndex >= 1 && opponentIndex <= 4 &&
                       !session_.group.characterNames[opponentIndex].isEmpty();
    const int number = known ? records::characterNumber(std::max(1, session_.group.currentGroup),
                                                        opponentIndex - 1)
                             : 1;
    const bool installed = known && records::characterInstalled(number);
    session_.opponentIndex = installed ? opponentIndex : 1;
    session_.characterNumber = installed ? number : 1;
    // Taken from the transport rather than assumed, since the connection may already have gone.
    session_.connected = transport_.connected();
    if (host_) host_->greeted(opponentName);
    if (client_) client_->greeted(opponentName);
}

table::ChatPanel* NetworkPlay::tableChatOpen(QWidget* table, std::function<void()> idleReset) {
    idleReset_ = std::move(idleReset);
    // The panel and its connections are made once, so opening the table again adds no duplicate
    // handlers. chatChanged redraws the whole log, chatAdded appends one entry, and stateChanged
    // refreshes the indicators.
    if (!chatPanel_) {
        chatPanel_ = new table::ChatPanel(table, *this);
        connect(this, &NetworkPlay::chatChanged, chatPanel_,
                [this] { chatPanel_->logShow(QString::fromStdString(chat_.text())); });
        connect(this, &NetworkPlay::chatAdded, chatPanel_, &table::ChatPanel::logAdd);
        connect(&transport_, &network::Transport::stateChanged, chatPanel_,
                [this] { indicatorsShow(); });
    }
    chatPanel_->predefinedLoad();
    chatPanel_->place();
    // An empty log leaves the panel's log view untouched.
    if (!chat_.empty()) chatPanel_->logShow(QString::fromStdString(chat_.text()));
    chatPanel_->controlsShow();
    indicatorsShow();
    return chatPanel_;
}

void NetworkPlay::indicatorsShow() {
    if (!chatPanel_) return;
    // The 16-colour palette of the indicators.
    auto colour = [](int n) {
        switch (n) {
            case network::paletteGreen:
                return QColor(0, 128, 0);
            case network::paletteLightRed:
                return QColor(255, 96, 96);
            case network::paletteYellow:
                return QColor(255, 255, 0);
            case network::paletteWhite:
                return QColor(255, 255, 255);
            case network::paletteLightGrey:
                return QColor(192, 192, 192);
            default:
                return QColor(0, 0, 0);
        }
    };
    const network::OnLineIndicator& i = transport_.onLine();
    chatPanel_->indicatorsShow(i.text, colour(i.background), colour(i.foreground),
                               transport_.dataInRed());
}

void NetworkPlay::tableChatClose() {
    if (chatPanel_) {
        chatPanel_->predefinedSave();
        chatPanel_->hide();
    }
}

void NetworkPlay::chatSend(const QString& text) {
    // Each sent line ends with CR LF before it is composed into a conversation message.
    transport_.sendChat(
        network::composeConversation((text + QStringLiteral("\r\n")).toStdString()));
}

void NetworkPlay::hurrySend() {
    transport_.sendChat(network::composeGameDelay());
}

void NetworkPlay::resendLastGame() {
    transport_.resendLastGame();
}

void NetworkPlay::chatShown() {
    transport_.chatShown();
}

void NetworkPlay::idleReset() {
    if (idleReset_) idleReset_();
}

void NetworkPlay::soundPlay(int n) {
    sound_.soundPlay(n);
}

void NetworkPlay::helpOpen(int context) {
    if (helpOpen_) helpOpen_(context);
}

void NetworkPlay::invitationOpen(ui::InvitationHost& host, QWidget* hostWindow) {
    ui::emailInvitationStart(hostWindow, host);
}

quint16 NetworkPlay::gamePort() const {
    return paths::gamePort();
}

quint16 NetworkPlay::chatPort() const {
    return paths::chatPort();
}

network::PortMapper* NetworkPlay::portMapper() {
    // Returns null when port mapping is not allowed, so callers must handle a missing mapper.
    return paths::portMappingAllowed() ? &portMapper_ : nullptr;
}

void NetworkPlay::messageBox(const QString& text, bool critical) {
    ui::messageBox(QApplication::activeWindow(),
                   critical ? ui::MessageIcon::stop : ui::MessageIcon::information, text);
}

void NetworkPlay::playSound(const QString& wave, std::function<void()> finished) {
    // Only these four names have sound numbers. Any other name runs finished at once, so a caller
    // waiting on it still goes on.
    int n = 0;
    if (wave == QStringLiteral("buttonClick.wav")) n = 1;
    if (wave == QStringLiteral("error.wav")) n = 2;
    if (wave == QStringLiteral("connect.wav")) n = 3;
    if (wave == QStringLiteral("Inmsg.wav")) n = 4;
    if (n == 0) {
        if (finished) finished();
        return;
    }
    // With a callback, the sound system calls it once the sound is over. Without one, the sound
    // simply plays.
    if (finished)
        sound_.soundPlayThen(n, std::move(finished));
    else
        sound_.soundPlay(n);
}

network::ScoreCounts NetworkPlay::localCounts() {
    return {session_.scores.handsPlayed, session_.scores.gamesPlayed};
}

QStringList NetworkPlay::scoresKeepAside() {
    // Score owners are synced before the lists are read or copied aside.
    session_.syncScoreOwners();
    return records::scoreFilesKeepAside(session_.scores, QDateTime::currentDateTime());
}

void NetworkPlay::scoresReset(bool games) {
    session_.syncScoreOwners();
    records::ScoreLists& scores = session_.scores;
    // Hand scores are always cleared; game scores only when `games` is true.
    scores.handScoresClear();
    if (games) scores.gameScoresClear();
    // The game starts over from the emptied lists, then the files follow them.
    const engine::Effects fx = gameSession_.newHandsRestart(scores.gamesPlayed, scores.gamesStored);
    const engine::Game& game = gameSession_.game();
    // The hand file is written from the restarted game's panel, so it matches what the table will
    // show.
    scores.handScoresSave(game.options, records::scorePanelFromGame(game), false);
    scores.gameScoresSave();
    // The program plays these effects on the table, if one is open.
    emit scoresRestarted(fx);
}

}  // namespace corvale::app
