// The files the build writes into the installation folder, read back the way
// the game reads them (records readers, the table's sound names).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <map>
#include <optional>

#include "records/characterGroups.h"
#include "records/characterPlayers.h"
#include "records/paths.h"
#include "records/placementFile.h"
#include "records/talkFile.h"
#ifdef CORVALE_HAVE_SOUND_NAMES
#include "sound/soundNames.h"
#endif

using namespace corvale;

namespace {

// Builds every path the tests read by joining paths::installDir() and the relative name with a
// slash, so all checks look at the installation folder and not at sources; the relative names use
// forward slashes throughout.
QString installed(const QString& relative) {
    return paths::installDir() + "/" + relative;
}
bool exists(const QString& relative) {
    return QFileInfo::exists(installed(relative));
}

// The first four fields come straight from the fmt chunk, while seconds is derived afterwards from
// the data chunk's length; zero in any of rate, channels or bits means that chunk was missing or
// empty.
struct WaveInfo {
    int format = 0, channels = 0, rate = 0, bits = 0;
    double seconds = 0;
};

// Reads the header of a RIFF wave file; nothing when it is not one.
std::optional<WaveInfo> readWave(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray b = f.readAll();
    // A RIFF wave needs "RIFF" at offset 0 and "WAVE" at offset 8, so anything shorter than 12
    // bytes is rejected before any offset is read.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return std::nullopt;
    WaveInfo w;
    int dataBytes = -1;
    // Chunks follow the 12-byte header as a 4-byte id, a 4-byte little-endian length and the
    // payload; the loop stops once fewer than 8 bytes remain for another chunk header.
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const quint32 len = qFromLittleEndian<quint32>(b.constData() + at + 4);
        // Only reads fmt fields when the 16 bytes after the chunk header are present: format at
        // +8, channels at +10, rate at +12 and bits per sample at +22, skipping byte rate and
        // block align.
        if (id == "fmt " && at + 24 <= b.size()) {
            w.format = qFromLittleEndian<quint16>(b.constData() + at + 8);
            w.channels = qFromLittleEndian<quint16>(b.constData() + at + 10);
            w.rate = static_cast<int>(qFromLittleEndian<quint32>(b.constData() + at + 12));
            w.bits = qFromLittleEndian<quint16>(b.constData() + at + 22);
        } else if (id == "data") {
            dataBytes = static_cast<int>(len);
        }
        // RIFF pads odd-length payloads to an even size, so an odd len adds one byte; for example
        // a 5-byte chunk advances at by 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    // A missing data chunk or a zero in the format fields rejects the file, which also keeps the
    // division below from dividing by zero.
    if (dataBytes < 0 || w.rate == 0 || w.channels == 0 || w.bits == 0) return std::nullopt;
    // Bytes per second is rate × channels × bits / 8; for example 44100 data bytes at 22050 Hz,
    // mono, 16-bit give 44100 / 44100 = 1.0 second.
    w.seconds = dataBytes / double(w.rate * w.channels * w.bits / 8);
    return w;
}

// Requires PCM (format 1), 22050 or 44100 Hz, 16 bits, and a length above 0.02 s and below
// maxSeconds; a failed read ends this helper only, and the calling test goes on with its next
// file.
void expectPlayableWave(const QString& relative, double maxSeconds) {
    const auto w = readWave(installed(relative));
    ASSERT_TRUE(w.has_value()) << qPrintable(relative);
    EXPECT_EQ(w->format, 1) << qPrintable(relative) << " is not PCM";
    EXPECT_TRUE(w->rate == 22050 || w->rate == 44100) << qPrintable(relative);
    EXPECT_EQ(w->bits, 16) << qPrintable(relative);
    EXPECT_GT(w->seconds, 0.02) << qPrintable(relative);
    EXPECT_LT(w->seconds, maxSeconds) << qPrintable(relative);
}

// Playing time of a Standard MIDI File, following its tempo changes; -1 when
// the file is not one.
double midiSeconds(const QByteArray& b) {
    // The MThd header holds the track count at offset 10 and the division at offset 12, both
    // big-endian.
    if (b.size() < 14 || !b.startsWith("MThd")) return -1;
    const int tracks = qFromBigEndian<quint16>(b.constData() + 10);
    const int division = qFromBigEndian<quint16>(b.constData() + 12);
    // Only ticks-per-quarter-note timing is handled: a set top bit (SMPTE timing) or a zero
    // division gives -1.
    if (division <= 0 || (division & 0x8000)) return -1;
    // Maps absolute tick to microseconds per quarter note, starting from the standard default of
    // 500000; tempo changes from every track land in this one map, and a later change at the same
    // tick replaces an earlier one.
    std::map<long, quint32> tempo{{0, 500000}};
    long lastTick = 0;
    qsizetype at = 14;
    for (int t = 0; t < tracks; ++t) {
        if (at + 8 > b.size() || b.mid(at, 4) != "MTrk") return -1;
        // A track chunk that claims to run past the end of the file makes the whole result -1.
        const qsizetype end = at + 8 + qFromBigEndian<quint32>(b.constData() + at + 4);
        if (end > b.size()) return -1;
        at += 8;
        long tick = 0;
        int running = 0;
        // Decodes a variable-length quantity of at most four bytes, 7 bits each, where a set high
        // bit means another byte follows; it never reads past the track end. For example 0x81 0x00
        // gives 128.
        auto varLen = [&]() {
            long v = 0;
            for (int i = 0; i < 4 && at < end; ++i) {
                const auto c = static_cast<unsigned char>(b[at++]);
                v = (v << 7) | (c & 0x7F);
                if (!(c & 0x80)) break;
            }
            return v;
        };
        while (at < end) {
            tick += varLen();
            // A byte with the high bit set is a new status and is consumed; otherwise it is data
            // under running status and stays in place for the data-length step.
            int status = static_cast<unsigned char>(b[at]);
            if (status & 0x80)
                ++at;
            else
                status = running;
            if (status == 0xFF) {
                const int type = static_cast<unsigned char>(b[at++]);
                const long len = varLen();
                // Set-tempo events (meta type 0x51, length 3) carry a big-endian 24-bit
                // microseconds-per-quarter value; every other meta event is skipped by its length.
                if (type == 0x51 && len == 3)
                    tempo[tick] = (quint32(static_cast<unsigned char>(b[at])) << 16) |
                                  (quint32(static_cast<unsigned char>(b[at + 1])) << 8) |
                                  static_cast<unsigned char>(b[at + 2]);
                at += len;
            } else if (status == 0xF0 || status == 0xF7) {
                at += varLen();
            } else {
                // Only channel messages become the running status; meta and system-exclusive
                // events leave it unchanged.
                running = status;
                const int kind = status & 0xF0;
                // Program change (0xC0) and channel pressure (0xD0) take one data byte, the other
                // channel messages two.
                at += (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            }
        }
        // The piece ends at the last tick of its longest track; jumping to end skips any bytes the
        // event walk did not consume.
        lastTick = std::max(lastTick, tick);
        at = end;
    }
    double seconds = 0;
    // Sums each tempo segment up to lastTick, ignoring changes at or after it; for example
    // division 480, tempo 500000 and 960 ticks give 960 / 480 × 0.5 = 1.0 second.
    for (auto it = tempo.begin(); it != tempo.end() && it->first < lastTick; ++it) {
        const auto next = std::next(it);
        const long until = next == tempo.end() ? lastTick : std::min(lastTick, next->first);
        seconds += double(until - it->first) / division * it->second / 1e6;
    }
    return seconds;
}

// How many pictures of a series exist, probing 1, 2, ... as the game does.
int seriesCount(int n, const QString& series) {
    // Probes P<n>/Pics/P<n><series>1.bmp, then 2 and so on, stopping at the first missing file, so
    // a gap in the numbering hides every later picture.
    int k = 0;
    while (exists(QString("P%1/Pics/P%1%2%3.bmp").arg(n).arg(series).arg(k + 1))) ++k;
    return k;
}

// Gives a null image when the file is missing or cannot be decoded, which the tests check before
// using its size.
QImage picture(int n, const QString& name) {
    return QImage(installed(QString("P%1/Pics/P%1%2.bmp").arg(n).arg(name)));
}

// Passed where characterGroupLoad takes a function returning a double; a constant 0.0 makes every
// load of a group see the same value.
double zeroUniform() {
    return 0.0;
}

}  // namespace

// Slots 1 to 4 are checked in each of the three groups; the trait key strings let the set count
// distinct combinations, so 12 means no two of the 3 × 4 characters share all five traits.
TEST(InstalledAssets, GroupFilesLoadThroughTheRecordsReader) {
    EXPECT_EQ(records::checkExistingGroups(), (std::vector<int>{1, 2, 3}));
    QSet<QString> traitSets;
    bool anyUniversal = false;
    for (int group = 1; group <= 3; ++group) {
        const records::GroupLoadResult r = records::characterGroupLoad(group, zeroUniform);
        EXPECT_TRUE(r.messages.isEmpty()) << group << ": " << qPrintable(r.messages.join(" | "));
        EXPECT_FALSE(r.fatal);
        ASSERT_EQ(r.group.currentGroup, group);
        ASSERT_EQ(r.group.characterCount, 4) << group;
        for (int s = 1; s <= 4; ++s) {
            EXPECT_FALSE(r.group.characterNames[s].isEmpty());
            // Each trait must lie in 0..10, and the key is built like "5,3,7,2,9," so identical
            // trait sets collapse to one entry.
            const std::array<int, 5> t{r.group.traitIntelligence[s], r.group.traitIntuition[s],
                                       r.group.traitLuck[s], r.group.traitBoldness[s],
                                       r.group.traitRecall[s]};
            QString key;
            for (int v : t) {
                EXPECT_GE(v, 0);
                EXPECT_LE(v, 10);
                key += QString::number(v) + ",";
            }
            traitSets.insert(key);
            anyUniversal = anyUniversal || r.group.universalFlags[s];
        }
        if (group == 1) {
            EXPECT_EQ(r.group.characterNames[1], "The Boss");
        }
    }
    EXPECT_EQ(traitSets.size(), 12) << "every character should play differently";
    EXPECT_TRUE(anyUniversal);
}

// Also requires the players files of groups 1 and 2 to be absent from the installation, so their
// rules result is produced without a file.
TEST(InstalledAssets, GroupThreeIsPlayedByTheMastersAndTheOthersByTheRules) {
    for (int group = 1; group <= 3; ++group) {
        const auto players = records::characterPlayersLoad(group);
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(players[s], group == 3 ? records::CharacterPlayer::master
                                             : records::CharacterPlayer::rules)
                << group << " " << s;
    }
    EXPECT_FALSE(exists(records::playersFileRelativePath(1)));
    EXPECT_FALSE(exists(records::playersFileRelativePath(2)));
}

// Across the twelve characters at least one must be face-only, one must animate its object and one
// must have no object, besides each passing its own profile, placement and wave checks.
TEST(InstalledAssets, EveryCharacterIsInstalledWithProfileAndPlacement) {
    bool faceOnly = false, objectAnimation = false, noObjects = false;
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(records::characterInstalled(n));
        const QStringList profile = records::loadProfile(n);
        ASSERT_FALSE(profile.isEmpty());
        EXPECT_NE(profile.first(), "No Profile found");

        const auto place = records::readPlacementFile(installed(records::placementFileRelative(n)));
        ASSERT_TRUE(place.has_value());
        faceOnly = faceOnly || place->faceOnly();
        objectAnimation = objectAnimation || (place->objectOn && place->objectAnimate);
        noObjects = noObjects || !place->objectOn;
        EXPECT_GT(place->bodyAnimationChance, 0);
        for (const QString& wave : {place->effectWave, place->winLoseWave}) {
            ASSERT_FALSE(wave.isEmpty());
            expectPlayableWave("wave/" + wave, 3.0);
        }
    }
    EXPECT_TRUE(faceOnly);
    EXPECT_TRUE(objectAnimation);
    EXPECT_TRUE(noObjects);
}

