#pragma once
// The sign-in window's rules that need no widget: which keys a name may be
// typed with, what an accepted name becomes, the names list and the help texts.

#include <QString>
#include <QStringList>

namespace corvale::records {

inline constexpr int playerNameLength = 10;
inline constexpr int namesListMax = 100;

// Letters A-Z and a-z, the blank and backspace may be typed into the name
// box; every other character is dropped (Enter is handled as "Accept").
bool nameCharacterAllowed(QChar c);

// The box text without the characters that may not be typed (pasted text).
QString nameTypedFilter(const QString& text);

// The accepted name: filtered like typed text, left-trimmed and cut to ten
// characters.
QString acceptedPlayerName(const QString& boxText);

// Adds the name to the sorted list unless an entry equals it exactly. Returns
// true when the list changed (and has to be saved).
bool namesListAdd(QStringList& names, const QString& name);

// Sorts like the names list box: case-insensitive, then exact.
void namesListSort(QStringList& names);

// The lines of the names file: the non-empty entries in list order, at most
// the first 100.
QStringList namesListForSave(const QStringList& names);

// Internet help texts 0..3 (general, hosting, joining, the proxy).
QString internetHelpText(int index);

}  // namespace corvale::records
