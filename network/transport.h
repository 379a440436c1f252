#pragma once
// The two connections between two copies of the game: the game channel and
// the chat channel. The host listens on both, the client looks the host up
// and connects. This object owns who listens and who connects, the send and
// receive paths, the timers that watch the connection, the table's on-line
// indicators and what happens when a connection fails or drops.
//
// Everything runs on the window thread; nothing here waits. The Host and Join
// windows show the texts and switches kept in ConnectionView; the table shows
// the indicators.

#include <QHostAddress>
#include <QHostInfo>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <functional>

#include "network/framedSocket.h"
#include "protocol/protocol.h"

namespace corvale::network {

// networkRole: 0 no network window open, 1 client, 2 host.
enum NetworkRole { roleNone = 0, roleClient = 1, roleHost = 2 };

// What the transport needs of the program around it (the windows give the
// real ones; tests and the simulator a quiet one).
class TransportFeedback {
  public:
    virtual ~TransportFeedback() = default;
    // A message box titled with the program title.
    virtual void messageBox(const QString& text, bool critical) = 0;
    // Plays an effect sound ("connect.wav", "error.wav", "Inmsg.wav");
    // `finished` runs once it has played, at once when it cannot be played.
    virtual void playSound(const QString& wave, std::function<void()> finished) = 0;
};

// Feedback that shows and plays nothing (remembers the last box for tests).
class QuietFeedback : public TransportFeedback {
  public:
    void messageBox(const QString& text, bool critical) override {
        lastBox = text;
        lastBoxCritical = critical;
        ++boxes;
    }
    void playSound(const QString& wave, std::function<void()> finished) override {
        lastSound = wave;
        if (finished) finished();
    }
    QString lastBox;
    bool lastBoxCritical = false;
    int boxes = 0;
    QString lastSound;
};

// Colours as the 16-colour palette numbers the table uses.
inline constexpr int paletteBlack = 0;
inline constexpr int paletteGreen = 2;
inline constexpr int paletteLightGrey = 7;
inline constexpr int paletteLightRed = 12;
inline constexpr int paletteYellow = 14;
inline constexpr int paletteWhite = 15;

// The table's fxs_onLine shape.
struct OnLineIndicator {
    QString text;  // "On Line", "Off Line", "Receiving", or empty (not shown yet)
    int background = paletteLightGrey;
    int foreground = paletteBlack;
    bool operator==(const OnLineIndicator&) const = default;
};

// The banner of the Host and Join windows.
enum class BannerTone { waiting, connected, failed };

// Everything the Host and Join windows show of the connection.
struct ConnectionView {
    QString caption;  // host window caption
    QString banner;   // FXShape1 / the host banner
    BannerTone bannerTone = BannerTone::waiting;
    QString statusLabel;   // client Label1
    QString receivedText;  // host txt_receive after a failed chat accept
    QString infoIn = QStringLiteral("Information in");    // lbl_infoIn / lbl_receive
    QString infoOut = QStringLiteral("Information out");  // lbl_infoOut / lbl_hostConversation
    bool playGinEnabled = false;
    bool sendMessageEnabled = false;
    bool connectEnabled = true;
    bool coverShown = true;  // client ssp_cover
};

// Interval of every timer of the connection, in milliseconds. Tests shorten them.
struct TransportTiming {
    int lookupMs = 20000;       // Timer1 while looking up and connecting
    int receiveMs = 10000;      // Timer1 waiting for the host's answer, and between attempts
    int reconnectTickMs = 500;  // Timer2: four ticks before the opening message
    int quietTickMs = 100;      // tmr_waitToSend
    int dataLampMs = 1000;      // tmr_dataIn
    int incomingMs = 2000;      // tmr_incomming
};

class Transport : public QObject {
    Q_OBJECT
  public:
    explicit Transport(TransportFeedback& feedback, QObject* parent = nullptr);
    ~Transport() override;

    static inline const QString programTitle = QStringLiteral("Corvale");

    void setTiming(const TransportTiming& timing) { timing_ = timing; }

    // ---- host
    // The host window loads: listen on both ports (IPv4 and IPv6). False with
    // a message box when a port cannot be opened. Port 0 picks a free port
    // (tests; see gamePortInUse()).
    bool startHosting(quint16 gamePort, quint16 chatPort);
    // The host window unloads: closes everything and forgets both connections.
    void stopHosting();
    quint16 gamePortInUse() const;
    quint16 chatPortInUse() const;

