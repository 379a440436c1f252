#pragma once
// Fuzz targets that go through the real file readers get a private data and
// installation folder, set up once before the first input.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace corvale::fuzz {

inline QTemporaryDir& fuzzRoot() {
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/corvale-fuzz-XXXXXX"));
    return root;
}

// Points the game's folders into the private root (call from
// LLVMFuzzerInitialize).
inline void fuzzFoldersSet() {
    const QString root = fuzzRoot().path();
    QDir().mkpath(root + QStringLiteral("/user"));
    QDir().mkpath(root + QStringLiteral("/install"));
    qputenv("CORVALE_DATA_DIR", (root + QStringLiteral("/user")).toUtf8());
    qputenv("CORVALE_INSTALL_DIR", (root + QStringLiteral("/install")).toUtf8());
    qputenv("CORVALE_SETTINGS_FILE", (root + QStringLiteral("/settings.ini")).toUtf8());
}

inline QString fuzzUserFile(const QString& relative) {
    return fuzzRoot().path() + QStringLiteral("/user/") + relative;
}

inline void fuzzWrite(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

inline QByteArray fuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A broken promise of a reader: stop with a message libFuzzer records.
[[noreturn]] inline void fuzzFail(const char* what) {
    qFatal("fuzz invariant broken: %s", what);
}

}  // namespace corvale::fuzz
