#pragma once
// Asks for the mail server's user name and password when the server wants a
// login for the invitation. What is typed serves this one send: the dialog
// keeps nothing, writes nothing and clears its boxes when it closes.

#include <QDialog>
#include <optional>

#include "network/smtpInvitation.h"

class QLineEdit;

namespace corvale::ui {

class frm_mailLogin : public QDialog {
    Q_OBJECT
  public:
    explicit frm_mailLogin(const QString& server, QWidget* parent = nullptr);

    // Shows the dialog modally; nothing when the player cancels.
    static std::optional<network::SmtpCredentials> ask(const QString& server, QWidget* parent);

  private:
    QLineEdit* userName_;
    QLineEdit* password_;
};

}  // namespace corvale::ui
