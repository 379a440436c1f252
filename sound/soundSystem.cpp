/*
 * Plays the game's sound through SDL_mixer on fixed channels: channel 0 plays one wave at a time,
 * channels 1 to 4 hold preloaded card sounds, and the music stream plays MIDI pieces chosen by a
 * MusicRotation. Files are read into memory and decoded from there. The mixer's end hooks only
 * post a queued call that carries a generation number; if that number no longer matches, the end
 * belongs to an earlier sound or piece and is dropped. Starting a wave lowers the music until
 * soundDone or fail restores it.
 */
#include "sound/soundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtDebug>
#include <atomic>
#include <cmath>

#include "records/atomicFile.h"
#include "records/paths.h"
#include "sound/soundNames.h"

namespace corvale::sound {

namespace {

constexpr int waveChannel = 0;
constexpr int channelCount = 5;  // the wave player, then card buffers 1-4

// The SDL callbacks run on the audio thread (or inside a halt on ours); they
// only read these and post to the window thread.
std::atomic<SoundSystem*> activeSystem{nullptr};
// These copy the object's generation counters for the callbacks, which run off the window thread;
// each is written right after its counter changes.
std::atomic<unsigned> waveGenerationNow{0};
std::atomic<unsigned> musicGenerationNow{0};

// Sound files come through the guarded reader, never SDL's own open: a FIFO
// among them would block it for good.
Mix_Chunk* waveLoad(const QString& path) {
    const QByteArray bytes = records::assetFileRead(path);
    // An empty read of a missing or unreadable file means no chunk, and so a failed sound.
    if (bytes.isEmpty()) return nullptr;
    SDL_RWops* from = SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
    if (!from) return nullptr;
    // Closed here, whatever the outcome: the mixer leaves it open when it
    // does not know the format (a file that is no wave at all).
    Mix_Chunk* chunk = Mix_LoadWAV_RW(from, 0);  // decoded whole: the bytes may go
    SDL_RWclose(from);
    return chunk;
}

const char* const soundFontCandidates[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/soundfonts/default.sf2",
};

void chooseSoundFont() {
    const char* current = Mix_GetSoundFonts();
    // A soundfont that is already set and present on disk is kept. Otherwise the first candidate
    // that exists is used; if none is found, the setting stays as it was.
    if (current && QFile::exists(QString::fromLocal8Bit(current))) return;
    for (const char* candidate : soundFontCandidates) {
        if (QFile::exists(QString::fromLatin1(candidate))) {
            Mix_SetSoundFonts(candidate);
            return;
        }
    }
}

}  // namespace

int mixerVolumeFromDevice(int deviceVolume) {
    // Scales 0..65535 to 0..128 with rounding: the default talk volume 4500 x 10 = 45000 gives
    // 87.9, so 88.
    const long v = std::lround(deviceVolume * double(MIX_MAX_VOLUME) / 65535.0);
    return static_cast<int>(std::clamp<long>(v, 0, MIX_MAX_VOLUME));
}

int mixerVolumeFromAttenuation(int attenuation) {
    if (attenuation <= -10000) return 0;
    if (attenuation >= 0) return MIX_MAX_VOLUME;
    // Hundredths of a decibel become an amplitude factor: -2000 gives 0.1, so 128 x 0.1 rounds to
    // 13; -1000 gives about 0.316, so 40.
    const double gain = std::pow(10.0, attenuation / 2000.0);
    return static_cast<int>(
        std::clamp<long>(std::lround(MIX_MAX_VOLUME * gain), 0, MIX_MAX_VOLUME));
}

int duckedMusicVolume(int musicVolume) {
    const int full = musicVolume * 10;
    // The default 3000 gives 30000 minus 6000, so 24000.
    return full - static_cast<int>(std::lround(full * 0.2));
}

SoundSystem::SoundSystem(engine::Random& random, QObject* parent)
    : QObject(parent), random_(random) {
    // SDL would otherwise catch SIGINT/SIGTERM and only queue a quit event that
    // nobody reads, leaving the game deaf to a polite kill from the desktop.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Any failure leaves audioOpen_ false. The mixer calls elsewhere either check it or need a
    // chunk that only an open device can load.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        audioProblem_ = QString::fromUtf8(SDL_GetError());
    } else if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        audioProblem_ = QString::fromUtf8(Mix_GetError());
        // The audio subsystem is shut again here because the destructor returns early when the
        // device never opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        audioOpen_ = true;
        Mix_Init(MIX_INIT_MID);
        chooseSoundFont();
        Mix_AllocateChannels(channelCount);
        // Reserving all five channels keeps the mixer from handing any of them to a play request
        // on channel -1.
        Mix_ReserveChannels(channelCount);
        activeSystem = this;
        Mix_ChannelFinished(&SoundSystem::channelFinishedCallback);
        Mix_HookMusicFinished(&SoundSystem::musicFinishedCallback);
    }
    if (!audioOpen_) {
        qWarning().noquote() << "No audio device could be opened; the game plays without sound:"
                             << audioProblem_;
        // Queued so that whoever constructs us can connect first.
        QMetaObject::invokeMethod(
            this, [this] { emit audioUnavailable(audioProblem_); }, Qt::QueuedConnection);
    }
}

