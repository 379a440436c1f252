#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <QByteArray>
#include <QString>

namespace corvale::records {

// Writes `bytes` to a temporary file beside `path` and renames it over the
// old file, so a crash or full disk never leaves a half-written or missing
// file. Creates the folder as needed. Returns false (old file untouched) on
// any failure.
bool saveFileAtomically(const QString& path, const QByteArray& bytes);

// Reads a whole file. A missing file gives an empty array with `exists`
// false; `ok` is false when the file exists but cannot be read.
QByteArray readWholeFile(const QString& path, bool* exists = nullptr, bool* ok = nullptr);

// Removes a file; true when it is gone afterwards (also when it never was).
bool removeFile(const QString& path);

}  // namespace corvale::records
