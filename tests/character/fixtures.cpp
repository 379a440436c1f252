/*
 * Builds small test files byte by byte: a RIFF/WAVE file of a sine tone, a one-track standard MIDI
 * file, BMP pictures and one-byte-per-character text, plus the character folder layout they go
 * into. The WAVE writer puts integers little-endian and the MIDI writer big-endian. writeBytes and
 * writeBmp create the parent folder first and stop the process with qFatal if the file cannot be
 * written.
 */
#include "fixtures.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace fixtures {

namespace {
void put16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}
void put32(QByteArray& b, quint32 v) {
    put16(b, quint16(v & 0xffff));
    put16(b, quint16(v >> 16));
}
void be16(QByteArray& b, quint16 v) {
    b.append(char(v >> 8));
    b.append(char(v & 0xff));
}
void be32(QByteArray& b, quint32 v) {
    be16(b, quint16(v >> 16));
    be16(b, quint16(v & 0xffff));
}
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}
}  // namespace

void writeWave(const QString& path, int milliseconds, double frequency, double amplitude,
               int rate) {
    // Integer division truncates: 400 ms at 22050 Hz gives 8820 samples.
    const int samples = rate * milliseconds / 1000;
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        const double v = amplitude * std::sin(2 * M_PI * frequency * i / rate);
        // Each sample is scaled to signed 16 bits; amplitude 0.5 peaks near 16383.
        put16(data, quint16(qint16(v * 32767)));
    }
    QByteArray b("RIFF");
    // The RIFF size counts everything after this field: "WAVE" (4) + fmt header (8) + fmt body
    // (16) + data header (8) = 36, plus the sample bytes.
    put32(b, 36 + data.size());
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, rate);
    // Byte rate is rate × 2 because each mono 16-bit sample takes two bytes. The next two fields
    // are block align 2 and 16 bits.
    put32(b, rate * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, data.size());
    b += data;
    writeBytes(path, b);
}

void writeMidi(const QString& path, int notes, int ticksPerNote) {
    QByteArray track;
    auto delta = [&](quint32 v) {
        // variable-length quantity
        QByteArray out;
        // A variable-length quantity. The low 7 bits come last without the high bit, and each
        // earlier group is prepended with 0x80 set. For example, 480 becomes 0x83 0x60.
        out.prepend(char(v & 0x7f));
        while (v >>= 7) out.prepend(char((v & 0x7f) | 0x80));
        track += out;
    };
    delta(0);
    track += QByteArray::fromHex("c000");  // program 0: piano
    for (int i = 0; i < notes; ++i) {
        // Pitches cycle 60, 64, 68, 60, … because (i * 4) % 12 runs 0, 4, 8, 0.
        const char note = char(60 + (i * 4) % 12);
        delta(0);
        // Note-on on channel 0 at velocity 110. The matching note-off follows after ticksPerNote
        // ticks.
        track += char(0x90);
        track += note;
        track += char(110);
        delta(ticksPerNote);
        track += char(0x80);
        track += note;
        track += char(0);
    }
    delta(0);
    // The end-of-track meta event closes the track.
    track += QByteArray::fromHex("ff2f00");
    QByteArray b("MThd");
    be32(b, 6);
    // Format 0, one track, 480 ticks per quarter note.
    be16(b, 0);
    be16(b, 1);
    be16(b, 480);
    b += "MTrk";
    be32(b, track.size());
    b += track;
    writeBytes(path, b);
}

QImage solid(int w, int h, QColor fill) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

void writeBmp(const QString& path, const QImage& image) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "BMP")) qFatal("cannot write %s", qPrintable(path));
}

void writeText(const QString& path, const QString& text) {
    // Written as Latin-1, one byte per character, with no byte-order mark.
    writeBytes(path, text.toLatin1());
}

void makeCharacterFolders(const QString& root, int n) {
    // For example, root "/tmp/x" and n 12 give "/tmp/x/P12/Pos" and the other subfolders. wave/
    // sits directly under root and is shared.
    const QString p = QStringLiteral("%1/P%2/").arg(root).arg(n);
    for (const char* sub : {"Pos", "Pics", "Text", "Voice"}) QDir().mkpath(p + QLatin1String(sub));
    QDir().mkpath(root + QStringLiteral("/wave"));
}

}  // namespace fixtures
