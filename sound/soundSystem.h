#pragma once
// All of the game's sound, through SDL_mixer:
//  - the wave player (channel 0): one interface sound or opponent voice at a
//    time, with an end-of-playback event delivered on the window thread;
//  - the card-sound player (channels 1-4): four preloaded buffers for card
//    moves, card selection and the character's animation effects, each
//    played with an attenuation in hundredths of a decibel;
//  - the music player: background MIDI pieces in rotation (FluidSynth with a
//    General MIDI soundfont).
// When no audio device can be opened everything still works silently; the
// program is told once.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

#include "engine/random.h"
#include "sound/musicRotation.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace corvale::sound {

// The stored sound settings in force.
struct SoundSettings {
    bool backgroundMusic = false;
    int musicVolume = 3000;  // scroll position x 100
    int talkVolume = 4500;   // scroll position x 100
    bool cardSounds = true;
    int effectsVolume = 0;  // attenuation, hundredths of a decibel (-10000 .. 0)
    bool waveWarning = false;
};

// Device volume (0..65535) to the mixer's 0..128.
int mixerVolumeFromDevice(int deviceVolume);
// Attenuation in hundredths of a decibel (-10000 silent .. 0 full) to 0..128.
int mixerVolumeFromAttenuation(int attenuation);
// The music volume while a wave plays: 80 % of musicVolume x 10.
int duckedMusicVolume(int musicVolume);

class SoundSystem : public QObject {
    Q_OBJECT
  public:
    // Opens the audio device (or notes that it cannot). Only one exists at a
    // time. `random` picks the music pieces.
    explicit SoundSystem(engine::Random& random, QObject* parent = nullptr);
    ~SoundSystem() override;

    bool audioAvailable() const { return audioOpen_; }
    QString audioProblem() const { return audioProblem_; }

    // Where sounds are found (default: the installation directory).
    void setInstallDir(const QString& dir) { installDir_ = dir; }
    QString installDir() const;
    // The opponent whose voices play, and its two effect waves (from its
    // placement file; empty when it has none).
    void setCharacter(int characterNumber, const QString& effectWave, const QString& winLoseWave);
    int characterNumber() const { return characterNumber_; }

    SoundSettings& settings() { return settings_; }
    const SoundSettings& settings() const { return settings_; }

    // What the sound routine asks of the rest of the program; each may be empty.
    std::function<bool()> networkDataArriving;  // chat sounds are skipped then
    std::function<void()> talkingStart;         // a voice starts: the character talks
    std::function<void()> passHint;             // wizard hint 2 with a pass remark
    // Shows the compressed-audio notice (the sound plays on meanwhile).
    std::function<void(const QString& text, const QString& trademark)> noticeShow;
    QString programTitle = QStringLiteral("Corvale");

    // --- wave player -----------------------------------------------------
    // Starts sound `number` and returns at once: the number, or soundFailed
    // (9999) when nothing was started.
    int soundPlay(int number);
    // End of playback (also called to end a sound early).
    void soundDone();
    bool soundFinished() const { return soundFinished_; }
    bool waitLoopFlag() const { return waitLoop_; }
    bool everPlayed() const { return everPlayed_; }
    bool noticeShown() const { return noticeShown_; }
    bool wavePlaying() const;
    void talkVolumeApply();

    // --- card-sound player -------------------------------------------------
    void directSoundLoad();
    void directSoundRelease();
    bool cardReady() const { return cardReady_; }
    bool cardUnavailable() const { return cardUnavailable_; }
    // Plays a loaded buffer (1-4) at the attenuation; false when it cannot.
    bool cardBufferPlay(int buffer, int attenuation);
    // A card sound as the game asks for it: only with card sounds on, loading
    // the player first when needed, at the effects volume.
    void cardSound(int buffer);

    // --- music -------------------------------------------------------------
    // Plays bg<piece>.mid from the wave folder; false when it cannot.
    bool musicPlayPiece(int piece);
    void musicStop();
    // First activation of the table: bg3 when music is on.
    void musicStartTable();
    // A random piece bg1-bg4 (restoring the table, switching music on).
    void musicStartRandom();
    bool musicPlaying() const;
    int musicPiece() const { return musicPiece_; }
    void musicVolumeApply();
    bool musicDucked() const { return musicDucked_; }
    // The music's device volume last set, 0..65535.
    int musicDeviceVolume() const { return musicDeviceVolume_; }
    bool musicVolumeSupported() const { return audioOpen_; }
    bool waveVolumeSupported() const { return audioOpen_; }

    // Runs one end-of-piece step as if the piece had ended (tests, and the
    // queued event from the audio thread).
    void musicPieceEnded();

    static QString noticeText(const QString& programTitle);
    static QString noticeTrademark();

  signals:
    void soundEnded();             // soundDone ran
    void soundSettled();           // a sound ended or failed to start
    void musicChanged(int piece);  // 0 = stopped
    void audioUnavailable(const QString& why);

  private:
    void voiceFinished(unsigned generation);
    void musicFinished(unsigned generation);
    void restoreMusic();
    void fail();
    QString wavePath(const QString& name) const;
    static void channelFinishedCallback(int channel);
    static void musicFinishedCallback();

    bool audioOpen_ = false;
    QString audioProblem_;
    QString installDir_;
    int characterNumber_ = 0;
    QString effectWave_, winLoseWave_;
    engine::Random& random_;
    SoundSettings settings_;

    Mix_Chunk* wave_ = nullptr;
    unsigned waveGeneration_ = 0;
    bool soundFinished_ = true;
    bool waitLoop_ = true;
    bool everPlayed_ = false;
    bool noticeShown_ = false;

    std::array<Mix_Chunk*, 5> cardChunks_{};  // 1..4
    bool cardReady_ = false;
    bool cardUnavailable_ = false;
    bool cardTried_ = false;

    Mix_Music* music_ = nullptr;
    QByteArray musicBytes_;  // what music_ plays from
    unsigned musicGeneration_ = 0;
    bool musicAutoStart_ = false;
    int musicPiece_ = 0;
    bool musicDucked_ = false;
    int musicDeviceVolume_ = 0;
    MusicRotation rotation_;
};

}  // namespace corvale::sound