SoundSystem::~SoundSystem() {
    if (!audioOpen_) return;
    // The hooks come off and the pointer is cleared before the halts, so the halts post nothing to
    // an object being destroyed.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    activeSystem = nullptr;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    if (wave_) Mix_FreeChunk(wave_);
    for (Mix_Chunk*& c : cardChunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

QString SoundSystem::installDir() const {
    return installDir_.isEmpty() ? paths::installDir() : installDir_;
}

void SoundSystem::setCharacter(int characterNumber, const QString& effectWave,
                               const QString& winLoseWave) {
    characterNumber_ = characterNumber;
    effectWave_ = effectWave;
    winLoseWave_ = winLoseWave;
    // The next card sound loads the new character's effects.
    directSoundRelease();
}

QString SoundSystem::wavePath(const QString& name) const {
    return installDir() + QStringLiteral("/wave/") + name;
}

// --- wave player -------------------------------------------------------------

void SoundSystem::channelFinishedCallback(int channel) {
    if (channel != waveChannel) return;
    SoundSystem* s = activeSystem.load();
    if (!s) return;
    // The generation is read now, not when the queued call runs, so the end of a halted sound
    // keeps its old number.
    const unsigned generation = waveGenerationNow.load();
    QMetaObject::invokeMethod(
        s, [s, generation] { s->voiceFinished(generation); }, Qt::QueuedConnection);
}

void SoundSystem::voiceFinished(unsigned generation) {
    // A halt of an earlier sound reports with that sound's number.
    if (generation != waveGeneration_) return;
    soundDone();
}

bool SoundSystem::wavePlaying() const {
    return audioOpen_ && Mix_Playing(waveChannel) != 0;
}

void SoundSystem::restoreMusic() {
    if (!musicDucked_) return;
    musicDucked_ = false;
    musicDeviceVolume_ = settings_.musicVolume * 10;
    if (audioOpen_) Mix_VolumeMusic(mixerVolumeFromDevice(musicDeviceVolume_));
}

void SoundSystem::soundDone() {
    // Ending a sound early also counts as having played, and from then on the compressed-audio
    // notice is never offered.
    soundFinished_ = true;
    everPlayed_ = true;
    waitLoop_ = true;
    restoreMusic();
    emit soundEnded();
    emit soundSettled();
}

void SoundSystem::fail() {
    // Unlike soundDone, this leaves soundFinished_ as the caller set it and emits no soundEnded.
    waitLoop_ = true;
    // Nothing plays, so the music need not stay lowered for it.
    restoreMusic();
    emit soundSettled();
}

void SoundSystem::talkVolumeApply() {
    if (audioOpen_) Mix_Volume(waveChannel, mixerVolumeFromDevice(settings_.talkVolume * 10));
}

int SoundSystem::soundPlay(int number) {
    // The card-sound player gives way to the wave.
    if (cardReady_) directSoundRelease();

    // The music is lowered before any early return. Each failure path goes through fail and a
    // started sound ends in soundDone, and both restore it.
    if (settings_.backgroundMusic) {
        musicDucked_ = true;
        musicDeviceVolume_ = duckedMusicVolume(settings_.musicVolume);
        if (audioOpen_) Mix_VolumeMusic(mixerVolumeFromDevice(musicDeviceVolume_));
    }

    const QString relative = soundFileRelative(number, characterNumber_);
    soundFinished_ = false;
    waitLoop_ = false;
    // Sound 4 ("Inmsg.wav") is dropped while network data arrives; it is marked finished but still
    // reported as failed.
    if (number == 4 && networkDataArriving && networkDataArriving()) {
        soundFinished_ = true;
        fail();
        return soundFailed;
    }
    // These hooks run before the file is checked, so talkingStart fires even for a missing file;
    // 400 to 499 are the Pass remarks.
    if (isVoice(number)) {
        if (talkingStart) talkingStart();
        if (number >= 400 && number <= 499 && passHint) passHint();
    }
    const QString path = relative.isEmpty() ? QString() : installDir() + u'/' + relative;
    if (path.isEmpty() || !QFile::exists(path)) {
        fail();
        return soundFailed;
    }
    // Once the notice has been shown, every later sound fails without loading; numbers below 300
    // are also marked finished.
    if (noticeShown_) {
        if (number < 300) soundFinished_ = true;
        fail();
        return soundFailed;
    }
    Mix_Chunk* chunk = audioOpen_ ? waveLoad(path) : nullptr;
    if (chunk && chunk->alen > 0) everPlayed_ = true;
    // The player may have declined the notice on the sign-in window.
    const bool declined = settings_.waveWarning;
    // The notice shows once, only while no sound has yet produced audio, and never for 20
    // ("startUp.wav"). A chunk loaded in this same call still plays.
    if (!declined && !everPlayed_ && number != 20 && !noticeShown_) {
        noticeShown_ = true;
        if (noticeShow) noticeShow(noticeText(programTitle), noticeTrademark());
    }
    if (!chunk) {
        fail();
        return soundFailed;
    }
    // Stop what plays now first: its end reports with the old generation.
    Mix_HaltChannel(waveChannel);
    if (wave_) Mix_FreeChunk(wave_);
    wave_ = chunk;
    // The counter is raised only after the halt, so the end posted during the halt carries the
    // previous number.
    ++waveGeneration_;
    waveGenerationNow = waveGeneration_;
    if (Mix_PlayChannel(waveChannel, wave_, 0) < 0) {
        fail();
        return soundFailed;
    }
    return number;
}

QString SoundSystem::noticeText(const QString& programTitle) {
    return QStringLiteral("This program uses MPEG compressed audio.\n\n") +
           QStringLiteral("If you don't hear sounds when you run ") + programTitle + u' ' +
           QStringLiteral("you don't have an MPEG utility installed in your system.\n\n") +
           QStringLiteral("Microsoft NetShow v2.0 can be downloaded free of charge from the ") +
           QStringLiteral(
               "following URL \"http://www.microsoft.com/netshow/download/player.htm\". ") +
           QStringLiteral("this free utility will add MPEG capability to your sound system.\n\n");
}

QString SoundSystem::noticeTrademark() {
    return QStringLiteral("NetShow is a registered trademark of Microsoft Corp.");
}

// --- card-sound player -------------------------------------------------------

void SoundSystem::directSoundRelease() {
    if (audioOpen_)
        for (int b = 1; b <= 4; ++b) Mix_HaltChannel(b);
    for (Mix_Chunk*& c : cardChunks_) {
        if (c) Mix_FreeChunk(c);
        c = nullptr;
    }
    cardReady_ = false;
}

void SoundSystem::directSoundLoad() {
    if (cardUnavailable_) return;
    directSoundRelease();
    // Returns 0 on success or for an empty name and -1 when loading fails. The chunk, or null, is
    // stored under the buffer's number.
    auto load = [this](int buffer, const QString& name) -> int {
        if (name.isEmpty()) return 0;
        Mix_Chunk* c = audioOpen_ ? waveLoad(wavePath(name)) : nullptr;
        cardChunks_[buffer] = c;
        if (c) Mix_Volume(buffer, mixerVolumeFromAttenuation(settings_.effectsVolume));
        return c ? 0 : -1;
    };
    const int moveResult = load(cardBufferMove, QStringLiteral("cardMove.wav"));
    load(cardBufferEffect, effectWave_);
    const int selectResult = load(cardBufferSelect, QStringLiteral("cardSelect.wav"));
    load(cardBufferWinLose, winLoseWave_);
    const bool first = !cardTried_;
    cardTried_ = true;
    // Only the move and select sounds are required. A missing effect or win-lose wave just leaves
    // that buffer empty, and cardBufferPlay refuses it.
    if (moveResult != 0 || selectResult != 0) {
        directSoundRelease();
        // Failing on the first try switches card sounds off for the run.
        if (first) cardUnavailable_ = true;
        return;
    }
    cardReady_ = true;
}

bool SoundSystem::cardBufferPlay(int buffer, int attenuation) {
    // Index 0 of cardChunks_ stays unused, so buffer numbers match channel numbers.
    if (!cardReady_ || buffer < 1 || buffer > 4 || !cardChunks_[buffer]) return false;
    Mix_Volume(buffer, mixerVolumeFromAttenuation(attenuation));
    return Mix_PlayChannel(buffer, cardChunks_[buffer], 0) >= 0;
}

void SoundSystem::cardSound(int buffer) {
    if (!settings_.cardSounds) return;
    if (!cardReady_) directSoundLoad();
    if (cardReady_) cardBufferPlay(buffer, settings_.effectsVolume);
}

// --- music -------------------------------------------------------------------

void SoundSystem::musicFinishedCallback() {
    SoundSystem* s = activeSystem.load();
    if (!s) return;
    const unsigned generation = musicGenerationNow.load();
    QMetaObject::invokeMethod(
        s, [s, generation] { s->musicFinished(generation); }, Qt::QueuedConnection);
}

void SoundSystem::musicFinished(unsigned generation) {
    // After musicStop clears musicAutoStart_, a piece's end starts nothing further.
    if (generation != musicGeneration_ || !musicAutoStart_) return;
    musicPieceEnded();
}

void SoundSystem::musicPieceEnded() {
    // A piece exists if its file is in the wave folder, and the rotation then tries to play it. A
    // result of 0 stops the music and reports piece 0.
    const int piece = rotation_.next(
        [this](int k) { return QFile::exists(wavePath(QStringLiteral("bg%1.mid").arg(k))); },
        [this](int k) { return musicPlayPiece(k); });
    if (piece == 0) musicStop();
}

bool SoundSystem::musicPlayPiece(int piece) {
    // Set first, so any attempt to play turns the rotation on, even one that then fails.
    musicAutoStart_ = true;
    if (!audioOpen_) return false;
    const QString path = wavePath(QStringLiteral("bg%1.mid").arg(piece));
    // Music plays from memory, read through the guarded reader; the bytes
    // live as long as the piece.
    QByteArray bytes = records::assetFileRead(path);
    SDL_RWops* from = bytes.isEmpty()
                          ? nullptr
                          : SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
    // With freesrc 1 the mixer closes the memory reader itself. The bytes it reads from must
    // outlive the piece, which is why they move into musicBytes_ below.
    Mix_Music* m = from ? Mix_LoadMUS_RW(from, 1) : nullptr;
    if (!m) return false;
    ++musicGeneration_;  // the old piece's end no longer counts
    musicGenerationNow = musicGeneration_;
    // The new piece is loaded before the old one is halted and freed, so a failed load leaves the
    // current music playing.
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = m;
    musicBytes_ = std::move(bytes);
    // While the music is ducked, the lowered level already in musicDeviceVolume_ is kept.
    if (!musicDucked_) musicDeviceVolume_ = settings_.musicVolume * 10;
    Mix_VolumeMusic(mixerVolumeFromDevice(musicDeviceVolume_));
    // On a failed start, musicPiece_ and the signal stay as they were, although music_ already
    // holds the new piece.
    if (Mix_PlayMusic(music_, 0) != 0) return false;
    musicPiece_ = piece;
    emit musicChanged(piece);
    return true;
}

void SoundSystem::musicStop() {
    musicAutoStart_ = false;
    ++musicGeneration_;
    musicGenerationNow = musicGeneration_;
    if (audioOpen_) Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicBytes_.clear();
    if (musicPiece_ != 0) {
        musicPiece_ = 0;
        emit musicChanged(0);
    }
}

void SoundSystem::musicStartTable() {
    if (settings_.backgroundMusic) musicPlayPiece(MusicRotation::firstPiece);
}

void SoundSystem::musicStartRandom() {
    // musicPlayPiece sets musicAutoStart_, so the rotation continues after this piece even when
    // table music is off.
    musicPlayPiece(1 + random_.pickRandom(4));
}

bool SoundSystem::musicPlaying() const {
    return audioOpen_ && music_ && Mix_PlayingMusic() != 0;
}

void SoundSystem::musicVolumeApply() {
    // Keeps the lowered level while a wave plays, so moving the slider does not lift the ducking.
    musicDeviceVolume_ =
        musicDucked_ ? duckedMusicVolume(settings_.musicVolume) : settings_.musicVolume * 10;
    if (audioOpen_) Mix_VolumeMusic(mixerVolumeFromDevice(musicDeviceVolume_));
}

}  // namespace corvale::sound
