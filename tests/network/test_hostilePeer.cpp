// A stranger on the other end: a scripted raw TCP peer sends what a genuine
// copy of the game never would. The game ends the network game with a clear
// message, never crashes, and leaves the score files alone.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "engine/arrangement.h"
#include "engine/cards.h"
#include "engine/game.h"
#include "network/chatLog.h"
#include "network/fairShuffle.h"
#include "network/networkGame.h"
#include "network/transport.h"
#include "play/gameSession.h"

namespace corvale::network {
namespace {

using engine::Game;

TransportTiming fast() {
    TransportTiming t;
    t.receiveMs = 2000;
    t.reconnectTickMs = 10;
    t.quietTickMs = 10;
    return t;
}

class CountingScores : public NetworkScores {
  public:
    ScoreCounts localCounts() override { return counts; }
    void scoresReset(bool games) override { resets.push_back(games); }
    QStringList scoresKeepAside() override { return {}; }
    ScoreCounts counts;
    std::vector<bool> resets;
};

Game networkGameStart() {
    Game g;
    g.networkGame = true;
    g.reseedEachHand = false;
    g.rng.reseed(42);
    return g;
}

// A raw socket speaking frames by hand.
struct RawPeer {
    QTcpSocket own;
    QTcpSocket* socket = &own;  // ours, or one a raw server accepted
    FrameReader reader;
    std::vector<Message> got;
    void send(const Message& m) {
        const std::string f = frameEncode(m.name, m.payload);
        socket->write(f.data(), static_cast<qint64>(f.size()));
        socket->flush();
    }
    void sendRaw(const std::string& bytes) {
        socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
        socket->flush();
    }
    void pump() {
        const QByteArray b = socket->readAll();
        reader.feed(b.constData(), static_cast<std::size_t>(b.size()));
        while (reader.hasMessage()) got.push_back(reader.takeMessage());
    }
    bool waitFor(std::string_view name, int ms = 3000) {
        return QTest::qWaitFor(
            [&] {
                pump();
                return std::any_of(got.begin(), got.end(),
                                   [&](const Message& m) { return m.name == name; });
            },
            ms);
    }
    std::size_t count(std::string_view name) const {
        return static_cast<std::size_t>(std::count_if(
            got.begin(), got.end(), [&](const Message& m) { return m.name == name; }));
    }
    Message last(std::string_view name) const {
        for (auto it = got.rbegin(); it != got.rend(); ++it)
            if (it->name == name) return *it;
        return {};
    }
};

const QString violationText =
    QStringLiteral("Mallory sent a move that is not possible; the network game ends.");

// ------------------------------------------------------------ our side joins a raw host

// The raw peer hosts and deals the first hand; our game joins it.
struct RawHostGame {
    void start() {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        ASSERT_TRUE(chatServer.listen(QHostAddress::LocalHost, 0));
        transport.setTiming(fast());
        game.setLocalPlayer(QStringLiteral("Alice"), 2);
        game.setSeedSource(ourSeed);
        QObject::connect(&game, &NetworkGame::effects, [this](const engine::Effects& fx) {
            for (const auto& e : fx) seen.push_back(e);
        });
        QObject::connect(&game, &NetworkGame::networkGameEnded,
                         [this](const QString& m) { endedWith = m; });
        ASSERT_TRUE(transport.connectTo("127.0.0.1", server.serverPort(), chatServer.serverPort()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 3000));
        peer.socket = server.nextPendingConnection();
        ASSERT_TRUE(peer.waitFor(names::gameStart));
        peer.send(composeGameStart(5, "Mallory"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return game.opponentName() == "Mallory"; }, 3000));
        game.announceScores();
        peer.send(composeGameScores(0, 0));
        game.tableOpened();
        // The host's rules; we agree.
        QSignalSpy flags(&game, &NetworkGame::gameFlagsReceived);
        peer.send(composeGameFlags({1, 0, 0, 150, 150, 150, 25, 25, 25, 0, 0, 3}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return flags.count() == 1; }, 3000));
        game.flagsAnswer(true);
        ASSERT_TRUE(peer.waitFor(names::gameFlags));
    }