    // ---- client
    // "Connect": false (after the message box) when the address is empty or
    // still the prompt text, and the window then empties its box.
    bool connectTo(const QString& address, quint16 gamePort, quint16 chatPort);
    // "Disconnect", and every reset of the client's connections.
    void disconnectConnection();
    // The join window unloads.
    void stopClient();
    // "Reattempt connection automatically until connect".
    void setAutoReconnect(bool on);
    bool autoReconnect() const { return autoReconnect_; }
    // The opening message sent once the game connection is up (C_GameStart).
    void setGreeting(const Message& greeting) { greeting_ = greeting; }
    // The peer's C_GameStart arrived: the greeting is exchanged.
    void greeted(const QString& opponentName);

    // ---- both
    void sendGame(const Message& message);
    void sendChat(const Message& message);
    // Command8 "Resend": the last game message again, unchanged.
    void resendLastGame();
    // A chat message is displayed at the table: "Receiving" for two ticks of
    // tmr_incomming, with "Inmsg.wav" unless game data is arriving.
    void chatShown();
    // The network game is over (the peer broke the rules): both connections
    // close without the lost-connection message; the caller shows its own.
    void endConnection();
    // The program is ending: a dropped connection shows no message.
    void setShuttingDown(bool on) { shuttingDown_ = on; }

    int networkRole() const { return role_; }
    bool connected() const { return connected_; }
    bool dataArriving() const { return dataArriving_; }
    const OnLineIndicator& onLine() const { return onLine_; }
    // fxs_dataIn: true while light red.
    bool dataInRed() const { return dataInRed_; }
    const ConnectionView& view() const { return view_; }
    const Message& lastGameMessage() const { return lastGame_; }
    // The looked-up name of the host (client).
    QString hostName() const { return hostName_; }

    // What is looked up for the address typed: an IPv6 address may come in
    // brackets ("[::1]"), which the lookup does not take.
    static QString lookupName(const QString& address);
    // The name was looked up: connect to its addresses, IPv4 first, each in
    // turn until one answers. (Public for tests: a lookup result with
    // addresses this machine's resolver never gives.)
    void lookupDone(const QHostInfo& info);

  Q_SIGNALS:
    // A complete message of either channel, for its dispatcher.
    void gameMessage(const corvale::network::Message& message);
    void chatMessage(const corvale::network::Message& message);
    // The chat connection was closed because the peer broke its frames
    // (`why` says how, "announced a message longer than 64 KiB").
    void chatClosed(const QString& why);
    // Any arrival on either channel: the table restarts its idle count.
    void peerActivity();
    // The host recorded its game connection / the client's game connection is up.
    void gameConnected();
    // The game connection is gone (dropped, closed by us for a broken frame).
    void connectionLost(const QString& reason);
    // Anything of view(), onLine(), dataInRed(), dataArriving() changed.
    void stateChanged();

  private:
    // What host and client do alike with each channel's messages and its end.
    void gameChannelWire(FramedSocket* end);
    void chatChannelWire(FramedSocket* end);
    void hostAcceptGame();
    void hostAcceptChat();
    // Connects both channels to the next address still to try.
    void connectNext();
    void clientGameConnected();
    void clientOpening(int attempt);
    void clientTimer1();
    void clientConnectFailed(QAbstractSocket::SocketError error, const QString& description);
    void gameArrival(bool chatChannel = false);
    void lostGameConnection(const QString& reason);
    void setOnLine(const QString& text, int background, int foreground);
    void hostWaitingTexts();
    void startTimer1(int ms);
    void stopTimer1();
    void closeClientSockets();
    bool machineOnNetwork() const;
    void changed() { Q_EMIT stateChanged(); }

    TransportFeedback& feedback_;
    TransportTiming timing_;
    int role_ = roleNone;
    bool connected_ = false;
    bool autoReconnect_ = false;
    bool shuttingDown_ = false;
    bool dataArriving_ = false;
    int quietCount_ = 0;
    bool dataInRed_ = false;
    int dataInTicks_ = 0;
    int incomingTicks_ = 0;
    OnLineIndicator onLine_;
    ConnectionView view_;
    Message lastGame_;
    Message greeting_;

    // host
    QTcpServer gameServer_;
    QTcpServer chatServer_;
    bool gameRecorded_ = false;
    bool chatRecorded_ = false;
    // both: the channel ends in use
    QPointer<FramedSocket> game_;
    QPointer<FramedSocket> chat_;

    // client
    QString address_;
    QString hostName_;
    QList<QHostAddress> addressesLeft_;  // resolved addresses not tried yet
    bool resolved_ = false;
    bool greetedByHost_ = false;
    int lookupId_ = -1;
    quint16 clientGamePort_ = 0;
    quint16 clientChatPort_ = 0;
    int attempt_ = 0;  // a new attempt makes every older continuation stale
    int reconnectTicks_ = 0;
    QTimer timer1_;
    QTimer timer2_;

    QTimer waitToSend_;  // tmr_waitToSend
    QTimer dataIn_;      // tmr_dataIn
    QTimer incoming_;    // tmr_incomming
};

}  // namespace corvale::network