TEST(InstalledAssets, PlacementFilesHaveAllThirtyTwoLines) {
    for (int n = 1; n <= 12; ++n) {
        QFile f(installed(records::placementFileRelative(n)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
        const QStringList lines = records::placementLines(QString::fromLatin1(f.readAll()));
        ASSERT_EQ(lines.size(), 32) << n;
        EXPECT_TRUE(QRegularExpression("^\\d{3} \\d{2} \\d{3}$").match(lines[9]).hasMatch())
            << n << ": line 10 reads " << qPrintable(lines[9]);
        for (int line : {12, 13, 14, 21, 22, 23, 25, 26, 27, 29, 30, 31})
            EXPECT_TRUE(QRegularExpression("\\d\\d$").match(lines[line - 1]).hasMatch())
                << n << ": line " << line << " reads " << qPrintable(lines[line - 1]);
    }
}

TEST(InstalledAssets, PictureSeriesHaveTheirSizesAndTransparentBlack) {
    // Full body pictures must equal this character area exactly, and every other picture is
    // checked against it.
    const QSize area(298, 242);
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        const auto place = records::readPlacementFile(installed(records::placementFileRelative(n)));
        ASSERT_TRUE(place.has_value());
        for (const QString& name : {QString("bFull"), QString("bfull")}) {
            const QImage full = picture(n, name);
            ASSERT_FALSE(full.isNull()) << qPrintable(name);
            EXPECT_EQ(full.size(), area);
            // Masking with 0xFFFFFF drops the alpha byte so only the colour counts; the corner
            // must be pure black and the point (149, 200) must not be.
            EXPECT_EQ(full.pixel(0, 0) & 0xFFFFFF, 0u) << "the background must be pure black";
            EXPECT_NE(full.pixel(149, 200) & 0xFFFFFF, 0u) << "the character must not be";
        }
        EXPECT_GE(seriesCount(n, "b"), 2);
        EXPECT_GE(seriesCount(n, "ba"), 2);
        EXPECT_GE(seriesCount(n, "bwl"), 2);
        for (const QString& s : {QString("b"), QString("ba"), QString("bwl")})
            for (int k = 1; k <= seriesCount(n, s); ++k) {
                const QImage img = picture(n, s + QString::number(k));
                EXPECT_LE(img.width(), area.width());
                EXPECT_LE(img.height(), area.height());
            }
        // Heads: more than one of each (a single one would not be used), all the
        // size of the first, and inside the character area where they are drawn.
        const QImage head = picture(n, "hr1");
        ASSERT_FALSE(head.isNull());
        EXPECT_LE(place->headLeft + head.width(), area.width());
        // The head's vertical position inside the area is counted from bodyTop, so headTop −
        // bodyTop plus the head height must fit its 242 rows.
        EXPECT_LE(place->headTop - place->bodyTop + head.height(), area.height());
        for (const QString& s : {QString("hr"), QString("hs"), QString("ht")}) {
            EXPECT_GE(seriesCount(n, s), 2) << qPrintable(s);
            for (int k = 1; k <= seriesCount(n, s); ++k) {
                const QImage img = picture(n, s + QString::number(k));
                // For face-only characters the ht pictures are placed at the face offset inside
                // the head instead of matching its size, and their top-left pixel must not be
                // black.
                if (s == "ht" && place->faceOnly()) {
                    // Face pictures are copied opaquely inside the head.
                    EXPECT_LE(place->faceOffsetX + img.width(), head.width());
                    EXPECT_LE(place->faceOffsetY + img.height(), head.height());
                    EXPECT_NE(img.pixel(0, 0) & 0xFFFFFF, 0u) << "a face picture is all face";
                } else {
                    EXPECT_EQ(img.size(), head.size()) << qPrintable(s) << k;
                }
            }
        }
        const int objects = seriesCount(n, "o");
        // Object pictures exist exactly when objectOn is set, and an animated object needs at
        // least two frames.
        EXPECT_EQ(objects > 0, place->objectOn);
        if (place->objectAnimate) {
            EXPECT_GE(objects, 2);
        }
        for (int k = 1; k <= objects; ++k) {
            const QImage o = picture(n, "o" + QString::number(k));
            // The width bound counts one column beyond objectLeft, and the height bound adds
            // objectLift to the object's height.
            EXPECT_LE(place->objectLeft + 1 + o.width(), area.width());
            EXPECT_LE(o.height() + place->objectLift, area.height());
        }
    }
}

TEST(InstalledAssets, EveryRemarkHasFiveToTenLinesAndItsVoice) {
    for (int n = 1; n <= 12; ++n) {
        for (const records::TalkCategory& cat : records::talkCategories) {
            SCOPED_TRACE(QString("P%1 %2").arg(n).arg(cat.file).toStdString());
            // Each category file for each character needs 5 to 10 non-blank lines; line k's voice
            // is named from voiceBase + k.
            const auto lines = records::readTalkFile(installed(records::talkFileRelative(cat, n)));
            ASSERT_TRUE(lines.has_value());
            EXPECT_GE(lines->size(), 5);
            EXPECT_LE(lines->size(), 10);
            for (int k = 1; k <= lines->size(); ++k) {
                EXPECT_FALSE((*lines)[k - 1].trimmed().isEmpty());
#ifdef CORVALE_HAVE_SOUND_NAMES
                const QString voice = sound::soundFileRelative(cat.voiceBase + k, n);
#else
                const QString voice;
#endif
                // Without the sound-name module voice stays empty, so only the text is checked;
                // voices may run up to 8 seconds.
                if (!voice.isEmpty()) expectPlayableWave(voice, 8.0);
            }
        }
    }
    // The cut voice names, spelled out.
    for (const char* name : {"P5/Voice/P5ock3.wav", "P5/Voice/P5eeting1.wav",
                             "P1/Voice/P1nTalk1.wav", "P2/Voice/P2ss1.wav", "P3/Voice/P3on2.wav",
                             "P8/Voice/P8Under1.wav", "P4/Voice/P4uWon1.wav",
                             "P6/Voice/P6uUnder1.wav", "P7/Voice/P7lay1.wav", "P7/Voice/P7ke5.wav"})
        EXPECT_TRUE(exists(name)) << name;
}

TEST(InstalledAssets, InterfaceSoundsAreShortPlayableWaves) {
    // With sound names, every number from 1 to 199 that names a file is collected, and together
    // with cardSelect.wav there must be 19; the fixed list below also comes to 19.
    QStringList names{"cardSelect.wav"};
#ifdef CORVALE_HAVE_SOUND_NAMES
    for (int number = 1; number < 200; ++number)
        if (!sound::interfaceSoundFile(number).isEmpty())
            names << sound::interfaceSoundFile(number);
    EXPECT_EQ(names.size(), 19);
#else
    names << "buttonClick.wav"
          << "error.wav"
          << "connect.wav"
          << "Inmsg.wav"
          << "DorS.wav"
          << "discardN.wav"
          << "confirm.wav"
          << "hcomplete.wav"
          << "sdiscard.wav"
          << "PorS.wav"
          << "takstock.wav"
          << "nono.wav"
          << "cardMove.wav"
          << "yourTurn.wav"
          << "Delete.wav"
          << "nameGet.wav"
          << "startUp.wav"
          << "end.wav";
#endif
    for (const QString& name : names) expectPlayableWave("wave/" + name, 3.0);
    // The sound check plays this one and needs it to end within a second.
    const auto check = readWave(installed("wave/nameGet.wav"));
    ASSERT_TRUE(check.has_value());
    EXPECT_LT(check->seconds, 1.0);
}

TEST(InstalledAssets, MusicPiecesAreDistinctAndLastAMinute) {
    QSet<QByteArray> pieces;
    for (int k = 1; k <= 5; ++k) {
        QFile f(installed(QString("wave/bg%1.mid").arg(k)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << k;
        const QByteArray bytes = f.readAll();
        // midiSeconds gives -1 for a file that is not a valid MIDI file, which then fails the
        // 60-second lower bound.
        const double seconds = midiSeconds(bytes);
        EXPECT_GE(seconds, 60.0) << "bg" << k;
        EXPECT_LT(seconds, 600.0) << "bg" << k;
        pieces.insert(bytes);
    }
    // Identical files collapse to one entry in the set, so five entries means all five pieces
    // differ.
    EXPECT_EQ(pieces.size(), 5);
}

TEST(InstalledAssets, RoomsFitTheTableAndOneCornerIsDark) {
    int rooms = 0;
    bool dark = false, light = false;
    // Rooms are probed as Croom1.jpg upward until the first missing one; each needs its thumbnail,
    // spelled CRoom<k>T.bmp with a capital R.
    while (exists(QString("Croom%1.jpg").arg(rooms + 1))) {
        ++rooms;
        const QImage room(installed(QString("Croom%1.jpg").arg(rooms)));
        ASSERT_FALSE(room.isNull()) << rooms;
        EXPECT_EQ(room.size(), QSize(801, 640)) << rooms;
        const QImage thumb(installed(QString("CRoom%1T.bmp").arg(rooms)));
        EXPECT_FALSE(thumb.isNull()) << rooms;
        // The game compares the corner pixel with pure black.
        (qGray(room.pixel(0, 0)) == 0 && (room.pixel(0, 0) & 0xFFFFFF) == 0 ? dark : light) = true;
    }
    EXPECT_GE(rooms, 9);
    // The options panel offers rooms only in full pages of four.
    EXPECT_EQ(rooms % 4, 0) << rooms << " rooms leave some that can never be chosen";
    EXPECT_TRUE(dark);
    EXPECT_TRUE(light);
}

TEST(InstalledAssets, HelpAdvertisingAndPicturesArePresent) {
    QFile help(installed("Corvale.hlp"));
    // The help file is read as raw bytes; each topic needs both its anchor, such as <a
    // name="100">, and a page help/100.html.
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QByteArray html = help.readAll();
    for (const char* topic : {"100", "106", "230"}) {
        EXPECT_TRUE(html.contains(QByteArray("<a name=\"") + topic + "\">")) << topic;
        EXPECT_TRUE(exists(QString("help/%1.html").arg(topic))) << topic;
    }
    const records::AdvertisingText ads = records::advertisingTextLoad();
    // Every heading offset in the loaded advertising text must be non-negative.
    for (qsizetype at : ads.headings) EXPECT_GE(at, 0);
    // Advertiser 3 must load with a name, and each listed image must decode to a non-null picture.
    const auto advertiser = records::advertiserLoad(3);
    ASSERT_TRUE(advertiser.has_value());
    EXPECT_FALSE(advertiser->name.isEmpty());
    for (const char* name :
         {"pics/go.png", "pics/stop.png", "pics/dark.png", "pics/talkBubble.png", "pics/intro.png",
          "pics/logo.png", "pics/decision.png", "pics/notice.png", "icons/corvale.png",
          "icons/quillet.png", "cursors/hand.png"})
        EXPECT_FALSE(QImage(installed(name)).isNull()) << name;
}
