/*
 * Drives the game and chat TCP channels between two copies of the game and keeps the window-facing
 * state in step with them. As host, two QTcpServers queue connections and firstPending keeps only
 * the first on each port. As client, connectTo resolves the typed address, lookupDone orders the
 * addresses IPv4 first, and connectNext opens both channels to one address at a time, moving on
 * after a failure or a Timer1 expiry. Both roles wire their ends through gameChannelWire and
 * chatChannelWire, and a game drop goes to lostGameConnection. Client continuations capture
 * attempt_, which disconnectConnection bumps, so late callbacks from an older attempt do nothing.
 */
#include "network/transport.h"

#include <QHostInfo>
#include <QNetworkInterface>

namespace corvale::network {

namespace {
// Texts for the on-line indicator, status label and message boxes; promptText is also compared
// with the typed address, so the unedited prompt counts as no address.
const QString onLineText = QStringLiteral("On Line");
const QString offLineText = QStringLiteral("Off Line");
const QString receivingText = QStringLiteral("Receiving");
const QString promptText = QStringLiteral("Enter internet address here.");
const QString lostText = QStringLiteral("The connection to your opponent has been lost. ");
const QString unstableText = QStringLiteral(
    "The connection to your opponent has been terminated or has become unstable,  you will need "
    "to restart the game.");
const QString notOnLineHostText =
    QStringLiteral("Target is on line, but does not have Gin running in the Host mode.");
const QString noNetworkText = QStringLiteral("You are not connected to a network or the internet.");

// The first connection a listening server takes: later ones are shut out at
// once, until that one is lost. Null when none is pending.
QTcpSocket* firstPending(QTcpServer& server, bool& taken) {
    // Drains the whole queue in one call. While `taken` is true every later socket is aborted and
    // freed here rather than left pending; stopHosting and the host branch of lostGameConnection
    // clear the flag.
    while (server.hasPendingConnections()) {
        QTcpSocket* socket = server.nextPendingConnection();
        if (!socket) return nullptr;
        if (!taken) {
            taken = true;
            return socket;
        }
        // abort drops the socket without a graceful close, and deleteLater frees it once control
        // returns to the event loop.
        socket->abort();
        socket->deleteLater();
    }
    return nullptr;
}
}  // namespace

Transport::Transport(TransportFeedback& feedback, QObject* parent)
    : QObject(parent), feedback_(feedback) {
    // The servers only queue connections; each is looked at in its own slot.
    gameServer_.setMaxPendingConnections(4);
    chatServer_.setMaxPendingConnections(4);
    connect(&gameServer_, &QTcpServer::newConnection, this, &Transport::hostAcceptGame);
    connect(&chatServer_, &QTcpServer::newConnection, this, &Transport::hostAcceptChat);
    // A failed accept on the game port puts the server's error in the banner and disables both
    // buttons; the server is not closed here.
    connect(&gameServer_, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        view_.banner = QStringLiteral("Connection Failed ") + gameServer_.errorString();
        view_.bannerTone = BannerTone::failed;
        view_.sendMessageEnabled = false;
        view_.playGinEnabled = false;
        changed();
    });
    // A failed chat accept goes to the received-text box instead of the banner, with the same
    // buttons disabled.
    connect(&chatServer_, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError) {
        view_.receivedText = QStringLiteral("Connection Failed ") + chatServer_.errorString();
        view_.sendMessageEnabled = false;
        view_.playGinEnabled = false;
        changed();
    });

    // Timer1 repeats, so clientTimer1 runs on every expiry until something stops it; startTimer1
    // sets its interval for each phase.
    timer1_.setSingleShot(false);
    connect(&timer1_, &QTimer::timeout, this, &Transport::clientTimer1);
    // Timer2 only counts; the waiter in clientGameConnected polls reconnectTicks_ and sends the
    // opening message after four ticks.
    connect(&timer2_, &QTimer::timeout, this, [this] { ++reconnectTicks_; });

    // dataArriving is cleared 500 ms after the last complete game message.
    connect(&waitToSend_, &QTimer::timeout, this, [this] {
        // gameChannelWire resets quietCount_ and restarts this timer on every message, so only
        // five ticks in a row without a message reach the clearing branch.
        ++quietCount_;
        if (quietCount_ >= 3000) quietCount_ = 0;
        if (quietCount_ >= 5) {
            dataArriving_ = false;
            waitToSend_.stop();
            quietCount_ = 0;
            changed();
        }
    });
    // The data lamp goes green again once it has counted two ticks since the
    // program started (the first time after two seconds, then after one).
    connect(&dataIn_, &QTimer::timeout, this, [this] {
        ++dataInTicks_;
        if (dataInTicks_ >= 2) {
            dataInRed_ = false;
            dataIn_.stop();
            changed();
        }
    });
    // chatShown restarts this timer with the count at zero, so with incomingMs at 2000 the
    // indicator goes from Receiving back to On Line after about four seconds.
    connect(&incoming_, &QTimer::timeout, this, [this] {
        if (++incomingTicks_ >= 2) {
            incomingTicks_ = 0;
            incoming_.stop();
            setOnLine(onLineText, paletteGreen, paletteWhite);
        }
    });
}