    // Our part of every shuffle in these tests. A real peer never learns it
    // before it has committed to its own seed; the test knows it, so it can
    // find a seed of its own that deals the peer gin, which a real peer could
    // only do by breaking SHA-256.
    static QByteArray ourSeed() { return QByteArray(shuffleSeedBytes, '\x11'); }
    // With ourSeed(), this seed deals the peer A-4 of diamonds and sevens and
    // nines: gin in its first ten cards (found by search).
    static QByteArray ginSeed() {
        QByteArray seed(shuffleSeedBytes, '\0');
        seed[2] = static_cast<char>(47550 >> 8);
        seed[3] = static_cast<char>(47550 & 0xFF);
        return seed;
    }
    static ShuffledDeck ginDeck() { return deckFromSeeds(ginSeed(), ourSeed()); }
    static std::array<int, 10> peerCards() {
        std::array<int, 10> cards{};
        for (int k = 0; k < 10; ++k) cards[k] = ginDeck()[2 * k + 1];  // the dealer's cards
        return cards;
    }
    // The peer's gin layout as the game would send it.
    static PassedCards ginLayout() {
        const std::array<int, 10> cards = peerCards();
        const engine::Arrangement best = engine::bestArrangement(engine::cardMask(cards));
        PassedCards p;
        int k = 0;
        for (int m = 0; m < best.meldCount; ++m) {
            const auto& meld = best.melds[m];
            for (int i = 0; i < best.meldSize[m]; ++i) p.cards[k++] = PassedCard{m + 1, meld[i], 0};
            const bool set = engine::cardRank(meld[0]) == engine::cardRank(meld[1]);
            p.meldSetRank[m] = set ? engine::cardRank(meld[0]) : 0;
            p.meldLast[m] = meld[best.meldSize[m] - 1];
        }
        return p;
    }
    // The raw host's side of the shared shuffle, as a genuine host plays it:
    // commitment, our seed, its seed. Returns the deck both now hold.
    std::optional<ShuffledDeck> shuffleTogether(const QByteArray& hostSeed) {
        const QByteArray hash = QCryptographicHash::hash(hostSeed, QCryptographicHash::Sha256);
        peer.send(composeShuffleCommit(hash.toHex().toStdString()));
        if (!peer.waitFor(names::shuffleSeed)) return std::nullopt;
        const auto seedHex = parseShuffleHex(peer.last(names::shuffleSeed).payload);
        if (!seedHex) return std::nullopt;
        peer.send(composeShuffleReveal(hostSeed.toHex().toStdString()));
        if (!QTest::qWaitFor([&] { return session.game().sharedDeck.has_value(); }, 3000))
            return std::nullopt;
        return deckFromSeeds(hostSeed, QByteArray::fromHex(QByteArray::fromStdString(*seedHex)));
    }
    // Deal the gin deck and pass our upcard; the peer is to move.
    void dealAndPass() {
        ASSERT_EQ(shuffleTogether(ginSeed()), ginDeck());
        ASSERT_EQ(engine::lowestDeadwood(engine::cardMask(peerCards())), 0);
        peer.send(composeNewShuffle(ginDeck()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return session.game().presetDeckNext < session.game().presetDecks.size(); },
            3000));
        game.relay(session.mainButton());
        ASSERT_TRUE(session.game().handInProgress);
        game.relay(session.mainButton());  // "Pass"
        ASSERT_TRUE(peer.waitFor(names::passNotice));
    }
    int upcard() const { return ginDeck()[20]; }
    void expectViolation() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return game.ended(); }, 3000));
        EXPECT_TRUE(endedWith.startsWith(violationText)) << endedWith.toStdString();
        EXPECT_TRUE(feedback.lastBox.startsWith(violationText));
        EXPECT_TRUE(scores.resets.empty());  // the score files stay as they were
        EXPECT_EQ(transport.onLine().text, "Off Line");
    }

    QTcpServer server, chatServer;
    RawPeer peer;
    QuietFeedback feedback;
    CountingScores scores;
    play::GameSession session{networkGameStart()};
    Transport transport{feedback};
    NetworkGame game{transport, session, scores, feedback};
    std::vector<engine::Effect> seen;
    QString endedWith;
};

