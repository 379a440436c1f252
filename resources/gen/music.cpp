// Background music: five General MIDI pieces composed from a chord chart, a
// style and a seeded melody maker, written by a small Standard MIDI File writer.
#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "audio.h"
#include "output.h"

namespace corvale::gen {

namespace {

// Every position and length below is counted in these ticks, so a 4/4 bar is 1920. The value is
// also written into the file header as the time division.
constexpr int kTicks = 480;  // per quarter note

struct Event {
    int tick;
    // Lower values sort first: meta -2, program and controller -1, note-off 0, note-on 1. Offs
    // must come before ons so that a note ending on the same tick where the same pitch starts
    // again cannot silence the new note.
    int order;  // note-offs before note-ons at the same tick
    QByteArray bytes;
};

// Events are collected with absolute ticks in any order. chunk() then sorts them and encodes one
// MTrk chunk with delta times, so callers add every event first and call chunk() last.
class Track {
  public:
    // A note becomes a note-on at start and a note-off at start + length; a length of zero or less
    // adds nothing. Clamping velocity to at least 1 keeps a note-on from having velocity 0.
    // channel is OR-ed in unchecked, so it must be 0 to 15.
    void note(int channel, int pitch, int velocity, int start, int length) {
        if (length <= 0) return;
        pitch = std::clamp(pitch, 0, 127);
        velocity = std::clamp(velocity, 1, 127);
        events_.push_back({start, 1, bytes(0x90 | channel, pitch, velocity)});
        events_.push_back({start + length, 0, bytes(0x80 | channel, pitch, 0)});
    }
    void program(int channel, int program) {
        QByteArray b;
        b.append(static_cast<char>(0xC0 | channel));
        b.append(static_cast<char>(program));
        events_.push_back({0, -1, b});
    }
    void control(int channel, int controller, int value, int tick = 0) {
        events_.push_back({tick, -1, bytes(0xB0 | channel, controller, value)});
    }
    // The length is stored as one byte, which is a valid variable-length quantity only below 128.
    // Every caller here passes three or four bytes.
    void meta(int type, const QByteArray& data, int tick = 0) {
        QByteArray b;
        b.append(static_cast<char>(0xFF));
        b.append(static_cast<char>(type));
        b.append(static_cast<char>(data.size()));
        b += data;
        events_.push_back({tick, -2, b});
    }
    QByteArray chunk() {
        std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        QByteArray body;
        int last = 0;
        for (const Event& e : events_) {
            appendVarLen(body, e.tick - last);
            last = e.tick;
            body += e.bytes;
        }
        appendVarLen(body, 0);
        body += QByteArray("\xFF\x2F\x00", 3);
        QByteArray out("MTrk");
        appendU32(out, static_cast<quint32>(body.size()));
        return out + body;
    }
    static void appendU32(QByteArray& b, quint32 v) {
        for (int s = 24; s >= 0; s -= 8) b.append(static_cast<char>((v >> s) & 0xFF));
    }

