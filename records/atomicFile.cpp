#include "records/atomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvale::records {

bool saveFileAtomically(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray readWholeFile(const QString& path, bool* exists, bool* ok) {
    QFile file(path);
    const bool present = !path.isEmpty() && file.exists();
    if (exists) *exists = present;
    if (ok) *ok = true;
    if (!present) return {};
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok) *ok = false;
        return {};
    }
    return file.readAll();
}

bool removeFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return true;
    return QFile::remove(path);
}

}  // namespace corvale::records
