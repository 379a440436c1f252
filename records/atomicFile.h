#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <QByteArray>
#include <QString>

namespace corvale::records {

// Writes `bytes` to a new temporary file beside `path`, syncs it and renames
// it over the path itself, so a crash or full disk never leaves a
// half-written or missing file. A link (or anything else) at `path` is
// replaced, never followed: only the game's own new file is ever written.
// Creates the folder as needed. Returns false (old file untouched) on any
// failure.
bool saveFileAtomically(const QString& path, const QByteArray& bytes);

// The most any reader takes from one file. Each format has its own, smaller
// cap; this one only guards callers that name none.
inline constexpr qint64 maxFileReadBytes = 1024 * 1024;

// Reads at most `maxBytes` from the start of a file; the rest is never read.
// Only regular files are opened (a link to one is followed): a FIFO, device
// or folder reads like an unreadable file, so a reader never blocks or runs
// away. A missing file gives an empty array with `exists` false; `ok` is
// false when the file exists but cannot be read.
QByteArray readWholeFile(const QString& path, bool* exists = nullptr, bool* ok = nullptr,
                         qint64 maxBytes = maxFileReadBytes);

// The largest picture, sound, music or help page the game takes: far above
// any it ships (a few hundred kB), low enough that a stray file costs little.
inline constexpr qint64 maxAssetFileBytes = 32 * 1024 * 1024;

// A picture, sound, music piece or help page, read through readWholeFile:
// empty when the file is missing, not a regular file (a FIFO there never
// blocks), unreadable, or larger than maxAssetFileBytes. The caller decodes
// the bytes (QImage::fromData and the like), so no decoder opens a file.
QByteArray assetFileRead(const QString& path);

// The picture at `path` for a screen that shows it `wantedScale` times larger
// than its own pixels: when the scale is above 1 and a double-density copy
// lies beside it ("<name>@2x.png" for "<name>.bmp"), that copy's bytes with
// `*scale` 2; otherwise the picture's own bytes with `*scale` 1. Both are read
// through assetFileRead.
QByteArray assetPictureRead(const QString& path, double wantedScale, double* scale);

// The double-density copy's path of a picture ("P1/Pics/P1b1.bmp" gives
// "P1/Pics/P1b1@2x.png").
QString doubleDensityPath(const QString& path);

// Removes a file; true when it is gone afterwards (also when it never was).
// A file inside the installation directory is never removed (false).
bool removeFile(const QString& path);

// True when `path` lies inside the installation directory and not inside the
// user data directory: the game never writes or deletes there.
bool insideInstallation(const QString& path);

// Removes what a killed save left behind in `folder`: files named
// "<name>.XXXXXX" (six letters or digits, the temporary files of an atomic
// save) beside a name the game writes, when they are older than
// `minimumAgeSeconds`, so a save still running in another copy of the game
// keeps its file. Returns how many were removed.
int staleTemporaryFilesRemove(const QString& folder, int minimumAgeSeconds = 60);

// staleTemporaryFilesRemove, once per folder and run: the readers of the data
// folders and the settings store call it before their first read.
void staleTemporaryFilesSweep(const QString& folder);

}  // namespace corvale::records
