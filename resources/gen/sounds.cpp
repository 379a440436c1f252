// Interface sounds and effect waves: small additive and noise synthesis, written
// as 22050 Hz 16-bit mono PCM wave files.
#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "audio.h"
#include "output.h"

namespace corvale::gen {

namespace {

// The sample rate serves both for turning the times below, given in seconds, into samples and for
// the wave header.
constexpr int kRate = 22050;
constexpr double kTwoPi = 6.283185307179586;

struct Buffer {
    std::vector<float> s;
    // Length is truncated to whole samples; 0.08 s gives 1764.
    explicit Buffer(double seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}
    void add(size_t i, double v) {
        // Samples past the end are dropped, so a sound's seconds value cuts off any bell or noise
        // tail that runs longer.
        if (i < s.size()) s[i] += static_cast<float>(v);
    }
};

double noteHz(double midi) {
    // Equal temperament from MIDI note numbers: 69 gives 440 Hz and 72 gives about 523.25 Hz.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// A struck tone: partials with their own decay; `ring` is the main decay time.
void bell(Buffer& b, double start, double hz, double amp, double ring,
          std::initializer_list<std::pair<double, double>> partials = {
              {1, 1}, {2, 0.35}, {3, 0.12}, {4.2, 0.06}}) {
    const size_t from = static_cast<size_t>(start * kRate);
    // The tone runs for five ring times, by which the fundamental has fallen to e^-5, under 1
    // percent. For example, ring 0.15 gives 16537 samples.
    const size_t len = static_cast<size_t>(ring * 5 * kRate);
    for (size_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A 4 ms linear attack (88 samples) ramps the onset up from zero.
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (auto [mult, gain] : partials)
            v += gain * std::sin(kTwoPi * hz * mult * t) * std::exp(-t * mult / ring);
        b.add(from + i, amp * attack * v);
    }
}

// A soft sine with a smooth envelope, optionally gliding.
void glide(Buffer& b, double start, double dur, double hz0, double hz1, double amp,
           double vibrato = 0) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t len = static_cast<size_t>(dur * kRate);
    double phase = 0;
    for (size_t i = 0; i < len; ++i) {
        const double x = static_cast<double>(i) / len;
        const double t = static_cast<double>(i) / kRate;
        // The pitch moves exponentially from hz0 to hz1 across the duration, with a 5.5 Hz vibrato
        // whose relative depth is vibrato.
        const double hz = hz0 * std::pow(hz1 / hz0, x) * (1 + vibrato * std::sin(kTwoPi * 5.5 * t));
        // Phase is accumulated rather than computed from t, so the changing frequency never jumps
        // the waveform.
        phase += kTwoPi * hz / kRate;
        // A half-sine envelope over the whole duration, with a 10 ms fade-in on top.
        const double env = std::sin(3.14159265 * std::min(1.0, x * 1.0)) * std::min(1.0, t / 0.01);
        b.add(from + i, amp * env * (std::sin(phase) + 0.15 * std::sin(2 * phase)));
    }
}

// Filtered noise burst (a one-pole low-pass over white noise), shaped by env(x).
void noise(Buffer& b, std::mt19937& rng, double start, double dur, double amp, double cutoff,
           const std::function<double(double)>& env) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t len = static_cast<size_t>(dur * kRate);
    // One-pole low-pass coefficient: a cutoff of 4000 gives a of about 0.32; higher cutoffs give a
    // smaller a and pass more of the noise.
    const double a = std::exp(-kTwoPi * cutoff / kRate);
    double low = 0;
    double prev = 0;
    for (size_t i = 0; i < len; ++i) {
        const double x = static_cast<double>(i) / len;
        low = (1 - a) * u(rng) + a * low;
        const double high = low - prev;  // take the edge off the rumble
        prev = low;
        // Mixes the low-passed noise with its first difference, scaled by the envelope at fraction
        // x through the burst.
        b.add(from + i, amp * env(x) * (low * 0.6 + high * 2.0));
    }
}

// Envelopes take x from 0 to 1: fadeOut falls quadratically from 1 to 0, and hump rises and falls
// as half a sine.
double fadeOut(double x) {
    return (1 - x) * (1 - x);
}
double hump(double x) {
    return std::sin(3.14159265 * x);
}

QByteArray toWave(Buffer& b) {
    // The floor on the peak keeps a silent buffer from dividing by zero; the loudest sample is
    // then scaled to 0.7.
    float peak = 0.0001f;
    for (float v : b.s) peak = std::max(peak, std::fabs(v));
    const double gain = 0.7 / peak;  // about -3 dB
    // A few milliseconds of fade at both ends so nothing clicks.
    const size_t fade = std::min<size_t>(b.s.size() / 4, kRate / 200);
    QByteArray data;
    data.resize(static_cast<int>(b.s.size() * 2));
    for (size_t i = 0; i < b.s.size(); ++i) {
        double v = b.s[i] * gain;
        if (i < fade) v *= static_cast<double>(i) / fade;
        if (i + fade > b.s.size()) v *= static_cast<double>(b.s.size() - i) / fade;
        // Clamped to ±1, then scaled to 16 bits and stored little-endian as RIFF requires.
        const qint16 sample = static_cast<qint16>(std::clamp(v, -1.0, 1.0) * 32767);
        qToLittleEndian(sample, data.data() + 2 * i);
    }
    QByteArray out("RIFF");
    auto u32 = [&](quint32 v) {
        char r[4];
        qToLittleEndian(v, r);
        out.append(r, 4);
    };
    auto u16 = [&](quint16 v) {
        char r[2];
        qToLittleEndian(v, r);
        out.append(r, 2);
    };
    // The RIFF size counts everything after this field: 4 bytes for WAVE, 24 for the fmt chunk,
    // and 8 plus the data for the data chunk, giving 36 plus the data size.
    u32(36 + data.size());
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Byte rate is 44100, the sample rate times 2 bytes per mono 16-bit sample; the next two
    // fields are block align 2 and 16 bits per sample.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(data.size());
    out += data;
    return out;
}

// Holds a file name, the buffer length in seconds, and a function that mixes into the buffer using
// the shared generator.
struct Sound {
    const char* name;
    double seconds;
    std::function<void(Buffer&, std::mt19937&)> make;
};

std::vector<Sound> sounds() {
    // MIDI note numbers, captured by value in the [=] lambdas.
    const double C5 = 72, E5 = 76, G5 = 79, A5 = 81, C6 = 84, D5 = 74, G4 = 67, E4 = 64, C4 = 60;
    return {
        {"buttonClick.wav", 0.08,
         [](Buffer& b, std::mt19937& r) {
             noise(b, r, 0, 0.02, 0.6, 4000, fadeOut);
             bell(b, 0, 1800, 0.25, 0.012, {{1, 1}});
         }},
        {"cardSelect.wav", 0.05,
         [](Buffer& b, std::mt19937& r) {
             noise(b, r, 0, 0.03, 0.5, 6000, fadeOut);
             bell(b, 0, 2600, 0.12, 0.006, {{1, 1}});
         }},
        {"cardMove.wav", 0.18,
         [](Buffer& b, std::mt19937& r) {
             // a card sliding over felt and landing
             noise(b, r, 0, 0.14, 0.5, 2500, [](double x) { return hump(x) * (0.6 + 0.4 * x); });
             noise(b, r, 0.13, 0.04, 0.8, 5000, fadeOut);
         }},
        {"error.wav", 0.45,
         [=](Buffer& b, std::mt19937&) {
             bell(b, 0, noteHz(E4), 0.6, 0.08, {{1, 1}, {2, 0.5}, {3, 0.3}});
             bell(b, 0.16, noteHz(C4), 0.7, 0.1, {{1, 1}, {2, 0.5}, {3, 0.3}});
         }},
        {"connect.wav", 0.9,
         [=](Buffer& b, std::mt19937&) {
             bell(b, 0.0, noteHz(C5), 0.5, 0.15);
             bell(b, 0.1, noteHz(E5), 0.5, 0.15);
             bell(b, 0.2, noteHz(G5), 0.5, 0.15);
             // This tone would ring for 1.25 s from 0.3 s; the 0.9 s buffer cuts it at 0.6 s, and
             // toWave's fade softens the cut.
             bell(b, 0.3, noteHz(C6), 0.6, 0.25);
         }},
        {"Inmsg.wav", 0.7,
         [=](Buffer& b, std::mt19937&) {
             bell(b, 0.0, noteHz(A5), 0.5, 0.15);
             bell(b, 0.14, noteHz(E5), 0.5, 0.2);
         }},
        {"confirm.wav", 0.6,
         [=](Buffer& b, std::mt19937&) {
             bell(b, 0.0, noteHz(G4 + 12), 0.5, 0.12);
             bell(b, 0.1, noteHz(C6), 0.55, 0.2);
         }},
        {"Delete.wav", 0.5,
         [=](Buffer& b, std::mt19937& r) {
             noise(b, r, 0, 0.35, 0.35, 3000, hump);
             glide(b, 0, 0.4, noteHz(C6), noteHz(C5), 0.35);
         }},
        {"nameGet.wav", 0.4, [=](Buffer& b, std::mt19937&) { bell(b, 0, noteHz(E5), 0.6, 0.12); }},
        {"startUp.wav", 2.0,
         [=](Buffer& b, std::mt19937&) {
             const double notes[] = {C4 + 12, E5, G5, C6};
             // Four notes 120 ms apart, then a chord at 0.55 s beneath them.
             for (int i = 0; i < 4; ++i) bell(b, i * 0.12, noteHz(notes[i]), 0.45, 0.35);
             bell(b, 0.55, noteHz(C4), 0.3, 0.5, {{1, 1}, {2, 0.4}});
             bell(b, 0.55, noteHz(G4), 0.25, 0.5, {{1, 1}, {2, 0.3}});
             bell(b, 0.55, noteHz(E5 + 12), 0.2, 0.45);
         }},
        {"end.wav", 1.6,
         [=](Buffer& b, std::mt19937&) {
             const double notes[] = {G5, E5, D5, C5};
             for (int i = 0; i < 4; ++i) bell(b, i * 0.16, noteHz(notes[i]), 0.5, 0.3);
             bell(b, 0.64, noteHz(C4), 0.3, 0.4, {{1, 1}, {2, 0.4}});
         }},
        // Effect waves of the characters' animations.
        {"shuffle.wav", 0.9,
         [](Buffer& b, std::mt19937& r) {
             // a riffle: many quick card flicks, speeding up, then the bridge
             double t = 0;
             // Gaps shrink from 26 ms by 0.5 ms per flick, down to 13.5 ms. The 26 flicks end at
             // 0.5135 s, and the bridge runs from 0.5635 to 0.7635 s, inside the 0.9 s buffer.
             for (int i = 0; i < 26; ++i) {
                 noise(b, r, t, 0.012, 0.7, 5000, fadeOut);
                 t += 0.026 - i * 0.0005;
             }
             noise(b, r, t + 0.05, 0.2, 0.4, 2000, hump);
         }},
        {"chips.wav", 0.7,
         [](Buffer& b, std::mt19937& r) {
             std::uniform_real_distribution<double> jitter(0.0, 0.03);
             double t = 0;
             for (int i = 0; i < 7; ++i) {
                 // Pitches cycle through 3100, 3400 and 3700 Hz, each with a partial at 2.7 times
                 // the base.
                 bell(b, t, 3100 + 300 * (i % 3), 0.4, 0.02, {{1, 1}, {2.7, 0.5}});
                 t += 0.05 + jitter(r);
             }
         }},
        {"sip.wav", 0.6,
         [](Buffer& b, std::mt19937& r) {
             noise(b, r, 0.0, 0.35, 0.4, 1200, hump);
             glide(b, 0.35, 0.12, 300, 180, 0.3);
         }},
        {"chime.wav", 1.2,
         [=](Buffer& b, std::mt19937&) {
             bell(b, 0.0, noteHz(E5 + 12), 0.4, 0.3);
             bell(b, 0.18, noteHz(C6 + 12), 0.35, 0.35);
         }},
        {"bell.wav", 1.8,
         [=](Buffer& b, std::mt19937&) {
             // ship's bell: two strokes, inharmonic partials
             for (double t : {0.0, 0.45})
                 bell(b, t, 520, 0.5, 0.4, {{1, 1}, {2.0, 0.5}, {2.76, 0.35}, {5.4, 0.15}});
         }},
        {"horn.wav", 1.5,
         [](Buffer& b, std::mt19937&) {
             // Three voices at ratios 1 : 1.5 : 2, each sagging about a semitone over 1.4 s.
             glide(b, 0.0, 1.4, 110, 104, 0.5, 0.004);
             glide(b, 0.0, 1.4, 165, 156, 0.3, 0.004);
             glide(b, 0.0, 1.4, 220, 208, 0.15, 0.004);
         }},
        {"sparkle.wav", 1.0,
         [=](Buffer& b, std::mt19937&) {
             // (i*5)%14 gives offsets of 0, 5, 10, 1, 6, 11, 2 and 7 semitones above C6.
             for (int i = 0; i < 8; ++i) bell(b, i * 0.07, noteHz(C6 + (i * 5) % 14), 0.25, 0.12);
         }},
        {"applause.wav", 1.6,
         [](Buffer& b, std::mt19937& r) {
             std::uniform_real_distribution<double> when(0.0, 1.3);
             std::uniform_real_distribution<double> tone(2000.0, 5000.0);
             // 70 bursts at random starts up to 1.3 s, each with its own cutoff between 2000 and
             // 5000 Hz.
             for (int i = 0; i < 70; ++i) noise(b, r, when(r), 0.03, 0.4, tone(r), fadeOut);
         }},
        {"cheer.wav", 1.4,
         [=](Buffer& b, std::mt19937& r) {
             const double notes[] = {G4, C5, E5, G5, C6};
             for (int i = 0; i < 5; ++i) bell(b, i * 0.08, noteHz(notes[i]), 0.35, 0.2);
             std::uniform_real_distribution<double> when(0.3, 1.2);
             for (int i = 0; i < 40; ++i) noise(b, r, when(r), 0.03, 0.25, 4000, fadeOut);
         }},
        {"drum.wav", 1.1,
         [](Buffer& b, std::mt19937& r) {
             // Fourteen hits 45 ms apart, the last at 0.585 s, grow in amplitude from 0.25 to 0.51
             // before the low thump at 0.66 s.
             for (int i = 0; i < 14; ++i)
                 noise(b, r, i * 0.045, 0.04, 0.25 + i * 0.02, 3000, fadeOut);
             glide(b, 0.66, 0.3, 90, 55, 0.9);
             noise(b, r, 0.66, 0.35, 0.5, 6000, fadeOut);
         }},
        {"whistle.wav", 0.9,
         [](Buffer& b, std::mt19937&) {
             glide(b, 0.0, 0.3, 900, 2000, 0.4);
             glide(b, 0.38, 0.45, 1300, 700, 0.4);
         }},
    };
}

}  // namespace

bool writeSounds(const QString& waveDir) {
    // One generator, seeded once, is passed through every sound in list order. The output repeats
    // from run to run, but adding, removing or reordering a sound that draws random numbers
    // changes the noise of every later sound.
    std::mt19937 rng(1999);
    for (const Sound& s : sounds()) {
        Buffer b(s.seconds);
        s.make(b, rng);
        // Stops at the first failed write; files already written stay on disk.
        if (!writeFile(waveDir, s.name, toWave(b))) return false;
    }
    return true;
}

}  // namespace corvale::gen