TEST(AgainstRawHost, AGenuineGinHandIsPlayedThrough) {
    RawHostGame t;
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    t.dealAndPass();
    t.peer.send(composePickupChoice(true));
    t.peer.send(composeKnockNotice());
    t.peer.send(composeDiscardChoice(t.upcard(), true, 0));
    t.peer.send(composeHandPassedCards(RawHostGame::ginLayout()));
    t.peer.send(composeContinueNotice(0));
    // Our layout window opens for laying off; we confirm it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.session.game().knockLayoutOpen; }, 3000));
    EXPECT_EQ(t.session.game().computerLayout.deadwood, 0);
    t.game.relay(t.session.layoutButton(0));
    ASSERT_TRUE(t.peer.waitFor(names::continueNotice));
    EXPECT_TRUE(t.peer.waitFor(names::handPassedCards));
    t.peer.send(composeGameComplete());
    QTest::qWait(100);
    EXPECT_FALSE(t.game.ended());
    EXPECT_EQ(t.session.game().handsPlayed, 1);
    EXPECT_EQ(t.session.game().handWinner, engine::winnerComputer);
}

TEST(AgainstRawHost, ShuffleThatIsNotADeck) {
    RawHostGame t;
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    ShuffledDeck d = RawHostGame::ginDeck();
    d[5] = d[6];
    Message m = composeNewShuffle(d);
    t.peer.send(m);
    t.expectViolation();
}

TEST(AgainstRawHost, ShuffleCutShort) {
    RawHostGame t;
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    Message m = composeNewShuffle(RawHostGame::ginDeck());
    m.payload.resize(150);
    t.peer.send(m);
    t.expectViolation();
}

// The dealer's own deck, stacked so that it holds clubs A-10: refused whether
// or not the shared shuffle was made first, and nothing is dealt.
ShuffledDeck stackedDeck() {
    ShuffledDeck d{};
    std::array<bool, 53> used{};
    for (int k = 0; k < 10; ++k) {
        d[2 * k + 1] = k + 1;  // deck positions 2, 4, ... 20 go to the dealer
        used[k + 1] = true;
    }
    int next = 1;
    for (int& card : d) {
        if (card) continue;
        while (used[next]) ++next;
        card = next;
        used[next] = true;
    }
    return d;
}

TEST(AgainstRawHost, AStackedDeckIsRefused) {
    for (const bool shuffledFirst : {false, true}) {
        SCOPED_TRACE(shuffledFirst ? "after the shared shuffle" : "without the shared shuffle");
        RawHostGame t;
        t.start();
        if (::testing::Test::HasFatalFailure()) return;
        if (shuffledFirst) {
            ASSERT_TRUE(t.shuffleTogether(QByteArray(32, '\x42')).has_value());
        }
        t.peer.send(composeNewShuffle(stackedDeck()));
        t.expectViolation();
        EXPECT_TRUE(t.endedWith.contains(QStringLiteral("shuffled")));
        EXPECT_TRUE(t.session.game().presetDecks.empty());
        t.game.relay(t.session.mainButton());
        EXPECT_FALSE(t.session.game().handInProgress);
    }
}

