#pragma once
// Host a Game: listens for the other player from the moment it loads, shows
// the addresses under which this machine can be reached, offers to e-mail one
// of them, and carries the chat before the table. "Play Gin" hides it (the
// connection stays); "Cancel" closes it, which ends the network game.

#include <QDialog>
#include <QHostInfo>
#include <QString>
#include <QStringList>

#include "network/chatLog.h"
#include "windows/connectionParts.h"
#include "windows/frm_Email.h"
#include "windows/hostReach.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvale::ui {

// The texts of the address display, worked out from what a lookup found.
struct HostAddressTexts {
    // The shown address: the longer of the primary and the other-addresses
    // text first, the other after " ; (".
    static QString shown(const QString& primary, const QString& others);
    // "Internet Address:" for a name with more than one dot, else "NetWork Address:".
    static bool internetName(const QString& hostName);
};

// This machine's addresses: IPv4 first, then IPv6, loopback last.
QStringList localAddresses();

class frm_host : public QDialog, public InvitationHost {
    Q_OBJECT
  public:
    frm_host(const ConnectionParts& parts, QWidget* parent = nullptr);
    ~frm_host() override;

    static inline const QString helpText0 = QStringLiteral(
        "Pass the internet address shown above to your opponent so he/she may use it to join "
        "the game.");
    static inline const QString helpText1 = QStringLiteral(
        "Pass the NetWork address or the IP Address shown to your opponent so he/she may use it "
        "to join the game as the Client through the local network.");

    // Runs at each activation and by "Refresh".
    void refresh();
    // Writes EmailAddress.dta with a new recipient in front (nothing for an
    // empty or listed one).
    void toAddressSave() override;

    // What the e-mail invitation asks of this window.
    EmailInvitationFields invitationFields() override;
    void senderStore(const QString& sender) override;
    void addressesRefresh(const QString& recipient) override;
    void hostWindowClose() override;
    void soundPlay(int number) override;
    // The conversation log changed.
    void chatShow();
    // One more message (and perhaps one fewer at the end).
    void chatAdd(const network::ChatLog::Change& change);
    // The peer's greeting arrived.
    void greeted(const QString& opponentName);
    bool playGinPressed() const { return playGin_; }
    // Who can reach this game at which address, as the window shows it.
    const HostReach& reach() const { return reach_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    void buildControls();
    void viewChanged();
    void resolve();
    void lookupDone(const QHostInfo& info);
    void reverseDone(const QHostInfo& info);
    void sendText();
    void recipientChosen(int index);
    void unload();
    void playSound(int n);
    void reachControlsBuild();
    // The reachability lines again (router answer, addresses changed).
    void reachShow();
    void portMappingSwitch(bool on);

    ConnectionParts parts_;
    bool playGin_ = false;
    bool unloaded_ = false;
    bool recipientListOpen_ = false;  // the drop-down list of recipients is showing
    bool nameGiven_ = false;
    int lookupId_ = -1;
    int reverseId_ = -1;
    int refreshes_ = 0;

    QFrame* sspGinHost_ = nullptr;
    QLabel* label1_ = nullptr;
    QPushButton* sscCancel_ = nullptr;
    QPushButton* sscPlayGin_ = nullptr;
    QLabel* lblHostName_ = nullptr;
    QLabel* lblShowIP_ = nullptr;
    QLabel* label5_ = nullptr;
    QLabel* lblGetHostName_ = nullptr;
    QLabel* label6_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QPushButton* cmdRefresh_ = nullptr;
    // invitation panel
    QFrame* sspEmailOpponent_ = nullptr;
    QLabel* lblEmailInfo_ = nullptr;
    QComboBox* cboHostEmail_ = nullptr;
    QLineEdit* txtHostEmailFrom_ = nullptr;  // txt_hostEmail(2)
    QPushButton* cmdHostEmail_ = nullptr;
    // message panel
    QFrame* sspMessages_ = nullptr;
    QLabel* lblReceive_ = nullptr;
    QPlainTextEdit* txtReceive_ = nullptr;
    QLabel* lblHostConversation_ = nullptr;
    QLineEdit* txtSend_ = nullptr;
    QPushButton* cmdSendText_ = nullptr;
    // tools
    QPushButton* sscHostName_ = nullptr;
    QLineEdit* txtHostNameResolve_ = nullptr;
    QPushButton* cmdHostNameResolve_ = nullptr;
    QLabel* lblHostNameResolve_ = nullptr;
    QLabel* label3_ = nullptr;
    // who can reach which address
    static constexpr int reachRows = 4;
    network::PortMapper* mapper_ = nullptr;
    bool mappingOn_ = false;
    HostReach reach_;
    QFrame* sspReach_ = nullptr;
    QLabel* lblReachStatus_ = nullptr;
    QLabel* lblReachWho_[reachRows] = {};
    QLabel* lblReach_[reachRows] = {};
    QPushButton* cmdReachCopy_[reachRows] = {};
    QCheckBox* chkPortMapping_ = nullptr;
};

}  // namespace corvale::ui
