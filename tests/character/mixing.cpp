// Proves that sound is really mixed: run with SDL's disk audio driver
// (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=<file>), play a remark's voice, a
// card sound and the music one after another, and look at the samples the
// mixer wrote during each: silence before, sound during each.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cmath>
#include <cstdio>

#include "character/frm_animate.h"
#include "fixtures.h"
#include "sound/soundNames.h"
#include "sound/soundSystem.h"

using corvale::sound::SoundSystem;

namespace {

// The file SDL's disk driver writes the mixed output to; empty when the variable is not set.
QString outputFile() {
    return qEnvironmentVariable("SDL_DISKAUDIOFILE");
}

// refresh() rereads the size instead of using a cached one. The size is the offset where the
// mixer's output currently ends, and 0 if the file does not exist yet.
qint64 written() {
    QFileInfo info(outputFile());
    info.refresh();
    return info.size();
}

// Runs events in 5 ms slices between short sleeps, so queued sound events and timers advance while
// the program waits. It returns after at least ms milliseconds.
void pump(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
}

struct Level {
    int peak = 0;
    double rms = 0;
};

// Levels of the 16-bit samples written between two file offsets, leaving out
// a margin at each end for the driver's buffering.
Level levelBetween(qint64 from, qint64 to) {
    QFile f(outputFile());
    Level level;
    if (!f.open(QIODevice::ReadOnly)) return level;
    const qint64 margin = 8192;
    // Both ends move inward by the margin and are rounded down to a multiple of 4 so reading
    // starts on a sample boundary. For example, from = 10001 becomes 18193 and then 18192.
    from = (from + margin) & ~qint64(3);
    to = (to - margin) & ~qint64(3);
    // A window shorter than two margins (16384 bytes) gives peak 0 and rms 0. That passes the
    // silence check but fails the rms checks.
    if (to <= from) return level;
    f.seek(from);
    const QByteArray bytes = f.read(to - from);
    // The bytes are read as native signed 16-bit samples.
    const auto* s = reinterpret_cast<const qint16*>(bytes.constData());
    const qsizetype n = bytes.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i) {
        level.peak = std::max(level.peak, std::abs(int(s[i])));
        sum += double(s[i]) * s[i];
    }
    // rms is the square root of the mean of the squared samples.
    level.rms = n ? std::sqrt(sum / n) : 0;
    return level;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Exit code 2 marks a wrong environment, kept apart from 1 for a failed check.
    if (outputFile().isEmpty() || qEnvironmentVariable("SDL_AUDIODRIVER") != u"disk") {
        std::fprintf(stderr, "run with SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE set\n");
        return 2;
    }
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + "/mixing";
    // Cleared first so files from an earlier run cannot mix in.
    QDir(root).removeRecursively();
    fixtures::makeCharacterFolders(root, 12);
    // A 400 ms, 440 Hz voice at amplitude 0.6, two card sounds of 300 and 100 ms, and six MIDI
    // notes of 480 ticks each.
    fixtures::writeWave(root + "/P12/Voice/P12eeting1.wav", 400, 440.0, 0.6);
    fixtures::writeWave(root + "/wave/cardMove.wav", 300, 880.0, 0.6);
    fixtures::writeWave(root + "/wave/cardSelect.wav", 100, 660.0, 0.6);
    fixtures::writeMidi(root + "/wave/bg3.mid", 6, 480);
    // A character who greets.
    fixtures::writeText(root + "/P12/Pos/P12TPlace.txt", QStringLiteral("1\n0\n"));
    fixtures::writeText(root + "/P12/Text/greetings12.tlk", QStringLiteral("Good evening.\n"));

    corvale::engine::Random random(1);
    SoundSystem sound(random);
    if (!sound.audioAvailable()) {
        std::fprintf(stderr, "no audio: %s\n", qPrintable(sound.audioProblem()));
        return 1;
    }
    sound.setInstallDir(root);
    sound.setCharacter(12, QString(), QString());
    sound.settings().waveWarning = true;
    sound.settings().cardSounds = true;
    sound.settings().effectsVolume = 0;
    sound.settings().talkVolume = 6500;
    sound.settings().musicVolume = 6500;
    // The volume settings above take effect for talking only once applied here.
    sound.talkVolumeApply();

    pump(300);
    // Taken after 300 ms of pumping, so the quiet window spans loading and starting the character
    // while nothing plays.
    const qint64 quietStart = written();
    corvale::character::frm_animate character;
    character.sound = &sound;
    character.opponentComments = [] { return true; };
    character.gameSpeed = [] { return 20; };
    // The test stops with 1 if the character's files cannot be read.
    if (!character.characterFilesRead(root, 12, nullptr)) return 1;
    corvale::table::CharacterStage stage;
    stage.roomPicture = [] { return QImage(801, 640, QImage::Format_RGB32); };
    character.start(stage);
    pump(300);
    const qint64 voiceStart = written();
    character.remarkSay(120);  // the greeting, with its voice P12eeting1.wav
    // The bubble must show the greeting and the voice must still be playing; otherwise the voice
    // never started.
    if (character.bubbleText() != QStringLiteral("Good evening.") || sound.soundFinished()) {
        std::fprintf(stderr, "the remark's voice did not start\n");
        return 1;
    }
    QElapsedTimer t;
    t.start();
    while (!sound.soundFinished() && t.elapsed() < 5000) pump(10);
    const qint64 voiceEnd = written();
    // 200 ms gaps keep each window clear of the previous sound's tail.
    pump(200);
    const qint64 cardStart = written();
    sound.cardSound(corvale::sound::cardBufferMove);
    pump(300);
    const qint64 cardEnd = written();
    pump(200);
    sound.settings().backgroundMusic = true;
    sound.musicStartTable();
    // Taken after musicStartTable, so the window covers only the time the music plays.
    const qint64 musicStart = written();
    pump(900);
    const qint64 musicEnd = written();
    sound.musicStop();

    const Level quiet = levelBetween(quietStart, voiceStart);
    const Level voice = levelBetween(voiceStart, voiceEnd);
    const Level card = levelBetween(cardStart, cardEnd);
    const Level music = levelBetween(musicStart, musicEnd);
    std::printf("mixed output %s (%lld bytes)\n", qPrintable(outputFile()),
                static_cast<long long>(written()));
    std::printf("  before any sound: peak %5d rms %7.1f\n", quiet.peak, quiet.rms);
    std::printf("  remark voice:     peak %5d rms %7.1f (%lld bytes)\n", voice.peak, voice.rms,
                static_cast<long long>(voiceEnd - voiceStart));
    std::printf("  card sound:       peak %5d rms %7.1f\n", card.peak, card.rms);
    std::printf("  music (MIDI):     peak %5d rms %7.1f\n", music.peak, music.rms);
    // To pass, the quiet stretch must be exactly silent, voice and card must reach an rms above
    // 500, and the music above 100.
    const bool ok = quiet.peak == 0 && voice.rms > 500 && card.rms > 500 && music.rms > 100;
    std::printf("%s\n", ok ? "PASS: voice, card sound and music were mixed" : "FAIL");
    return ok ? 0 : 1;
}
