#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace corvale::gen {

// Writes bytes to dir/relative, creating folders; false with a message on failure.
bool writeFile(const QString& dir, const QString& relative, const QByteArray& bytes);
// Plain text file: the lines, each ended by a line feed, in Latin-1.
bool writeText(const QString& dir, const QString& relative, const QStringList& lines);
// Saves a picture in the format its name ends with (bmp, jpg, png).
bool writeImage(const QString& dir, const QString& relative, const QImage& image, int quality = -1);

}  // namespace corvale::gen
