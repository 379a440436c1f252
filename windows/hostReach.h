#pragma once
// Who can reach the host at which address: worked out from what the router
// said (port mapping) and the machine's own addresses, for the lines of the
// Host window and the e-mail invitation.

#include <QList>
#include <QString>
#include <QStringList>

#include "network/portMapper.h"

namespace corvale::ui {

struct ReachLine {
    QString who;      // "Anywhere on the internet:"
    QString address;  // what the friend types into the Join window
};

struct HostReach {
    QString status;  // what the router did, in a sentence
    QList<ReachLine> lines;
    // The address that works from another network (empty: none does).
    QString outsideAddress;
};

// `mappingOn`: the player lets us ask the router (and the program may).
// `globalIpv6`: this machine's global IPv6 addresses; `localIpv4`: its IPv4
// addresses on the local network, the best first.
HostReach hostReach(const network::PortMapState& state, bool mappingOn,
                    const QStringList& globalIpv6, const QStringList& localIpv4, quint16 gamePort,
                    quint16 chatPort);

// The sentence for a router that did not open the ports.
QString portsClosedText(quint16 gamePort, quint16 chatPort);

// This machine's global IPv6 addresses (no link-local, unique-local or
// loopback ones: those reach no friend on the internet), and its IPv4
// addresses other than loopback.
QStringList globalIpv6Addresses();
QStringList localIpv4Addresses();

}  // namespace corvale::ui