Transport::~Transport() {
    // Raised first, so any lostGameConnection that still runs during teardown shows no box and
    // plays no sound.
    shuttingDown_ = true;
    if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
    // The QPointers may already be null; delete on a null pointer does nothing.
    delete game_.data();
    delete chat_.data();
}

// ---------------------------------------------------------------- host

bool Transport::startHosting(quint16 gamePort, quint16 chatPort) {
    // Closing first resets the recorded flags and the ends. stopHosting may drop role_ to none, so
    // role_ is set after it.
    stopHosting();
    role_ = roleHost;
    // QHostAddress::Any listens on IPv6 and IPv4 alike.
    if (!gameServer_.listen(QHostAddress::Any, gamePort) ||
        !chatServer_.listen(QHostAddress::Any, chatPort)) {
        // isListening tells which listen failed: if the game server is listening, the chat port
        // was the one that could not be opened.
        const QString why =
            gameServer_.isListening() ? chatServer_.errorString() : gameServer_.errorString();
        // Both servers are closed so the host never accepts on just one port.
        gameServer_.close();
        chatServer_.close();
        feedback_.messageBox(QStringLiteral("Can't host a game: ") + why, true);
        hostWaitingTexts();
        changed();
        return false;
    }
    hostWaitingTexts();
    changed();
    return true;
}

void Transport::stopHosting() {
    // The servers stop accepting, and the ends are closed, scheduled for deletion and forgotten at
    // once, so later checks see no channel.
    gameServer_.close();
    chatServer_.close();
    if (game_) game_->close();
    if (chat_) chat_->close();
    if (game_) game_->deleteLater();
    if (chat_) chat_->deleteLater();
    game_ = nullptr;
    chat_ = nullptr;
    // Clearing the recorded flags lets firstPending take the next connection on each port.
    gameRecorded_ = false;
    chatRecorded_ = false;
    connected_ = false;
    // role_ drops to none only if this object was hosting, so a client role is left alone.
    if (role_ == roleHost) role_ = roleNone;
    changed();
}

quint16 Transport::gamePortInUse() const {
    // As host the port comes from the server, which matters when port 0 was asked for; as client
    // it is the one given to connectTo.
    return role_ == roleHost ? gameServer_.serverPort() : clientGamePort_;
}
quint16 Transport::chatPortInUse() const {
    return role_ == roleHost ? chatServer_.serverPort() : clientChatPort_;
}

void Transport::hostWaitingTexts() {
    view_.caption = programTitle + QStringLiteral(" Game Host");
    view_.banner = programTitle + QStringLiteral(" is waiting for an opponent.");
    view_.bannerTone = BannerTone::waiting;
}

void Transport::gameChannelWire(FramedSocket* end) {
    // Every complete game message marks data as arriving and restarts the quiet timer before going
    // out through gameMessage.
    connect(end, &FramedSocket::messageReceived, this, [this](const Message& m) {
        dataArriving_ = true;
        quietCount_ = 0;
        waitToSend_.start(timing_.quietTickMs);
        Q_EMIT gameMessage(m);
    });
    // A plain drop passes an empty reason and a protocol error passes its description;
    // lostGameConnection tells the two apart by that emptiness.
    connect(end, &FramedSocket::disconnected, this, [this] { lostGameConnection(QString()); });
    connect(end, &FramedSocket::protocolError, this,
            [this](const QString& what) { lostGameConnection(what); });
}

