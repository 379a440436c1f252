#pragma once
// Small files the character tests write for themselves: waves, MIDI pieces,
// pictures and text files in a temporary installation folder.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable QStrings in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace fixtures {

// A 16-bit mono wave of a sine tone (amplitude 0 gives silence).
void writeWave(const QString& path, int milliseconds, double frequency = 440.0,
               double amplitude = 0.5, int rate = 22050);

// A one-track MIDI file holding a few long piano notes.
void writeMidi(const QString& path, int notes = 4, int ticksPerNote = 240);

// A picture filled with one colour, with an optional inner rectangle.
QImage solid(int w, int h, QColor fill);
void writeBmp(const QString& path, const QImage& image);

void writeText(const QString& path, const QString& text);

// Creates the folders of character n below `root` (Pos, Pics, Text, Voice) and wave/.
void makeCharacterFolders(const QString& root, int n);

}  // namespace fixtures
