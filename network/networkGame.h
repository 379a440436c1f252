#pragma once
// A game of Gin against a person on another machine: the setup (greeting,
// score check, the host's rules) and every hand, between the transport and
// the game session. The remote player sits on the "computer" side of the
// session; each message from the peer is checked against the state of the
// game before it becomes a move, and a move the rules do not allow ends the
// network game. Local moves reach the peer through relay(): the session's
// announce effects become messages.
//
// Plain QtCore; the table and the Host/Join windows listen to its signals.

#include <QObject>
#include <QString>
#include <QStringList>

#include "engine/effects.h"
#include "engine/gameOptions.h"
#include "network/fairShuffle.h"
#include "network/networkRules.h"
#include "network/transport.h"
#include "play/gameSession.h"
#include "protocol/protocol.h"

namespace corvale::network {

// What the network game needs of the score files (the program gives the
// records of this player against this opponent).
class NetworkScores {
  public:
    virtual ~NetworkScores() = default;
    // The counts as the score files hold them.
    virtual ScoreCounts localCounts() = 0;
    // Start the hands of the current game over; with `games` the games too and
    // a new match begins. Saves the files.
    virtual void scoresReset(bool games) = 0;
    // Before a reset the peer's differing counts force: copies of the score
    // files as they are, kept; returns where (to tell the player).
    virtual QStringList scoresKeepAside() = 0;
};

class NetworkGame : public QObject, public play::LocalMoves {
    Q_OBJECT
  public:
    NetworkGame(Transport& transport, play::GameSession& session, NetworkScores& scores,
                TransportFeedback& feedback, QObject* parent = nullptr);

    // This side's player and proxy; the greeting the client opens with.
    void setLocalPlayer(const QString& playerName, int proxyIndex);
    // The seeds of this side's part of every shuffle (the system's secure
    // generator unless told otherwise).
    void setSeedSource(SeedSource source) { seedSource_ = std::move(source); }

    // ---- setup
    // Leaving the sign-in window for the table: our counts go to the peer.
    void announceScores();
    // The table is open: the score check runs (once the peer's counts are
    // in), and the host sends its rules.
    void tableOpened();
    // Host: the rules changed (options panel closed) or a panel button was
    // pressed: the fields go out again.
    void sendGameFlags();
    // Client: "OK" (true) or "Request Change" on the game information panel.
    void flagsAnswer(bool ok);
    // Negotiation is over on this side (client OK'd, host heard OK).
    bool flagsAccepted() const { return flagsAccepted_; }

    // ---- hands
    // Every effects list of a local input: its announcements go to the peer.
    void relay(const engine::Effects& effects);
    // LocalMoves: the table's inputs reach the peer; the host's changed rules
    // go out again and wait for the client's answer.
    void localMoves(const engine::Effects& effects) override { relay(effects); }
    void localRulesChanged() override;
    // The player chose new hands / a new match in a score pad (after the
    // confirmation). False when the counts do not allow it (warning 27 / 7).
    bool requestNewHands();
    bool requestNewMatch();
    // The answer to the peer's request in the wizard panel.
    void answerRequest(bool agree);

    QString opponentName() const { return opponentName_; }
    int opponentIndex() const { return opponentIndex_; }
    int role() const { return transport_.networkRole(); }
    // The dealer of the next hand (networkRole of that side).
    int nextDealer() const;
    bool ended() const { return ended_; }
    // The game ended because the connection went (not a broken rule).
    bool connectionLost() const { return connectionLost_; }
    int scoreDiscrepancy() const { return scoreDiscrepancy_; }

  Q_SIGNALS:
    // Effects of the remote player's moves, for the table to play in order.
    void effects(const corvale::engine::Effects& effects);
    // The peer's greeting arrived (name at most 20 characters; show as plain text).
    void greeted(const QString& opponentName, int opponentIndex);
    // Client: the host's rules arrived and are now in force.
    void gameFlagsReceived(const corvale::network::GameFlagFields& fields);
    // Status message `code` of the table with its text (20, 21, 23, 25, ...).
    void status(int code, const QString& text);
    // The score check reset the scores; the text is the message to show.
    void scoresWereReset(int discrepancy, const QString& text);
    // The peer asks for new hands / a new match: the wizard asks Agree/Disagree.
    void requestReceived(bool newMatch, const QString& text);
    // The peer answered our request; the text is the wizard's.
    void replyReceived(bool newMatch, bool affirmative, const QString& text);
    // The hand is complete on both sides (the knocker sent or got "C_GameComplete").
    void handComplete();
    // The network game is over: the peer broke the rules (message shown) or
    // the connection went.
    void networkGameEnded(const QString& message);
    // The deck of the next hand is made: its dealer may deal.
    void deckAgreed();

  private:
    void newConnection();
    void onGameMessage(const Message& m);
    void onGreeting(const Message& m);
    void onGameScores(const Message& m);
    void onGameFlags(const Message& m);
    void onNewShuffle(const Message& m);
    void onPickup(const Message& m);
    void onDiscard(const Message& m);
    void onKnockNotice();
    void onHandPassedCards(const Message& m);
    void onContinue(const Message& m);
    void onPass();
    void onGameComplete(const Message& m);
    void onShuffleCommit(const Message& m);
    void onShuffleSeed(const Message& m);
    void onShuffleReveal(const Message& m);
    // Host: the deck of the next hand is wanted and no shuffle is under way:
    // commit to a fresh seed.
    void shuffleNext();
    void deckMade(const ShuffledDeck& deck);
    void onRequest(bool newMatch);
    void onReply(bool newMatch, const Message& m);
    void scoreCheck();
    // A move of the peer went into the session: an empty answer means the
    // engine refused it, and the game ends naming what the peer did.
    bool play(const engine::Effects& fx, const QString& refused);
    void violation(const QString& what);
    void send(const Message& m);
    QString statusFor(int code) const;

    Transport& transport_;
    play::GameSession& session_;
    NetworkScores& scores_;
    TransportFeedback& feedback_;

    QString playerName_;
    int proxyIndex_ = 0;
    QString opponentName_;
    int opponentIndex_ = 0;
    bool greetedPeer_ = false;
    bool ended_ = false;
    bool connectionLost_ = false;

    // setup
    bool tableOpen_ = false;
    bool peerCountsIn_ = false;
    bool scoreChecked_ = false;
    ScoreCounts peerCounts_;
    int scoreDiscrepancy_ = 0;
    bool flagsAccepted_ = false;
    bool flagsReceived_ = false;

    // hand
    bool peerKnockNotice_ = false;       // C_KnockNotice came; its discard is the knock
    bool peerKnocked_ = false;           // its knocking discard is down
    bool peerLayoutIn_ = false;          // its knock's layout came and checked out
    bool peerMayCancel_ = false;         // it gave a knock up: "CancelKnock" may follow
    int peerKnockPoints = 0;             // the points it claimed with it
    bool ourKnockSent_ = false;          // we laid out our knock; its continue comes
    bool awaitingGameComplete_ = false;  // we laid off after its knock
    int requestPending_ = 0;             // 1 new hands, 2 new match: we asked
    int requestReceived_ = 0;            // 1 new hands, 2 new match: the peer asked

    // the shared shuffle of the next hand
    SeedSource seedSource_ = systemSeed;
    enum class ShuffleStep {
        none,
        committed,  // host: our commitment went out, the client's seed is awaited
        answered,   // client: our seed went out, the host's seed is awaited
    } shuffleStep_ = ShuffleStep::none;
    QByteArray ownSeed_;
    QByteArray peerCommitment_;
};

}  // namespace corvale::network