void Transport::chatChannelWire(FramedSocket* end) {
    // Chat arrivals pass chatChannel true. A chat drop is not watched here; only the game
    // channel's loss ends the connection.
    connect(end, &FramedSocket::arrival, this, [this] { gameArrival(true); });
    connect(end, &FramedSocket::messageReceived, this,
            [this](const Message& m) { Q_EMIT chatMessage(m); });
    // A broken chat frame closes the chat connection only; the game goes on.
    connect(end, &FramedSocket::protocolError, this,
            [this](const QString& what) { Q_EMIT chatClosed(what); });
}

void Transport::hostAcceptGame() {
    // In practice the body runs once per call: firstPending records the first socket and then
    // aborts the rest, returning null.
    while (QTcpSocket* socket = firstPending(gameServer_, gameRecorded_)) {
        // Unlike the client's end, the host's arrival handler does not touch Timer1.
        auto* end = new FramedSocket(socket, this);
        game_ = end;
        connect(end, &FramedSocket::arrival, this, [this] { gameArrival(); });
        gameChannelWire(end);
        setOnLine(onLineText, paletteGreen, paletteWhite);
        connected_ = true;
        view_.banner = QStringLiteral("Connected ") + socket->peerAddress().toString();
        view_.bannerTone = BannerTone::connected;
        view_.sendMessageEnabled = true;
        view_.playGinEnabled = true;
        changed();
        Q_EMIT gameConnected();
    }
}

void Transport::hostAcceptChat() {
    while (QTcpSocket* socket = firstPending(chatServer_, chatRecorded_)) {
        auto* end = new FramedSocket(socket, this);
        chat_ = end;
        chatChannelWire(end);
        view_.sendMessageEnabled = true;
        changed();
        // The host sends its chat greeting as soon as it takes the chat connection.
        end->send(composeConversation(hostGreeting));
    }
}

// ---------------------------------------------------------------- client

bool Transport::connectTo(const QString& address, quint16 gamePort, quint16 chatPort) {
    // disconnectConnection bumps attempt_, aborts any lookup and releases the old ends before the
    // new address is taken.
    role_ = roleClient;
    disconnectConnection();
    resolved_ = false;
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty() || trimmed == promptText) {
        feedback_.messageBox(
            QStringLiteral("Please enter the address of the party to which you wish to connect.  "
                           "Use the blue text box for your entry, or select from the drop down "
                           "list."),
            true);
        return false;
    }
    address_ = trimmed;
    clientGamePort_ = gamePort;
    clientChatPort_ = chatPort;
    view_.statusLabel = QStringLiteral("Looking up ") + address_;
    // Each call makes a fresh id: for example, attempt_ 3 becomes 4 in disconnectConnection and 5
    // here, and the callbacks below carry 5.
    const int attempt = ++attempt_;
    const QString name = lookupName(address_);
    // A null QHostAddress means the text is a name for the resolver: "[::1]" becomes "::1" and
    // parses, "example.org" does not.
    const QHostAddress literal(name);
    if (!literal.isNull()) {
        // An address needs no lookup (asking the resolver for its name could
        // keep the player waiting for nothing): it is its own result.
        QTimer::singleShot(0, this, [this, attempt, literal, name] {
            if (attempt != attempt_) return;
            QHostInfo info;
            info.setHostName(name);
            info.setAddresses({literal});
            lookupDone(info);
        });
    } else {
        // lookupId_ lets disconnectConnection and the destructor abort the lookup; it is reset to
        // -1 before lookupDone runs.
        lookupId_ = QHostInfo::lookupHost(name, this, [this, attempt](const QHostInfo& info) {
            if (attempt != attempt_) return;
            lookupId_ = -1;
            lookupDone(info);
        });
    }
    // Timer1 bounds the lookup; on expiry clientTimer1 reports which stage was reached.
    startTimer1(timing_.lookupMs);
    changed();
    return true;
}

QString Transport::lookupName(const QString& address) {
    // Trimmed here too, so " [::1] " gives "::1"; a bare "[]" fails the size check and is returned
    // as it stands.
    const QString text = address.trimmed();
    // "[2001:db8::7]" as a browser writes it: the brackets only mark an IPv6 address.
    if (text.size() > 2 && text.startsWith(u'[') && text.endsWith(u']'))
        return text.mid(1, text.size() - 2);
    return text;
}