TEST(AgainstRawHost, ASharedShuffleBrokenEndsTheGame) {
    const QByteArray seed(32, '\x42');
    const std::string hash =
        QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().toStdString();
    const std::string seedHex = seed.toHex().toStdString();
    const std::string otherHex = QByteArray(32, '\x43').toHex().toStdString();
    struct Case {
        const char* what;
        std::vector<Message> messages;
        bool answerFirst;  // our seed goes out before the last message
    };
    const Case cases[] = {
        {"a seed other than the one promised",
         {composeShuffleCommit(hash), composeShuffleReveal(otherHex)},
         true},
        {"a reveal with no commitment", {composeShuffleReveal(seedHex)}, false},
        {"a commitment that is no hash", {composeShuffleCommit("not a hash")}, false},
        {"a second commitment before the reveal",
         {composeShuffleCommit(hash), composeShuffleCommit(hash)},
         true},
        {"a seed sent to the client", {composeShuffleSeed(seedHex)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawHostGame t;
        t.start();
        if (::testing::Test::HasFatalFailure()) return;
        for (std::size_t k = 0; k < c.messages.size(); ++k) {
            if (c.answerFirst && k + 1 == c.messages.size()) {
                ASSERT_TRUE(t.peer.waitFor(names::shuffleSeed));
            }
            t.peer.send(c.messages[k]);
        }
        t.expectViolation();
        EXPECT_FALSE(t.session.game().sharedDeck.has_value());
    }
}

TEST(AgainstRawHost, PickupOutOfTurn) {
    RawHostGame t;
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(t.shuffleTogether(RawHostGame::ginSeed()).has_value());
    t.peer.send(composeNewShuffle(RawHostGame::ginDeck()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return t.session.game().presetDeckNext < t.session.game().presetDecks.size(); },
        3000));
    t.game.relay(t.session.mainButton());  // dealt: our upcard decision
    t.peer.send(composePickupChoice(false));
    t.expectViolation();
}

TEST(AgainstRawHost, DiscardBeforePickup) {
    RawHostGame t;
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    t.dealAndPass();
    t.peer.send(composeDiscardChoice(1, false, 0));
    t.expectViolation();
}

TEST(AgainstRawHost, DiscardOfACardItDoesNotHold) {
    RawHostGame t;
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    t.dealAndPass();
    t.peer.send(composePickupChoice(false));
    t.peer.send(composeDiscardChoice(RawHostGame::ginDeck()[0], false, 0));  // our first card
    t.expectViolation();
}

TEST(AgainstRawHost, KnockWithoutNotice) {
    RawHostGame t;
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    t.dealAndPass();
    t.peer.send(composePickupChoice(true));
    t.peer.send(composeDiscardChoice(t.upcard(), true, 0));
    t.expectViolation();
}

TEST(AgainstRawHost, LayoutsThatBreakTheRules) {
    // Each layout after a proper knocking discard.
    struct Case {
        const char* what;
        std::function<PassedCards()> layout;
    };
    const Case cases[] = {
        {"melds that are not melds",
         [] {
             PassedCards p = RawHostGame::ginLayout();
             std::swap(p.cards[3].card, p.cards[7].card);  // A-2-3-9 of diamonds; 4, 9, 9
             return p;
         }},
        {"a card it does not hold",
         [] {
             PassedCards p = RawHostGame::ginLayout();
             p.cards[9].card = RawHostGame::ginDeck()[0];  // our first card
             return p;
         }},
        {"a card twice",
         [] {
             PassedCards p = RawHostGame::ginLayout();
             p.cards[9].card = p.cards[0].card;
             return p;
         }},
        {"cards missing: all deadwood would be gin",
         [] {
             PassedCards p;
             return p;  // ten empty entries
         }},
        {"deadwood over the knock value",
         [] {
             PassedCards p = RawHostGame::ginLayout();
             for (int k = 7; k < 10; ++k) p.cards[k].group = 9;  // 27 points of nines
             return p;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawHostGame t;
        t.start();
        if (::testing::Test::HasFatalFailure()) return;
        t.dealAndPass();
        t.peer.send(composePickupChoice(true));
        t.peer.send(composeKnockNotice());
        t.peer.send(composeDiscardChoice(t.upcard(), true, 0));
        t.peer.send(composeHandPassedCards(c.layout()));
        t.expectViolation();
    }
}

TEST(AgainstRawHost, PointsThatDisagreeWithTheLayout) {
    RawHostGame t;
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    t.dealAndPass();
    t.peer.send(composePickupChoice(true));
    t.peer.send(composeKnockNotice());
    t.peer.send(composeDiscardChoice(t.upcard(), true, 5));  // claims 5 with a gin layout
    t.peer.send(composeHandPassedCards(RawHostGame::ginLayout()));
    t.expectViolation();
}

// Each refusal says what the peer did, not some other move's reason.
TEST(AgainstRawHost, EveryRefusalNamesWhatThePeerDid) {
    struct Case {
        const char* reason;
        std::vector<Message> moves;  // after the deal and our pass
    };
    const Case cases[] = {
        {"a pass after its draw", {composePickupChoice(false), composePassNotice()}},
        {"an unknown pickup", {[] {
             Message m = composePickupChoice(false);
             m.payload = " 3";
             return m;
         }()}},
        {"a discard of a card it does not hold",
         {composePickupChoice(false), composeDiscardChoice(RawHostGame::ginDeck()[0], false, 0)}},
        {"points nobody waits for", {composeContinueNotice(12)}},
        {"a hand completed that was not finished", {composeGameComplete()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        RawHostGame t;
        t.start();
        if (::testing::Test::HasFatalFailure()) return;
        t.dealAndPass();
        if (::testing::Test::HasFatalFailure()) return;
        for (const Message& m : c.moves) t.peer.send(m);
        t.expectViolation();
        EXPECT_TRUE(t.endedWith.endsWith(QStringLiteral("(") + QLatin1String(c.reason) +
                                         QStringLiteral(")")))
            << t.endedWith.toStdString();
    }
}

TEST(AgainstRawHost, RulesOutOfRangeAreBroughtIntoRange) {
    RawHostGame t;
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
    t.peer.send(composeGameFlags({7, 1, 0, 999, 999, 999, 99, 99, 99, 1, 1, 9}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return t.session.game().options.gameScoreValue != 150; }, 3000));
    const engine::GameOptions& o = t.session.game().options;
    EXPECT_EQ(o.gameType, 3);
    EXPECT_EQ(o.gameScoreValue, 300);
    EXPECT_EQ(o.boxBonusValue, 50);
    EXPECT_FALSE(t.game.ended());
}

TEST(PeerName, CutToTwentyAndKeptAsText) {
    const GameStart s = parseGameStart("01 <img src=x onerror=alert(1)>^");
    EXPECT_EQ(s.playerName, "<img src=x onerror=a");
    EXPECT_EQ(s.playerName.size(), 20u);
}

// ------------------------------------------------------------ a raw peer at our host

class RawPeerAtHost : public ::testing::Test {
  protected:
    void SetUp() override {
        transport.setTiming(fast());
        game.setLocalPlayer(QStringLiteral("Alice"), 2);
        QObject::connect(&game, &NetworkGame::networkGameEnded,
                         [this](const QString& m) { endedWith = m; });
        ASSERT_TRUE(transport.startHosting(0, 0));
        peer.socket->connectToHost(QHostAddress::LocalHost, transport.gamePortInUse());
        ASSERT_TRUE(peer.socket->waitForConnected(3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return transport.connected(); }, 3000));
    }
    // A genuine client joins once the host window is opened again.
    void genuineClientPlays() {
        transport.stopHosting();
        ASSERT_TRUE(transport.startHosting(0, 0));
        QuietFeedback clientFeedback;
        CountingScores clientScores;
        play::GameSession clientSession{networkGameStart()};
        Transport client{clientFeedback};
        client.setTiming(fast());
        NetworkGame clientGame{client, clientSession, clientScores, clientFeedback};
        clientGame.setLocalPlayer(QStringLiteral("Bob"), 1);
        ASSERT_TRUE(
            client.connectTo("127.0.0.1", transport.gamePortInUse(), transport.chatPortInUse()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return clientGame.opponentName() == "Alice"; }, 5000));
        EXPECT_EQ(game.opponentName(), "Bob");
    }

    RawPeer peer;
    QuietFeedback feedback;
    CountingScores scores;
    play::GameSession session{networkGameStart()};
    Transport transport{feedback};
    NetworkGame game{transport, session, scores, feedback};
    QString endedWith;
};

// Our host commits to its seed before the client's seed is known, reveals it
// after, and deals the deck both seeds make.
TEST_F(RawPeerAtHost, OurHostMakesTheDeckWithTheClient) {
    peer.send(composeGameStart(5, "Mallory"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.opponentName() == "Mallory"; }, 3000));
    peer.send(composeGameScores(0, 0));
    game.tableOpened();
    ASSERT_TRUE(peer.waitFor(names::gameFlags));
    EXPECT_FALSE(peer.waitFor(names::shuffleCommit, 200));  // not before the rules are agreed
    peer.send(composeGameFlagsAnswer(true));
    ASSERT_TRUE(peer.waitFor(names::shuffleCommit));
    EXPECT_FALSE(peer.waitFor(names::shuffleReveal, 200));
    const auto commitment = parseShuffleHex(peer.last(names::shuffleCommit).payload);
    ASSERT_TRUE(commitment.has_value());
    const QByteArray clientSeed(32, '\x07');
    peer.send(composeShuffleSeed(clientSeed.toHex().toStdString()));
    ASSERT_TRUE(peer.waitFor(names::shuffleReveal));
    const auto revealed = parseShuffleHex(peer.last(names::shuffleReveal).payload);
    ASSERT_TRUE(revealed.has_value());
    const QByteArray hostSeed = QByteArray::fromHex(QByteArray::fromStdString(*revealed));
    EXPECT_EQ(seedCommitment(hostSeed).toHex().toStdString(), *commitment);
    const ShuffledDeck expected = deckFromSeeds(hostSeed, clientSeed);

    const engine::Effects dealt = session.mainButton();  // the host deals the first hand
    game.relay(dealt);
    ASSERT_TRUE(peer.waitFor(names::newShuffle));
    EXPECT_EQ(parseNewShuffle(peer.last(names::newShuffle).payload), expected);
    // The next hand's shuffle starts at once; a second seed to it ends the game.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            peer.pump();
            return peer.count(names::shuffleCommit) == 2;
        },
        3000));
    peer.send(composeShuffleSeed(clientSeed.toHex().toStdString()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            peer.pump();
            return peer.count(names::shuffleReveal) == 2;
        },
        3000));
    peer.send(composeShuffleSeed(clientSeed.toHex().toStdString()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.ended(); }, 3000));
    EXPECT_TRUE(endedWith.contains(QStringLiteral("a shuffle seed nobody asked for")));
}

