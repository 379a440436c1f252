// The two connections over loopback: a real host and a real client (and a raw
// socket where a stranger is needed).

#include <gtest/gtest.h>

#include <QHostInfo>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "network/transport.h"

// Defined inside Qt's namespace so gtest finds it by argument-dependent lookup and prints QString
// failures as text.
QT_BEGIN_NAMESPACE
// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace corvale::network {
namespace {

// All values are milliseconds. They are shortened so lookups, receive timeouts, ticks and lamp
// timers expire well inside the tests' waits.
TransportTiming fastTiming() {
    TransportTiming t;
    t.lookupMs = 2000;
    t.receiveMs = 300;
    t.reconnectTickMs = 20;
    t.quietTickMs = 10;
    t.dataLampMs = 20;
    t.incomingMs = 20;
    return t;
}

struct Received {
    std::vector<Message> game;
    std::vector<Message> chat;
    // Keeps every game and chat message the transport emits, in arrival order. It must be attached
    // before any traffic, or early messages are lost.
    void attach(Transport& t) {
        QObject::connect(&t, &Transport::gameMessage,
                         [this](const Message& m) { game.push_back(m); });
        QObject::connect(&t, &Transport::chatMessage,
                         [this](const Message& m) { chat.push_back(m); });
    }
};

// A host on free ports and a client joined to it, greeting exchanged.
class Pair : public ::testing::Test {
  protected:
    void SetUp() override {
        host.setTiming(fastTiming());
        client.setTiming(fastTiming());
        hostIn.attach(host);
        clientIn.attach(client);
        // Port 0 for both channels asks for free ports, which are read back later through
        // gamePortInUse and chatPortInUse.
        ASSERT_TRUE(host.startHosting(0, 0));
        // The greeting is set before connecting because it is the first game message the client
        // sends once connected.
        client.setGreeting(composeGameStart(3, "Ann"));
    }
    void join() {
        ASSERT_TRUE(client.connectTo("127.0.0.1", host.gamePortInUse(), host.chatPortInUse()));
        // Joined means three arrivals: the client's greeting on the host's game channel, and a
        // chat greeting on each side.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !hostIn.game.empty() && !hostIn.chat.empty() && !clientIn.chat.empty(); },
            5000));
    }
    // The feedback objects are declared before the transports that take them, so they are built
    // first and destroyed last.
    QuietFeedback hostFeedback, clientFeedback;
    Transport host{hostFeedback};
    Transport client{clientFeedback};
    Received hostIn, clientIn;
};

TEST_F(Pair, GreetingsAndIndicatorsOnBothSides) {
    EXPECT_EQ(host.networkRole(), roleHost);
    EXPECT_EQ(host.view().caption, "Corvale Game Host");
    EXPECT_EQ(host.view().banner, "Corvale is waiting for an opponent.");
    // Before the join, the caption and banner show the waiting host.
    join();
    // The client's opening message, after the connect sound.
    EXPECT_EQ(clientFeedback.lastSound, "connect.wav");
    // The greeting is the only game message the host has received at this point.
    ASSERT_EQ(hostIn.game.size(), 1u);
    EXPECT_EQ(hostIn.game[0], composeGameStart(3, "Ann"));
    // Chat greetings both ways.
    EXPECT_EQ(hostIn.chat[0], composeConversation("Ready"));
    EXPECT_EQ(clientIn.chat[0], composeConversation("RAZadeva2 is in use"));
    EXPECT_TRUE(host.connected());
    EXPECT_TRUE(host.view().banner.startsWith("Connected "));
    EXPECT_TRUE(host.view().playGinEnabled);
    for (Transport* t : {&host, &client}) {
        EXPECT_EQ(t->onLine().text, "On Line");
        EXPECT_EQ(t->onLine().background, paletteGreen);
        EXPECT_EQ(t->onLine().foreground, paletteWhite);
    }
    // The host answers; the client counts as connected once greeted.
    EXPECT_FALSE(client.connected());
    // The host's answer is an ordinary game message. The client's code, not the transport, calls
    // greeted on seeing it.
    host.sendGame(composeGameStart(0, "Bob"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !clientIn.game.empty(); }, 3000));
    client.greeted("Bob");
    EXPECT_TRUE(client.connected());
    EXPECT_EQ(client.view().banner, "Connected to Bob");
    EXPECT_EQ(client.view().statusLabel, "Connected to " + client.hostName());
    EXPECT_FALSE(client.hostName().isEmpty());
    EXPECT_FALSE(client.view().connectEnabled);
    EXPECT_FALSE(client.view().coverShown);
}