void Transport::lookupDone(const QHostInfo& info) {
    // A failed lookup, or one with no addresses, ends the attempt. The no-network box appears only
    // when no interface is up; otherwise the resolver's error text goes in the status label.
    // Timer1 is stopped, so no expiry follows.
    if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
        if (!machineOnNetwork()) {
            feedback_.messageBox(noNetworkText, true);
            view_.statusLabel = QStringLiteral("No Host found.");
        } else {
            view_.statusLabel = info.errorString();
        }
        stopTimer1();
        changed();
        return;
    }
    // resolved_ tells clientTimer1 that an expiry now concerns connecting, not name resolution.
    resolved_ = true;
    hostName_ = info.hostName();
    stopTimer1();
    // Every address the name has, IPv4 first (the host listens on both).
    addressesLeft_.clear();
    for (const bool v4 : {true, false})
        for (const QHostAddress& a : info.addresses())
            if ((a.protocol() == QAbstractSocket::IPv4Protocol) == v4 &&
                !addressesLeft_.contains(a))
                addressesLeft_ << a;
    // The error branch returned on an empty list, so connectNext always has an address to take
    // here.
    connectNext();
    // Timer1 repeats, so each address gets one lookupMs period before clientTimer1 moves on.
    startTimer1(timing_.lookupMs);
    changed();
}

void Transport::connectNext() {
    // Each call uses up one address; callers check that addressesLeft_ is not empty.
    const QHostAddress target = addressesLeft_.takeFirst();
    const int attempt = attempt_;
    auto* gameSocket = new QTcpSocket;
    auto* chatSocket = new QTcpSocket;
    game_ = new FramedSocket(gameSocket, this);
    chat_ = new FramedSocket(chatSocket, this);
    // connected and connectFailed are filtered by the attempt captured here, so a socket of a
    // superseded attempt that finishes late changes nothing.
    connect(game_, &FramedSocket::connected, this, [this, attempt] {
        if (attempt == attempt_) clientGameConnected();
    });
    connect(game_, &FramedSocket::connectFailed, this,
            [this, attempt](QAbstractSocket::SocketError e, const QString& d) {
                if (attempt == attempt_) clientConnectFailed(e, d);
            });
    // Only the game end stops Timer1 on arrival, so only game data ends the wait for the host.
    connect(game_, &FramedSocket::arrival, this, [this] {
        timer1_.stop();  // the first byte from the host ends the wait for data
        gameArrival();
    });
    gameChannelWire(game_);
    // The client sends its chat greeting as soon as the chat channel connects.
    connect(chat_, &FramedSocket::connected, this, [this] {
        if (chat_) chat_->send(composeConversation(clientGreeting));
    });
    chatChannelWire(chat_);
    view_.statusLabel =
        QStringLiteral("Connecting to ") + address_ + QStringLiteral(", Please Wait...");
    // Both channels go to the same address, but only the game channel's success or failure steers
    // the attempt.
    gameSocket->connectToHost(target, clientGamePort_);
    chatSocket->connectToHost(target, clientChatPort_);
}

void Transport::clientGameConnected() {
    view_.statusLabel = hostName_ + QStringLiteral(" ,sending request.");
    // Timer1 stays stopped, now with receiveMs, until clientOpening starts it to bound the wait
    // for the host's reply.
    timer1_.stop();
    timer1_.setInterval(timing_.receiveMs);
    setOnLine(onLineText, paletteGreen, paletteWhite);
    const int attempt = attempt_;
    // With auto-reconnect the opening waits four reconnectTickMs ticks (2 s at 500 ms); otherwise
    // it waits for connect.wav to finish.
    if (autoReconnect_) {
        // Four ticks of Timer2, then the opening message.
        reconnectTicks_ = 0;
        timer2_.start(timing_.reconnectTickMs);
        auto* waiter = new QTimer(this);
        // Polling at half a tick, at least 1 ms, means the fourth tick is seen within half a tick:
        // 500 ms ticks give a 250 ms poll.
        waiter->setInterval(timing_.reconnectTickMs / 2 > 0 ? timing_.reconnectTickMs / 2 : 1);
        connect(waiter, &QTimer::timeout, this, [this, waiter, attempt] {
            // A stale attempt also stops and frees the waiter, but sends nothing.
            if (attempt != attempt_ || reconnectTicks_ >= 4) {
                waiter->stop();
                waiter->deleteLater();
                if (attempt == attempt_) clientOpening(attempt);
            }
        });
        waiter->start();
    } else {
        // The QPointer becomes null if this object is destroyed before the sound finishes, and the
        // callback then does nothing.
        QPointer<Transport> self(this);
        feedback_.playSound(QStringLiteral("connect.wav"), [self, attempt] {
            if (self && attempt == self->attempt_) self->clientOpening(attempt);
        });
    }
    changed();
}

