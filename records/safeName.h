#pragma once
// Player and opponent names become parts of file names. An opponent name can
// come from the network and hold anything, so it is made safe first.

#include <QString>

namespace corvale::records {

// The longest name part a file name gets.
inline constexpr int safeNameMaxLength = 32;

// Letters, digits and blanks stay as they are (existing files keep their
// names); every other character (separators, dots, control characters, ...)
// becomes '_', and the result is cut to safeNameMaxLength. An empty name
// gives "_", so the result is never empty, "." or "..".
QString safeFileNamePart(const QString& name);

}  // namespace corvale::records
