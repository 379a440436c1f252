#pragma once
// The "Music / Sounds" panel (ssp_soundEffects) of the table: background
// music and its volume, opponent comments and the voice volume with a test,
// table objects, card sounds with their volume and a test.

#include <QFrame>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace corvale::records {
struct Session;
struct Settings;
}  // namespace corvale::records

namespace corvale::sound {
class SoundSystem;
}  // namespace corvale::sound

namespace corvale::character {

class frm_animate;

class frm_musicSounds : public QFrame {
    Q_OBJECT
  public:
    frm_musicSounds(sound::SoundSystem* sound, frm_animate* character, QWidget* table,
                    records::Session& session, records::Settings& settings);

    std::function<void()> playerIdleClear;
    std::function<bool()> opponentUniversal;

    // Opening and closing as the menu button and "Exit" do.
    void open();
    void close();
    void toggle() { isHidden() ? open() : close(); }

    QScrollBar* midiVolume() const { return midiVolume_; }
    QScrollBar* waveVolume() const { return waveVolume_; }
    QScrollBar* dsVolume() const { return dsVolume_; }

  private:
    void musicToggled(bool on);
    void musicVolumeMoved(int position);
    void commentsToggled(bool on);
    void waveTest();
    void waveVolumeMoved(int position);
    void objectsToggled(bool on);
    void cardSoundsToggled(bool on);
    void dsoundTest();
    void dsVolumeMoved(int position);
    QWidget* tableChild(const QString& name) const;

    sound::SoundSystem* sound_;
    frm_animate* character_;
    QWidget* table_;
    records::Session& session_;
    records::Settings& settings_;
    bool loading_ = false;
    bool actionWasEnabled_ = false;

    QCheckBox* music_ = nullptr;
    QScrollBar* midiVolume_ = nullptr;
    QFrame* midiWarning_ = nullptr;
    QCheckBox* comments_ = nullptr;
    QScrollBar* waveVolume_ = nullptr;
    QFrame* waveWarning_ = nullptr;
    QCheckBox* objects_ = nullptr;
    QFrame* cardSection_ = nullptr;
    QCheckBox* cardSounds_ = nullptr;
    QScrollBar* dsVolume_ = nullptr;
};

}  // namespace corvale::character