void Transport::clientOpening(int attempt) {
    // A newer attempt, or a game end that dropped while waiting, ends the opening silently; Timer2
    // is stopped only for the current attempt.
    if (attempt != attempt_) return;
    timer2_.stop();
    if (!game_ || !game_->isConnected()) return;
    // No opening message is sent while the greeting has no name.
    if (!greeting_.name.empty()) sendGame(greeting_);
    // The first game byte from the host stops this again.
    timer1_.start(timing_.receiveMs);
    Q_EMIT gameConnected();
}

void Transport::greeted(const QString& opponentName) {
    // True only for a client that was greeted; on the host it stays false.
    greetedByHost_ = role_ == roleClient;
    if (role_ == roleClient) {
        connected_ = true;
        view_.connectEnabled = false;
        stopTimer1();
        view_.statusLabel = QStringLiteral("Connected to ") + hostName_;
        view_.coverShown = false;
    }
    view_.banner = QStringLiteral("Connected to ") + opponentName;
    view_.bannerTone = BannerTone::connected;
    view_.sendMessageEnabled = true;
    view_.playGinEnabled = true;
    // A completed greeting ends auto-reconnect, so a later drop shows the lost-connection box
    // instead of retrying silently.
    autoReconnect_ = false;
    changed();
}

void Transport::clientTimer1() {
    // greeted sets a banner starting with "Connected", and from then on an expiry only stops
    // Timer1.
    if (view_.banner.startsWith(QStringLiteral("Connected"))) {
        timer1_.stop();
        return;
    }
    if (resolved_ && !addressesLeft_.isEmpty() && !(game_ && game_->isConnected())) {
        // This address never answered (a route that swallows the packets):
        // the name has others to try before the attempt is given up.
        closeClientSockets();
        connectNext();
        changed();
        return;
    }
    // The label names the stage reached: no lookup result, a game connection still waiting for
    // data, or no connection at all.
    if (!resolved_)
        view_.statusLabel = QStringLiteral("Name Resolution Timer Expired!");
    else if (game_ && game_->isConnected())
        view_.statusLabel = QStringLiteral("Receive Data Timer Expired!");
    else
        view_.statusLabel = QStringLiteral("Connection Timer Expired!");
    changed();
    // disconnectConnection overwrites the status label, so the expiry text is saved here and put
    // back when no retry follows.
    const QString expired = view_.statusLabel;
    disconnectConnection();
    if (!autoReconnect_) {
        stopTimer1();
        view_.statusLabel = expired;
        changed();
        return;
    }
    // The whole attempt starts over from the lookup, and connectTo restarts Timer1 with lookupMs.
    connectTo(address_, clientGamePort_, clientChatPort_);
}

void Transport::clientConnectFailed(QAbstractSocket::SocketError error,
                                    const QString& description) {
    Q_UNUSED(description);
    // Whatever the error, the name's other addresses are tried before any failure is shown.
    if (!addressesLeft_.isEmpty()) {
        // This address does not answer; the name has others.
        closeClientSockets();
        connectNext();
        changed();
        return;
    }
    // Timer1 restarts with receiveMs. With auto-reconnect clientTimer1 then retries; without it,
    // the expiry only reports and stops.
    if (error == QAbstractSocket::ConnectionRefusedError) {
        // The machine answered, nothing listens on the port.
        view_.statusLabel = notOnLineHostText;
        if (game_) game_->close();
        startTimer1(timing_.receiveMs);
    } else {
        // The no-network box appears when this combined test holds or when no interface is up at
        // all; otherwise the numeric SocketError code is shown.
        const bool noNetwork = error == QAbstractSocket::NetworkError ||
                               ((error == QAbstractSocket::HostNotFoundError ||
                                 error == QAbstractSocket::SocketAccessError) &&
                                !machineOnNetwork());
        if (noNetwork || !machineOnNetwork()) {
            feedback_.messageBox(noNetworkText, true);
            view_.statusLabel = QStringLiteral("No Host found.");
        } else {
            feedback_.messageBox(
                QStringLiteral("Can't connect, error:") + QString::number(static_cast<int>(error)),
                true);
            view_.statusLabel = QStringLiteral("Error in Connection.");
        }
        // Releasing the ends and stopping Timer1 means a failure other than a refusal never
        // retries on its own, even with auto-reconnect.
        closeClientSockets();
        stopTimer1();
    }
    changed();
}