TEST_F(Pair, DataArrivingAndTheDataLampClearAfterQuiet) {
    join();
    host.sendGame(composePassNotice());
    ASSERT_TRUE(QTest::qWaitFor([&] { return clientIn.game.size() == 1; }, 3000));
    // A game message sets dataArriving and turns the data lamp red.
    EXPECT_TRUE(client.dataArriving());
    EXPECT_TRUE(client.dataInRed());
    // Five quiet ticks clear dataArriving; the lamp turns green by its own timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.dataArriving(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client.dataInRed(); }, 3000));
}

TEST_F(Pair, ChatTextInUtf8AndTheReceivingIndicator) {
    join();
    // Multi-byte UTF-8 with a CRLF ending must arrive byte for byte.
    const std::string text = "Gr\xc3\xbc\xc3\x9f dich \xe2\x99\xa0\r\n";  // UTF-8 with line end
    client.sendChat(composeConversation(text));
    // Chat entry 0 is the host's greeting, so the sent text is entry 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hostIn.chat.size() == 2; }, 3000));
    EXPECT_EQ(hostIn.chat[1].payload, text);
    // chatShown switches the indicator to Receiving on light red, and its timer brings it back to
    // On Line.
    host.chatShown();
    EXPECT_EQ(host.onLine().text, "Receiving");
    EXPECT_EQ(host.onLine().background, paletteLightRed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.onLine().text == "On Line"; }, 3000));
}

TEST_F(Pair, ResendSendsTheLastGameMessageAgain) {
    join();
    // The discard is the last game message, and the chat message after it does not replace it.
    client.sendGame(composeDiscardChoice(17, false, 0));
    client.sendChat(composeConversation("x"));  // chat does not count
    client.resendLastGame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hostIn.game.size() == 3; }, 3000));
    // Game entry 0 is the greeting, entry 1 the discard and entry 2 its resend.
    EXPECT_EQ(hostIn.game[1], hostIn.game[2]);
    EXPECT_EQ(hostIn.game[2].payload, "17No Knock");
}

TEST_F(Pair, ASecondClientGetsNothingAndTheFirstGameGoesOn) {
    join();
    QTcpSocket intruder;
    // A stranger opens a third connection to the game port of a host that already has its client.
    intruder.connectToHost(QHostAddress::LocalHost, host.gamePortInUse());
    ASSERT_TRUE(intruder.waitForConnected(3000));
    intruder.write(frameEncode("C_PassNotice", "PassNotice").c_str(), 34);
    // The host shuts it out: it is closed and never written to.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return intruder.state() == QAbstractSocket::UnconnectedState; }, 3000));
    // Nothing at all reaches the stranger before it is closed.
    EXPECT_EQ(intruder.bytesAvailable(), 0);
    // Both directions still work afterwards, so the first client's game is untouched.
    host.sendGame(composePassNotice());
    client.sendGame(composeKnockNotice());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return clientIn.game.size() == 1 && hostIn.game.size() == 2; }, 3000));
    EXPECT_EQ(hostIn.game[1].name, names::knockNotice);
    EXPECT_TRUE(host.connected());
}

TEST_F(Pair, LostConnectionOnBothSides) {
    join();
    QSignalSpy lost(&client, &Transport::connectionLost);
    // Stopping the host drops the client's connection, which must emit connectionLost exactly
    // once.
    host.stopHosting();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lost.count() == 1; }, 3000));
    EXPECT_EQ(client.onLine().text, "Off Line");
    // Off Line is shown black on yellow, unlike the white on green of On Line.
    EXPECT_EQ(client.onLine().background, paletteYellow);
    EXPECT_EQ(client.onLine().foreground, paletteBlack);
    EXPECT_EQ(clientFeedback.lastBox, "The connection to your opponent has been lost. ");
    EXPECT_TRUE(clientFeedback.lastBoxCritical);
    EXPECT_EQ(clientFeedback.lastSound, "error.wav");
    EXPECT_FALSE(client.connected());
    // The client falls back to its waiting state, with the status label reading Disconnect.
    EXPECT_EQ(client.view().banner, "Waiting to Connect");
    EXPECT_EQ(client.view().statusLabel, "Disconnect");
}

