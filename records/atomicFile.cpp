#include "records/atomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include "records/paths.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace corvale::records {
namespace {

bool inside(const QString& path, const QString& folder) {
    if (folder.isEmpty()) return false;
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return clean == root || clean.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + '/');
}

#ifdef Q_OS_UNIX
// Opening without waiting: a FIFO with no writer would otherwise block the
// open itself. Anything but a regular file is refused before a byte is read.
QByteArray readRegularFile(const QString& path, qint64 maxBytes, bool& ok) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        ok = false;
        return {};
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        ok = false;
        return {};
    }
    QByteArray bytes;
    const qint64 expected = std::min<qint64>(st.st_size, maxBytes);
    bytes.reserve(static_cast<qsizetype>(std::max<qint64>(expected, 0)));
    char buffer[16384];
    while (bytes.size() < maxBytes) {
        const auto want = static_cast<size_t>(
            std::min<qint64>(static_cast<qint64>(sizeof buffer), maxBytes - bytes.size()));
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            ok = false;
            return {};
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<qsizetype>(got));
    }
    ::close(fd);
    return bytes;
}
#else
QByteArray readRegularFile(const QString& path, qint64 maxBytes, bool& ok) {
    if (!QFileInfo(path).isFile()) {
        ok = false;
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ok = false;
        return {};
    }
    return file.read(maxBytes);
}
#endif

}  // namespace

bool insideInstallation(const QString& path) {
    return inside(path, paths::installDir()) && !inside(path, paths::dataDir());
}

#ifdef Q_OS_UNIX
namespace {

// write() until everything is out; false on any error.
bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += put;
    }
    return true;
}

// A new file "<path>.XXXXXX" beside the target, created by us (never an
// existing file or a link) with the permissions a new file gets.
int temporaryCreate(const QString& path, QByteArray& name) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray suffix(6, 'x');
        for (char& c : suffix)
            c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        name = QFile::encodeName(path) + '.' + suffix;
        const int fd =
            ::open(name.constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void folderSync(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// The file at `path` itself is replaced: a link there is replaced by the new
// file, never followed, so a save cannot write into whatever a link (or a
// FIFO or device) names. Only our own new regular file is ever written.
bool saveFileAtomically(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) return false;
    const QByteArray target = QFile::encodeName(path);
    struct stat old {};
    const bool present = ::lstat(target.constData(), &old) == 0;
    if (present && S_ISDIR(old.st_mode)) return false;
    const bool hadRegular = present && S_ISREG(old.st_mode);

    QByteArray temporary;
    const int fd = temporaryCreate(path, temporary);
    if (fd < 0) return false;
    // A file the player made private stays private.
    bool ok = !hadRegular || ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temporary.constData());
        return false;
    }
    folderSync(info.absolutePath());
    return true;
}
#else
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
#endif

QByteArray readWholeFile(const QString& path, bool* exists, bool* ok, qint64 maxBytes) {
    // A dangling link counts as missing, like a file that is not there.
    const bool present = !path.isEmpty() && QFileInfo::exists(path);
    if (exists) *exists = present;
    if (ok) *ok = true;
    if (!present) return {};
    bool readOk = true;
    QByteArray bytes = readRegularFile(path, std::max<qint64>(maxBytes, 0), readOk);
    if (ok) *ok = readOk;
    return bytes;
}

QByteArray assetFileRead(const QString& path) {
    bool ok = true;
    QByteArray bytes = readWholeFile(path, nullptr, &ok, maxAssetFileBytes + 1);
    if (!ok || bytes.size() > maxAssetFileBytes) return {};
    return bytes;
}

QString doubleDensityPath(const QString& path) {
    const int slash = int(path.lastIndexOf(u'/'));
    const int dot = int(path.lastIndexOf(u'.'));
    const QString stem = dot > slash ? path.left(dot) : path;
    return stem + QStringLiteral("@2x.png");
}

QByteArray assetPictureRead(const QString& path, double wantedScale, double* scale) {
    if (wantedScale > 1.0) {
        QByteArray sharp = assetFileRead(doubleDensityPath(path));
        if (!sharp.isEmpty()) {
            if (scale) *scale = 2.0;
            return sharp;
        }
    }
    if (scale) *scale = 1.0;
    return assetFileRead(path);
}

bool removeFile(const QString& path) {
    if (path.isEmpty()) return true;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return true;
    if (insideInstallation(path)) return false;
    return QFile::remove(path);
}

int staleTemporaryFilesRemove(const QString& folder, int minimumAgeSeconds) {
    if (folder.isEmpty() || insideInstallation(folder)) return 0;
    // QSaveFile's temporary names: the target's name, a dot, six letters or
    // digits. Only targets of our own kinds qualify, so no other file in a
    // shared folder (a settings folder) is ever touched.
    static const QRegularExpression temporaryName(QStringLiteral(
        "^.+(\\.INI|\\.dta|\\.ini|gsh|\\.gsg|\\.gsm|\\.nth|\\.ntg|\\.ntm|\\.staged|\\.commit)"
        "\\.[A-Za-z0-9]{6}$"));
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-minimumAgeSeconds);
    int removed = 0;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.isSymLink() || !entry.isFile()) continue;
        if (!temporaryName.match(entry.fileName()).hasMatch()) continue;
        if (entry.lastModified().toUTC() > before) continue;
        if (QFile::remove(entry.absoluteFilePath())) ++removed;
    }
    return removed;
}

void staleTemporaryFilesSweep(const QString& folder) {
    static QSet<QString> swept;
    const QString key = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (swept.contains(key)) return;
    swept.insert(key);
    staleTemporaryFilesRemove(key);
}

}  // namespace corvale::records
