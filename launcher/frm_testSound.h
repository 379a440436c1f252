// The sound check window. It stays hidden while the test sound plays and only
// appears, with its notice, when the sound was not heard in time.
#pragma once

#include <QWidget>
#include <string>

class QFrame;
class QLabel;
class QProcess;
class QPushButton;
class QTimer;

namespace quillet {

class SoundCheck;

class TestSoundWindow : public QWidget {
    Q_OBJECT
  public:
    // `gameDir`: the installation directory from the command line;
    // `ownFolder`: the folder this program lies in (where an installer may be).
    TestSoundWindow(std::string gameDir, std::string ownFolder, QWidget* parent = nullptr);
    ~TestSoundWindow() override;

    // Plays the test sound and starts counting ticks; the rest follows from
    // the timer and the buttons.
    void start();

    bool soundHeard() const { return soundHeard_; }
    int tickCount() const { return tickCount_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void onTick();
    void checkFinish();
    void noticeShow(bool installerFound);
    void okClick();
    void installClick();
    void programEnd(const char* reason);

    std::string gameDir_;
    std::string ownFolder_;
    bool soundHeard_ = false;
    int tickCount_ = 0;
    bool checking_ = false;
    bool ending_ = false;
    bool busyCursor_ = false;
    bool windowShown_ = false;

    QTimer* Timer1_;
    SoundCheck* FXSnd1_;
    QFrame* pic_corvale_;
    QLabel* lbl_corvale_;
    QPushButton* cmd_corvaleOK_;
    QPushButton* cmd_installNetShow_;
    QLabel* lbl_trademark_[2];
    QProcess* installer_ = nullptr;
};

}  // namespace quillet
