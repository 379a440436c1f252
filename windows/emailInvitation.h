#pragma once
// The e-mail invitation's own texts and rules, apart from its window: the
// message composed for the opponent, the three texts of the information
// panel, the checks before the e-mail window opens, and the mail servers
// offered (three of ours plus those the player typed that worked).

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace corvale::ui {

// What the Host window's invitation panel hands over.
struct EmailInvitationFields {
    QString recipient;  // "Email To"
    QString sender;     // "From", the player's own address
    QString subject;    // "Host Address (Join me for Gin)"
    QString hostName;   // the reverse-looked-up name the Host window shows
    // The address that works from another network (the router's internet
    // address once it opened the ports, else a global IPv6 one); may be empty.
    QString outsideAddress;
};

inline const QString invitationSubject = QStringLiteral("Host Address (Join me for Gin)");

// Why the invitation cannot start (empty: it can). Checked in this order:
// no sender, no recipient, no Internet address in the Host window.
enum class InvitationRefusal { none, noFrom, noTo, noConnection };
InvitationRefusal invitationRefusal(const EmailInvitationFields& fields);
QString invitationRefusalText(InvitationRefusal refusal);

// The message as the e-mail window shows it first, line ends as CRLF. An
// outside address other than the host name gets a paragraph of its own
// after the host name.
QString invitationMessage(const QString& recipient, const QString& hostName, const QDateTime& now,
                          const QString& outsideAddress = QString());

// The information panel's texts; every line is followed by an empty line,
// except the last of the mail-server help.
QString emailInstructionsText(const QString& recipient);
QString mailServerHelpText();
QString clipboardHelpText();

// Mail servers offered: those the player typed that delivered an
// invitation (newest first), then our three defaults.
QStringList mailServerDefaults();
QStringList mailServerListLoad();
// After a successful send: a server not yet offered is remembered first.
void mailServerRemember(const QString& server);

}  // namespace corvale::ui