  private:
    static QByteArray bytes(int a, int b, int c) {
        QByteArray r;
        r.append(static_cast<char>(a));
        r.append(static_cast<char>(b));
        r.append(static_cast<char>(c));
        return r;
    }
    // A variable-length quantity carries 7 bits per byte, with the high bit set on every byte but
    // the last. Groups are collected low first and appended in reverse, e.g. 480 (0x1E0) gives
    // 0x83 0x60. Negative values are written as 0.
    static void appendVarLen(QByteArray& b, int value) {
        quint32 v = static_cast<quint32>(std::max(0, value));
        char buf[5];
        int n = 0;
        buf[n++] = static_cast<char>(v & 0x7F);
        while (v >>= 7) buf[n++] = static_cast<char>((v & 0x7F) | 0x80);
        while (n) b.append(buf[--n]);
    }
    std::vector<Event> events_;
};

enum class Style { Swing, Bossa, Stride, Ballad, Country };

struct Chord {
    int root;  // semitones above the key
    int kind;  // 0 maj, 1 min, 2 dom7, 3 maj7, 4 min7, 5 dim7, 6 maj6
};

// The result is the chord's pitches in semitones above the key: the root plus each interval in its
// kind's shape. kind indexes the table, so it must be 0 to 6. For example, {2, 4} gives 2, 5, 9,
// 12.
std::vector<int> chordTones(const Chord& c) {
    static const std::array<std::vector<int>, 7> shapes{{{0, 4, 7},
                                                         {0, 3, 7},
                                                         {0, 4, 7, 10},
                                                         {0, 4, 7, 11},
                                                         {0, 3, 7, 10},
                                                         {0, 3, 6, 9},
                                                         {0, 4, 7, 9}}};
    std::vector<int> t;
    for (int s : shapes[c.kind]) t.push_back(c.root + s);
    return t;
}

// tempo is in quarter notes per minute and must be above zero, because it divides 60000000.
// compose reads exactly eight chords from each section, and the seed fixes every random choice the
// piece makes.
struct Piece {
    const char* file;
    int tempo;
    int key;  // MIDI note of the tonic, around middle C
    Style style;
    int melodyProgram, chordProgram, bassProgram;
    std::vector<Chord> sectionA;  // 8 bars, one chord each (pairs may repeat)
    std::vector<Chord> sectionB;
    unsigned seed;
};

const std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

// Nearest pitch to `target` whose pitch class is in `allowed` (relative to key).
int nearestIn(int target, int key, const std::vector<int>& allowed) {
    int best = target;
    int bestDist = 99;
    for (int d = -6; d <= 6; ++d) {
        const int pc = ((target + d - key) % 12 + 12) % 12;
        for (int a : allowed)
            if ((a % 12 + 12) % 12 == pc && std::abs(d) < bestDist) {
                bestDist = std::abs(d);
                best = target + d;
            }
    }
    return best;
}

struct Motif {
    std::vector<std::pair<int, int>> rhythm;  // (start, length) in eighths within two bars
    std::vector<int> steps;                   // melodic motion in scale steps
};

Motif makeMotif(std::mt19937& rng, Style style) {
    static const std::vector<std::vector<std::pair<int, int>>> rhythms{
        {{0, 2}, {2, 1}, {3, 1}, {4, 4}, {8, 1}, {9, 1}, {10, 2}, {12, 4}},
        {{0, 3}, {3, 1}, {4, 2}, {6, 2}, {8, 6}, {14, 2}},
        {{1, 1}, {2, 2}, {4, 1}, {5, 3}, {9, 1}, {10, 1}, {11, 1}, {12, 4}},
        {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
        {{0, 4}, {4, 2}, {6, 2}, {8, 8}},
        {{0, 2}, {3, 1}, {4, 2}, {6, 1}, {7, 1}, {8, 4}, {12, 2}, {14, 2}},
    };
    std::uniform_int_distribution<int> pick(0, static_cast<int>(rhythms.size()) - 1);
    Motif m;
    int r = pick(rng);
    // Ballads use only the rhythms at indexes 4 and 1. Any other pick is replaced by one of the
    // two with one more draw from the generator.
    if (style == Style::Ballad && r != 4) r = rng() % 2 ? 4 : 1;
    m.rhythm = rhythms[r];
    std::uniform_int_distribution<int> step(-2, 2);
    // Each step is -2 to +2 and is doubled in compose, so a note moves at most four semitones
    // before it is fitted to the harmony.
    for (size_t i = 0; i < m.rhythm.size(); ++i) m.steps.push_back(step(rng));
    return m;
}

// compose puts tempo and metre on the conductor track, then 64 bars of melody, harmony, bass and
// drums, then a closing chord. Every random value comes from one generator seeded with p.seed, so
// the order of draws below decides the result.
void compose(const Piece& p, Track& conductor, Track& melody, Track& chords, Track& bass,
             Track& drums) {
    std::mt19937 rng(p.seed);
    const int beat = kTicks;
    const int bar = 4 * beat;
    const int eighth = beat / 2;
    const bool swing =
        p.style == Style::Swing || p.style == Style::Stride || p.style == Style::Country;
    // An eighth index within a bar becomes ticks here. Even indexes fall on the beat; odd ones
    // fall 240 ticks later when straight or 320 when swung. Index 8 is the next bar line, and
    // index 3 swung gives 480 + 320 = 800.
    auto eighthAt = [&](int i) {  // swung off-beats
        const int base = (i / 2) * beat;
        return i % 2 == 0 ? base : base + (swing ? beat * 2 / 3 : eighth);
    };

    // The tempo meta event holds microseconds per quarter note in three big-endian bytes, e.g.
    // 60000000 / 112 = 535714.
    const quint32 usPerBeat = 60000000u / static_cast<quint32>(p.tempo);
    QByteArray tempo;
    tempo.append(static_cast<char>((usPerBeat >> 16) & 0xFF));
    tempo.append(static_cast<char>((usPerBeat >> 8) & 0xFF));
    tempo.append(static_cast<char>(usPerBeat & 0xFF));
    conductor.meta(0x51, tempo);
    conductor.meta(0x58, QByteArray("\x04\x02\x18\x08", 4));

    melody.program(0, p.melodyProgram);
    chords.program(1, p.chordProgram);
    bass.program(2, p.bassProgram);
    // Controller 7 sets channel volume and controller 10 sets pan. These settings and the reverb
    // sends sit at tick 0 and sort ahead of every note. Channel 9 carries the drums.
    melody.control(0, 7, 100);
    chords.control(1, 7, 78);
    bass.control(2, 7, 96);
    for (int ch : {0, 1, 2, 9}) melody.control(ch, 91, 50);  // a little reverb on everything
    chords.control(1, 10, 44);
    melody.control(0, 10, 80);

    // Form: A A B A, played twice, then a closing bar; about a minute and a half.
    const std::vector<char> form{'A', 'A', 'B', 'A', 'A', 'A', 'B', 'A'};
    const Motif motifA = makeMotif(rng, p.style);
    const Motif motifA2 = makeMotif(rng, p.style);
    const Motif motifB = makeMotif(rng, p.style);
    int barIndex = 0;
    // The melody starts at key + 16, and pitch then carries over from bar to bar and section to
    // section, so each motif continues from the last note played.
    int pitch = p.key + 12 + 4;
    std::uniform_int_distribution<int> humanise(-6, 6);
    for (size_t s = 0; s < form.size(); ++s) {
        const std::vector<Chord>& chart = form[s] == 'A' ? p.sectionA : p.sectionB;
        const bool secondHalf = s >= 4;
        for (int b = 0; b < 8; ++b, ++barIndex) {
            const Chord& c = chart[b];
            const std::vector<int> tones = chordTones(c);
            const int t0 = barIndex * bar;
            // Melody: the section's motif over two bars, fitted to the chord;
            // the last bar of a section rests on a chord tone.
            if (b == 7) {
                // The held note snaps to the nearest chord tone and lasts a bar less an eighth,
                // leaving a gap before the next section.
                pitch = nearestIn(pitch, p.key, tones);
                melody.note(0, pitch, 84, t0, bar - eighth);
            } else {
                const Motif& m =
                    form[s] == 'B' ? motifB : (secondHalf && b >= 4 ? motifA2 : motifA);
                // An even bar plays the motif notes that start in eighths 0 to 7, and an odd bar
                // plays those in 8 to 15, so each motif spans a pair of bars.
                const int half = b % 2;
                for (size_t i = 0; i < m.rhythm.size(); ++i) {
                    auto [start, len] = m.rhythm[i];
                    if (start / 8 != half) continue;
                    int target = pitch + m.steps[i] * 2;
                    if (target > p.key + 26) target -= 5;
                    if (target < p.key + 7) target += 5;
                    // Notes on even eighths snap to chord tones; notes off the beat snap to the
                    // major scale.
                    const bool strong = start % 2 == 0;
                    std::vector<int> scale(kMajor.begin(), kMajor.end());
                    pitch = nearestIn(target, p.key, strong ? tones : scale);
                    const int st = t0 + eighthAt(start % 8);
                    const int en = t0 + eighthAt(start % 8 + len);
                    // Phrases swell toward their middle and settle at the end.
                    const int swell = static_cast<int>(10 * std::sin(3.14159 * (b + 0.5) / 8));
                    // Velocity is 84 on the beat or 70 off it, plus the swell (1 in bar 0, 9 in
                    // bar 3) and a random -6 to 6. A note stops 20 ticks before its end position
                    // but never lasts less than 120 ticks.
                    melody.note(0, pitch, (strong ? 84 : 70) + swell + humanise(rng), st,
                                std::max(eighth / 2, en - st - 20));
                }
            }
            // Harmony and bass by style.
            const int root = p.key - 12 + c.root;
            auto voicing = [&](int base) {
                std::vector<int> v;
                for (int t : tones) v.push_back(nearestIn(base + (t - c.root), p.key, {t}));
                return v;
            };
            const std::vector<int> chordNotes =
                voicing(p.key + 2 + c.root % 12 - (c.root % 12 > 6 ? 12 : 0));
            auto strum = [&](int at, int len, int vel) {
                for (size_t i = 0; i < chordNotes.size(); ++i)
                    chords.note(1, chordNotes[i], vel + humanise(rng), at + static_cast<int>(i) * 6,
                                len);
            };
            switch (p.style) {
                case Style::Swing:
                    strum(t0, beat / 2, 62);
                    strum(t0 + beat + beat * 2 / 3, beat, 58);
                    strum(t0 + 3 * beat, beat / 2, 56);
                    for (int q = 0; q < 4;
                         ++q) {  // walking bass: chord tones, then a step toward the next root
                        // The bass plays the root on beat 1 and chord tones near root + 5 and root
                        // + 7 on beats 2 and 3. Beat 4 is a step two above or one below the root,
                        // and any note more than an octave above the root drops an octave.
                        int n = q == 0 ? root
                                       : (q == 3 ? root + (rng() % 2 ? 2 : -1)
                                                 : nearestIn(root + 3 + q * 2, p.key, tones));
                        if (n > root + 12) n -= 12;
                        bass.note(2, n, 92 + humanise(rng), t0 + q * beat, beat - 30);
                        // Ride cymbal (51) sounds on every beat, louder on 1 and 3. Beats 2 and 4
                        // add a second, swung ride and a pedal hi-hat (44).
                        drums.note(9, 51, (q % 2 ? 70 : 80) + humanise(rng), t0 + q * beat, 60);
                        if (q % 2) drums.note(9, 51, 58, t0 + q * beat + beat * 2 / 3, 60);
                        if (q % 2) drums.note(9, 44, 64, t0 + q * beat, 60);
                    }
                    break;
                case Style::Bossa:
                    for (int at : {0, 3, 6, 10, 13})
                        strum(t0 + at * eighth / 1, eighth + eighth / 2, 60);
                    bass.note(2, root, 92, t0, beat + eighth);
                    bass.note(2, root + 7, 84, t0 + beat + eighth, eighth);
                    bass.note(2, root + 7, 88, t0 + 2 * beat, beat + eighth);
                    bass.note(2, root, 84, t0 + 3 * beat + eighth, eighth);
                    for (int e = 0; e < 8; ++e)
                        drums.note(9, 42, e % 2 ? 50 : 64, t0 + e * eighth, 60);
                    for (int at : {0, 3, 6, 10, 12}) drums.note(9, 37, 70, t0 + at * eighth, 60);
                    break;
                case Style::Stride:
                    for (int q = 0; q < 4; ++q) {
                        // The chord channel alternates single notes (root, then fifth) on beats 1
                        // and 3 with strums on 2 and 4. The bass channel adds two low half notes.
                        if (q % 2 == 0)
                            chords.note(1, q == 0 ? root : root + 7, 82 + humanise(rng),
                                        t0 + q * beat, beat - 40);
                        else
                            strum(t0 + q * beat, beat - 60, 64);
                    }
                    bass.note(2, root - 12, 70, t0, 2 * beat - 40);
                    bass.note(2, root - 5, 66, t0 + 2 * beat, 2 * beat - 40);
                    break;
                case Style::Ballad:
                    strum(t0, bar - 30, 56);
                    bass.note(2, root, 80, t0, 2 * beat);
                    bass.note(2, b % 2 ? root + 7 : root, 74, t0 + 2 * beat, 2 * beat - 30);
                    drums.note(9, 51, 46, t0, 60);
                    drums.note(9, 51, 40, t0 + 2 * beat, 60);
                    break;
                case Style::Country:
                    for (int q = 0; q < 4; ++q) {
                        if (q % 2 == 0)
                            bass.note(2, q == 0 ? root : root + 7, 94 + humanise(rng),
                                      t0 + q * beat, beat - 40);
                        else
                            strum(t0 + q * beat, beat / 2, 66);
                        // Bass drum (36) falls on beats 1 and 3 and snare (38) on 2 and 4, with a
                        // closed hi-hat on each swung off-beat.
                        drums.note(9, q % 2 ? 38 : 36, q % 2 ? 62 : 80, t0 + q * beat, 60);
                        drums.note(9, 42, 52, t0 + q * beat + beat * 2 / 3, 40);
                    }
                    break;
            }
        }
    }
    // Closing bar: the tonic chord held, one soft cymbal, the tempo easing off
    // over the last bar before it.
    const int tEnd = barIndex * bar;
    // The ritard lengthens each beat by a quarter (535714 becomes 669642 at 112 beats per minute)
    // from the last bar of the form on. The closing chord is played at this slower tempo.
    const quint32 slower = usPerBeat * 5 / 4;
    QByteArray ritard;
    ritard.append(static_cast<char>((slower >> 16) & 0xFF));
    ritard.append(static_cast<char>((slower >> 8) & 0xFF));
    ritard.append(static_cast<char>(slower & 0xFF));
    conductor.meta(0x51, ritard, tEnd - bar);
    // The closing chord is the key's major triad plus its octave, held for two bars together with
    // the bass and melody.
    for (int t : {0, 4, 7, 12}) chords.note(1, p.key + t, 70, tEnd, 2 * bar);
    bass.note(2, p.key - 12, 88, tEnd, 2 * bar);
    melody.note(0, p.key + 12, 80, tEnd, 2 * bar);
    drums.note(9, 49, 60, tEnd, 240);
}

// The header gives length 6, format 1 with five tracks, and 480 ticks per quarter note. The
// conductor track comes first, so tempo and time signature lead the file.
QByteArray midiFile(const Piece& p) {
    Track conductor, melody, chords, bass, drums;
    compose(p, conductor, melody, chords, bass, drums);
    QByteArray out("MThd");
    Track::appendU32(out, 6);
    out += QByteArray("\x00\x01\x00\x05", 4);
    out.append(static_cast<char>(kTicks >> 8));
    out.append(static_cast<char>(kTicks & 0xFF));
    for (Track* t : {&conductor, &melody, &chords, &bass, &drums}) out += t->chunk();
    return out;
}

std::vector<Piece> pieces() {
    // Each chord is a root in semitones above the key plus a kind from chordTones, e.g. {0, 3} is
    // a major seventh on the key.
    const Chord I{0, 3}, ii{2, 4}, iii{4, 4}, IV{5, 3}, V7{7, 2}, vi{9, 4}, II7{2, 2}, VI7{9, 2},
        III7{4, 2};
    const Chord Imaj{0, 0}, IVmaj{5, 0}, I6{0, 6}, vi3{9, 1};
    return {
        // Lounge swing in F: piano, upright bass, ride cymbal.
        {"bg1.mid",
         112,
         65,
         Style::Swing,
         0,
         4,
         32,
         {I, vi, ii, V7, I, VI7, ii, V7},
         {III7, III7, vi, vi, II7, II7, ii, V7},
         11},
        // Bossa nova in D: flute over nylon guitar.
        {"bg2.mid",
         126,
         62,
         Style::Bossa,
         73,
         24,
         33,
         {I, I, II7, II7, ii, V7, I, V7},
         {IV, IV, iii, VI7, ii, V7, I, I},
         22},
        // Parlour stride piano in C: the welcome piece.
        {"bg3.mid",
         104,
         60,
         Style::Stride,
         0,
         0,
         0,
         {I6, VI7, II7, V7, I6, VI7, II7, V7},
         {IVmaj, IVmaj, Imaj, VI7, II7, V7, I6, V7},
         33},
        // Slow ballad in E flat: vibraphone and strings.
        {"bg4.mid",
         76,
         63,
         Style::Ballad,
         11,
         48,
         32,
         {I, iii, IV, V7, vi, ii, V7, I},
         {IV, V7, iii, vi3, ii, IV, V7, V7},
         44},
        // Western two-step in G: fiddle, guitar, bass.
        {"bg5.mid",
         124,
         67,
         Style::Country,
         40,
         25,
         32,
         {Imaj, Imaj, IVmaj, Imaj, Imaj, Imaj, V7, V7},
         {IVmaj, IVmaj, Imaj, Imaj, II7, II7, V7, V7},
         55},
    };
}

}  // namespace

bool writeMusic(const QString& waveDir) {
    // Pieces are composed and written one at a time in list order. The first failed write returns
    // false, and the remaining pieces are not written.
    for (const Piece& p : pieces())
        if (!writeFile(waveDir, p.file, midiFile(p))) return false;
    return true;
}

}  // namespace corvale::gen
