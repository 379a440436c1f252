/*
 * Runs the e-mail invitation. emailInvitationStart checks the Host window's fields, beeps and
 * explains any refusal, and otherwise opens frm_Email modally. Sending has two stages:
 * sendInvitation validates the server and mail and starts a host-name lookup, then
 * connectionTested hands the mail to the SmtpInvitation member, whose finished signal arrives in
 * sendFinished. The sending_ flag gates both callbacks, so answers that arrive after sendingStop
 * are ignored. sendingStop runs on close, on done and on destruction. The right-hand panel
 * switches between the instructions and the mail-server help, which offers a clipboard route for
 * the player's own mail program.
 */
#include "windows/frm_Email.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "windows/frm_common.h"
#include "windows/frm_mailLogin.h"

namespace corvale::ui {

namespace {

constexpr int soundNameGet = 19;  // "nameGet.wav"
const QColor statusBlue(0, 0, 128);
const QColor helpRed(128, 0, 0);  // colour 4 of the old palette
// This is also the status text restored whenever nothing is on its way.
const QString readyText = QStringLiteral("Send Invitation now. Send ->");

// Read-only fields get a grey base so they look inactive, yet their text can still be selected and
// copied.
QLineEdit* makeField(QWidget* parent, const QString& name, const QString& text, const QRect& at,
                     bool readOnly) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setGeometry(at);
    field->setReadOnly(readOnly);
    if (readOnly) {
        QPalette p = field->palette();
        p.setColor(QPalette::Base, QColor(192, 192, 192));
        field->setPalette(p);
    }
    return field;
}

void textColourSet(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

}  // namespace

// The sender is stored before the checks, so it is saved even when the invitation is refused. Only
// the noConnection refusal also closes the Host window.
bool emailInvitationStart(QWidget* hostWindow, InvitationHost& host) {
    const EmailInvitationFields fields = host.invitationFields();
    host.senderStore(fields.sender);
    const InvitationRefusal refusal = invitationRefusal(fields);
    if (refusal != InvitationRefusal::none) {
        QApplication::beep();
        messageBox(hostWindow, MessageIcon::information, invitationRefusalText(refusal));
        if (refusal == InvitationRefusal::noConnection) host.hostWindowClose();
        return false;
    }
    // Refreshing the addresses can change what the host reports, so the fields are read again. The
    // recipient from the first read is kept.
    host.addressesRefresh(fields.recipient);
    EmailInvitationFields shown = host.invitationFields();
    shown.recipient = fields.recipient;
    {
        frm_Email window(
            shown, [&host](int n) { host.soundPlay(n); }, hostWindow);
        window.exec();
    }
    host.toAddressSave();
    return true;
}

frm_Email::frm_Email(const EmailInvitationFields& fields, std::function<void(int)> soundPlay,
                     QWidget* parent)
    : QDialog(parent), soundPlay_(std::move(soundPlay)), recipient_(fields.recipient) {
    setObjectName(QStringLiteral("frm_Email"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setWindowTitle(QStringLiteral("Email"));
    setFixedSize(650, 410);

    makeLabel(this, QStringLiteral("lbl_mailServer"), QStringLiteral("Mail Server:"),
              QRect(10, 12, 80, 22));
    tMailServer_ = new QComboBox(this);
    tMailServer_->setObjectName(QStringLiteral("tMailServer"));
    tMailServer_->setEditable(true);
    // With NoInsert, typing a server name and pressing Enter does not add an item to the list.
    tMailServer_->setInsertPolicy(QComboBox::NoInsert);
    tMailServer_->setGeometry(95, 10, 295, 24);
    tMailServer_->addItems(mailServerListLoad());
    // This selects the first loaded server. If the list is empty, no item is selected and the edit
    // text stays empty.
    tMailServer_->setCurrentIndex(0);
    ssc_question_ = makeButton(this, QStringLiteral("ssc_question"), QStringLiteral("?"),
                               QRect(396, 10, 34, 24));

    makeLabel(this, QStringLiteral("lbl_to"), QStringLiteral("To:"), QRect(10, 44, 80, 22));
    tTo_ = makeField(this, QStringLiteral("tTo"), fields.recipient, QRect(95, 42, 335, 22), true);
    makeLabel(this, QStringLiteral("lbl_from"), QStringLiteral("From:"), QRect(10, 70, 80, 22));
    tFrom_ = makeField(this, QStringLiteral("tFrom"), fields.sender, QRect(95, 68, 335, 22), true);
    makeLabel(this, QStringLiteral("lbl_subject"), QStringLiteral("Subject:"),
              QRect(10, 96, 80, 22));
    tSubject_ =
        makeField(this, QStringLiteral("tSubject"), fields.subject, QRect(95, 94, 335, 22), false);

    tMessage_ = new QPlainTextEdit(this);
    tMessage_->setObjectName(QStringLiteral("tMessage"));
    tMessage_->setGeometry(10, 124, 420, 196);
    tMessage_->setLineWrapMode(QPlainTextEdit::NoWrap);
    tMessage_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QString message = invitationMessage(fields.recipient, fields.hostName,
                                        QDateTime::currentDateTime(), fields.outsideAddress);
    // CRLF pairs become single LF, so each break shows as one line in the editor.
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tMessage_->setPlainText(message);

    lbl_status_ = makeLabel(this, QStringLiteral("lbl_status"), readyText, QRect(10, 328, 420, 22));
    lbl_status_->setAlignment(Qt::AlignCenter);
    lbl_status_->setTextFormat(Qt::PlainText);
    textColourSet(lbl_status_, statusBlue);
    QFont statusFont = lbl_status_->font();
    statusFont.setBold(true);
    lbl_status_->setFont(statusFont);

    bSendMessage_ = makeButton(this, QStringLiteral("bSendMessage"),
                               QStringLiteral("Send Invitation"), QRect(10, 362, 150, 32));
    ssc_ExitEmail_ = makeButton(this, QStringLiteral("ssc_ExitEmail"), QStringLiteral("Exit"),
                                QRect(330, 362, 100, 32));

    lbl_emailRegInfo_ =
        makeLabel(this, QStringLiteral("lbl_emailRegInfo"), QString(), QRect(444, 10, 196, 290));
    // Plain text keeps the recipient address and help text literal, even when they contain angle
    // brackets.
    lbl_emailRegInfo_->setTextFormat(Qt::PlainText);
    lbl_emailRegInfo_->setWordWrap(true);
    lbl_emailRegInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_emailRegInfo_->setFrameShape(QFrame::Panel);
    lbl_emailRegInfo_->setFrameShadow(QFrame::Sunken);
    lbl_emailRegInfo_->setMargin(4);
    setBackground(lbl_emailRegInfo_, QColor(255, 255, 225));
    copyToClipboard_ = makeButton(this, QStringLiteral("ssc_copyToClipboard"),
                                  QStringLiteral("Copy to Clipboard"), QRect(444, 304, 196, 28));
    alternateEmail_ = makeButton(this, QStringLiteral("ssc_alternateEmail"),
                                 QStringLiteral("Alternate Email"), QRect(444, 334, 196, 28));
    back_ = makeButton(this, QStringLiteral("ssc_back"), QStringLiteral("Back <<"),
                       QRect(444, 364, 196, 28));
    // The window starts on the instructions. Copy, Alternate and Back stay hidden until the help
    // panel is shown.
    instructionsShow();

    connect(bSendMessage_, &QPushButton::clicked, this, &frm_Email::sendInvitation);
    connect(ssc_question_, &QPushButton::clicked, this, &frm_Email::panelToggle);
    connect(back_, &QPushButton::clicked, this, &frm_Email::panelToggle);
    connect(alternateEmail_, &QPushButton::clicked, this, &frm_Email::alternateEmail);
    connect(copyToClipboard_, &QPushButton::clicked, this, &frm_Email::copyToClipboard);
    connect(ssc_ExitEmail_, &QPushButton::clicked, this, &QDialog::close);
    connect(&sender_, &network::SmtpInvitation::finished, this, &frm_Email::sendFinished);
    // The SMTP sender calls back here when the server asks for a login. The login dialog then
    // opens over this window.
    sender_.setCredentialsAsk([this](const QString& server) { return credentialsAsk(server); });

    // Centred, and a thirtieth of the screen's height below the middle.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // For example, a screen 1080 high at y 0 and this 410-high window give (1080 − 410) / 2 +
        // 1080 / 30 = 335 + 36 = 371.
        move(area.x() + (area.width() - width()) / 2,
             area.y() + (area.height() - height()) / 2 + area.height() / 30);
    }
}

frm_Email::~frm_Email() {
    // A send or lookup still running would otherwise report back to a window that is being
    // destroyed.
    sendingStop();
}

void frm_Email::sendingStop() {
    sender_.abort();
    // Aborting the pending lookup means its callback does not run later. Resetting the id to -1
    // keeps a second stop from aborting it again.
    if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
    lookupId_ = -1;
    sending_ = false;
    // busyShow(false) also pops the wait cursor if one was pushed, so closing mid-send leaves no
    // override cursor behind.
    busyShow(false);
}

void frm_Email::closeEvent(QCloseEvent* event) {
    sendingStop();
    // invitationMode() reports false once the window has been closed or finished.
    invitationMode_ = false;
    QDialog::closeEvent(event);
}

// Accept and reject, including the Escape key, end through done rather than closeEvent, so both
// paths stop the send.
void frm_Email::done(int result) {
    sendingStop();
    invitationMode_ = false;
    QDialog::done(result);
}

void frm_Email::busyShow(bool busy) {
    // waitCursor_ keeps pushes and pops paired. Repeated busyShow(true) calls push only one
    // override cursor, and busyShow(false) pops only a cursor that was pushed.
    if (busy && !waitCursor_) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!busy && waitCursor_) QApplication::restoreOverrideCursor();
    waitCursor_ = busy;
    ssc_question_->setEnabled(!busy);
    bSendMessage_->setEnabled(!busy);
}

void frm_Email::sendInvitation() {
    sender_.abort();  // the component goes idle first
    // "Invitation sent!" of an earlier send says nothing of this one.
    lbl_status_->setText(readyText);
    // The busy state is cleared on these early returns because sendFinished's silent retry calls
    // this function while a send is marked as running.
    const QString server = tMailServer_->currentText().trimmed();
    if (server.isEmpty() || !network::mailServerParse(server)) {
        sending_ = false;
        busyShow(false);
        messageBox(this, MessageIcon::none, QStringLiteral("Please supply a valid Mail Server."));
        return;
    }
    const network::InvitationMail mail{server, tFrom_->text(), tTo_->text(), tSubject_->text(),
                                       tMessage_->toPlainText()};
    // The mail's own checks run before any network activity. Their message is shown as it is.
    if (const QString problem = network::invitationMailProblem(mail); !problem.isEmpty()) {
        sending_ = false;
        busyShow(false);
        messageBox(this, MessageIcon::exclamation, problem);
        return;
    }
    // Whether we can reach the outside at all: ask for the mail server's own
    // name. "No such host" is an answer, so only a failed lookup counts as
    // having no connection; a wrong name is reported by the send itself.
    sending_ = true;
    // The buttons are locked during the lookup, but the wait cursor appears only once the lookup
    // has succeeded.
    ssc_question_->setEnabled(false);
    bSendMessage_->setEnabled(false);
    // The server text has already parsed above, so dereferencing the optional here always finds a
    // value.
    const QString host = network::mailServerParse(server)->host;
    // The returned id lets sendingStop abort the lookup. The callback clears the id first, so a
    // later stop does not touch a finished lookup.
    lookupId_ = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
        lookupId_ = -1;
        connectionTested(info.error() != QHostInfo::UnknownError);
    });
}

