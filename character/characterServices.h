#pragma once
// The table's services for the character and the sound: the real character
// (frm_animate), the sound system and the "Music / Sounds" panel behind the
// table's TableServices interface.

#include <QPointer>
#include <functional>
#include <memory>

#include "table/tableServices.h"

namespace corvale::records {
struct Session;
struct Settings;
}  // namespace corvale::records

namespace corvale::sound {
class SoundSystem;
}  // namespace corvale::sound

namespace corvale::character {

class frm_animate;
class frm_musicSounds;

class CharacterServices : public table::TableServices {
  public:
    // The character speaks and the table sounds through `sound`; the records
    // of the run and the machine's preferences say which character and how.
    CharacterServices(sound::SoundSystem& sound, records::Session& session,
                      records::Settings& settings);
    ~CharacterServices() override;

    // The character's placement file is missing: the default shows the message
    // and ends the program.
    std::function<void(const QString& message)> fatal;

    void characterStart(const table::CharacterStage& stage) override;
    void characterStop() override;
    void roomChanged() override;
    void characterShow(bool visible) override;
    void animationsPause(bool paused) override;
    void silence(bool silent) override;
    void remarkSay(int code) override;
    bool remarkShowing() const override;
    void handEndShow(int handWinner) override;
    void characterRenderScale(double scale) override;

    void soundPlay(int n) override;
    void cardSound() override;
    void musicStart() override;
    void musicStop() override;
    void musicSoundsPanel() override;
    bool musicSoundsOpen() const override;

    // The card-select sound (buffer 3) when the pointer moves onto another card.
    void cardSelectSound() override;
    // Copies the stored settings in force into the sound system.
    void settingsPull();

    frm_animate* character() const { return character_.get(); }
    frm_musicSounds* panel() const;
    sound::SoundSystem* sound() const { return sound_; }

  private:
    sound::SoundSystem* sound_;
    records::Session& session_;
    records::Settings& settings_;
    std::unique_ptr<frm_animate> character_;
    QPointer<frm_musicSounds> panel_;
    QWidget* table_ = nullptr;
    std::function<void()> passHint_;         // the table's wizard hint with a pass remark
    std::function<void()> playerIdleClear_;  // the player's idle counter starts again
    bool musicStartedOnce_ = false;
};

}  // namespace corvale::character
