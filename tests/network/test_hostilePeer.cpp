// A stranger on the other end: a scripted raw TCP peer sends what a genuine
// copy of the game never would. The game ends the network game with a clear
// message, never crashes, and leaves the score files alone.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "engine/game.h"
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

    // A deck that gives the dealer (the peer) gin: A-4 of clubs, 5-7 of
    // diamonds and three kings; we get the rest.
    static ShuffledDeck ginDeck() {
        const int peerCards[10] = {1, 2, 3, 4, 18, 19, 20, 13, 26, 39};
        ShuffledDeck d{};
        std::array<bool, 53> used{};
        for (int k = 0; k < 10; ++k) {
            d[2 * k + 1] = peerCards[k];  // deck positions 2, 4, ... 20 go to the dealer
            used[peerCards[k]] = true;
        }
        int next = 1;
        for (int k = 0; k < 52; ++k) {
            if (d[k]) continue;
            while (used[next]) ++next;
            d[k] = next;
            used[next] = true;
        }
        return d;
    }
    // The peer's gin layout as the game would send it.
    static PassedCards ginLayout() {
        PassedCards p;
        const int cards[10] = {1, 2, 3, 4, 18, 19, 20, 13, 26, 39};
        const int groups[10] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 3};
        for (int k = 0; k < 10; ++k) p.cards[k] = PassedCard{groups[k], cards[k], 0};
        p.meldSetRank = {0, 0, 13};
        p.meldLast = {4, 20, 39};
        return p;
    }
    // Deal the gin deck and pass our upcard; the peer is to move.
    void dealAndPass() {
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

TEST(AgainstRawHost, PickupOutOfTurn) {
    RawHostGame t;
    t.start();
    if (::testing::Test::HasFatalFailure()) return;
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
             std::swap(p.cards[3].card, p.cards[7].card);  // A-2-3-K of clubs; 4, K, K
             return p;
         }},
        {"a card it does not hold",
         [] {
             PassedCards p = RawHostGame::ginLayout();
             p.cards[9].card = 52;
             return p;
         }},
        {"a card twice",
         [] {
             PassedCards p = RawHostGame::ginLayout();
             p.cards[9].card = 26;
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
             for (int k = 7; k < 10; ++k) p.cards[k].group = 9;  // 30 points of kings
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
