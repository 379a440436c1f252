/*
 * Runs the client side of a network game. The player types or picks a host address, connects
 * through the shared Transport, and chats once greeted. The transport, session, chat log and sound
 * are reached through ConnectionParts. Each stateChanged signal redraws the status, banner, cover
 * panel and button states from the transport's ConnectionView. The address list is loaded at
 * construction and saved, minus the sample entry, on Disconnect, Play Gin, list edits and unload.
 * unload stops the client and forgets the session at most once.
 */
#include "windows/frm_client.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "network/chatLog.h"
#include "network/transport.h"
#include "records/dataLists.h"
#include "records/session.h"
#include "windows/connectionWindows.h"
#include "windows/frm_common.h"

namespace corvale::ui {

namespace {
const QString twoLineEnds = QStringLiteral("\r\n\r\n");
const QString exampleProvider = QStringLiteral("example-isp.net");
}  // namespace

// twoLineEnds puts a blank line between paragraphs. The text is shown when the sample entry is
// picked.
QString frm_client::sampleHelpText() {
    return QStringLiteral("You are attempting to use the sample address listed.  You must enter ") +
           QStringLiteral(
               "either the Internet address of the Host or his netWork address if using ") +
           QStringLiteral("a local area network.") + twoLineEnds +
           QStringLiteral("Contact your opponent to find the address you need to establish the ") +
           QStringLiteral(
               "internet or network connection.  He can read this address directly from "
               "the Host form.") +
           twoLineEnds + QStringLiteral("Enter your Host's address in the blue connect box then ") +
           QStringLiteral("press the connect button.") + twoLineEnds +
           QStringLiteral("You can add addresses to the drop down list by clicking ") +
           QStringLiteral("the ") + QStringLiteral("\"Add to List\"") + QStringLiteral(" button.");
}

// Shown when '@' is typed in the address box. The example address is built from exampleProvider.
QString frm_client::atSignHelpText() {
    return QStringLiteral(
               "You are attempting to specify an Email address.  You must use only valid ") +
           QStringLiteral(
               "user names followed by a period (.) then the server address of the person "
               "you are ") +
           QStringLiteral(
               "attempting to reach. & lf$ & lf$  ''  You may need to contact your "
               "opponent to get this information.") +
           twoLineEnds +
           QStringLiteral(
               "Contact your opponent to find the user name he/she uses when dialing the ") +
           QStringLiteral(
               "internet connection.  Use this name, followed by the server name for "
               "his/her internet address.") +
           twoLineEnds +
           QStringLiteral(
               "Example:  The person you are attempting to reach enters the user name of ") +
           QStringLiteral("\"Pdemonstrate\"") + QStringLiteral(" along ") +
           QStringLiteral(
               "with his/her password when dialing the internet connection.  He/she has "
               "an internet account with an ") +
           QStringLiteral("ISP (Internet Service Provider) called ") + u'"' + exampleProvider +
           u'"' + QStringLiteral(".  Note: In this case the ") +
           QStringLiteral("user name is preceeded by a ") + QStringLiteral("\"P\"") +
           QStringLiteral(".  If the user name is preceeded by a letter, ") +
           QStringLiteral("do not include that letter in the address you specify.") + twoLineEnds +
           QStringLiteral(
               "If you were attempting to reach the user above, you would specify in the "
               "blue connect box ") +
           QStringLiteral("\"demonstrate.") + exampleProvider + u'"' + QStringLiteral(" then ") +
           QStringLiteral("press the connect button.") + twoLineEnds +
           QStringLiteral("You can add addresses to the drop down list by clicking ") +
           QStringLiteral("the ") + QStringLiteral("\"Add to List\"") + QStringLiteral(" button.");
}

frm_client::frm_client(const ConnectionParts& parts, QWidget* parent)
    : QDialog(parent), parts_(parts) {
    setObjectName(QStringLiteral("frm_client"));
    setModal(true);
    // The controls are built first because everything below uses them.
    buildControls();
    defaultButtonsOff(this);
    setWindowTitle(programTitle + QStringLiteral(" Client connection"));
    lblJoinAGame_->setText(
        QStringLiteral("Use the blue box above to enter the Internet address of the person with "
                       "whom you are attempting to play Gin.  ") +
        QStringLiteral("You must obtain your partners internet address, available on your partners "
                       "Host a Game form, after he has connected to the internet.  ") +
        QStringLiteral("Your partner can use the Host a Game's Email capability to Email you his "
                       "current internet address."));
    // Auto-reconnect starts off to match the checkbox, which starts unchecked. The session is
    // marked as the client role.
    parts_.transport.setAutoReconnect(false);
    parts_.session.networkRole = network::roleClient;

    bool none = false;
    const QStringList addresses = records::hostAddressesLoad(&none);
    // With no saved addresses, the sample is the only item and the edit box shows emptyListText.
    // Otherwise the edit box shows the prompt instead of the first address.
    if (addresses.isEmpty()) {
        cboConnect_->addItem(sampleEntry);
        cboConnect_->setEditText(emptyListText);
    } else {
        cboConnect_->addItems(addresses);
        cboConnect_->setEditText(promptText);
    }

    // The connection is made before the first viewChanged call, which applies the current view at
    // once.
    connect(&parts_.transport, &network::Transport::stateChanged, this, &frm_client::viewChanged);
    viewChanged();
    // The fallback banner is used only when the view supplied no banner text.
    if (fxShape1_->text().isEmpty()) fxShape1_->setText(QStringLiteral("Waiting to Connect"));

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frm_client::~frm_client() {
    // unload's flag makes this a no-op when unload has already run.
    unload();
}

void frm_client::playSound(int n) {
    parts_.sound.soundPlay(n);
}

void frm_client::buildControls() {
    setFixedSize(560, 452);
    fxShape1_ = makeLabel(this, QStringLiteral("FXShape1"), QString(), QRect(8, 8, 544, 32));
    fxShape1_->setAlignment(Qt::AlignCenter);
    fxShape1_->setTextFormat(Qt::PlainText);
    fxShape1_->setAutoFillBackground(true);
    QFont bold = fxShape1_->font();
    bold.setBold(true);
    bold.setPointSize(11);
    fxShape1_->setFont(bold);

    cmdAddToList_[0] = makeButton(this, indexedName(QStringLiteral("cmd_AddToList"), 0),
                                  QStringLiteral("Add to List"), QRect(8, 48, 120, 26));
    cmdAddToList_[1] = makeButton(this, indexedName(QStringLiteral("cmd_AddToList"), 1),
                                  QStringLiteral("Remove from List"), QRect(132, 48, 130, 26));
    cmdAddressHelp_ = makeButton(this, QStringLiteral("cmd_addressHelp"), QStringLiteral("Help"),
                                 QRect(266, 48, 60, 26));
    connect(cmdAddToList_[0], &QPushButton::clicked, this, &frm_client::addToList);
    connect(cmdAddToList_[1], &QPushButton::clicked, this, &frm_client::removeFromList);
    // The help topic number is passed on as it is.
    connect(cmdAddressHelp_, &QPushButton::clicked, this, [this] { parts_.program.helpOpen(106); });

    cboConnect_ = new QComboBox(this);
    cboConnect_->setObjectName(QStringLiteral("cbo_connect"));
    cboConnect_->setEditable(true);
    cboConnect_->setInsertPolicy(QComboBox::NoInsert);
    cboConnect_->setGeometry(8, 80, 430, 28);
    cboConnect_->setStyleSheet(
        QStringLiteral("QComboBox { background: #0000c0; color: white; } QComboBox QLineEdit { "
                       "background: #0000c0; color: white; }"));
    // The filter sits on the combo box's line edit, where eventFilter catches the '@' key.
    cboConnect_->lineEdit()->installEventFilter(this);
    connect(cboConnect_, &QComboBox::activated, this, &frm_client::entryChosen);
    cmdConnect_ = makeButton(this, QStringLiteral("cmd_connect"), QStringLiteral("Connect"),
                             QRect(446, 80, 106, 28));
    connect(cmdConnect_, &QPushButton::clicked, this, &frm_client::connectPressed);

    label1_ = makeLabel(this, QStringLiteral("Label1"), QString(), QRect(8, 114, 544, 22));
    label1_->setTextFormat(Qt::PlainText);
    QFont statusFont = label1_->font();
    statusFont.setBold(true);
    label1_->setFont(statusFont);

    // The message area, hidden under the cover until the host has answered.
    lblInfoIn_ = makeLabel(this, QStringLiteral("lbl_infoIn"), QStringLiteral("Information in"),
                           QRect(8, 142, 400, 18));
    lblInfoIn_->setTextFormat(Qt::PlainText);
    txtReceive_ = new QPlainTextEdit(this);
    txtReceive_->setObjectName(QStringLiteral("txt_receive"));
    txtReceive_->setReadOnly(true);
    txtReceive_->setGeometry(8, 162, 544, 120);
    lblInfoOut_ = makeLabel(this, QStringLiteral("lbl_infoOut"), QStringLiteral("Information out"),
                            QRect(8, 286, 400, 18));
    lblInfoOut_->setTextFormat(Qt::PlainText);
    txtSendMessage_ = new QLineEdit(this);
    txtSendMessage_->setObjectName(QStringLiteral("txt_sendmessage"));
    txtSendMessage_->setGeometry(8, 306, 410, 28);
    // Enter in the message line sends only while Send Message is enabled, which is the same rule
    // as the button.
    txtSendMessage_->installEventFilter(new EnterSends(this, [this] {
        if (cmdSendMessage_->isEnabled()) sendMessage();
    }));
    cmdSendMessage_ = makeButton(this, QStringLiteral("cmd_sendMessage"),
                                 QStringLiteral("Send Message"), QRect(426, 306, 126, 28));
    connect(cmdSendMessage_, &QPushButton::clicked, this, &frm_client::sendMessage);

    // The cover spans y 142 to 336 and hides both message boxes and their labels until the view
    // removes it.
    sspCover_ = makePanel(this, QStringLiteral("ssp_cover"), QRect(8, 142, 544, 194));
    auto* coverTitle = makeLabel(sspCover_, QStringLiteral("lbl_coverTitle"),
                                 QStringLiteral("Join a Game"), QRect(8, 6, 528, 28));
    QFont titleFont = coverTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(12);
    coverTitle->setFont(titleFont);
    coverTitle->setAlignment(Qt::AlignCenter);
    lblJoinAGame_ =
        makeLabel(sspCover_, QStringLiteral("lbl_joinAGame"), {}, QRect(12, 40, 520, 140));
    lblJoinAGame_->setWordWrap(true);

    sscheck1_ =
        new QCheckBox(QStringLiteral("Reattempt connection automatically until connect"), this);
    sscheck1_->setObjectName(QStringLiteral("SSCheck1"));
    sscheck1_->setGeometry(8, 344, 400, 24);
    // The checkbox drives the transport's auto-reconnect directly.
    connect(sscheck1_, &QCheckBox::toggled, this,
            [this](bool on) { parts_.transport.setAutoReconnect(on); });

    command1_ = makeButton(this, QStringLiteral("Command1"), QStringLiteral("Disconnect"),
                           QRect(8, 412, 110, 32));
    cmdPlayGin_ = makeButton(this, QStringLiteral("cmd_playGin"), QStringLiteral("Play Gin"),
                             QRect(350, 412, 96, 32));
    cmdCancel_ = makeButton(this, QStringLiteral("cmd_cancel"), QStringLiteral("Cancel"),
                            QRect(456, 412, 96, 32));
    connect(command1_, &QPushButton::clicked, this, [this] {
        playSound(1);
        disconnectConnection();
    });
    connect(cmdPlayGin_, &QPushButton::clicked, this, [this] {
        playSound(1);
        addressListSave();
        // playGin_ is set to true only on this path. Cancel and reject both clear it.
        playGin_ = true;
        accept();  // hidden; the connections stay open
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        playSound(1);
        playGin_ = false;
        QDialog::reject();
    });
}

void frm_client::viewChanged() {
    const network::ConnectionView& v = parts_.transport.view();
    label1_->setText(v.statusLabel);
    // An empty banner keeps the previous text, but the tone is always repainted.
    if (!v.banner.isEmpty()) fxShape1_->setText(v.banner);
    bannerPaint(fxShape1_, v.bannerTone);
    sspCover_->setVisible(v.coverShown);
    // Raising the cover puts it above the message widgets, which were created before it.
    if (v.coverShown) sspCover_->raise();
    cmdPlayGin_->setEnabled(v.playGinEnabled);
    cmdSendMessage_->setEnabled(v.sendMessageEnabled);
    cmdConnect_->setEnabled(v.connectEnabled);
    if (v.coverShown && greeted_) {
        // Disconnected: the boxes empty (the log stays for the next message).
        greeted_ = false;
        txtReceive_->clear();
        txtSendMessage_->clear();
    }
    // While greeted, the labels keep the names set by greeted() instead of the view's texts.
    if (!greeted_) {
        lblInfoIn_->setText(v.infoIn);
        lblInfoOut_->setText(v.infoOut);
    }
    // The session's connected flag is refreshed on every view change.
    parts_.session.connected = parts_.transport.connected();
}

void frm_client::chatShow() {
    // Replaces the whole receive box with the chat log. chatAdd applies a single change instead.
    txtReceive_->setPlainText(chatBoxText(parts_.chat));
}

void frm_client::chatAdd(const network::ChatLog::Change& change) {
    chatBoxAdd(txtReceive_, parts_.chat, change);
}

void frm_client::greeted(const QString& opponentName) {
    greeted_ = true;
    lblInfoIn_->setText(opponentName + QStringLiteral("'s Messages In"));
    lblInfoOut_->setText(parts_.session.playerName + QStringLiteral("'s Messages Out"));
    // Focus moves only when the window is visible, and a minimized window is restored so the
    // greeting is seen.
    if (isVisible()) cmdSendMessage_->setFocus();
    if (isMinimized()) showNormal();
}

void frm_client::connectPressed() {
    // When connectTo refuses the address, the edit text is emptied. The message line is cleared
    // either way.
    if (!parts_.transport.connectTo(cboConnect_->currentText(), parts_.program.gamePort(),
                                    parts_.program.chatPort()))
        cboConnect_->setEditText(QString());
    txtSendMessage_->clear();
}

void frm_client::disconnectConnection() {
    // Clearing greeted_ before viewChanged lets the labels take the view's texts again.
    parts_.transport.disconnectConnection();
    txtReceive_->clear();
    txtSendMessage_->clear();
    greeted_ = false;
    viewChanged();
    addressListSave();
}

void frm_client::addressListSave() {
    QStringList entries;
    for (int i = 0; i < cboConnect_->count(); ++i) {
        const QString e = cboConnect_->itemText(i);
        // Only the sample entry is left out. Every other item is saved in list order.
        if (e != sampleEntry) entries << e;
    }
    records::hostAddressesSave(entries);
}

void frm_client::addToList() {
    playSound(1);
    const QString text = cboConnect_->currentText();
    if (text.isEmpty()) {
        messageBox(this, MessageIcon::stop,
                   QStringLiteral("Type the address you want to add in the text box, then click "
                                  "Add."));
    } else if (text == promptText) {
        playSound(2);
    } else {
        bool listed = false;
        for (int i = 0; i < cboConnect_->count(); ++i)
            if (cboConnect_->itemText(i) == text) {
                listed = true;
                messageBox(this, MessageIcon::information,
                           QStringLiteral("This address is already on file."));
            }
        if (!listed) {
            cboConnect_->addItem(text);
            // The edit box keeps showing the newly added address.
            cboConnect_->setEditText(text);
        }
    }
    cboConnect_->setFocus();
}

void frm_client::removeFromList() {
    playSound(1);
    if (cboConnect_->count() == 0) {
        messageBox(this, MessageIcon::stop, QStringLiteral("No addresses in the list!"));
    } else {
        // Only an exact match of the edit text can be removed. A typed address that is not in the
        // list gets the how-to message instead.
        const int index = cboConnect_->findText(cboConnect_->currentText(), Qt::MatchExactly);
        if (index < 0) {
            messageBox(this, MessageIcon::stop,
                       QStringLiteral("1. Click the Down Arrow below to open the address list.") +
                           twoLineEnds +
                           QStringLiteral("2. Select an address to remove from the list!"));
        } else {
            // Answering No returns before the save, so the list on file is not rewritten.
            if (!messageBox(this, MessageIcon::question,
                            QStringLiteral("Delete this address from the list?"), true)) {
                cboConnect_->setFocus();
                return;
            }
            cboConnect_->removeItem(index);
            cboConnect_->setEditText(QString());
        }
    }
    // This also runs after the notices, when the list is unchanged.
    addressListSave();
    cboConnect_->setFocus();
}

void frm_client::entryChosen(int index) {
    // Picking any item that starts with "(sample)" explains that it cannot be used as an address.
    if (cboConnect_->itemText(index).startsWith(QStringLiteral("(sample)")))
        messageBox(this, MessageIcon::information, sampleHelpText());
}

void frm_client::sendMessage() {
    playSound(1);
    // When the line is not sent, its text stays in the box so it can be edited.
    if (!chatLineSend(parts_.transport, txtSendMessage_->text())) return;
    txtSendMessage_->clear();
    txtSendMessage_->setFocus();
}

bool frm_client::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only '@' typed in the address box is swallowed. Every other key and widget passes
        // through to the dialog.
        if (watched == cboConnect_->lineEdit() && key->text() == QStringLiteral("@")) {
            messageBox(this, MessageIcon::information, atSignHelpText());
            return true;  // the at sign is not an Internet address
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_client::keyPressEvent(QKeyEvent* event) {
    // Escape clicks Disconnect, with its sound, instead of closing the dialog.
    if (event->key() == Qt::Key_Escape) {  // the window's cancel key is Disconnect
        command1_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The title bar's close button also ends here through QDialog's close handling, so closing never
// counts as Play Gin.
void frm_client::reject() {
    playGin_ = false;
    QDialog::reject();
}

void frm_client::unload() {
    // The flag makes unload idempotent: the transport is stopped and the session forgotten only
    // once, even though the destructor calls it as well.
    if (unloaded_) return;
    unloaded_ = true;
    parts_.transport.stopClient();
    addressListSave();
    parts_.chat.clear();
    networkSessionForget(parts_.session);
}

}  // namespace corvale::ui