TEST_F(RawPeerAtHost, RandomBytesCloseTheConnection) {
    std::string junk(4096, '\0');
    QRandomGenerator rng(7);
    for (char& c : junk) c = static_cast<char>(rng.bounded(256));
    junk[0] = 0x7F;  // an absurd length first
    peer.sendRaw(junk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.ended(); }, 3000));
    EXPECT_EQ(transport.onLine().text, "Off Line");
    EXPECT_TRUE(feedback.lastBox.startsWith("The connection to your opponent has been lost. "));
    EXPECT_TRUE(scores.resets.empty());
    genuineClientPlays();
}

TEST_F(RawPeerAtHost, MovesBeforeAGreetingEndTheGame) {
    peer.send(composePickupChoice(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.ended(); }, 3000));
    EXPECT_TRUE(endedWith.startsWith("Your opponent sent a move that is not possible"));
    genuineClientPlays();
}

TEST_F(RawPeerAtHost, UnknownNamesAreIgnoredBeforeTheGreetingAsAfter) {
    peer.send(Message{"C_FutureThing", "whatever"});
    peer.send(Message{std::string(names::conversation), "chat on the game channel"});
    peer.send(composeGameStart(5, "Mallory"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.opponentName() == "Mallory"; }, 3000));
    peer.send(Message{"C_FutureThing", "whatever"});
    QTest::qWait(100);
    EXPECT_FALSE(game.ended());
    EXPECT_TRUE(endedWith.isEmpty());
}

