/*
 * Turns the router's port-mapping result and this machine's own addresses into what the Host
 * window shows: a one-sentence status, a list of "who can reach you at which address" lines, and
 * the single address that works from another network. hostReach only reads its arguments.
 * globalIpv6Addresses and localIpv4Addresses query the network interfaces and supply its two
 * address lists. portsClosedText is public so the same closed-ports sentence can be shown outside
 * hostReach, which also uses it as its fallback status.
 */
#include "windows/hostReach.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace corvale::ui {

namespace {

QString portsText(quint16 gamePort, quint16 chatPort) {
    return QStringLiteral("TCP ports %1 and %2").arg(gamePort).arg(chatPort);
}

}  // namespace

QString portsClosedText(quint16 gamePort, quint16 chatPort) {
    return QStringLiteral(
               "Your router did not open the game ports; a friend on another network cannot join "
               "unless you forward ") +
           portsText(gamePort, chatPort) + QStringLiteral(" to this computer");
}

HostReach hostReach(const network::PortMapState& state, bool mappingOn,
                    const QStringList& globalIpv6, const QStringList& localIpv4, quint16 gamePort,
                    quint16 chatPort) {
    using Phase = network::PortMapState::Phase;
    HostReach r;
    // The ports count as opened only when mapping is allowed and the router reported success.
    // Being reachable also needs the router's external address not to be a private one, so a
    // router behind another router is mapped but still not reachable.
    const bool mapped = mappingOn && state.phase == Phase::mapped;
    const bool reachable = mapped && !state.behindAnotherRouter();
    // The order of the tests sets the status. "Asking" comes first, then reachable, then mapped
    // behind another router. Mapping switched off, or any other phase, falls through to the
    // closed-ports sentence.
    if (mappingOn && state.phase == Phase::asking)
        r.status = QStringLiteral("Asking your router to open ") + portsText(gamePort, chatPort) +
                   QStringLiteral("...");
    else if (reachable)
        r.status = QStringLiteral("Your router opened ") + portsText(gamePort, chatPort) +
                   QStringLiteral(" to this computer while you host.");
    else if (mapped)
        r.status = QStringLiteral(
                       "Your router opened the game ports, but its own internet "
                       "address (") +
                   state.externalAddress +
                   QStringLiteral(
                       ") is a private one: another router in front of it keeps "
                       "friends on other networks out.");
    else
        r.status = portsClosedText(gamePort, chatPort);

    if (reachable)
        r.lines << ReachLine{QStringLiteral("Anywhere on the internet:"), state.externalAddress};
    // Each global IPv6 address gets its own line, whatever the mapping state.
    for (const QString& a : globalIpv6)
        r.lines << ReachLine{QStringLiteral("Anywhere, over IPv6:"), a};
    // On the router's own network: the address the router knows us by.
    const QString local = mapped && !state.localAddress.isEmpty() ? state.localAddress
                          : localIpv4.isEmpty()                   ? QString()
                                                                  : localIpv4.first();
    // When mapped, the local address the router reported wins over the machine's first IPv4
    // address. With neither available, no local line is added.
    if (!local.isEmpty()) r.lines << ReachLine{QStringLiteral("On your own network:"), local};

    // The mapped external address is preferred, then the first global IPv6 address; otherwise the
    // field stays empty. For example, mapped behind another router with one IPv6 address gives
    // that IPv6 address.
    if (reachable)
        r.outsideAddress = state.externalAddress;
    else if (!globalIpv6.isEmpty())
        r.outsideAddress = globalIpv6.first();
    return r;
}

QStringList globalIpv6Addresses() {
    QStringList out;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        // Drops everything that is not a global IPv6 unicast address, including multicast and the
        // older site-local range.
        if (a.protocol() != QAbstractSocket::IPv6Protocol || a.isLoopback() || a.isLinkLocal() ||
            a.isUniqueLocalUnicast() || a.isSiteLocal() || a.isMulticast() || !a.isGlobal())
            continue;
        // An IPv4 address written as IPv6 is no IPv6 way in.
        bool mappedV4 = false;
        // The returned value is ignored; only the flag matters, set when the address converts to
        // an IPv4 one.
        a.toIPv4Address(&mappedV4);
        if (mappedV4) continue;
        QHostAddress plain = a;
        // Clearing the scope id removes any interface suffix, so one address reported by two
        // interfaces compares equal and is listed once.
        plain.setScopeId(QString());
        if (!out.contains(plain.toString())) out << plain.toString();
    }
    return out;
}

QStringList localIpv4Addresses() {
    QStringList out;
    // Keeps the order allAddresses reports, skipping loopback and repeats.
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() &&
            !out.contains(a.toString()))
            out << a.toString();
    return out;
}

}  // namespace corvale::ui
