/*
 * A fixed-size modal dialog that names the mail server and asks for a user name and a password,
 * with OK accepting and Cancel rejecting. ask() builds the dialog on its own stack frame and runs
 * it with exec(). It copies both box texts into SmtpCredentials only when the dialog was accepted,
 * and clears both boxes on either path before the dialog is destroyed.
 */
#include "windows/frm_mailLogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "windows/frm_common.h"

namespace corvale::ui {

frm_mailLogin::frm_mailLogin(const QString& server, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_mailLogin"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setWindowTitle(programTitle);
    setFixedSize(360, 170);

    auto* info = makeLabel(this, QStringLiteral("lbl_loginInfo"),
                           QStringLiteral("The Mail Server ") + server +
                               QStringLiteral(" asks for your user name and password. They are "
                                              "used for this invitation only and not kept."),
                           QRect(12, 8, 336, 48));
    // Plain text, so any markup characters in the server name are shown as typed instead of being
    // read as rich text.
    info->setTextFormat(Qt::PlainText);
    info->setWordWrap(true);
    info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeLabel(this, QStringLiteral("lbl_userName"), QStringLiteral("User name:"),
              QRect(12, 64, 90, 22));
    userName_ = new QLineEdit(this);
    userName_->setObjectName(QStringLiteral("txt_userName"));
    userName_->setGeometry(105, 64, 243, 22);
    makeLabel(this, QStringLiteral("lbl_password"), QStringLiteral("Password:"),
              QRect(12, 94, 90, 22));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("txt_password"));
    // Password echo mode shows placeholder characters in place of what is typed.
    password_->setEchoMode(QLineEdit::Password);
    password_->setGeometry(105, 94, 243, 22);

    auto* ok =
        makeButton(this, QStringLiteral("cmd_ok"), QStringLiteral("OK"), QRect(172, 130, 84, 28));
    auto* cancel = makeButton(this, QStringLiteral("cmd_cancel"), QStringLiteral("Cancel"),
                              QRect(264, 130, 84, 28));
    // As the default button, OK is pressed by Enter from either box.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<network::SmtpCredentials> frm_mailLogin::ask(const QString& server, QWidget* parent) {
    frm_mailLogin dialog(server, parent);
    // exec() blocks until accept or reject. Closing the window from its title bar counts as
    // rejected, so the result is an empty optional.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    std::optional<network::SmtpCredentials> credentials;
    if (accepted)
        credentials = network::SmtpCredentials{dialog.userName_->text(), dialog.password_->text()};
    // This runs after the texts are copied and on both the accept and cancel paths.
    dialog.password_->clear();
    dialog.userName_->clear();
    return credentials;
}

}  // namespace corvale::ui