TEST_F(Pair, HostSeesTheClientDropAndTakesTheReturn) {
    join();
    QSignalSpy lost(&host, &Transport::connectionLost);
    // The client leaving on its own side is what the host must notice.
    client.disconnectConnection();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lost.count() == 1; }, 3000));
    EXPECT_EQ(host.onLine().text, "Off Line");
    EXPECT_EQ(hostFeedback.lastBox, "The connection to your opponent has been lost. ");
    EXPECT_TRUE(hostFeedback.lastBoxCritical);
    EXPECT_FALSE(host.view().playGinEnabled);
    EXPECT_FALSE(host.connected());
    EXPECT_EQ(host.view().banner, "Corvale is waiting for an opponent.");
    EXPECT_EQ(host.view().infoOut, "Information Out");
    // A sending host with nobody there tells its player.
    host.sendGame(composePassNotice());
    // With no client, sending gives a non-critical box, unlike the critical box shown when the
    // connection was lost.
    EXPECT_EQ(hostFeedback.lastBox,
              "The connection to your opponent has been terminated or has become unstable,  you "
              "will need to restart the game.");
    EXPECT_FALSE(hostFeedback.lastBoxCritical);
    // The host goes on listening: the friend who connects again is taken,
    // on both channels.
    QSignalSpy accepted(&host, &Transport::gameConnected);
    // The host still listens, so the same client can join again on both ports.
    ASSERT_TRUE(client.connectTo("127.0.0.1", host.gamePortInUse(), host.chatPortInUse()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted.count() == 1; }, 3000));
    EXPECT_TRUE(host.connected());
    EXPECT_TRUE(host.view().playGinEnabled);
    // Message sending is waited for separately because it becomes enabled only once the chat
    // channel is also up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.view().sendMessageEnabled; }, 3000));
}

TEST_F(Pair, BrokenFrameClosesTheConnectionWithAClearMessage) {
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, host.gamePortInUse());
    ASSERT_TRUE(peer.waitForConnected(3000));
    // No join is done here: the host counts as connected as soon as it accepts the raw socket.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.connected(); }, 3000));
    QSignalSpy lost(&host, &Transport::connectionLost);
    const char oversized[4] = {0x00, 0x10, 0x00, 0x01};  // about 1 MiB announced
    // Read as a big-endian 32-bit length, the bytes give 1,048,577. That is over the 64 KiB limit
    // the message names, so the host drops the connection instead of waiting for the frame.
    peer.write(oversized, 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lost.count() == 1; }, 3000));
    EXPECT_EQ(host.onLine().text, "Off Line");
    EXPECT_TRUE(hostFeedback.lastBox.startsWith("The connection to your opponent has been lost. "));
    EXPECT_TRUE(hostFeedback.lastBox.contains("64 KiB"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return peer.state() == QAbstractSocket::UnconnectedState; }, 3000));
}

TEST(Transport, RefusedOnAReachableMachine) {
    QTcpServer probe;  // a port that surely has nobody listening once closed
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    QuietFeedback feedback;
    Transport client(feedback);
    client.setTiming(fastTiming());
    // connectTo returns true once the attempt starts; the refusal is only reported later through
    // the status label.
    ASSERT_TRUE(client.connectTo("127.0.0.1", port, port));
    // A refused connection on a machine that answers shows this status and no box.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return client.view().statusLabel.startsWith("Target"); }, 5000));
    EXPECT_EQ(client.view().statusLabel,
              "Target is on line, but does not have Gin running in the Host mode.");
    EXPECT_EQ(feedback.boxes, 0);
    // Then the attempt times out and the client waits again.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return client.view().statusLabel == "Connection Timer Expired!"; }, 3000));
    EXPECT_TRUE(client.view().connectEnabled);
}

