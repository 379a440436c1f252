#pragma once
// The invitation mail before it goes out: the mail server the player typed,
// the checks that keep the player's text out of the mail's headers, and the
// message as it is handed to the SMTP client. Plain code, no sockets.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace corvale::network {

inline constexpr quint16 smtpDefaultPort = 25;

struct MailServerAddress {
    QString host;  // a host name or an address (IPv6 without brackets)
    quint16 port = smtpDefaultPort;
};

// "host" or "host:port" ("[v6]" or "[v6]:port" for IPv6 literals). Anything
// else (spaces, slashes, user names, a port out of range) gives nothing, so
// the text can never change which server or protocol is used.
std::optional<MailServerAddress> mailServerParse(const QString& text);

// smtp://host:port for the SMTP client.
QByteArray mailServerUrl(const MailServerAddress& server);

struct InvitationMail {
    QString server;  // as typed: host or host:port
    QString from;
    QString to;
    QString subject;
    QString body;
};

// Why the mail must not be sent (empty: it may): the sender and the
// recipient must each be one plain address, the subject one line.
QString invitationMailProblem(const InvitationMail& mail);

// One plain address: local@domain, printable ASCII, no spaces, no line
// breaks and nothing that could start a second address.
bool mailAddressValid(const QString& address);

// The mail as it goes on the wire: the headers, a blank line and the body
// with every line ended by CRLF. Dot-stuffing is the SMTP client's job.
// Only call for a mail invitationMailProblem() accepts.
QByteArray invitationMailText(const InvitationMail& mail, const QDateTime& now);

}  // namespace corvale::network
