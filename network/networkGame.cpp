/*
 * Runs the network side of a two-player card game: local moves go to the peer as protocol
 * messages, and every peer message is checked against the shared game state before it is applied
 * to the session. Incoming messages pass through onGameMessage, which requires the greeting first,
 * and then reach a handler. The handler either calls a remote* method of the session and emits the
 * resulting effects, or calls violation, which ends the connection once. Local effects come back
 * through relay, which turns announcements into messages. newConnection resets the per-opponent
 * state, and the deck for each hand comes from a commit-and-reveal shuffle that only the host
 * starts.
 */
#include "network/networkGame.h"

#include <algorithm>

#include "engine/game.h"
#include "engine/messages.h"
#include "network/passedLayout.h"
#include "play/gameSession.h"

namespace corvale::network {

using engine::Announce;
using engine::Effect;
using engine::EffectKind;
using engine::Effects;
using engine::RemoteWait;

// ---------------------------------------------------------------- setup

NetworkGame::NetworkGame(Transport& transport, play::GameSession& session, NetworkScores& scores,
                         TransportFeedback& feedback, QObject* parent)
    : QObject(parent),
      transport_(transport),
      session_(session),
      scores_(scores),
      feedback_(feedback) {
    connect(&transport_, &Transport::gameMessage, this, &NetworkGame::onGameMessage);
    // A new game connection is a new opponent: everything learnt of the last
    // one goes.
    connect(&transport_, &Transport::gameConnected, this, &NetworkGame::newConnection);
    // The game ends only once: after a violation has already ended it, the transport's report of
    // the lost connection is ignored.
    connect(&transport_, &Transport::connectionLost, this, [this](const QString& why) {
        if (ended_) return;
        ended_ = true;
        connectionLost_ = true;
        Q_EMIT networkGameEnded(why);
    });
}

// Only per-opponent state is reset here. playerName_, proxyIndex_ and seedSource_ stay, so the
// local player's greeting carries over to the next connection.
void NetworkGame::newConnection() {
    opponentName_.clear();
    opponentIndex_ = 0;
    greetedPeer_ = false;
    ended_ = false;
    connectionLost_ = false;
    // The host's table closed with the last connection; it opens again.
    tableOpen_ = false;
    peerCountsIn_ = false;
    scoreChecked_ = false;
    scoreDiscrepancy_ = 0;
    flagsAccepted_ = false;
    flagsReceived_ = false;
    peerKnockNotice_ = false;
    peerKnocked_ = false;
    peerLayoutIn_ = false;
    peerMayCancel_ = false;
    peerKnockPoints = 0;
    ourKnockSent_ = false;
    awaitingGameComplete_ = false;
    requestPending_ = 0;
    requestReceived_ = 0;
    shuffleStep_ = ShuffleStep::none;
    ownSeed_.clear();
    peerCommitment_.clear();
}

void NetworkGame::setLocalPlayer(const QString& playerName, int proxyIndex) {
    playerName_ = playerName;
    proxyIndex_ = proxyIndex;
    // The greeting is composed now from the proxy index and the name as Latin-1, and stored in the
    // transport.
    transport_.setGreeting(composeGameStart(proxyIndex, playerName.toLatin1().toStdString()));
}

void NetworkGame::send(const Message& m) {
    // After the game has ended, local moves are dropped instead of sent.
    if (!ended_) transport_.sendGame(m);
}

QString NetworkGame::statusFor(int code) const {
    engine::MessageNames names;
    names.playerName = playerName_.toLatin1().toStdString();
    names.opponentName = opponentName_.toLatin1().toStdString();
    // Status texts come from the engine, filled in with both names and the caption of the current
    // action.
    names.actionCaption = engine::captionText(session_.game().caption);
    return QString::fromLatin1(engine::statusText(code, names));
}

void NetworkGame::announceScores() {
    const ScoreCounts c = scores_.localCounts();
    send(composeGameScores(c.handsPlayed, c.gamesPlayed));
}

void NetworkGame::tableOpened() {
    tableOpen_ = true;
    // The score comparison waits for both the open table and the peer's counts, so whichever of
    // the two comes last triggers it.
    scoreCheck();
    if (role() == roleHost) {
        sendGameFlags();
    } else if (!flagsReceived_) {
        Q_EMIT status(0, QStringLiteral("Waiting for the Host to send game information."));
    }
}

// Runs once per connection. Discrepancy 1 means only the hand counts differ, and 2 means the game
// counts differ (2 wins when both differ). For example, local 5 hands and 2 games against the
// peer's 5 and 3 gives 2 and scoresReset(true).
void NetworkGame::scoreCheck() {
    if (scoreChecked_ || !tableOpen_ || !peerCountsIn_) return;
    scoreChecked_ = true;
    const ScoreCounts local = scores_.localCounts();
    scoreDiscrepancy_ = 0;
    if (local.handsPlayed != peerCounts_.handsPlayed) scoreDiscrepancy_ = 1;
    if (local.gamesPlayed != peerCounts_.gamesPlayed) scoreDiscrepancy_ = 2;
    if (scoreDiscrepancy_ == 0) return;
    // The peer's word alone starts our scores over: what they were is kept.
    const QStringList kept = scores_.scoresKeepAside();
    scores_.scoresReset(scoreDiscrepancy_ == 2);
    QString text = scoreDiscrepancyText(scoreDiscrepancy_);
    if (!kept.isEmpty())
        text += QStringLiteral("\r\nThe scores as they were are kept in ") +
                kept.join(QStringLiteral(" and ")) + QLatin1Char('.');
    Q_EMIT scoresWereReset(scoreDiscrepancy_, text);
}

void NetworkGame::sendGameFlags() {
    if (role() != roleHost) return;
    // Sending rules withdraws any earlier acceptance until the client answers, and shuffleNext
    // waits for flagsAccepted_ in the meantime.
    send(composeGameFlags(gameFlagFieldsFrom(session_.game().options)));
    flagsAccepted_ = false;
    Q_EMIT status(23, statusFor(23));
}

void NetworkGame::localRulesChanged() {
    // Rule changes made before the table opens are not sent; tableOpened sends the current rules
    // at that point.
    if (role() == roleHost && tableOpen_) sendGameFlags();
}

void NetworkGame::flagsAnswer(bool ok) {
    // Only a client that has received rules can answer them.
    if (role() != roleClient || !flagsReceived_) return;
    flagsAccepted_ = ok;
    send(composeGameFlagsAnswer(ok));
}

// ---------------------------------------------------------------- dispatch

void NetworkGame::onGameMessage(const Message& m) {
    // Once the game has ended, every further peer message is dropped.
    if (ended_) return;
    const std::string_view n = m.name;
    // The greeting is handled before the name check, so it is accepted at any point; onGreeting
    // ignores repeats.
    if (n == names::gameStart) return onGreeting(m);
    // A name nobody knows is ignored, before the greeting as after it.
    if (!isGameMessageName(n)) return;
    // Nothing but the greeting before the greeting.
    if (!greetedPeer_) return violation(QStringLiteral("a move before its greeting"));
    if (n == names::gameScores) return onGameScores(m);
    if (n == names::gameFlags) return onGameFlags(m);
    if (n == names::newShuffle) return onNewShuffle(m);
    if (n == names::pickupChoice) return onPickup(m);
    if (n == names::discardChoice) return onDiscard(m);
    if (n == names::knockNotice) return onKnockNotice();
    if (n == names::continueNotice) return onContinue(m);
    if (n == names::passNotice) return onPass();
    if (n == names::handPassedCards) return onHandPassedCards(m);
    if (n == names::gameComplete) return onGameComplete(m);
    if (n == names::newHandRequest) return onRequest(false);
    if (n == names::newMatchRequest) return onRequest(true);
    if (n == names::newHandReply) return onReply(false, m);
    if (n == names::newMatchReply) return onReply(true, m);
    if (n == names::shuffleCommit) return onShuffleCommit(m);
    if (n == names::shuffleSeed) return onShuffleSeed(m);
    if (n == names::shuffleReveal) return onShuffleReveal(m);
}

void NetworkGame::onGreeting(const Message& m) {
    if (greetedPeer_) return;  // said once; a repeat changes nothing
    const GameStart start = parseGameStart(m.payload);
    // Only the host replies here with its own greeting; the client's greeting is not sent from
    // this method.
    greetedPeer_ = true;
    opponentName_ = QString::fromLatin1(start.playerName);
    opponentIndex_ = start.proxyIndex;
    if (role() == roleHost)
        transport_.sendGame(composeGameStart(proxyIndex_, playerName_.toLatin1().toStdString()));
    transport_.greeted(opponentName_);
    feedback_.playSound(QStringLiteral("connect.wav"), {});
    // The session learns both names and the network role before greeted is emitted, so the slots
    // already see them set.
    session_.namesSet(playerName_.toLatin1().toStdString(), start.playerName);
    session_.networkSet(true, role());
    Q_EMIT greeted(opponentName_, opponentIndex_);
}

void NetworkGame::onGameScores(const Message& m) {
    const GameScores s = parseGameScores(m.payload);
    // Stored even before the table opens; scoreCheck compares the counts once both are ready.
    peerCounts_ = ScoreCounts{s.handsPlayed, s.gamesPlayed};
    peerCountsIn_ = true;
    scoreCheck();
}

void NetworkGame::onGameFlags(const Message& m) {
    const GameFlags flags = parseGameFlags(m.payload);
    const engine::Game& g = session_.game();
    // The host sets the rules, so from a client only an answer counts: requestChange means it
    // refused them, and any other answer means it accepted. Either way the host then calls
    // shuffleNext, which goes on only after an acceptance.
    if (role() == roleHost) {
        if (flags.kind == GameFlags::Kind::fields)
            return violation(QStringLiteral("rules only the host sets"));
        if (flags.kind == GameFlags::Kind::requestChange) {
            flagsAccepted_ = false;
            Q_EMIT status(20, statusFor(20));
        } else {
            flagsAccepted_ = true;
            Q_EMIT status(21, statusFor(21));
        }
        shuffleNext();
        return;
    }
    // Client: the host's fields; answers from a host mean nothing.
    if (flags.kind != GameFlags::Kind::fields) return;
    // Rules may change only between hands.
    if (g.handInProgress && !g.handOver)
        return violation(QStringLiteral("new rules in the middle of a hand"));
    // gameOptionsFrom merges the host's fields into our current options. The client must answer
    // with flagsAnswer before any deck is accepted.
    const engine::GameOptions options = gameOptionsFrom(flags.fields, g.options);
    session_.rulesRestore(options);
    flagsReceived_ = true;
    flagsAccepted_ = false;
    Q_EMIT gameFlagsReceived(gameFlagFieldsFrom(session_.game().options));
}

int NetworkGame::nextDealer() const {
    return engine::networkDealerRole(session_.game());
}

// The checks run in this order: 52 different cards, between hands, dealt by the peer, the first
// deck for this hand, rules agreed, and equal to the deck both sides shuffled. The first check
// that fails ends the game.
void NetworkGame::onNewShuffle(const Message& m) {
    const engine::Game& g = session_.game();
    const auto deck = parseNewShuffle(m.payload);
    if (!deck) return violation(QStringLiteral("a deck that is not 52 different cards"));
    if (g.handInProgress && !g.handOver)
        return violation(QStringLiteral("a new deck in the middle of a hand"));
    if (nextDealer() == role()) return violation(QStringLiteral("a deck for a hand we deal"));
    if (g.presetDeckNext < g.presetDecks.size())
        return violation(QStringLiteral("a second deck for the same hand"));
    if (!flagsAccepted_) return violation(QStringLiteral("a deck before the rules were agreed"));
    engine::DeckCards cards{};
    // The engine's deck is filled at indexes 1 to deckSize from the protocol deck's indexes 0 to
    // deckSize - 1.
    for (int k = 1; k <= engine::deckSize; ++k) cards[k] = (*deck)[k - 1];
    // The dealer deals what both sides shuffled, nothing of its own choosing.
    if (!g.sharedDeck)
        return violation(QStringLiteral("a deck before we shuffled the cards together"));
    if (*g.sharedDeck != cards)
        return violation(QStringLiteral("a deck other than the one we shuffled together"));
    Effects fx = session_.remoteDeck(cards);
    // The deck counts as accepted only when the session has stored it as a preset deck that is
    // still to be dealt.
    if (session_.game().presetDeckNext >= session_.game().presetDecks.size())
        return violation(QStringLiteral("a deck the game refused"));
    if (!fx.empty()) Q_EMIT effects(fx);
    // Once the peer's deck for this hand is in, the host may start the shuffle for the next hand.
    shuffleNext();
}

// ---------------------------------------------------------------- the shared shuffle

void NetworkGame::shuffleNext() {
    // Only the host starts a shuffle, and only once it is greeted, the rules are accepted, no
    // shuffle is under way and no shared deck is waiting. It sends the SHA-256 of its seed in hex,
    // not the seed itself.
    if (ended_ || role() != roleHost || !greetedPeer_ || !flagsAccepted_) return;
    if (shuffleStep_ != ShuffleStep::none || session_.game().sharedDeck) return;
    ownSeed_ = seedSource_();
    shuffleStep_ = ShuffleStep::committed;
    send(composeShuffleCommit(seedCommitment(ownSeed_).toHex().toStdString()));
}

namespace {
QByteArray seedFrom(const std::string& hex) {
    return QByteArray::fromHex(QByteArray::fromStdString(hex));
}
}  // namespace

// Client step: store the host's commitment and answer with our own seed in the clear, before the
// host's seed is known.
void NetworkGame::onShuffleCommit(const Message& m) {
    if (role() != roleClient) return violation(QStringLiteral("a shuffle only the client answers"));
    const auto hash = parseShuffleHex(m.payload);
    if (!hash) return violation(QStringLiteral("a shuffle commitment that is not a SHA-256 hash"));
    if (shuffleStep_ != ShuffleStep::none || session_.game().sharedDeck)
        return violation(QStringLiteral("a new shuffle before the last deck was dealt"));
    peerCommitment_ = seedFrom(*hash);
    ownSeed_ = seedSource_();
    shuffleStep_ = ShuffleStep::answered;
    send(composeShuffleSeed(ownSeed_.toHex().toStdString()));
}

void NetworkGame::onShuffleSeed(const Message& m) {
    if (role() != roleHost || shuffleStep_ != ShuffleStep::committed)
        return violation(QStringLiteral("a shuffle seed nobody asked for"));
    const auto seed = parseShuffleHex(m.payload);
    if (!seed) return violation(QStringLiteral("a shuffle seed that is not 32 bytes"));
    // Host step: build the deck from both seeds, then reveal our seed so the client can check it
    // against the commitment and build the same deck. Both sides pass the host seed first; the
    // seeds are joined in that order before hashing, so the order changes the deck.
    const ShuffledDeck deck = deckFromSeeds(ownSeed_, seedFrom(*seed));
    send(composeShuffleReveal(ownSeed_.toHex().toStdString()));
    shuffleStep_ = ShuffleStep::none;
    deckMade(deck);
}

void NetworkGame::onShuffleReveal(const Message& m) {
    if (role() != roleClient || shuffleStep_ != ShuffleStep::answered)
        return violation(QStringLiteral("a shuffle seed revealed that was never promised"));
    const auto seed = parseShuffleHex(m.payload);
    if (!seed) return violation(QStringLiteral("a shuffle seed that is not 32 bytes"));
    const QByteArray hostSeed = seedFrom(*seed);
    // The revealed seed must hash to the commitment stored in onShuffleCommit, which binds the
    // host to a seed it chose before seeing ours.
    if (seedCommitment(hostSeed) != peerCommitment_)
        return violation(QStringLiteral("a shuffle seed other than the one it promised"));
    shuffleStep_ = ShuffleStep::none;
    deckMade(deckFromSeeds(hostSeed, ownSeed_));
}

void NetworkGame::deckMade(const ShuffledDeck& deck) {
    engine::DeckCards cards{};
    // The same 0-based to 1-based conversion as in onNewShuffle.
    for (int k = 1; k <= engine::deckSize; ++k) cards[k] = deck[k - 1];
    const Effects fx = session_.sharedDeckAgreed(cards);
    if (!fx.empty()) Q_EMIT effects(fx);
    Q_EMIT deckAgreed();
}

// An empty list of effects is how the session refuses a remote move, and that ends the game with
// `refused` as the reason. Otherwise our own answers are relayed to the peer before the effects
// are emitted.
bool NetworkGame::play(const Effects& fx, const QString& refused) {
    if (fx.empty()) {
        violation(refused);
        return false;
    }
    relay(fx);  // the session may answer with announcements (C_GameComplete)
    Q_EMIT effects(fx);
    return true;
}

void NetworkGame::onPickup(const Message& m) {
    const int choice = parsePickupChoice(m.payload);
    // Payload 1 means the stock and 2 the discard pile; any other value is a violation.
    if (choice != 1 && choice != 2) return violation(QStringLiteral("an unknown pickup"));
    if (session_.game().remoteWait != RemoteWait::pickup)
        return violation(QStringLiteral("a pickup out of turn"));
    play(session_.remotePickup(choice == 2),
         choice == 2 ? QStringLiteral("a take of the discard the game does not allow")
                     : QStringLiteral("a draw from an empty stock"));
}

void NetworkGame::onKnockNotice() {
    const engine::Game& g = session_.game();
    // Its Knock button or its knocking discard: only on its own turn.
    if (!g.handInProgress || g.handOver ||
        (g.remoteWait != RemoteWait::pickup && g.remoteWait != RemoteWait::discard))
        return violation(QStringLiteral("a knock out of turn"));
    // The notice only records that a knocking discard may follow; the session is not changed.
    peerKnockNotice_ = true;
}

void NetworkGame::onDiscard(const Message& m) {
    const DiscardChoice d = parseDiscardChoice(m.payload);
    const engine::Game& g = session_.game();
    if (g.remoteWait != RemoteWait::discard)
        return violation(QStringLiteral("a discard out of turn"));
    // A knocking discard needs the notice first, and points from 0 up to the game's knock value.
    if (d.knock && !peerKnockNotice_) return violation(QStringLiteral("a knock without notice"));
    if (d.knock && (d.points < 0 || d.points > g.knockValue))
        return violation(QStringLiteral("knock points the game does not allow"));
    // A knock given up goes out as an ordinary discard; "CancelKnock" follows.
    if (!d.knock) {
        // A discard without a knock after a notice means the knock was given up. peerMayCancel_
        // then lets one CancelKnock continue notice through.
        peerMayCancel_ = peerKnockNotice_;
        peerKnockNotice_ = false;
    }
    peerKnocked_ = d.knock;
    peerLayoutIn_ = false;
    // Kept so the deadwood of the later layout and the points in the continue notice can be
    // compared with it.
    peerKnockPoints = d.points;
    play(session_.remoteDiscard(d.card, d.knock),
         QStringLiteral("a discard of a card it does not hold"));
}

void NetworkGame::onHandPassedCards(const Message& m) {
    const auto passed = parseHandPassedCards(m.payload);
    if (!passed) return violation(QStringLiteral("a layout that is not complete"));
    const auto layout = handLayoutFrom(*passed);
    if (!layout) return violation(QStringLiteral("a layout that cannot be one"));
    const engine::Game& g = session_.game();
    // A layout is expected either after the peer's knocking discard, or after our own knock while
    // the peer's layout has not yet arrived.
    const bool theirKnock = peerKnocked_ && g.remoteWait == RemoteWait::layout;
    const bool ourKnock =
        ourKnockSent_ && g.remoteWait == RemoteWait::continueNotice && !g.computerLayoutReceived;
    if (!theirKnock && !ourKnock) return violation(QStringLiteral("a layout nobody waits for"));
    // The knock's points must be what its layout leaves.
    const QString refused = QStringLiteral("a layout of cards it does not hold");
    // For the peer's knock, the layout is applied and its deadwood must equal the announced knock
    // points; the continue notice with the same points is still to come.
    if (theirKnock && !play(session_.remoteLayout(*layout), refused)) return;
    if (theirKnock) {
        if (session_.game().computerLayout.deadwood != peerKnockPoints)
            return violation(QStringLiteral("hand points that disagree with its layout"));
        peerLayoutIn_ = true;
        return;
    }
    // For our knock, the peer's layout is only applied; its points follow in the continue notice.
    play(session_.remoteLayout(*layout), refused);
}

void NetworkGame::onContinue(const Message& m) {
    const ContinueNotice c = parseContinueNotice(m.payload);
    const engine::Game& g = session_.game();
    // A withdrawal that comes while we wait for the knock's layout undoes the knock in the
    // session. After a discard sent without a knock, it is only acknowledged.
    if (c.cancelKnock) {
        // Its knock was given up: "No Knock" came with the discard, or its
        // layout is still awaited.
        if (g.remoteWait == RemoteWait::layout && peerKnocked_) {
            peerKnocked_ = false;
            peerKnockNotice_ = false;
            play(session_.remoteCancelKnock(),
                 QStringLiteral("a knock withdrawn the game does not allow"));
            return;
        }
        if (!peerMayCancel_)
            return violation(QStringLiteral("a knock withdrawn that was never made"));
        peerMayCancel_ = false;
        return;
    }
    // The peer knocked: its continue notice repeats the points, and the hand is finished once a
    // game-complete message arrives.
    if (peerKnocked_) {
        // The knocker's own points after its layout. We may have laid off and
        // even dealt the next hand by the time they arrive.
        if (!peerLayoutIn_) return violation(QStringLiteral("its hand points before its layout"));
        if (c.points != peerKnockPoints)
            return violation(QStringLiteral("hand points that disagree with its layout"));
        peerKnocked_ = false;
        peerLayoutIn_ = false;
        awaitingGameComplete_ = true;
        return;
    }
    // Our knock: the peer laid off; its points must be what its layout leaves.
    if (!ourKnockSent_ || g.remoteWait != RemoteWait::continueNotice || !g.computerLayoutReceived)
        return violation(QStringLiteral("points nobody waits for"));
    if (c.points != g.computerLayout.deadwood)
        return violation(QStringLiteral("hand points that disagree with its layout"));
    ourKnockSent_ = false;
    if (play(session_.remoteContinue(), QStringLiteral("hand points the game does not allow")))
        Q_EMIT handComplete();
}

void NetworkGame::onPass() {
    const engine::Game& g = session_.game();
    // A pass belongs only to the upcard phase of the peer's pickup turn; a pass after drawing gets
    // its own reason.
    if (g.handInProgress && !g.handOver && g.remoteWait == RemoteWait::discard)
        return violation(QStringLiteral("a pass after its draw"));
    if (!g.handInProgress || g.handOver || g.remoteWait != RemoteWait::pickup)
        return violation(QStringLiteral("a pass out of turn"));
    if (!g.upcardPhase) return violation(QStringLiteral("a pass after the upcard was decided"));
    play(session_.remotePass(), QStringLiteral("a pass of an upcard already passed"));
}

void NetworkGame::onGameComplete(const Message& m) {
    // Accepted only with the exact expected payload, and only after the knocker's points came in
    // through onContinue.
    if (m.payload != gameCompleteText || !awaitingGameComplete_)
        return violation(QStringLiteral("a hand completed that was not finished"));
    awaitingGameComplete_ = false;
    peerKnocked_ = false;
    peerKnockNotice_ = false;
    play(session_.remoteGameComplete(), QStringLiteral("a hand completed that was not finished"));
    Q_EMIT handComplete();
}

// ---------------------------------------------------------------- local moves

void NetworkGame::relay(const Effects& fx) {
    // Turns each announcement effect into its protocol message and skips effects of every other
    // kind. A discard with the knock flag sets ourKnockSent_, which onHandPassedCards and
    // onContinue rely on, and cancelKnock clears it.
    const engine::Game& g = session_.game();
    for (const Effect& e : fx) {
        if (e.kind != EffectKind::announce) continue;
        switch (static_cast<Announce>(e.code)) {
            case Announce::shuffle: {
                ShuffledDeck deck{};
                // Copies at most as many cards as the deck holds; positions the effect does not
                // fill stay 0.
                for (std::size_t k = 0; k < deck.size() && k < e.cards.size(); ++k)
                    deck[k] = e.cards[k];
                send(composeNewShuffle(deck));
                break;
            }
            case Announce::pass:
                send(composePassNotice());
                break;
            case Announce::pickupStock:
                send(composePickupChoice(false));
                break;
            case Announce::pickupDiscard:
                send(composePickupChoice(true));
                break;
            case Announce::discard:
                if (e.flag) ourKnockSent_ = true;
                send(composeDiscardChoice(e.card, e.flag, e.group));
                break;
            case Announce::knockNotice:
                send(composeKnockNotice());
                break;
            case Announce::layout:
                // The cards are sent together with the human player's layout from the session.
                send(composeHandPassedCards(passedCardsFrom(e.cards, g.humanLayout)));
                break;
            case Announce::continueNotice:
                send(composeContinueNotice(e.group));
                break;
            case Announce::cancelKnock:
                ourKnockSent_ = false;
                send(composeCancelKnock());
                break;
            case Announce::gameComplete:
                send(composeGameComplete());
                break;
        }
    }
    // After every relayed batch the host checks whether the next shared shuffle can start.
    shuffleNext();
}

// ---------------------------------------------------------------- new hands, new match

bool NetworkGame::requestNewHands() {
    // Refused before the first hand, while a request still waits for its answer, or after the end.
    // requestPending_ is 1 for New Hands and 2 for New Match.
    if (session_.game().handsPlayed < 1 || requestPending_ || ended_) return false;
    requestPending_ = 1;
    send(composeNewHandRequest());
    return true;
}

bool NetworkGame::requestNewMatch() {
    if (session_.game().gamesStored < 1 || requestPending_ || ended_) return false;
    requestPending_ = 2;
    send(composeNewMatchRequest());
    return true;
}

void NetworkGame::onRequest(bool newMatch) {
    const engine::Game& g = session_.game();
    // Only one request from the peer at a time; a second one before our answer ends the game.
    if (requestReceived_) return violation(QStringLiteral("a second request before our answer"));
    // Our next hand may already be dealt when the request crosses it: starting
    // over in the middle of a hand cannot be, so the answer is no.
    if (g.handInProgress && !g.handOver) {
        // Answered no at once. requestReceived_ stays 0, so a later request is still allowed.
        send(newMatch ? composeNewMatchReply(false) : composeNewHandReply(false));
        return;
    }
    requestReceived_ = newMatch ? 2 : 1;
    const QString text =
        newMatch ? QStringLiteral("New Match. ") + opponentName_ +
                       QStringLiteral(" wants to start the match over.")
                 : opponentName_ + QStringLiteral(" wants to start the game over with New Hands.");
    Q_EMIT requestReceived(newMatch, text);
}

void NetworkGame::answerRequest(bool agree) {
    if (!requestReceived_) return;
    const bool newMatch = requestReceived_ == 2;
    requestReceived_ = 0;
    send(newMatch ? composeNewMatchReply(agree) : composeNewHandReply(agree));
    // scoresReset gets true for a New Match, the same way scoreCheck passes true when the game
    // counts differ.
    if (agree) scores_.scoresReset(newMatch);
}

void NetworkGame::onReply(bool newMatch, const Message& m) {
    const int reply = parseReply(m.payload);
    // From parseReply, 0 means no answer, 2 means yes and any other value means no.
    if (reply == 0) return;  // not an answer: we keep waiting
    // The reply must match the kind of request that is pending.
    if (requestPending_ != (newMatch ? 2 : 1))
        return violation(QStringLiteral("an answer to no request"));
    requestPending_ = 0;
    const bool affirmative = reply == 2;
    if (affirmative) scores_.scoresReset(newMatch);
    const QString text =
        affirmative
            ? opponentName_ + QStringLiteral(" Replies AFFIMATIVE.\r\nClick New Hand to continue.")
            : opponentName_ + QStringLiteral(" Replies NEGATIVE.");
    Q_EMIT replyReceived(newMatch, affirmative, text);
}

// ---------------------------------------------------------------- the end

void NetworkGame::violation(const QString& what) {
    // Ends once: marks the game ended, drops the connection, shows the message and emits
    // networkGameEnded. If the transport then reports the lost connection, its handler sees ended_
    // and emits nothing.
    if (ended_) return;
    ended_ = true;
    const QString who = opponentName_.isEmpty() ? QStringLiteral("Your opponent") : opponentName_;
    QString message =
        who + QStringLiteral(" sent a move that is not possible; the network game ends.");
    if (!what.isEmpty()) message += QStringLiteral(" (") + what + QLatin1Char(')');
    transport_.endConnection();
    feedback_.messageBox(message, true);
    Q_EMIT networkGameEnded(message);
}

}  // namespace corvale::network