// A name with an IPv4 and an IPv6 address whose host answers on IPv6 only:
// the join goes on to the second address instead of giving up.
TEST(Transport, JoinTriesEveryAddressOfTheName) {
    // Both listeners use IPv6 loopback only. Without it the test cannot run and is skipped.
    QTcpServer game6, chat6;
    if (!game6.listen(QHostAddress::LocalHostIPv6, 0) ||
        !chat6.listen(QHostAddress::LocalHostIPv6, 0))
        GTEST_SKIP() << "no IPv6 loopback here";
    QuietFeedback feedback;
    Transport client(feedback);
    client.setTiming(fastTiming());
    // The name never resolves here; the test hands in the lookup's result.
    ASSERT_TRUE(
        client.connectTo("both.corvale-test.invalid", game6.serverPort(), chat6.serverPort()));
    QHostInfo both;
    both.setHostName(QStringLiteral("both.corvale-test.invalid"));
    both.setAddresses({QHostAddress(QStringLiteral("::1")), QHostAddress::LocalHost});
    client.lookupDone(both);
    // A pending connection on each IPv6 listener shows the join reached the IPv6 address on both
    // channels.
    ASSERT_TRUE(QTest::qWaitFor([&] { return game6.hasPendingConnections(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat6.hasPendingConnections(); }, 5000));
    EXPECT_EQ(feedback.boxes, 0);
    // Had the join stopped at an address with no listener, this refused status would show.
    EXPECT_NE(client.view().statusLabel,
              "Target is on line, but does not have Gin running in the Host mode.");
}

// An IPv6 address as the player types or pastes it, with or without the
// brackets, reaches a host that listens on IPv6 only; no lookup is waited for.
TEST(Transport, JoinTakesIpv6AddressesWithOrWithoutBrackets) {
    QTcpServer game6, chat6;
    if (!game6.listen(QHostAddress::LocalHostIPv6, 0) ||
        !chat6.listen(QHostAddress::LocalHostIPv6, 0))
        GTEST_SKIP() << "no IPv6 loopback here";
    // The forms are bare, bracketed, bracketed with surrounding spaces, and fully written out.
    // Each must connect on both channels with no box.
    for (const char* typed : {"::1", "[::1]", "  [::1] ", "0:0:0:0:0:0:0:1"}) {
        QuietFeedback feedback;
        Transport client(feedback);
        client.setTiming(fastTiming());
        ASSERT_TRUE(client.connectTo(typed, game6.serverPort(), chat6.serverPort())) << typed;
        ASSERT_TRUE(QTest::qWaitFor([&] { return game6.hasPendingConnections(); }, 5000)) << typed;
        ASSERT_TRUE(QTest::qWaitFor([&] { return chat6.hasPendingConnections(); }, 5000)) << typed;
        EXPECT_EQ(feedback.boxes, 0) << typed << ": " << feedback.lastBox.toStdString();
        // Removing the accepted sockets makes the next form's wait depend on a new connection.
        delete game6.nextPendingConnection();
        delete chat6.nextPendingConnection();
    }
}

TEST(Transport, LookupNameDropsOnlyTheBracketsOfAnAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"[::1]", "::1"},
        {"[2001:db8::7]", "2001:db8::7"},
        {" [fe80::1%eth0] ", "fe80::1%eth0"},
        {"::1", "::1"},
        {"gin.example.org", "gin.example.org"},
        {"[]", "[]"},
        {"[::1", "[::1"},
        {"192.0.2.4", "192.0.2.4"},
    };
    // Spaces are trimmed, and brackets are removed only when they close around a non-empty text.
    // "[]" and the unclosed "[::1" stay as typed, as do names and IPv4 addresses. The zone suffix
    // of a link-local address is kept.
    for (const auto& [typed, looked] : cases)
        EXPECT_EQ(Transport::lookupName(QString::fromLatin1(typed)), QString::fromLatin1(looked))
            << typed;
}

TEST(Transport, AddressPromptIsNoAddress) {
    QuietFeedback feedback;
    Transport client(feedback);
    // Empty text, blanks and the prompt text are all refused before any connection is tried. Each
    // shows the same critical box.
    for (const char* address : {"", "   ", "Enter internet address here."}) {
        EXPECT_FALSE(client.connectTo(address, 1, 1)) << address;
        EXPECT_EQ(feedback.lastBox,
                  "Please enter the address of the party to which you wish to connect.  Use the "
                  "blue text box for your entry, or select from the drop down list.");
        EXPECT_TRUE(feedback.lastBoxCritical);
    }
}

TEST(Transport, HostThatNeverAnswersTimesOutAndAutoReconnectTriesAgain) {
    // A listener that accepts and stays silent.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    int accepted = 0;
    // Accepted sockets are left open and silent, so the client waits for data that never comes.
    // The count shows how many attempts arrived.
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (silent.hasPendingConnections()) {
            silent.nextPendingConnection();
            ++accepted;
        }
    });
    QuietFeedback feedback;
    Transport client(feedback);
    client.setTiming(fastTiming());
    client.setGreeting(composeGameStart(1, "Ann"));
    QStringList labels;
    // Records each distinct status label in order, skipping repeats, so brief labels are not lost
    // between checks.
    QObject::connect(&client, &Transport::stateChanged, [&] {
        if (labels.isEmpty() || labels.back() != client.view().statusLabel)
            labels << client.view().statusLabel;
    });
    ASSERT_TRUE(client.connectTo("127.0.0.1", silent.serverPort(), silent.serverPort()));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return labels.contains("Receive Data Timer Expired!"); }, 5000));
    // Before timing out, the client showed its sending-request label for the host.
    EXPECT_TRUE(labels.contains(client.hostName() + " ,sending request."));
    EXPECT_EQ(client.view().statusLabel, "Receive Data Timer Expired!");
    const int before = accepted;
    // 400 ms spans many fast reconnect ticks, so an unchanged count shows no retry happens without
    // auto reconnect.
    QTest::qWait(400);
    EXPECT_EQ(accepted, before);  // no second attempt without the option
    client.setAutoReconnect(true);
    // With the option on, at least four further connections must arrive, one attempt after each
    // receive timeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return accepted >= before + 4; }, 5000));
    EXPECT_TRUE(labels.contains("Disconnect, next attempt in 10 seconds"));
    EXPECT_EQ(feedback.boxes, 0);  // drops while reattempting show nothing
    // Stops the retries before the listener and the transport go out of scope.
    client.stopClient();
}

}  // namespace
}  // namespace corvale::network
