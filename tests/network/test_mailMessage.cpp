// The invitation mail before it goes out: server text, header checks, wire form.

#include <gtest/gtest.h>

#include <QTimeZone>

#include "network/mailMessage.h"

using namespace corvale::network;

namespace {

// One row of the parse table: the text as typed, whether parsing must succeed, and the host and
// port expected when it does. Host and port are not read for rows that must fail.
struct ServerCase {
    const char* typed;
    bool valid;
    const char* host;
    int port;
};

// Test names show what was typed.
void PrintTo(const ServerCase& c, std::ostream* os) {
    *os << '"';
    // Writes CR and LF as the two-character escapes, so a row that carries a line break still
    // prints on one line in gtest's parameter output.
    for (const char* p = c.typed; *p; ++p) {
        if (*p == '\r')
            *os << "\\r";
        else if (*p == '\n')
            *os << "\\n";
        else
            *os << *p;
    }
    *os << '"';
}

class MailServerParse : public ::testing::TestWithParam<ServerCase> {};

TEST_P(MailServerParse, AcceptsHostAndPortOnly) {
    const ServerCase c = GetParam();
    const auto server = mailServerParse(QString::fromUtf8(c.typed));
    // ASSERT stops the test at a mismatch, so host and port are never read from an empty optional.
    ASSERT_EQ(server.has_value(), c.valid) << c.typed;
    if (!c.valid) return;
    EXPECT_EQ(server->host, QString::fromUtf8(c.host));
    EXPECT_EQ(server->port, c.port);
}

// The rows pin the rules down. A host with no port gets 25, both "smtp.example.com" and "[::1]".
// Spaces around the text are trimmed. An IPv6 host must be bracketed, and the brackets are dropped
// from the host. Ports must be digits only, in 1..65535. User parts, paths, schemes, inner spaces,
// CR/LF, a bracketed non-IPv6 text and a leading dot are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailServerParse,
    ::testing::Values(ServerCase{"smtp.example.com", true, "smtp.example.com", 25},
                      ServerCase{"  smtp.example.com:587 ", true, "smtp.example.com", 587},
                      ServerCase{"127.0.0.1:2525", true, "127.0.0.1", 2525},
                      ServerCase{"[::1]:2525", true, "::1", 2525},
                      ServerCase{"[::1]", true, "::1", 25}, ServerCase{"", false, "", 0},
                      ServerCase{"   ", false, "", 0}, ServerCase{"host:", false, "", 0},
                      ServerCase{"host:0", false, "", 0}, ServerCase{"host:65536", false, "", 0},
                      ServerCase{"host:25x", false, "", 0}, ServerCase{"a:1:2", false, "", 0},
                      ServerCase{"user@host", false, "", 0}, ServerCase{"host/path", false, "", 0},
                      ServerCase{"smtps://host", false, "", 0},
                      ServerCase{"two words", false, "", 0},
                      ServerCase{"host\r\nRCPT", false, "", 0},
                      ServerCase{"[not-v6]:25", false, "", 0}, ServerCase{".host", false, "", 0}));

// The brackets go back around an IPv6 host so its colons are not read as the port separator. A
// name host goes in bare.
TEST(MailServerUrl, BracketsIpv6) {
    EXPECT_EQ(mailServerUrl({QStringLiteral("::1"), 2525}), QByteArray("smtp://[::1]:2525"));
    EXPECT_EQ(mailServerUrl({QStringLiteral("mx.example.org"), 25}),
              QByteArray("smtp://mx.example.org:25"));
}

TEST(MailAddress, OnePlainAddressOnly) {
    for (const char* good : {"a@b.c", "first.last+gin@mail.example.org", "x_y-z@host"})
        EXPECT_TRUE(mailAddressValid(QString::fromUtf8(good))) << good;
    // Every refused form differs from a plain local@domain in one way. The list covers: empty
    // parts, a second @, line breaks, comma or semicolon lists, spaces, tabs, a display name,
    // empty or trailing domain labels, quoting, and a non-ASCII character.
    for (const char* bad : {"", "a", "@b.c", "a@", "a@b@c", "a@b.c\r\nBcc: x@y.z", "a@b.c\nx",
                            "a@b.c, x@y.z", "a@b.c;x@y.z", "a b@c.d", "Name <a@b.c>", "a@b..c",
                            "a@b.c.", "\"a\"@b.c", "j\u00f6rg@b.c", "a@b.c\t"})
        EXPECT_FALSE(mailAddressValid(QString::fromUtf8(bad))) << bad;
}

