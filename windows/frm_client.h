#pragma once
// Join a Game: the player types or picks the host's address and connects;
// the address list lives in address.dta. A small message area carries the
// chat before the table. "Play Gin" saves the list and hides the window (the
// connections stay open); "Cancel" closes it, which disconnects.

#include <QDialog>
#include <QString>

#include "network/chatLog.h"
#include "windows/connectionParts.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvale::ui {

class frm_client : public QDialog {
    Q_OBJECT
  public:
    frm_client(const ConnectionParts& parts, QWidget* parent = nullptr);
    ~frm_client() override;

    static inline const QString promptText = QStringLiteral("Enter internet address here.");
    static inline const QString emptyListText =
        QStringLiteral("Internet Address of opponent here.");
    static inline const QString sampleEntry = QStringLiteral("(sample) gin.example.net");
    static QString sampleHelpText();
    static QString atSignHelpText();

    // Closes both connections, resets the window and writes address.dta.
    void disconnectConnection();
    void addressListSave();
    void chatShow();
    // One more message (and perhaps one fewer at the end).
    void chatAdd(const network::ChatLog::Change& change);
    void greeted(const QString& opponentName);
    bool playGinPressed() const { return playGin_; }
    // The program leaves the game: the window unloads (disconnects).
    void unload();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

  private:
    void buildControls();
    void viewChanged();
    void connectPressed();
    void addToList();
    void removeFromList();
    void entryChosen(int index);
    void sendMessage();
    void playSound(int n);

    ConnectionParts parts_;
    bool playGin_ = false;
    bool unloaded_ = false;
    bool greeted_ = false;

    QPushButton* cmdAddToList_[2] = {};
    QPushButton* cmdAddressHelp_ = nullptr;
    QComboBox* cboConnect_ = nullptr;
    QPushButton* cmdConnect_ = nullptr;
    QLabel* label1_ = nullptr;    // status
    QLabel* fxShape1_ = nullptr;  // banner
    QFrame* sspCover_ = nullptr;
    QLabel* lblJoinAGame_ = nullptr;
    QLabel* lblInfoIn_ = nullptr;
    QPlainTextEdit* txtReceive_ = nullptr;
    QLabel* lblInfoOut_ = nullptr;
    QLineEdit* txtSendMessage_ = nullptr;
    QPushButton* cmdSendMessage_ = nullptr;
    QCheckBox* sscheck1_ = nullptr;
    QPushButton* command1_ = nullptr;  // Disconnect
    QPushButton* cmdPlayGin_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace corvale::ui