TEST_F(RawPeerAtHost, HalfAFrameThenSilence) {
    const std::string frame = frameEncode("C_GameStart", "05 Mallory^");
    peer.sendRaw(frame.substr(0, 10));
    QTest::qWait(300);
    // Nothing happens: no greeting, no crash, the host waits on.
    EXPECT_FALSE(game.ended());
    EXPECT_EQ(game.opponentName(), "");
    EXPECT_TRUE(transport.connected());
    // The rest arrives late: the message is whole.
    peer.sendRaw(frame.substr(10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return game.opponentName() == "Mallory"; }, 3000));
}

// Chat that is not UTF-8 at all, 65,000 bytes a message: each one reaches the
// log cut to its character limit, decoded once, and the log stays bounded.
TEST_F(RawPeerAtHost, Utf8FloodIsCutAndDecodedOnce) {
    QTcpSocket chat;
    chat.connectToHost(QHostAddress::LocalHost, transport.chatPortInUse());
    ASSERT_TRUE(chat.waitForConnected(3000));
    ChatLog log;
    std::size_t largest = 0;
    QObject::connect(&transport, &Transport::chatMessage, [&](const Message& m) {
        largest = std::max(largest, log.received(m.payload).added.size());
    });
    const std::string frame = frameEncode("C_Conversation", std::string(65000, '\x80'));
    for (int k = 0; k < 120; ++k) chat.write(frame.data(), static_cast<qint64>(frame.size()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.messages() == 120; }, 20000));
    // 4000 replacement characters of 3 bytes, the mark and CR LF.
    EXPECT_EQ(largest, ChatLog::maxMessageLength * 3 + ChatLog::cutMark.size() + 2);
    EXPECT_EQ(log.text().size(), 120 * largest);
    EXPECT_FALSE(game.ended());
}