// A mail every check accepts. Each test changes one field of it, so any problem reported must come
// from that field.
InvitationMail goodMail() {
    return {QStringLiteral("mx.example.org"), QStringLiteral("host@example.org"),
            QStringLiteral("guest@example.net"), QStringLiteral("Host Address (Join me for Gin)"),
            QStringLiteral("Hello")};
}

// An empty text means no problem. Otherwise the text begins with the name of the box at fault, so
// the From, To and Subject cases each check their own prefix.
TEST(InvitationMailProblem, NamesTheBoxAtFault) {
    EXPECT_TRUE(invitationMailProblem(goodMail()).isEmpty());
    InvitationMail m = goodMail();
    m.from = QStringLiteral("host@example.org\r\nBcc: x@evil.example");
    EXPECT_TRUE(invitationMailProblem(m).startsWith(QStringLiteral("The From: box")));
    m = goodMail();
    m.to = QStringLiteral("guest@example.net,x@evil.example");
    EXPECT_TRUE(invitationMailProblem(m).startsWith(QStringLiteral("The To: box")));
    m = goodMail();
    m.subject = QStringLiteral("Gin\rBcc: x@evil.example");
    EXPECT_TRUE(invitationMailProblem(m).startsWith(QStringLiteral("The Subject:")));
    m = goodMail();
    // U+2028 is neither CR nor LF, yet the subject is still refused. The check is not limited to
    // the two ASCII line breaks, though only a non-empty result is asserted here.
    m.subject = QStringLiteral("Gin") + QChar::LineSeparator + QStringLiteral("Bcc: x");
    EXPECT_FALSE(invitationMailProblem(m).isEmpty());
}

TEST(InvitationMailText, HeadersThenBodyWithCrlfLines) {
    InvitationMail m = goodMail();
    // The body mixes LF, CRLF and a lone CR. Each of the three becomes one CRLF on the wire.
    m.body = QStringLiteral("one\ntwo\r\nthree\rfour");
    // A fixed UTC time makes the Date header exact, with the +0000 offset.
    const QDateTime at(QDate(2026, 12, 13), QTime(18, 30, 5), QTimeZone::utc());
    const QByteArray text = invitationMailText(m, at);
    EXPECT_TRUE(text.startsWith("Date: 13 Dec 2026 18:30:05 +0000\r\n")) << text.constData();
    EXPECT_TRUE(
        text.contains("\r\nFrom: host@example.org\r\nTo: guest@example.net\r\n"
                      "Subject: Host Address (Join me for Gin)\r\n"));
    // The text ends with CRLF even though the body given has no trailing line break.
    EXPECT_TRUE(text.endsWith("\r\n\r\none\r\ntwo\r\nthree\r\nfour\r\n")) << text.constData();
    // Exactly one blank line separates the headers from the body, and no bare LF pair survives the
    // conversion.
    EXPECT_EQ(text.count("\r\n\r\n"), 1);
    EXPECT_FALSE(text.contains("\n\n"));
}

TEST(InvitationMailText, NonAsciiSubjectIsAnEncodedWord) {
    InvitationMail m = goodMail();
    m.subject = QStringLiteral("Gin mit J\u00f6rg");
    // The current time is enough because only the Subject header is checked here.
    const QByteArray text = invitationMailText(m, QDateTime::currentDateTime());
    // The expected encoded-word is built the same way: the subject's UTF-8 bytes in base64,
    // between "=?UTF-8?B?" and "?=".
    EXPECT_TRUE(text.contains("\r\nSubject: =?UTF-8?B?" +
                              QStringLiteral("Gin mit J\u00f6rg").toUtf8().toBase64() + "?=\r\n"));
}

}  // namespace
