/*
 * Holds the e-mail invitation's texts and checks apart from its window: refusal checks and their
 * messages, the composed invitation, the information-panel paragraphs, and the list of mail
 * servers. The server list merges servers saved in a data file with three built-in defaults; a
 * server is saved once it has been used for a successful send.
 */
#include "windows/emailInvitation.h"

#include <QLocale>

#include "records/dataLists.h"

namespace corvale::ui {

namespace {

const QString mailServerFile = QStringLiteral("MailServer.dta");
// The cap handed to dataListWrite when the list of typed servers is saved.
constexpr int mailServersRemembered = 20;

// Joins lines with a blank line between them: {"a","b"} gives "a\n\nb", and with lastEnded true
// gives "a\n\nb\n\n".
QString paragraphs(const QStringList& lines, bool lastEnded) {
    QString text = lines.join(QStringLiteral("\n\n"));
    if (lastEnded) text += QStringLiteral("\n\n");
    return text;
}

}  // namespace

// The first check that fails wins, so a missing sender is reported even when the recipient is
// missing too. A blank or whitespace-only field counts as empty. A host name without a dot, or one
// starting with "Not", counts as having no address.
InvitationRefusal invitationRefusal(const EmailInvitationFields& fields) {
    if (fields.sender.trimmed().isEmpty()) return InvitationRefusal::noFrom;
    if (fields.recipient.trimmed().isEmpty()) return InvitationRefusal::noTo;
    if (!fields.hostName.contains(u'.') || fields.hostName.startsWith(QStringLiteral("Not")))
        return InvitationRefusal::noConnection;
    return InvitationRefusal::none;
}

// none maps to an empty string.
QString invitationRefusalText(InvitationRefusal refusal) {
    switch (refusal) {
        case InvitationRefusal::noFrom:
            return QStringLiteral("No From address, type your Email address in the From box.");
        case InvitationRefusal::noTo:
            return QStringLiteral("No To addressee.");
        case InvitationRefusal::noConnection:
            return QStringLiteral(
                "Please Connect to the Internet, no valid internet Address detected.");
        case InvitationRefusal::none:
            break;
    }
    return {};
}

QString invitationMessage(const QString& recipient, const QString& hostName, const QDateTime& now,
                          const QString& outsideAddress) {
    const QString crlf = QStringLiteral("\r\n");
    // The extra paragraph is left out when no outside address is known or when it equals the host
    // name.
    const QString outside =
        outsideAddress.isEmpty() || outsideAddress == hostName
            ? QString()
            : QStringLiteral("From another network, enter this address instead: ") +
                  outsideAddress + crlf + crlf;
    // The time is formatted in the system locale's short format and marked as local time.
    return QStringLiteral("To:") + recipient + crlf + crlf +
           QStringLiteral("Join me for a game of Gin, my current Internet Address is........") +
           crlf + crlf + hostName + crlf + crlf + outside +
           QStringLiteral("Enter or paste the above address into your Join a Game form.") + crlf +
           crlf + QStringLiteral("The Time now is ") +
           QLocale::system().toString(now, QLocale::ShortFormat) + QStringLiteral(" local.");
}

QString emailInstructionsText(const QString& recipient) {
    return paragraphs(
        {QStringLiteral("Email Invitation:"),
         QStringLiteral("1. Email is sent to To: ") + recipient,
         QStringLiteral("2. A standard Email message is shown."),
         QStringLiteral("3. Add to or change the standard Email shown by moving the cursor to the "
                        "message and making modifications as desired."),
         QStringLiteral("4. Click Send Invitation when ready.")},
        true);
}

QString mailServerHelpText() {
    return paragraphs(
        {QStringLiteral("Mail Server, can't send Email, or will not forward."),
         QStringLiteral("1. Click the down arrow next to the ? button."),
         QStringLiteral("2. Select an alternate Mail Server."),
         QStringLiteral("3. If none of the listed Mail Servers will work, type the name of your "
                        "Mail Server in the Mail Server Box."),
         QStringLiteral("4. If none of the above will work, click the Alternate Email button for "
                        "other options.")},
        false);
}

QString clipboardHelpText() {
    return paragraphs(
        {QStringLiteral("1. Place this message on the clipboard by selecting Copy to Clipboard."),
         QStringLiteral("2. Open your Email application and start a New Message."),
         QStringLiteral("3. Click the body of the new message, then paste to place the contents "
                        "of the clipboard into your new message.")},
        true);
}

QStringList mailServerDefaults() {
    return {QStringLiteral("smtp.gmail.com:587"), QStringLiteral("smtp.office365.com:587"),
            QStringLiteral("smtp.mail.yahoo.com:587")};
}

// Saved servers come first, then the defaults. Duplicates are dropped case-insensitively and the
// first occurrence is kept, so a saved "SMTP.gmail.com:587" replaces the default spelling.
QStringList mailServerListLoad() {
    QStringList list;
    for (const QString& server : records::dataListRead(mailServerFile) + mailServerDefaults())
        if (!list.contains(server, Qt::CaseInsensitive)) list << server;
    return list;
}

// The server is trimmed before the checks. It is skipped when blank, when it is a default or when
// it is already saved; otherwise it is put in front of the saved list, which is written back with
// the cap.
void mailServerRemember(const QString& server) {
    const QString typed = server.trimmed();
    if (typed.isEmpty()) return;
    const QStringList remembered = records::dataListRead(mailServerFile);
    if (mailServerDefaults().contains(typed, Qt::CaseInsensitive) ||
        remembered.contains(typed, Qt::CaseInsensitive))
        return;
    records::dataListWrite(mailServerFile, QStringList{typed} + remembered, mailServersRemembered);
}

}  // namespace corvale::ui
