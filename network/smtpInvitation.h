#pragma once
// Sends the invitation mail through the mail server the player chose, with
// libcurl's SMTP client on a worker thread that reports back to the window
// thread by a queued call, so the window never freezes while the server is
// slow (libcurl waits for the server's answer to the mail's data even in its
// multi interface). STARTTLS is used whenever the server offers it. The server
// is only asked to authenticate when it refuses the mail without; the user
// name and password then come from a callback, serve this one send and are
// wiped afterwards: never stored, never logged, and never sent without TLS (a
// server that wants a login but cannot encrypt is refused before anything is
// asked). Certificates are always verified; only tests name the CA file to
// trust (CORVALE_SMTP_CA_FILE).

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "network/mailMessage.h"

namespace corvale::network {

enum class SmtpFailure {
    none,
    hostNotFound,  // the mail server's name does not resolve ("[11001] ...")
    refused,       // the server answered 5xx (a refused recipient, relaying, login)
    other,         // anything else: no connection, timeout, TLS, a bad server text
};

struct SmtpResult {
    SmtpFailure failure = SmtpFailure::none;
    int replyCode = 0;  // the server's last reply code, 0 when it never answered
    QString text;       // what the player is shown on failure
};

struct SmtpCredentials {
    QString userName;
    QString password;
};

// Asked on the window thread, outside libcurl's callbacks, with the server
// as typed; nothing means the player declined.
using SmtpCredentialsAsk = std::function<std::optional<SmtpCredentials>(const QString& server)>;

class SmtpInvitation : public QObject {
    Q_OBJECT
  public:
    explicit SmtpInvitation(QObject* parent = nullptr);
    ~SmtpInvitation() override;

    void setCredentialsAsk(SmtpCredentialsAsk ask);

    // Starts the send and returns at once; finished() reports the outcome
    // (also for a mail refused before sending). False while a send runs.
    bool send(const InvitationMail& mail);
    bool busy() const;
    // Drops a running send without reporting it.
    void abort();

  signals:
    void finished(const corvale::network::SmtpResult& result);

  private:
    struct Outcome;
    void transferStart(std::optional<SmtpCredentials> credentials);
    void transferDone(quint64 generation, const Outcome& outcome);
    void report(SmtpResult result);

    SmtpCredentialsAsk credentialsAsk_;
    InvitationMail mail_;
    MailServerAddress server_;
    bool running_ = false;
    bool credentialsTried_ = false;
    quint64 generation_ = 0;                       // the answer of an aborted send is dropped
    std::shared_ptr<std::atomic_bool> cancelled_;  // tells the worker to give up
};

}  // namespace corvale::network

Q_DECLARE_METATYPE(corvale::network::SmtpResult)
