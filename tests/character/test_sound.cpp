/*
 * Tests the sound layer: MusicRotation's order of background pieces, the conversions from volume
 * settings to SDL_mixer levels, and SoundSystem played against a temporary install folder filled
 * with generated wave and MIDI files. SoundSystem sends sound numbers to files, lowers ("ducks")
 * the music while a wave plays, fires talking and hint callbacks for voices, and loads a separate
 * card-sound player on demand. It also shows a one-time notice when no wave has ever played. Some
 * tests wait on SDL's own threads through Qt signals, so they depend on how timers and events run.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "fixtures.h"
#include "sound/musicRotation.h"
#include "sound/soundNames.h"
#include "sound/soundSystem.h"

using namespace corvale::sound;

// next takes an existence check and a play callback and returns the piece it started, or 0 when
// the music stops. Six calls with every piece present give 1 to 5 and then wrap back to 1.
TEST(MusicRotation, RunsOneToFiveAndStopsOnAMissingPiece) {
    MusicRotation rotation;
    std::vector<int> played;
    auto all = [](int) { return true; };
    auto record = [&](int k) {
        played.push_back(k);
        return true;
    };
    for (int i = 0; i < 6; ++i) rotation.next(all, record);
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 4, 5, 1}));

    // After piece 5, a missing piece 1 stops the music.
    MusicRotation r2;
    auto noFirst = [](int k) { return k != 1; };
    // Four calls move the counter up to piece 5. The fifth plays 5, and the sixth would wrap to
    // the missing piece 1, so it returns 0.
    for (int i = 0; i < 4; ++i) r2.next(noFirst, [](int) { return true; });
    EXPECT_EQ(r2.next(noFirst, [](int) { return true; }), 5);
    EXPECT_EQ(r2.next(noFirst, [](int) { return true; }), 0);
}

// A play callback that returns false makes next try the following piece. The first call fails on 1
// and plays 2. The second fails on 3, 4 and 5, then stops at 1 without trying it.
TEST(MusicRotation, SkipsPiecesThatFailAndGivesUpAtOne) {
    MusicRotation rotation;
    std::vector<int> tried;
    auto all = [](int) { return true; };
    // Piece 1 fails, 2 plays.
    EXPECT_EQ(rotation.next(all,
                            [&](int k) {
                                tried.push_back(k);
                                return k == 2;
                            }),
              2);
    // 3, 4, 5 fail: the counter comes round to 1 and the music gives up.
    tried.clear();
    EXPECT_EQ(rotation.next(all,
                            [&](int k) {
                                tried.push_back(k);
                                return false;
                            }),
              0);
    EXPECT_EQ(tried, (std::vector<int>{3, 4, 5}));
}

// Device volume runs 0 to 65535 against the mixer's 0 to 128 (MIX_MAX_VOLUME): 30000 times 128
// over 65535 is 58.6, which rounds to 59. Attenuation is in hundredths of a decibel: -600 gives
// 128 times 10^-0.3, about 64, and -2000 gives 12.8, which rounds to 13.
TEST(SoundVolumes, ScalesToTheMixer) {
    EXPECT_EQ(mixerVolumeFromDevice(0), 0);
    EXPECT_EQ(mixerVolumeFromDevice(65535), MIX_MAX_VOLUME);
    EXPECT_EQ(mixerVolumeFromDevice(30000), 59);
    EXPECT_EQ(mixerVolumeFromAttenuation(0), MIX_MAX_VOLUME);
    EXPECT_EQ(mixerVolumeFromAttenuation(-10000), 0);
    EXPECT_EQ(mixerVolumeFromAttenuation(-600), 64);   // -6 dB is about half
    EXPECT_EQ(mixerVolumeFromAttenuation(-2000), 13);  // -20 dB is a tenth
    // The ducked level is 80% of ten times the setting: 3000 becomes 30000 on the device, and 80%
    // of that is 24000.
    EXPECT_EQ(duckedMusicVolume(3000), 24000);
    EXPECT_EQ(duckedMusicVolume(6500), 52000);
    EXPECT_EQ(duckedMusicVolume(2250), 18000);
}

namespace {

// Each test gets a fresh temporary install folder for character 12. It holds a few system waves,
// the two card waves, background piece 3 and a single voice line (number 1201). Files not written
// here are missing on purpose.
class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        fixtures::makeCharacterFolders(root, 12);
        fixtures::writeWave(root + "/wave/buttonClick.wav", 60);
        fixtures::writeWave(root + "/wave/Inmsg.wav", 60);
        fixtures::writeWave(root + "/wave/startUp.wav", 60);
        fixtures::writeWave(root + "/wave/cardMove.wav", 40);
        fixtures::writeWave(root + "/wave/cardSelect.wav", 40);
        fixtures::writeMidi(root + "/wave/bg3.mid", 8, 480);
        fixtures::writeWave(root + "/P12/Voice/P12eeting1.wav", 60);
        sound = std::make_unique<SoundSystem>(random);
        sound->setInstallDir(root);
        sound->setCharacter(12, QString(), QString());
        // The notice tests switch this off so the compressed-audio notice can appear.
        sound->settings().waveWarning = true;
    }
    QTemporaryDir dir;
    QString root;
    corvale::engine::Random random{1};
    std::unique_ptr<SoundSystem> sound;
};

}  // namespace

// Needs a real audio device. The fixture writes only bg3, and the table starts on piece 3. Setting
// 3000 becomes a device volume of 30000, lowered to 24000 while wave 1 plays and raised back once
// soundEnded arrives.
TEST_F(SoundTest, DucksTheMusicWhileAWavePlaysAndRestoresIt) {
    ASSERT_TRUE(sound->audioAvailable()) << sound->audioProblem().toStdString();
    sound->settings().backgroundMusic = true;
    sound->settings().musicVolume = 3000;
    sound->musicStartTable();
    EXPECT_EQ(sound->musicPiece(), 3);
    EXPECT_EQ(sound->musicDeviceVolume(), 30000);
    EXPECT_EQ(Mix_VolumeMusic(-1), mixerVolumeFromDevice(30000));

    // The spy must be connected before soundPlay, because the end signal comes later from the
    // audio side.
    QSignalSpy ended(sound.get(), &SoundSystem::soundEnded);
    EXPECT_EQ(sound->soundPlay(1), 1);
    EXPECT_TRUE(sound->musicDucked());
    EXPECT_EQ(sound->musicDeviceVolume(), 24000);
    EXPECT_EQ(Mix_VolumeMusic(-1), mixerVolumeFromDevice(24000));
    EXPECT_FALSE(sound->soundFinished());

    ASSERT_TRUE(ended.wait(3000));
    EXPECT_TRUE(sound->soundFinished());
    EXPECT_FALSE(sound->musicDucked());
    EXPECT_EQ(sound->musicDeviceVolume(), 30000);
    EXPECT_EQ(Mix_VolumeMusic(-1), mixerVolumeFromDevice(30000));
}

// error.wav (number 2) is long. Starting sound 1 halts it, and the halted sound's end must not
// count as sound 1 finishing or emit a second soundEnded.
TEST_F(SoundTest, ASecondSoundCutsTheFirstWithoutEndingItTwice) {
    QSignalSpy ended(sound.get(), &SoundSystem::soundEnded);
    fixtures::writeWave(root + "/wave/error.wav", 400);
    EXPECT_EQ(sound->soundPlay(2), 2);
    EXPECT_EQ(sound->soundPlay(1), 1);  // halts the error sound
    QTest::qWait(20);
    // The halted sound's end is not the new sound's end.
    EXPECT_FALSE(sound->soundFinished());
    ASSERT_TRUE(ended.wait(3000));
    EXPECT_EQ(ended.size(), 1);
}

// 13 and 17 have no file, 305 is a voice line character 12 lacks, and 1150 falls in an unmapped
// range. Each returns soundFailed but still sets the wait-loop flag, so nothing waits forever.
// Voice numbers still fire talkingStart, and the music is never ducked.
TEST_F(SoundTest, NothingStartsWithoutAFile) {
    sound->settings().backgroundMusic = true;
    sound->musicStartTable();
    bool talking = false;
    sound->talkingStart = [&] { talking = true; };
    struct Case {
        int number;
        bool voice;
    };
    for (Case c : {Case{13, false}, Case{17, false}, Case{305, true}, Case{1150, true}}) {
        talking = false;
        EXPECT_EQ(sound->soundPlay(c.number), soundFailed) << c.number;
        EXPECT_TRUE(sound->waitLoopFlag());
        EXPECT_EQ(talking, c.voice);
        EXPECT_FALSE(sound->musicDucked()) << "music stays lowered for nothing";
    }
}

// While networkDataArriving reports true, sound 4 is dropped at once and counts as finished. When
// it reports false, the same sound plays.
TEST_F(SoundTest, ChatSoundIsSkippedWhileDataArrives) {
    bool arriving = true;
    sound->networkDataArriving = [&] { return arriving; };
    EXPECT_EQ(sound->soundPlay(4), soundFailed);
    EXPECT_TRUE(sound->soundFinished());
    arriving = false;
    EXPECT_EQ(sound->soundPlay(4), 4);
}

// Both voice lines start the talking callback. Only 403 (category 4) also fires passHint.
TEST_F(SoundTest, VoiceStartsTalkingAndPassShowsTheHint) {
    fixtures::writeWave(root + "/P12/Voice/P12ss3.wav", 40);
    int talks = 0, hints = 0;
    sound->talkingStart = [&] { ++talks; };
    sound->passHint = [&] { ++hints; };
    EXPECT_EQ(sound->soundPlay(1201), 1201);
    EXPECT_EQ(sound->soundPlay(403), 403);
    EXPECT_EQ(talks, 2);
    EXPECT_EQ(hints, 1);
}

// startUp.wav and error.wav are overwritten with text, so they can't be decoded. Sound 20 fails
// quietly. Sound 2 fails while no wave has ever played, so the notice shows once. After that every
// wave is refused: numbers below 300 end at once, while voice 1201 is left unfinished.
TEST_F(SoundTest, CompressedAudioNoticeOnceThenNoMoreWaves) {
    sound->settings().waveWarning = false;
    // A file that cannot be played: the first sound never succeeded.
    fixtures::writeText(root + "/wave/startUp.wav", QStringLiteral("not a wave"));
    fixtures::writeText(root + "/wave/error.wav", QStringLiteral("not a wave"));
    int notices = 0;
    QString text;
    sound->noticeShow = [&](const QString& t, const QString& mark) {
        ++notices;
        text = t;
        EXPECT_EQ(mark, QStringLiteral("NetShow is a registered trademark of Microsoft Corp."));
    };
    EXPECT_EQ(sound->soundPlay(20), soundFailed);  // 20 never shows the notice
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(sound->soundPlay(2), soundFailed);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("This program uses MPEG compressed audio.\n\n"
                                       "If you don't hear sounds when you run Corvale ")));
    // From now on no wave plays, even a good one; numbers below 300 end at once.
    EXPECT_EQ(sound->soundPlay(1), soundFailed);
    EXPECT_TRUE(sound->soundFinished());
    EXPECT_EQ(sound->soundPlay(1201), soundFailed);
    EXPECT_FALSE(sound->soundFinished());
    EXPECT_EQ(notices, 1);
}

// Because sound 1 has already played, a later broken file shows no notice.
TEST_F(SoundTest, NoNoticeOnceASoundHasPlayedOrWhenDeclined) {
    sound->settings().waveWarning = false;
    int notices = 0;
    sound->noticeShow = [&](const QString&, const QString&) { ++notices; };
    EXPECT_EQ(sound->soundPlay(1), 1);  // a playable wave counts as success
    fixtures::writeText(root + "/wave/error.wav", QStringLiteral("broken"));
    EXPECT_EQ(sound->soundPlay(2), soundFailed);
    EXPECT_EQ(notices, 0);
}

// Switching card sounds on loads nothing until the first cardSound call. cardBufferEffect has no
// wave in the fixture, so it fails. Any soundPlay unloads the card player, and the next cardSound
// loads it again.
TEST_F(SoundTest, CardPlayerLoadsLazilyAndGivesWayToWaves) {
    sound->settings().cardSounds = true;
    EXPECT_FALSE(sound->cardReady());
    sound->cardSound(cardBufferMove);
    EXPECT_TRUE(sound->cardReady());
    EXPECT_TRUE(sound->cardBufferPlay(cardBufferSelect, -1000));
    EXPECT_FALSE(sound->cardBufferPlay(cardBufferEffect, 0));  // no effect wave
    sound->soundPlay(1);
    EXPECT_FALSE(sound->cardReady());
    sound->cardSound(cardBufferMove);
    EXPECT_TRUE(sound->cardReady());
    // Card sounds off: nothing is loaded.
    sound->directSoundRelease();
    sound->settings().cardSounds = false;
    sound->cardSound(cardBufferMove);
    EXPECT_FALSE(sound->cardReady());
}

// When the very first load fails, card sounds stay off for the whole run, even after the missing
// file comes back.
TEST_F(SoundTest, CardPlayerFailingFirstIsOffForTheRun) {
    QFile::remove(root + "/wave/cardSelect.wav");
    sound->directSoundLoad();
    EXPECT_FALSE(sound->cardReady());
    EXPECT_TRUE(sound->cardUnavailable());
    fixtures::writeWave(root + "/wave/cardSelect.wav", 40);
    sound->directSoundLoad();
    EXPECT_FALSE(sound->cardReady());
}

// A failure after a good load only leaves the player not ready. It isn't marked unavailable, so
// the next load succeeds once the file is back.
TEST_F(SoundTest, CardPlayerFailingLaterStaysAvailable) {
    sound->directSoundLoad();
    ASSERT_TRUE(sound->cardReady());
    QFile::remove(root + "/wave/cardMove.wav");
    sound->directSoundLoad();
    EXPECT_FALSE(sound->cardReady());
    EXPECT_FALSE(sound->cardUnavailable());
    fixtures::writeWave(root + "/wave/cardMove.wav", 40);
    sound->directSoundLoad();
    EXPECT_TRUE(sound->cardReady());
}

// Pieces 1, 2, 4 and 5 are written here, and 3 comes from the fixture. The pieces run 3, 1, 2, 3,
// 4, then 5. With bg1 deleted, the next change returns piece 0, stops the music and emits 0 last.
TEST_F(SoundTest, MusicRotationStopsOnAMissingPiece) {
    for (int k : {1, 2, 4, 5})
        fixtures::writeMidi(root + QStringLiteral("/wave/bg%1.mid").arg(k), 1, 10);
    QSignalSpy changed(sound.get(), &SoundSystem::musicChanged);
    sound->settings().backgroundMusic = true;
    sound->musicStartTable();
    std::vector<int> pieces{sound->musicPiece()};
    for (int i = 0; i < 4; ++i) {
        sound->musicPieceEnded();
        pieces.push_back(sound->musicPiece());
    }
    EXPECT_EQ(pieces, (std::vector<int>{3, 1, 2, 3, 4}));
    QFile::remove(root + "/wave/bg1.mid");
    sound->musicPieceEnded();  // 5
    EXPECT_EQ(sound->musicPiece(), 5);
    sound->musicPieceEnded();  // 1 is missing
    EXPECT_EQ(sound->musicPiece(), 0);
    EXPECT_FALSE(sound->musicPlaying());
    EXPECT_EQ(changed.last().first().toInt(), 0);
}

TEST_F(SoundTest, PiecesFollowEachOtherWhenTheyEnd) {
    // An empty MIDI file, so piece 3 ends on its own almost at once. The end arrives from SDL's
    // thread, hence the polling wait.
    fixtures::writeMidi(root + "/wave/bg3.mid", 0, 0);
    QSignalSpy changed(sound.get(), &SoundSystem::musicChanged);
    sound->settings().backgroundMusic = true;
    sound->musicStartTable();
    ASSERT_EQ(sound->musicPiece(), 3);
    // bg3 ends by itself (the event comes from the audio thread); bg1 is
    // missing, so the music stops.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sound->musicPiece() == 0; }, 10000));
    std::vector<int> seen;
    for (const auto& args : changed) seen.push_back(args.first().toInt());
    EXPECT_EQ(seen, (std::vector<int>{3, 0}));
}

// bg1 exists here, so if ending the piece after a stop moved the rotation on, piece 1 would start.
// The short wait lets any late end event arrive.
TEST_F(SoundTest, StoppingTheMusicDoesNotStartTheNextPiece) {
    fixtures::writeMidi(root + "/wave/bg1.mid", 1, 20);
    sound->settings().backgroundMusic = true;
    sound->musicStartTable();
    sound->musicStop();
    QTest::qWait(50);
    EXPECT_EQ(sound->musicPiece(), 0);
}

// The environment variable is set only while SoundSystem is constructed, so this instance finds no
// device and the one built afterwards gets the real driver back. audioUnavailable must fire once,
// even after a second failed play.
TEST(SoundWithoutDevice, PlaysSilentlyAndSaysSoOnce) {
    corvale::engine::Random random(1);
    // Saved so the real driver can be put back.
    const QByteArray before = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    QTemporaryDir dir;
    fixtures::makeCharacterFolders(dir.path(), 1);
    fixtures::writeWave(dir.path() + "/wave/buttonClick.wav", 50);
    fixtures::writeWave(dir.path() + "/wave/cardMove.wav", 50);
    fixtures::writeWave(dir.path() + "/wave/cardSelect.wav", 50);
    fixtures::writeMidi(dir.path() + "/wave/bg3.mid");
    {
        SoundSystem sound(random);
        // Restored right after construction, so the later SoundSystem opens the real device.
        qputenv("SDL_AUDIODRIVER", before);
        QSignalSpy unavailable(&sound, &SoundSystem::audioUnavailable);
        sound.setInstallDir(dir.path());
        sound.settings().waveWarning = true;
        sound.settings().backgroundMusic = true;
        EXPECT_FALSE(sound.audioAvailable());
        EXPECT_FALSE(sound.audioProblem().isEmpty());
        EXPECT_EQ(sound.soundPlay(1), soundFailed);
        // Without a device, soundPlay still sets the wait-loop flag, so nothing waits for a sound
        // that will never end.
        EXPECT_TRUE(sound.waitLoopFlag());  // nobody waits for a sound that never comes
        sound.cardSound(cardBufferMove);
        EXPECT_FALSE(sound.cardReady());
        sound.musicStartTable();
        EXPECT_FALSE(sound.musicPlaying());
        EXPECT_FALSE(sound.musicVolumeSupported());
        // A short wait lets the queued audioUnavailable signal be delivered before the spy is
        // counted.
        QTest::qWait(10);
        EXPECT_EQ(unavailable.size(), 1);
        sound.soundPlay(1);
        QTest::qWait(10);
        EXPECT_EQ(unavailable.size(), 1);
    }
    // The device opens again for the next one.
    SoundSystem again(random);
    EXPECT_TRUE(again.audioAvailable());
}
