#pragma once
// Player and opponent names become parts of file names. An opponent name can
// come from the network and hold anything, so it is made safe first.

#include <QString>

namespace corvale::records {

// The longest name part a file name gets, in UTF-8 bytes: two parts and the
// fixed words of a score file name stay inside a file system's 255.
inline constexpr int safeNameMaxBytes = 100;

// Letters, digits and blanks stay as they are, so plain names keep their
// files. Every other UTF-16 unit (separators, dots, '_', control characters,
// joiners, surrogates, ...) becomes '_' and its four hex digits, so two
// different names never share a file. An empty name gives "_" (no other name
// does). A result over safeNameMaxBytes is cut and ends in '~' and a hash of
// the whole name, which no shorter name produces ('~' itself is escaped).
// The result is never empty, "." or "..", and holds no separator.
QString safeFileNamePart(const QString& name);

}  // namespace corvale::records