void frm_Email::connectionTested(bool connected) {
    // A stop that comes before the lookup's answer clears sending_, so a late answer does nothing.
    if (!sending_) return;
    if (!connected) {
        sending_ = false;
        busyShow(false);
        messageBox(this, MessageIcon::information,
                   QStringLiteral("You must be connected to the Internet to send an Email "
                                  "invitation. Please connect to the Internet and try again."));
        // After a connection refusal, the help panel replaces the instructions.
        mailServerHelpShow();
        return;
    }
    lbl_status_->setText(QStringLiteral("Attempting to contact mail server"));
    busyShow(true);
    // The mail is rebuilt from the fields as they are now, in the same order as the InvitationMail
    // in sendInvitation.
    sender_.send({tMailServer_->currentText().trimmed(), tFrom_->text(), tTo_->text(),
                  tSubject_->text(), tMessage_->toPlainText()});
}

std::optional<network::SmtpCredentials> frm_Email::credentialsAsk(const QString& server) {
    // The wait cursor is lifted while the login dialog is open and restored afterwards only if it
    // was showing. This keeps the push and pop count that busyShow relies on.
    const bool cursor = waitCursor_;
    if (cursor) QApplication::restoreOverrideCursor();
    auto credentials = frm_mailLogin::ask(server, this);
    if (cursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    return credentials;
}

void frm_Email::sendFinished(const network::SmtpResult& result) {
    // Results that arrive after a stop are ignored.
    if (!sending_) return;
    if (result.failure == network::SmtpFailure::none) {
        sending_ = false;
        busyShow(false);
        lbl_status_->setText(QStringLiteral("Invitation sent!"));
        // The untrimmed combo box text is what gets remembered after a successful send.
        mailServerRemember(tMailServer_->currentText());
        return;
    }
    // failedOnce_ is never reset, so the silent retry happens at most once per window, not once
    // per send. sendInvitation clears the status and runs the lookup again.
    if (!failedOnce_) {
        // The first failure of the window's life is tried again silently.
        failedOnce_ = true;
        sendInvitation();
        return;
    }
    sending_ = false;
    busyShow(false);
    messageBox(this, MessageIcon::stop, result.text);
    // Host-not-found, refused, or a result text that starts with either of these codes sends the
    // player to pick another server. Any other failure returns the status to the ready text.
    const bool otherServer = result.failure == network::SmtpFailure::hostNotFound ||
                             result.failure == network::SmtpFailure::refused ||
                             result.text.startsWith(QStringLiteral("[11001]")) ||
                             result.text.left(3) == QStringLiteral("571");
    if (otherServer) {
        lbl_status_->setText(QStringLiteral("Enter a different Mail Server name"));
        mailServerHelpShow();
    } else {
        // Nothing is on its way any more: ready to try again.
        lbl_status_->setText(readyText);
    }
}

// The instructions view: the text names the recipient, is shown in black, and all three side
// buttons are hidden.
void frm_Email::instructionsShow() {
    helpShown_ = false;
    lbl_emailRegInfo_->setText(emailInstructionsText(recipient_));
    textColourSet(lbl_emailRegInfo_, Qt::black);
    alternateEmail_->hide();
    copyToClipboard_->hide();
    back_->hide();
}

// The help view shows Alternate and Back. Copy appears only after Alternate Email is pressed.
void frm_Email::mailServerHelpShow() {
    helpShown_ = true;
    lbl_emailRegInfo_->setText(mailServerHelpText());
    textColourSet(lbl_emailRegInfo_, helpRed);
    alternateEmail_->show();
    back_->show();
}

// The "?" and "Back <<" buttons share this toggle, so "?" pressed while help is showing returns to
// the instructions.
void frm_Email::panelToggle() {
    if (helpShown_)
        instructionsShow();
    else
        mailServerHelpShow();
}

void frm_Email::alternateEmail() {
    // The clipboard instructions replace the help text without changing helpShown_, so Back still
    // returns to the instructions.
    lbl_emailRegInfo_->setText(clipboardHelpText());
    copyToClipboard_->show();
}

void frm_Email::copyToClipboard() {
    if (soundPlay_) soundPlay_(soundNameGet);
    // The whole editor text goes to the clipboard, including any edits the player made.
    QGuiApplication::clipboard()->setText(tMessage_->toPlainText());
    // The new caption is never reset. If the button is hidden and shown again, it keeps this
    // caption.
    copyToClipboard_->setText(QStringLiteral("Message on Clipboard"));
}

}  // namespace corvale::ui
