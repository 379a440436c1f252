/*
 * Writes generated assets to disk. Each writer joins the folder and the relative name, first
 * creates any missing parent folders, and on failure prints a message to stderr and returns false,
 * so callers can stop at the first error.
 */
#include "output.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace corvale::gen {

namespace {
bool makeParent(const QString& path) {
    if (QDir().mkpath(QFileInfo(path).absolutePath())) return true;
    std::fprintf(stderr, "cannot create the folder of %s\n", qPrintable(path));
    return false;
}
}  // namespace

bool writeFile(const QString& dir, const QString& relative, const QByteArray& bytes) {
    const QString path = dir + "/" + relative;
    if (!makeParent(path)) return false;
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any earlier file untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool writeText(const QString& dir, const QString& relative, const QStringList& lines) {
    QByteArray bytes;
    // Only Latin-1 characters are kept, each line ends in a bare line feed, and an empty list
    // gives an empty file.
    for (const QString& line : lines) bytes += line.toLatin1() + '\n';
    return writeFile(dir, relative, bytes);
}

bool writeImage(const QString& dir, const QString& relative, const QImage& image, int quality) {
    const QString path = dir + "/" + relative;
    if (!makeParent(path)) return false;
    // BMP files keep no alpha: black stands for transparent in character art.
    QImage out = image;
    if (relative.endsWith(".bmp", Qt::CaseInsensitive) ||
        relative.endsWith(".jpg", Qt::CaseInsensitive))
        out = image.convertToFormat(QImage::Format_RGB888);
    if (!out.save(path, nullptr, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace corvale::gen