void Transport::closeClientSockets() {
    if (game_) game_->close();
    if (chat_) chat_->close();
    if (game_) game_->deleteLater();
    if (chat_) chat_->deleteLater();
    // The QPointers are cleared at once, so every later check here sees no channel, even before
    // the event loop frees the ends.
    game_ = nullptr;
    chat_ = nullptr;
}

void Transport::disconnectConnection() {
    // Bumping attempt_ first makes every pending lookup, waiter, sound or connect continuation of
    // the old attempt return without effect.
    ++attempt_;
    addressesLeft_.clear();
    if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
    lookupId_ = -1;
    timer2_.stop();
    // The view returns to its disconnected look; the status text mentions a next attempt only when
    // auto-reconnect is on.
    view_.coverShown = true;
    view_.playGinEnabled = false;
    view_.sendMessageEnabled = false;
    resolved_ = false;
    greetedByHost_ = false;
    closeClientSockets();
    connected_ = false;
    view_.banner = QStringLiteral("Waiting to Connect");
    view_.bannerTone = BannerTone::waiting;
    view_.statusLabel = autoReconnect_ ? QStringLiteral("Disconnect, next attempt in 10 seconds")
                                       : QStringLiteral("Disconnect");
    view_.infoIn = QStringLiteral("Information in");
    view_.infoOut = QStringLiteral("Information out");
    view_.connectEnabled = true;
    changed();
}

void Transport::stopClient() {
    // Auto-reconnect goes off and Timer1 stops after the reset, so no expiry can start a new
    // attempt once the window has gone.
    disconnectConnection();
    stopTimer1();
    autoReconnect_ = false;
    if (role_ == roleClient) role_ = roleNone;
    changed();
}

void Transport::setAutoReconnect(bool on) {
    autoReconnect_ = on;
    // Arms Timer1 with receiveMs; its first expiry retries the address last given to connectTo.
    if (on) startTimer1(timing_.receiveMs);
    changed();
}

void Transport::startTimer1(int ms) {
    // QTimer::start restarts a running timer with the new interval.
    timer1_.start(ms);
}
void Transport::stopTimer1() {
    timer1_.stop();
}

bool Transport::machineOnNetwork() const {
    // A machine counts as on a network when any interface is up, running, not loopback and has an
    // address.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : interfaces) {
        const auto flags = i.flags();
        if (flags.testFlag(QNetworkInterface::IsUp) &&
            flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack) && !i.addressEntries().isEmpty())
            return true;
    }
    // Talking to this very machine needs no network.
    const QString name = lookupName(address_);
    return QHostAddress(name).isLoopback() || name == QStringLiteral("localhost");
}

// ---------------------------------------------------------------- both

void Transport::sendGame(const Message& message) {
    // With no role, no window is open: the message is dropped and not remembered.
    if (role_ == roleNone) return;
    // Kept before sending, so resendLastGame repeats it even when this send fails.
    lastGame_ = message;
    if (game_ && game_->send(message)) return;
    // A failed host send only warns and the host keeps waiting; the client treats a failed send as
    // a broken connection.
    if (role_ == roleHost) {
        feedback_.messageBox(unstableText, false);
        return;
    }
    // -1 is shown when there is no game end at all; otherwise the end's last error code.
    const int code = game_ ? static_cast<int>(game_->lastError()) : -1;
    feedback_.messageBox(QStringLiteral("Can't connect, error: ") + QString::number(code), true);
    view_.statusLabel = QStringLiteral("Error in Connection.");
    if (game_) game_->close();
    // clientTimer1 later reports the failure, or retries when auto-reconnect is on.
    startTimer1(timing_.receiveMs);
    changed();
}