// A chat frame longer than any message closes the chat connection, and says
// so; the game goes on.
TEST_F(RawPeerAtHost, OversizeChatFrameClosesTheChatWithAReason) {
    QTcpSocket chat;
    chat.connectToHost(QHostAddress::LocalHost, transport.chatPortInUse());
    ASSERT_TRUE(chat.waitForConnected(3000));
    QSignalSpy closed(&transport, &Transport::chatClosed);
    const char tooLong[4] = {0, 1, 0, 1};  // 65,537 bytes announced
    chat.write(tooLong, 4);
    ASSERT_TRUE(closed.wait(3000));
    EXPECT_EQ(closed.at(0).at(0).toString(),
              QStringLiteral("announced a message longer than 64 KiB"));
    EXPECT_FALSE(game.ended());
    EXPECT_TRUE(transport.connected());
}

TEST_F(RawPeerAtHost, FloodOfChatDoesNotGrowWithoutBound) {
    // Many large chat frames as fast as the socket takes them: each is read and
    // handed on; the game stays up.
    QTcpSocket chat;
    chat.connectToHost(QHostAddress::LocalHost, transport.chatPortInUse());
    ASSERT_TRUE(chat.waitForConnected(3000));
    int chatSeen = 0;
    QObject::connect(&transport, &Transport::chatMessage, [&](const Message&) { ++chatSeen; });
    const std::string frame = frameEncode("C_Conversation", std::string(60000, 'x'));
    for (int k = 0; k < 200; ++k) chat.write(frame.data(), static_cast<qint64>(frame.size()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return chatSeen >= 200; }, 20000));
    EXPECT_FALSE(game.ended());
}

}  // namespace
}  // namespace corvale::network
