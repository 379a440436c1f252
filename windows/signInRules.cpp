/*
 * Widget-free rules of the sign-in window. nameCharacterAllowed vets single keystrokes;
 * nameTypedFilter and acceptedPlayerName apply the same rule to whole strings. The names-list
 * functions keep the list sorted with case-insensitive order first and drop duplicates only on
 * exact match. internetHelpText returns the four help texts by index.
 */
#include "windows/signInRules.h"

#include <algorithm>

namespace corvale::records {

bool nameCharacterAllowed(QChar c) {
    const char16_t u = c.unicode();
    // Backspace passes here so editing keys work in the box. nameTypedFilter still removes it from
    // text.
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u' ' || u == u'\b';
}

QString nameTypedFilter(const QString& text) {
    QString out;
    for (QChar c : text)
        if (nameCharacterAllowed(c) && c != u'\b') out.append(c);
    return out;
}

QString acceptedPlayerName(const QString& boxText) {
    // A name picked from the list (or set in code) passes the same filter as
    // a typed one: the names file is outside input.
    const QString text = nameTypedFilter(boxText);
    // Leading blanks are trimmed after filtering, then the text is cut to playerNameLength;
    // trailing blanks stay. For example, "  Ann Lee 42x" filters to "  Ann Lee x" and is accepted
    // as "Ann Lee x".
    int i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    return text.mid(i, playerNameLength);
}

void namesListSort(QStringList& names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names equal apart from case fall back to exact comparison, so "Bob" sorts before "bob"
        // every time. The stable sort keeps exact duplicates in their existing order.
        return c != 0 ? c < 0 : a < b;
    });
}

bool namesListAdd(QStringList& names, const QString& name) {
    // The duplicate test is case-sensitive, so "Bob" is added even when "bob" is listed. An empty
    // name is always refused.
    if (name.isEmpty() || names.contains(name, Qt::CaseSensitive)) return false;
    names.append(name);
    namesListSort(names);
    return true;
}

QStringList namesListForSave(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) {
        if (n.isEmpty()) continue;
        // Only kept entries count toward the limit; skipped empty entries use up no place.
        if (out.size() == namesListMax) break;
        out.append(n);
    }
    return out;
}

QString internetHelpText(int index) {
    const QString nl = QStringLiteral("\n");
    switch (index) {
        case 0:
            return QStringLiteral("Playing over the Internet or a local network") + nl + nl +
                   QStringLiteral(
                       "First get on line, or make sure both computers are on the same "
                       "network.") +
                   nl +
                   QStringLiteral(
                       "One player presses \"Host a Game\", the other \"Join a Game\".") +
                   nl +
                   QStringLiteral(
                       "The Host window shows the host's Internet or network address. "
                       "Pass it to the other player, for example by e-mail straight "
                       "from the program.") +
                   nl +
                   QStringLiteral(
                       "The joining player types that address into the Join window and "
                       "presses Connect.");
        case 1:
            return QStringLiteral("Hosting a game") + nl + nl +
                   QStringLiteral("The Host window shows the address your opponent needs.") + nl +
                   QStringLiteral("Use its e-mail button to send the address and an invitation.") +
                   nl +
                   QStringLiteral(
                       "If you connect through an on-line service, start its connection "
                       "before you open the Host window so the address shown is the one "
                       "in use.") +
                   nl +
                   QStringLiteral(
                       "You may minimise the Host window while you wait; it comes back "
                       "with a sound as soon as your opponent connects.");
        case 2:
            return QStringLiteral("Joining a game") + nl + nl +
                   QStringLiteral(
                       "Type the host's address into the blue box and press Connect, "
                       "then press \"Play Gin\".") +
                   nl +
                   QStringLiteral(
                       "Most providers hand out a new address at every connection, so "
                       "ask the host for the address again each time you play.");
        case 3:
            return QStringLiteral("Your proxy") + nl + nl +
                   QStringLiteral(
                       "Your proxy is the character your opponent sees at the card "
                       "table in your place.") +
                   nl +
                   QStringLiteral(
                       "If your opponent has not installed the character group that "
                       "holds your proxy, The Boss stands in for you.") +
                   nl +
                   QStringLiteral(
                       "The proxy only holds your seat: you make every move of the "
                       "game yourself.");
        default:
            // Any index outside 0..3 yields an empty string.
            return {};
    }
}

}  // namespace corvale::records