void Transport::sendChat(const Message& message) {
    if (role_ == roleNone) return;
    if (chat_ && chat_->send(message)) return;
    if (role_ == roleHost) feedback_.messageBox(unstableText, false);
    // The client ignores a failed chat send.
}

void Transport::resendLastGame() {
    // Nothing is resent before the first named game message.
    if (!lastGame_.name.empty()) sendGame(lastGame_);
}

void Transport::chatShown() {
    setOnLine(receivingText, paletteLightRed, paletteWhite);
    // The incoming-message sound is skipped while game data is arriving. Restarting incoming_ with
    // the count at zero lets a second chat message extend the Receiving period.
    if (!dataArriving_) feedback_.playSound(QStringLiteral("Inmsg.wav"), {});
    incomingTicks_ = 0;
    incoming_.start(timing_.incomingMs);
}

void Transport::gameArrival(bool chatChannel) {
    Q_EMIT peerActivity();
    // Game data turns the lamp red in both roles; chat data only on the client, so the host's lamp
    // ignores chat.
    if (!chatChannel) {
        dataArriving_ = true;
        dataInRed_ = true;
    } else if (role_ == roleClient) {
        dataInRed_ = true;
    }
    // tmr_dataIn keeps its count across enables.
    if (!dataIn_.isActive()) dataIn_.start(timing_.dataLampMs);
    changed();
}

void Transport::lostGameConnection(const QString& reason) {
    // The game end is only scheduled for deletion and forgotten; the chat end is closed here only
    // when the loss came with a reason.
    setOnLine(offLineText, paletteYellow, paletteBlack);
    if (game_) game_->deleteLater();
    game_ = nullptr;
    if (!reason.isEmpty()) {
        // A broken frame: the chat connection goes with it.
        if (chat_) chat_->close();
    }
    // The box and sound are skipped while auto-reconnect is on or shuttingDown_ is set, which
    // endConnection does around its own closes.
    if (!autoReconnect_ && !shuttingDown_) {
        QString text = lostText;
        if (!reason.isEmpty()) text += QStringLiteral("Your opponent ") + reason + QLatin1Char('.');
        feedback_.messageBox(text, true);
        feedback_.playSound(QStringLiteral("error.wav"), {});
    }
    if (role_ == roleHost) {
        // The host goes on waiting, and the next client that connects (the
        // same friend reconnecting, usually) is taken: the old chat line goes
        // with the game line.
        if (chat_) {
            chat_->close();
            chat_->deleteLater();
        }
        chat_ = nullptr;
        gameRecorded_ = false;
        chatRecorded_ = false;
        connected_ = false;
        view_.playGinEnabled = false;
        view_.sendMessageEnabled = false;
        view_.infoIn = QStringLiteral("Information in");
        view_.infoOut = QStringLiteral("Information Out");
        hostWaitingTexts();
    } else if (role_ == roleClient) {
        disconnectConnection();
    }
    changed();
    // Listeners always get a text: the fixed lost-connection text for a plain drop, the frame
    // error otherwise.
    Q_EMIT connectionLost(reason.isEmpty() ? lostText : reason);
}

void Transport::endConnection() {
    // shuttingDown_ is raised only around the closes, so any disconnected signal they raise
    // reaches lostGameConnection without a box or sound; the earlier value is then restored.
    const bool wasShuttingDown = shuttingDown_;
    shuttingDown_ = true;
    if (game_) game_->close();
    if (chat_) chat_->close();
    // A client resets through disconnectConnection; a host frees its ends, but its servers keep
    // listening for a new opponent.
    if (role_ == roleClient) {
        disconnectConnection();
    } else {
        // Possibly inside a signal of these very sockets: let them go later.
        if (game_) game_->deleteLater();
        if (chat_) chat_->deleteLater();
        game_ = nullptr;
        chat_ = nullptr;
        view_.playGinEnabled = false;
        view_.sendMessageEnabled = false;
        hostWaitingTexts();
    }
    shuttingDown_ = wasShuttingDown;
    setOnLine(offLineText, paletteYellow, paletteBlack);
}

void Transport::setOnLine(const QString& text, int background, int foreground) {
    // Emits stateChanged on every call, even when the indicator already showed the same thing.
    onLine_ = OnLineIndicator{text, background, foreground};
    changed();
}

}  // namespace corvale::network
