#pragma once
// The e-mail window: shows the invitation composed for the opponent, lets
// the player edit it and sends it through a mail server, or helps him send
// it with his own mail program by way of the clipboard. Also the start of an
// invitation from the Host window, with its refusals.

#include <QDialog>
#include <functional>

#include "network/smtpInvitation.h"
#include "windows/emailInvitation.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvale::ui {

// What an invitation needs of the Host window.
class InvitationHost {
  public:
    virtual ~InvitationHost() = default;
    // The invitation panel's recipient, sender and subject and the address
    // name the window shows.
    virtual EmailInvitationFields invitationFields() = 0;
    // Stores the sender as the e-mail address setting and saves the settings.
    virtual void senderStore(const QString& sender) = 0;
    // Refreshes the shown addresses and puts the recipient back in its box.
    virtual void addressesRefresh(const QString& recipient) = 0;
    virtual void hostWindowClose() = 0;
    virtual void toAddressSave() = 0;
    virtual void soundPlay(int number) = 0;
};

// "Click here to Email an Internet Invitation": the checks, then the e-mail
// window (modal) and toAddressSave when it closes. True when it opened.
bool emailInvitationStart(QWidget* hostWindow, InvitationHost& host);

class frm_Email : public QDialog {
    Q_OBJECT
  public:
    frm_Email(const EmailInvitationFields& fields, std::function<void(int)> soundPlay,
              QWidget* parent = nullptr);
    ~frm_Email() override;

    bool invitationMode() const { return invitationMode_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

  private:
    void sendInvitation();
    void connectionTested(bool connected);
    void sendFinished(const network::SmtpResult& result);
    void panelToggle();
    void mailServerHelpShow();
    void instructionsShow();
    void alternateEmail();
    void copyToClipboard();
    void busyShow(bool busy);
    void sendingStop();
    std::optional<network::SmtpCredentials> credentialsAsk(const QString& server);

    std::function<void(int)> soundPlay_;
    network::SmtpInvitation sender_;
    QString recipient_;
    bool invitationMode_ = true;
    bool failedOnce_ = false;
    bool sending_ = false;
    bool waitCursor_ = false;
    bool helpShown_ = false;
    int lookupId_ = -1;

    QComboBox* tMailServer_;
    QLineEdit* tTo_;
    QLineEdit* tFrom_;
    QLineEdit* tSubject_;
    QPlainTextEdit* tMessage_;
    QLabel* lbl_status_;
    QLabel* lbl_emailRegInfo_;
    QPushButton* bSendMessage_;
    QPushButton* ssc_question_;
    QPushButton* ssc_ExitEmail_;
    QPushButton* copyToClipboard_;
    QPushButton* alternateEmail_;
    QPushButton* back_;
};

}  // namespace corvale::ui
