/*
 * Turns a character's placement text into a Placement. placementLines drops comments and line ends
 * and numbers the remaining lines. parsePlacement then reads each field from its fixed line
 * number, using leadingNumber, lastTwo or case-insensitive prefix flags. readPlacementFile reads
 * the file as Latin-1, capped in size, and returns nothing when the file is missing or unreadable.
 */
#include "records/placementFile.h"

#include <cmath>

#include "records/atomicFile.h"

namespace corvale::records {

int leadingNumber(const QString& text) {
    // Like reading a number off the front of the text: blanks are skipped, an
    // optional sign, digits with at most one decimal point; anything else ends
    // the number. Halves round to even.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    QString digits;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) digits += text[i++];
    bool point = false;
    bool any = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only ASCII digits count; other Unicode digits end the number.
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            any = true;
        } else if (c == u'.' && !point) {
            digits += c;
            point = true;
        } else {
            break;
        }
    }
    // A sign or point with no digits gives 0. "  -3.5x" reads "-3.5" and rounds to -4, while "2.5"
    // gives 2.
    if (!any) return 0;
    const double value = digits.toDouble();
    const double rounded = std::nearbyint(value);
    // The result is clamped to the 16-bit signed range, so "99999" gives 32767.
    if (rounded > 32767) return 32767;
    if (rounded < -32768) return -32768;
    return static_cast<int>(rounded);
}

QStringList placementLines(const QString& text) {
    QStringList lines;
    QStringList raw = text.split(u'\n');
    // A final line end does not start another line.
    if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();
    for (QString line : raw) {
        if (line.endsWith(u'\r')) line.chop(1);
        // Comments are skipped before the limit check, so they never count toward the 70 lines.
        if (line.startsWith(u'*')) continue;
        if (lines.size() >= placementMaxLines) break;
        lines << line;
    }
    return lines;
}

namespace {

// Line n (from 1) of the file; missing lines are empty.
QString lineAt(const QStringList& lines, int n) {
    return n >= 1 && n <= lines.size() ? lines[n - 1] : QString();
}

int lastTwo(const QString& line) {
    // Only the last two characters are read: "Ticks = 12" gives 12, "Ticks = 5" gives 5 and "Ticks
    // = 123" gives 23.
    return leadingNumber(line.right(2));
}

bool starts(const QString& line, QStringView flag) {
    // Only the line is lowercased, so every flag passed in must already be lowercase.
    return line.toLower().startsWith(flag);
}

// The wave named after a flag text: the rest of the line less one leading
// blank (trailing blanks are not part of a file name).
QString waveAfter(const QString& line, qsizetype flagLength) {
    QString rest = line.mid(flagLength);
    // Only one leading blank is removed, so further leading blanks stay part of the name.
    if (rest.startsWith(u' ')) rest.remove(0, 1);
    while (rest.endsWith(u' ') || rest.endsWith(u'\t')) rest.chop(1);
    return rest;
}

}  // namespace

Placement parsePlacement(const QString& text) {
    const QStringList lines = placementLines(text);
    auto line = [&](int n) { return lineAt(lines, n); };
    Placement p;
    p.bodyTop = leadingNumber(line(2));
    p.headLeft = leadingNumber(line(3));
    p.headTop = leadingNumber(line(4));
    p.faceOffsetX = leadingNumber(line(5));
    p.faceOffsetY = leadingNumber(line(6));
    p.bidir = starts(line(7), u"bidir = true");
    p.objectOn = starts(line(8), u"object = true");
    p.objectAnimate = line(9).toLower() == u"object animate = true";
    const QString objectLine = line(10);
    p.objectLeft = leadingNumber(objectLine.left(3));
    p.roomShift = leadingNumber(objectLine.mid(4, 2));
    p.objectLift = leadingNumber(objectLine.right(3));
    p.wide = line(11).toLower() == u"wide = true";

    AnimationParams& body = p.body;
    // An empty line gives 1, and a read value of 0 or below is raised to 1.
    body.ticksPerFrame = std::max(1, line(12).isEmpty() ? 1 : lastTwo(line(12)));
    // An empty line gives 2, but a line with no digits in its last two characters gives 0.
    p.bodyAnimationChance = line(13).isEmpty() ? 2 : lastTwo(line(13));
    body.chance = p.bodyAnimationChance;
    body.cycles = line(14).isEmpty() ? 2 : lastTwo(line(14));
    body.randomOrder = starts(line(15), u"randomaniorderflag = true");
    p.aniOnComputerWin = starts(line(16), u"bodyanioncomputerwinflag = true");
    p.aniOnHumanWin = starts(line(17), u"bodyanionhumanwinflag = true");
    if (starts(line(19), u"specialeffectswave =")) p.effectWave = waveAfter(line(19), 20);
    body.upDown = starts(line(20), u"bodyaniupdown = true");
    body.soundFirst = lastTwo(line(21));
    body.soundLast = lastTwo(line(22));
    body.soundLimit = lastTwo(line(23));

    AnimationParams& wl = p.winLose;
    wl.upDown = starts(line(24), u"winloseaniupdown = true");
    wl.soundFirst = lastTwo(line(25));
    wl.soundLast = lastTwo(line(26));
    wl.soundLimit = lastTwo(line(27));
    if (starts(line(28), u"winlosewave =")) p.winLoseWave = waveAfter(line(28), 13);
    wl.ticksPerFrame = std::max(1, line(29).isEmpty() ? 1 : lastTwo(line(29)));
    wl.chance = lastTwo(line(30));
    wl.cycles = line(31).isEmpty() ? 2 : lastTwo(line(31)) + 1;
    wl.randomOrder = starts(line(32), u"winloseraniorderflag = true");
    return p;
}

std::optional<Placement> readPlacementFile(const QString& path) {
    bool exists = false;
    bool ok = true;
    const QByteArray bytes = readWholeFile(path, &exists, &ok, maxPlacementFileBytes);
    // An empty but readable file still parses, giving the default values of all-empty lines.
    if (!exists || !ok) return std::nullopt;
    return parsePlacement(QString::fromLatin1(bytes));
}

QString placementFileRelative(int characterNumber) {
    const QString p = QStringLiteral("P%1").arg(characterNumber);
    // For example, character 7 gives "P7/Pos/P7TPlace.txt".
    return p + QStringLiteral("/Pos/") + p + QStringLiteral("TPlace.txt");
}

}  // namespace corvale::records
