#pragma once
// The sign-in window: the program's first window. The player types or picks a
// name, chooses the kind of opponent and the opponent (or hosts or joins a
// network game) and presses "Play Gin" for the card table.

#include <QWidget>
#include <array>

#include "windows/frm_common.h"
#include "windows/windowLinks.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QFrame;
class QTimer;
class QCheckBox;
class QRadioButton;
class QComboBox;

namespace corvale::ui {

class frm_opponentChoose;

class frm_playerName : public QWidget {
    Q_OBJECT
  public:
    explicit frm_playerName(WindowParts parts, QWidget* parent = nullptr);
    ~frm_playerName() override;

    // Public procedures.
    void namesSignInGet();
    void namesSignInSave();
    void gameDefaultsLoad();

    // The compressed-audio notice: shows the panel with these texts until "OK"
    // is pressed (the program goes on meanwhile). True when it is shown.
    bool audioNoticeShow(const QString& text, const QString& line0, const QString& line1);

    // Actions of the buttons (tests and the opponent window call these).
    void acceptName(bool fromDoubleClick = false);
    void redoName();
    void selectFromList();
    void removeName();
    void chooseKind(int kind);
    void chooseOpponent();
    void changeProxy();
    void hostOrJoin(int which);
    // The network game ended at the table (connection lost or the other
    // player broke the rules): this window is back with the computer chosen.
    void networkGameEnded();
    // The joiner's connection went while the host played at the table: the
    // host window, still listening, shows again for the next client.
    void hostWaitAgain();
    void internetInfo(int which);
    void playGin();
    void endProgram();
    void advertising();
    void about();
    void help();
    void statistics();

    // True once the intro has finished and the name can be typed.
    bool ready() const { return ready_; }
    // The opponent window loaded in advance, if any.
    frm_opponentChoose* opponentWindow() const { return opponentWindow_; }

  signals:
    void becameReady();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Runs the Host (0) or Join (1) window modally, then plays or comes back.
    void connectionWindowRun(int which);
    records::Session& session() const { return parts_.session; }
    void playSound(int n) { parts_.sound.soundPlay(n); }
    void buildWindow();
    void introStep();
    void introFinished();
    void flashTick();
    void updateOpponentShape();
    void updateProxyLabel();
    void bannerItemsVisible(bool visible);
    QString pickCharacter(bool proxyMode);  // runs the opponent window modally
    frm_opponentChoose* takeOpponentWindow();

    QLabel* banner_ = nullptr;
    std::array<QPushButton*, 2> bannerItems_{};  // Help, About
    QPushButton* statisticsItem_ = nullptr;
    QLabel* introPic_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* lblShuffle_ = nullptr;

    QFrame* sspInputName_ = nullptr;
    QLabel* fxlInputName_ = nullptr;
    QLineEdit* txtPlayerName_ = nullptr;
    std::array<QPushButton*, 3> sscInputName_{};

    QFrame* sspNames_ = nullptr;
    QLabel* fxsPlayerName_ = nullptr;
    QLabel* fxsOpponentName_ = nullptr;
    QLabel* imgTypeGame_ = nullptr;
    QFrame* sspLstNames_ = nullptr;
    QListWidget* lstNames_ = nullptr;

    QFrame* sspMainButtons_ = nullptr;
    QPushButton* sscChooseOpponent_ = nullptr;

    QFrame* sspGameOptions_ = nullptr;
    std::array<QPushButton*, 3> sscGameOptions_{};
    std::array<QFrame*, 3> sspAux_{};
    QLabel* lblComputeName_ = nullptr;
    std::array<QRadioButton*, 2> modemChoice_{};
    QComboBox* cboPhoneNumbers_ = nullptr;
    std::array<QLabel*, 2> lblProxy_{};

    QFrame* sspInternetInfo_ = nullptr;
    QLabel* lblInternetInfo_ = nullptr;
    QLabel* imgInternetInfo_ = nullptr;

    QFrame* sspCorvaleMPEG_ = nullptr;
    QLabel* lblCorvale_ = nullptr;
    std::array<QLabel*, 2> lblTradeMark_{};
    QCheckBox* ssCheck1_ = nullptr;
    bool noticeOpen_ = false;

    QTimer* fxtFlash_ = nullptr;
    int flashCount_ = 0;
    int screenWidth_ = 1024;
    int introStage_ = 0;
    bool activatedOnce_ = false;
    bool ready_ = false;
    frm_opponentChoose* opponentWindow_ = nullptr;
    WindowParts parts_;
    ChoiceState choice_;
};

}  // namespace corvale::ui
