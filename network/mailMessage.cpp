#include "network/mailMessage.h"

#include <QHostAddress>

namespace corvale::network {

namespace {

// Accepts letters, digits, dots, hyphens and underscores, up to 253 characters, with no empty
// label between two dots. A trailing dot passes here, and mailAddressValid refuses it separately.
// For example, "mail.example.com" passes, while "-mail" and "a..b" fail.
bool hostNameValid(const QString& host) {
    if (host.isEmpty() || host.size() > 253) return false;
    if (host.startsWith(u'.') || host.startsWith(u'-') || host.endsWith(u'-')) return false;
    if (host.contains(QStringLiteral(".."))) return false;
    for (const QChar c : host) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                        (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'_';
        if (!ok) return false;
    }
    return true;
}

// Allows at most five digits, so toInt cannot overflow, and then requires a value from 1 to 65535.
// "025" gives 25, while "0" and "65536" fail. Signs and blanks are refused by the digit check.
std::optional<quint16> portParse(const QString& text) {
    if (text.isEmpty() || text.size() > 5) return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int port = text.toInt();
    if (port < 1 || port > 65535) return std::nullopt;
    return static_cast<quint16>(port);
}

// Characters that end an address or start another one in a header.
bool addressBreaker(QChar c) {
    static const QString breakers = QStringLiteral(" ,;<>()[]\"\\:");
    return breakers.contains(c);
}

bool printableAscii(QChar c) {
    // Strictly between space and DEL: space and every ASCII control character are excluded.
    return c.unicode() > 0x20 && c.unicode() < 0x7f;
}

// CR, LF and the other control characters have no place in a header.
bool oneLine(const QString& text) {
    // Besides the ASCII controls, this refuses the Unicode line and paragraph separators, which
    // some readers treat as line breaks.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return false;
    return true;
}

bool plainAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0x7e) return false;
    return true;
}

// A subject with letters beyond ASCII goes as an RFC 2047 encoded word.
QByteArray subjectHeader(const QString& subject) {
    // Text up to 0x7e converts to Latin-1 without loss, and invitationMailProblem has already
    // refused control characters. Any other subject becomes one base64 encoded word that covers
    // the whole subject.
    if (plainAscii(subject)) return subject.toLatin1();
    return "=?UTF-8?B?" + subject.toUtf8().toBase64() + "?=";
}

QByteArray bodyWithCrlf(const QString& body) {
    QString text = body;
    // Every kind of line end is first folded to LF, so the last step turns each one into exactly
    // one CRLF. CRLF is folded before lone CR, so "\r\n" does not become two line ends. For
    // example, "a\r\nb\rc" becomes "a\nb\nc\n" and then "a\r\nb\r\nc\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    // NUL characters are dropped, and a final line end is added when the body lacks one.
    text.remove(QChar(0));
    if (!text.endsWith(u'\n')) text += u'\n';
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toUtf8();
}

}  // namespace

std::optional<MailServerAddress> mailServerParse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    MailServerAddress server;
    QString portText;
    // Bracketed form: the text between the brackets must parse as an IPv6 address and is stored
    // without the brackets. After ']' there may be nothing, or ':' and a port. For example,
    // "[::1]:587" gives host ::1 and port 587.
    if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        if (close < 0) return std::nullopt;
        server.host = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':')) return std::nullopt;
            portText = rest.mid(1);
            if (portText.isEmpty()) return std::nullopt;
        }
        QHostAddress address;
        if (!address.setAddress(server.host) || address.protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
    } else {
        // Unbracketed form: at most one colon is allowed, and it separates the port, so a bare
        // IPv6 literal is refused. With no colon, left(-1) returns the whole text.
        const qsizetype colon = t.indexOf(u':');
        if (colon >= 0) {
            if (t.indexOf(u':', colon + 1) >= 0) return std::nullopt;
            portText = t.mid(colon + 1);
            if (portText.isEmpty()) return std::nullopt;
        }
        server.host = t.left(colon);
        if (!hostNameValid(server.host)) return std::nullopt;
    }
    // Without a port, the default of 25 set in MailServerAddress stays.
    if (!portText.isEmpty()) {
        const auto port = portParse(portText);
        if (!port) return std::nullopt;
        server.port = *port;
    }
    return server;
}

QByteArray mailServerUrl(const MailServerAddress& server) {
    // After parsing, only an IPv6 host can contain a colon, so a colon alone decides the brackets.
    const bool v6 = server.host.contains(u':');
    const QString host = v6 ? u'[' + server.host + u']' : server.host;
    return (QStringLiteral("smtp://") + host + u':' + QString::number(server.port)).toLatin1();
}

bool mailAddressValid(const QString& address) {
    if (address.isEmpty() || address.size() > 254) return false;
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at != address.lastIndexOf(u'@') || at == address.size() - 1) return false;
    for (const QChar c : address)
        if (!printableAscii(c) || addressBreaker(c)) return false;
    const QString domain = address.mid(at + 1);
    return hostNameValid(domain) && !domain.endsWith(u'.');
}

QString invitationMailProblem(const InvitationMail& mail) {
    // From and To are checked after trimming, the same way invitationMailText writes them. The
    // first problem found is the one returned.
    if (!mailAddressValid(mail.from.trimmed()))
        return QStringLiteral(
            "The From: box must hold one Email address, such as name@example.com, and nothing "
            "else: no line break, no space and no second address.");
    if (!mailAddressValid(mail.to.trimmed()))
        return QStringLiteral(
            "The To: box must hold one Email address, such as name@example.com, and nothing "
            "else: no line break, no space and no second address.");
    // The subject is not trimmed, and its length is counted in UTF-16 units.
    if (!oneLine(mail.subject) || mail.subject.size() > 200)
        return QStringLiteral("The Subject: must be one short line of text.");
    return {};
}

// Every header ends in CRLF, and an empty line separates the headers from the body; "8bit"
// declares the raw UTF-8 body that bodyWithCrlf produces.
QByteArray invitationMailText(const InvitationMail& mail, const QDateTime& now) {
    QByteArray text;
    text += "Date: " + now.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    text += "From: " + mail.from.trimmed().toLatin1() + "\r\n";
    text += "To: " + mail.to.trimmed().toLatin1() + "\r\n";
    text += "Subject: " + subjectHeader(mail.subject) + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=UTF-8\r\n";
    text += "Content-Transfer-Encoding: 8bit\r\n";
    text += "\r\n";
    text += bodyWithCrlf(mail.body);
    return text;
}

}  // namespace corvale::network
