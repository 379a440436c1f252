// The record of what the router was asked to map is read back after a crash:
// it is outside input, and only a well-formed line names a mapping to remove.

#include <gtest/gtest.h>

#include "network/portMapper.h"

namespace corvale::network {
namespace {

// A record line is protocol, external port, IPv4 client and internal port, separated by spaces.
// Extra spaces around and between fields are accepted. Both ports must be in 1..65535 and the
// protocol must be uppercase TCP or UDP. IPv6 clients, host names, missing or extra fields and
// stray characters make the line invalid.
TEST(PortMapRecord, OnlyWellFormedLinesNameAMapping) {
    struct Case {
        const char* line;
        bool valid;
    } cases[] = {
        {"TCP 1028 192.168.1.5 1028", true},
        {"UDP 40000 10.0.0.2 1029", true},
        {"  TCP   1029 192.168.1.5 1029 ", true},
        {"TCP 0 192.168.1.5 1028", false},
        {"TCP 65536 192.168.1.5 1028", false},
        {"TCP 1028 192.168.1.5 -1", false},
        {"TCP 1028 2001:db8::1 1028", false},
        {"TCP 1028 gw.example.org 1028", false},
        {"TCP 1028 192.168.1.5", false},
        {"TCP 1028 192.168.1.5 1028 extra", false},
        {"ICMP 1028 192.168.1.5 1028", false},
        {"tcp 1028 192.168.1.5 1028", false},
        {"", false},
        {"TCP 1028 192.168.1.5;rm 1028", false},
    };
    // Latin-1 is enough because every test line is ASCII.
    for (const Case& c : cases)
        EXPECT_EQ(recordedMappingParse(QString::fromLatin1(c.line)).valid, c.valid) << c.line;
}

TEST(PortMapRecord, ALineReadsBackAsWritten) {
    RecordedMapping m;
    m.valid = true;
    m.protocol = QStringLiteral("TCP");
    m.externalPort = 1028;
    m.client = QStringLiteral("192.168.1.5");
    m.internalPort = 4028;
    // The line is written with single spaces, in the same field order that parsing expects.
    EXPECT_EQ(recordedMappingLine(m), QStringLiteral("TCP 1028 192.168.1.5 4028"));
    // Parsing the written line gives back a record equal in every field, valid flag included.
    EXPECT_EQ(recordedMappingParse(recordedMappingLine(m)), m);
}

TEST(PortMapRecord, AddressesNoFriendOnTheInternetReaches) {
    struct Case {
        const char* address;
        bool closed;
    } cases[] = {
        {"10.4.5.6", true},        {"172.16.0.1", true},     {"172.31.255.255", true},
        {"172.32.0.1", false},     {"192.168.0.1", true},    {"100.64.0.1", true},
        {"100.127.255.255", true}, {"100.128.0.1", false},   {"127.0.0.1", true},
        {"169.254.3.4", true},     {"0.0.0.0", true},        {"198.18.0.1", false},
        {"81.2.69.160", false},    {"not an address", true}, {"2001:db8::1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notReachableFromInternet(QString::fromLatin1(c.address)), c.closed) << c.address;
}

}  // namespace
}  // namespace corvale::network
