// Who can reach the host at which address, from what the router answered,
// and the invitation's paragraph for the address that works from outside.

#include <gtest/gtest.h>

#include <QDateTime>

#include "windows/emailInvitation.h"
#include "windows/hostReach.h"

namespace corvale::ui {
namespace {

using Phase = network::PortMapState::Phase;

// Addresses default to empty for phases in which the router gave none, such as asking and failed.
network::PortMapState stateOf(Phase phase, const QString& external = {},
                              const QString& local = {}) {
    network::PortMapState s;
    s.phase = phase;
    s.externalAddress = external;
    s.localAddress = local;
    return s;
}

QStringList whoAndAddress(const HostReach& r) {
    QStringList out;
    for (const ReachLine& l : r.lines) out << l.who + u' ' + l.address;
    return out;
}

// The expected status whenever the ports are not open: a failed router, mapping switched off, or
// no address at all.
const QString closed1028 = QStringLiteral(
    "Your router did not open the game ports; a friend on another network cannot join unless "
    "you forward TCP ports 1028 and 1029 to this computer");

TEST(HostReach, EachAnswerOfTheRouterSaysWhoReachesWhichAddress) {
    const QStringList v6{QStringLiteral("2001:db8:1::2")};
    const QStringList v4{QStringLiteral("192.168.7.20"), QStringLiteral("10.1.1.1")};
    struct Case {
        const char* what;
        network::PortMapState state;
        bool on;
        QStringList v6;
        QString status;
        QStringList lines;
        QString outside;
    } cases[] = {
        {"mapped",
         stateOf(Phase::mapped, "198.18.0.1", "192.168.7.21"),
         true,
         {},
         "Your router opened TCP ports 1028 and 1029 to this computer while you host.",
         {"Anywhere on the internet: 198.18.0.1", "On your own network: 192.168.7.21"},
         "198.18.0.1"},
        {"mapped, with IPv6",
         stateOf(Phase::mapped, "198.18.0.1", "192.168.7.21"),
         true,
         v6,
         "Your router opened TCP ports 1028 and 1029 to this computer while you host.",
         {"Anywhere on the internet: 198.18.0.1", "Anywhere, over IPv6: 2001:db8:1::2",
          "On your own network: 192.168.7.21"},
         "198.18.0.1"},
        {"no router",
         stateOf(Phase::failed),
         true,
         {},
         closed1028,
         {"On your own network: 192.168.7.20"},
         ""},
        {"no router, IPv6 goes out",
         stateOf(Phase::failed),
         true,
         v6,
         closed1028,
         {"Anywhere, over IPv6: 2001:db8:1::2", "On your own network: 192.168.7.20"},
         "2001:db8:1::2"},
        {"switched off: an old answer counts for nothing",
         stateOf(Phase::mapped, "198.18.0.1", "192.168.7.21"),
         false,
         {},
         closed1028,
         {"On your own network: 192.168.7.20"},
         ""},
        {"still asking",
         stateOf(Phase::asking),
         true,
         {},
         "Asking your router to open TCP ports 1028 and 1029...",
         {"On your own network: 192.168.7.20"},
         ""},
        {"a second router in front",
         stateOf(Phase::mapped, "100.64.3.4", "192.168.7.21"),
         true,
         {},
         "Your router opened the game ports, but its own internet address (100.64.3.4) is a "
         "private one: another router in front of it keeps friends on other networks out.",
         {"On your own network: 192.168.7.21"},
         ""},
    };
    // Every expectation carries the case name, so a failure names the row.
    for (const Case& c : cases) {
        // The arguments are the router state, whether mapping is on, the IPv6 and IPv4 lists, and
        // the two ports that the status names.
        const HostReach r = hostReach(c.state, c.on, c.v6, v4, 1028, 1029);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(whoAndAddress(r), c.lines) << c.what;
        EXPECT_EQ(r.outsideAddress, c.outside) << c.what;
    }
}

// The sentence is built from the port numbers given, not fixed text; 21028 and 21029 show in place
// of 1028 and 1029.
TEST(HostReach, TheSentenceNamesThePortsInUse) {
    EXPECT_EQ(portsClosedText(1028, 1029), closed1028);
    EXPECT_TRUE(portsClosedText(21028, 21029).contains("TCP ports 21028 and 21029"));
}

// With no address of either kind the list is empty, yet the closed-ports status is still given.
TEST(HostReach, NoAddressAtAllLeavesNoLine) {
    const HostReach r = hostReach(stateOf(Phase::failed), true, {}, {}, 1028, 1029);
    EXPECT_TRUE(r.lines.isEmpty());
    EXPECT_EQ(r.status, closed1028);
}

// One fixed time is used for every message, so messages built with and without the outside address
// differ only by the added paragraph.
TEST(Invitation, CarriesTheOutsideAddressBesideTheHostName) {
    const QDateTime now(QDate(2026, 12, 14), QTime(22, 0));
    const QString plain = invitationMessage("ann@example.org", "gin.example.org", now);
    const QString outside =
        invitationMessage("ann@example.org", "gin.example.org", now, "198.18.0.1");
    // The paragraph goes right after the host name paragraph and before the "Enter or paste" text.
    EXPECT_TRUE(
        outside.contains("\r\n\r\ngin.example.org\r\n\r\nFrom another network, enter this "
                         "address instead: 198.18.0.1\r\n\r\nEnter or paste"))
        << outside.toStdString();
    // The rest of the message stays as it was.
    QString without = outside;
    // Removing exactly that paragraph must give back the plain message, proving nothing else
    // moved.
    without.remove("From another network, enter this address instead: 198.18.0.1\r\n\r\n");
    EXPECT_EQ(without, plain);
    // Nothing new when the outside address is the host name itself, or none.
    EXPECT_EQ(invitationMessage("ann@example.org", "198.18.0.1", now, "198.18.0.1"),
              invitationMessage("ann@example.org", "198.18.0.1", now));
}

}  // namespace
}  // namespace corvale::ui
