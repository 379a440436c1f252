/*
 * Owns the animated character window and connects it to the sound system, the session records and
 * the settings. characterStart() reads the character files and either wires sound and callbacks or
 * reports the missing file and stops. The character methods forward to the character only when it
 * exists, while the sound methods go straight to the sound system. characterStop(), also run on
 * destruction, removes the music-and-sounds panel before the character.
 */
#include "character/characterServices.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "character/frm_animate.h"
#include "character/frm_musicSounds.h"
#include "records/paths.h"
#include "records/session.h"
#include "records/settings.h"
#include "sound/soundNames.h"
#include "sound/soundSystem.h"

namespace corvale::character {

CharacterServices::CharacterServices(sound::SoundSystem& sound, records::Session& session,
                                     records::Settings& settings)
    : sound_(&sound), session_(session), settings_(settings) {}

CharacterServices::~CharacterServices() {
    characterStop();
}

void CharacterServices::settingsPull() {
    const records::Settings& s = settings_;
    const records::PlayerOptions& o = session_.options;
    sound::SoundSettings& mine = sound_->settings();
    mine.backgroundMusic = s.backgroundMusic;
    // A volume of 0 or less falls back to the records' default.
    mine.musicVolume = s.musicVolume > 0 ? s.musicVolume : records::defaultMusicVolume;
    mine.talkVolume = s.talkVolume > 0 ? s.talkVolume : records::defaultTalkVolume;
    mine.waveWarning = s.waveWarning;
    // Card sounds and effects volume come from the session's player options, the rest from
    // settings.
    mine.cardSounds = o.cardSounds;
    mine.effectsVolume = o.effectsVolume;
}

void CharacterServices::characterStart(const table::CharacterStage& stage) {
    table_ = stage.table;
    passHint_ = stage.passHint;
    playerIdleClear_ = stage.playerIdleClear;
    settingsPull();
    const records::Session& session = session_;
    // A character number of 0 or less means character 1.
    const int n = session.characterNumber > 0 ? session.characterNumber : 1;
    // Never shown, so it needs no parent; it belongs to these services.
    character_ = std::make_unique<frm_animate>();
    character_->sound = sound_;
    character_->networkGame = session.networkGame;
    // These callbacks read settings and session when called, so later changes reach the running
    // character.
    character_->opponentComments = [this] { return settings_.opponentComments; };
    character_->cardSounds = [this] { return sound_->settings().cardSounds; };
    character_->gameSpeed = [this] {
        const int speed = session_.options.gameSpeed;
        // A game speed of 0 or less is taken as 14.
        return speed > 0 ? speed : 14;
    };
    character_->objectsOverride = [this] { return settings_.objectsOverride; };
    QString missing;
    if (!character_->characterFilesRead(paths::installDir(), n, &missing)) {
        const QString message =
            QStringLiteral("Sorry, can't locate the file (") + missing + QStringLiteral(").");
        // The character is dropped first, so the forwarding methods do nothing; a fatal callback,
        // when set, takes the message instead of the message box and exit code 1.
        character_.reset();
        if (fatal) {
            fatal(message);
        } else {
            QMessageBox::critical(stage.table, QStringLiteral("Corvale"), message);
            QCoreApplication::exit(1);
        }
        return;
    }
    sound_->setCharacter(n, character_->placement().effectWave,
                         character_->placement().winLoseWave);
    // Wrapped so the sound system can call it even when the stage gave no passHint.
    sound_->passHint = [this] {
        if (passHint_) passHint_();
    };
    sound_->talkVolumeApply();
    // Animations start paused; animationsPause(false) lets body animations be requested.
    character_->setAnimationsPaused(true);
    character_->start(stage);
}

void CharacterServices::characterStop() {
    delete panel_.data();  // it points at the character
    character_.reset();
    if (sound_) sound_->directSoundRelease();
}

void CharacterServices::roomChanged() {
    // Does nothing before characterStart, after a failed load or after characterStop, like the
    // forwarders below.
    if (character_) character_->roomChanged();
}

void CharacterServices::characterShow(bool visible) {
    if (character_) character_->characterShow(visible);
}

void CharacterServices::animationsPause(bool paused) {
    if (character_) character_->setAnimationsPaused(paused);
}

void CharacterServices::silence(bool silent) {
    if (character_) character_->setSilenced(silent);
}

void CharacterServices::remarkSay(int code) {
    if (character_) character_->remarkSay(code);
}

void CharacterServices::characterRenderScale(double scale) {
    if (character_) character_->setRenderScale(scale);
}

bool CharacterServices::remarkShowing() const {
    return character_ && character_->remarkShowing();
}

void CharacterServices::handEndShow(int handWinner) {
    if (character_) character_->handEnded(handWinner);
}

void CharacterServices::soundPlay(int n) {
    sound_->soundPlay(n);
}

void CharacterServices::cardSound() {
    sound_->cardSound(sound::cardBufferMove);
}

void CharacterServices::cardSelectSound() {
    sound_->cardSound(sound::cardBufferSelect);
}

void CharacterServices::musicStart() {
    // Settings are pulled first, so music switched off since the last call stays silent.
    settingsPull();
    if (!sound_->settings().backgroundMusic) return;
    // The table opens with bg3; coming back from the task bar picks one at random.
    if (!musicStartedOnce_) {
        musicStartedOnce_ = true;
        sound_->musicStartTable();
    } else if (!sound_->musicPlaying()) {
        sound_->musicStartRandom();
    }
}

void CharacterServices::musicStop() {
    sound_->musicStop();
}

void CharacterServices::musicSoundsPanel() {
    // Made on first use and then shown or hidden by each call; it gets the character pointer,
    // which is null after a failed load.
    if (!panel_) {
        panel_ = new frm_musicSounds(sound_, character_.get(), table_, session_, settings_);
        panel_->playerIdleClear = [this] {
            if (playerIdleClear_) playerIdleClear_();
        };
        panel_->opponentUniversal = [this] { return session_.opponentUniversal; };
    }
    panel_->toggle();
}

frm_musicSounds* CharacterServices::panel() const {
    return panel_.data();
}

bool CharacterServices::musicSoundsOpen() const {
    return panel_ && !panel_->isHidden();
}

}  // namespace corvale::character
