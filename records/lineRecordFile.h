#pragma once
// The container of the game's small data files: a sequence of 128-byte
// records, each a 16-bit little-endian length and that many Latin-1
// characters. The file ends right after the last record's text.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvale::records {

inline constexpr int lineRecordSize = 128;
// A line must fit its record after the two length bytes.
inline constexpr int lineRecordMaxLength = lineRecordSize - 2;

// Decodes file contents record by record. A length that runs past its record
// or past the end of the data is cut there; a final record too short to hold
// its length is ignored.
QStringList parseLineRecords(const QByteArray& bytes);

// Encodes lines as records (zero bytes after each text, none after the last).
// A line longer than lineRecordMaxLength is cut to fit its record; characters
// outside Latin-1 become '?'.
QByteArray formatLineRecords(const QStringList& lines);

// The longest list kept in a line-record file has 500 entries (the host
// addresses): 512 records are read at most, the rest is never looked at.
inline constexpr qint64 maxLineRecordFileBytes = 512 * lineRecordSize;

// Reads a line-record file, at most `maxBytes` of it; a missing or
// unreadable file (also anything but a regular file) reads as empty. `ok`,
// when given, is false only when the file exists but cannot be read.
QStringList readLineRecordFile(const QString& path, bool* ok = nullptr,
                               qint64 maxBytes = maxLineRecordFileBytes);

// Replaces the file with these lines atomically (temporary file, then
// rename), creating its folder as needed. The old file stays intact when
// anything fails. Returns false on failure.
bool writeLineRecordFile(const QString& path, const QStringList& lines);

}  // namespace corvale::records
