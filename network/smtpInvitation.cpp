/*
 * Sends an invitation mail over SMTP with libcurl, one send at a time. send() checks the mail and
 * the server, and transferStart() packs everything into a Job that a detached thread runs through
 * jobRun(). The answer comes back to the application's thread as a queued call to transferDone(),
 * which sorts the failure, may ask once for a login and start again, and hands the result to
 * report(). Both send() and abort() raise generation_, so every late answer, prompt or report of
 * an older send drops itself.
 */
#include "network/smtpInvitation.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace corvale::network {

namespace {

constexpr long connectTimeoutSeconds = 30;
// A server that sends nothing for this long is given up.
constexpr long stallSeconds = 60;
constexpr qsizetype replyShownMax = 300;

void curlStart() {
    // call_once runs the global init only on the first construction, even when two objects start
    // on different threads at once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void wipe(std::string& secret) {
    // Overwriting comes first because clear() only sets the size to zero and leaves the old bytes
    // in the buffer.
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

void wipe(QString& secret) {
    secret.fill(QChar(u'\0'));
    secret.clear();
}

// The server's reply as the player sees it: printable, one line, not endless.
QString replyShown(const QByteArray& line) {
    QString text = QString::fromUtf8(line).trimmed();
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
    return text.left(replyShownMax);
}

QString noTlsText(const QString& server) {
    return QStringLiteral("The mail server ") + server +
           QStringLiteral(
               " asks for a login but offers no encrypted connection (STARTTLS). "
               "Your password is never sent unencrypted: choose another mail "
               "server.");
}

int replyCodeOf(const QByteArray& line) {
    // Only three leading digits make a code: "550-Denied" gives 550, while "55" or "OK" gives 0.
    if (line.size() < 3) return 0;
    for (int i = 0; i < 3; ++i)
        if (line[i] < '0' || line[i] > '9') return 0;
    return line.left(3).toInt();
}

// The server refused us because we did not log in: 530, or a 5.7.x refusal
// (relaying denied) from a server that offers a login.
bool loginWanted(int code, const QByteArray& reply) {
    // mid(3, 5) is the five bytes after the code, so "550 5.7.1 Relay denied" matches, while
    // "550-5.7.1" does not because a dash follows the code.
    return code == 530 || (code >= 500 && code < 600 && reply.mid(3, 5).contains(" 5.7."));
}

// Everything one send needs, owned by the worker thread.
struct Job {
    QByteArray url;
    QByteArray from;
    QByteArray to;
    QByteArray payload;
    std::string userName;
    std::string password;
    bool withLogin = false;
    QByteArray caFile;
    // Shared with SmtpInvitation::cancelled_; abort() sets it and progressSeen() reads it on the
    // worker.
    std::shared_ptr<std::atomic_bool> cancelled;

    Job() = default;
    // Not copyable, so the login lives in one object and the destructor's wipe reaches it.
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    ~Job() {
        wipe(userName);
        wipe(password);
    }
};

// What the worker hands back.
struct JobAnswer {
    CURLcode rc = CURLE_OK;
    QByteArray lastRefusal;  // the last 4xx/5xx line the server sent
    bool loginOffered = false;
    bool tlsOffered = false;  // the server's first greeting offered STARTTLS
    QString curlText;
};

// One state is handed to all three libcurl callbacks. sent counts the payload bytes already given
// to libcurl, and replyPart holds a reply line until its newline arrives.
struct JobState {
    Job* job = nullptr;
    qsizetype sent = 0;
    QByteArray replyPart;
    JobAnswer* answer = nullptr;
};

// The server's replies only: what we send (the login among it) is never
// looked at, let alone kept.
int debugSeen(CURL*, curl_infotype type, char* data, size_t size, void* state) {
    if (type != CURLINFO_HEADER_IN) return 0;
    auto* s = static_cast<JobState*>(state);
    s->replyPart.append(data, static_cast<qsizetype>(size));
    qsizetype end;
    // Only complete lines are read. "250-STARTTLS\r\n" sets tlsOffered, and each new 4xx or 5xx
    // line replaces lastRefusal, so the last one wins.
    while ((end = s->replyPart.indexOf('\n')) >= 0) {
        QByteArray line = s->replyPart.left(end);
        s->replyPart.remove(0, end + 1);
        if (line.endsWith('\r')) line.chop(1);
        const QByteArray upper = line.toUpper();
        if (upper.startsWith("250-AUTH") || upper.startsWith("250 AUTH"))
            s->answer->loginOffered = true;
        if (upper.startsWith("250-STARTTLS") || upper.startsWith("250 STARTTLS"))
            s->answer->tlsOffered = true;
        if (line.startsWith('4') || line.startsWith('5')) s->answer->lastRefusal = line;
    }
    return 0;
}

size_t payloadRead(char* buffer, size_t size, size_t count, void* state) {
    auto* s = static_cast<JobState*>(state);
    const size_t left = static_cast<size_t>(s->job->payload.size() - s->sent);
    // Each call hands out at most one buffer's worth, from where the last call stopped: a
    // 1000-byte payload read through a 640-byte buffer gives 640, then 360, then 0, and 0 ends the
    // upload.
    const size_t n = std::min(left, size * count);
    std::memcpy(buffer, s->job->payload.constData() + s->sent, n);
    s->sent += static_cast<qsizetype>(n);
    return n;
}

int progressSeen(void* state, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl abort the transfer; libcurl calls this only because
    // CURLOPT_NOPROGRESS is set to 0 below.
    return static_cast<JobState*>(state)->job->cancelled->load() ? 1 : 0;
}

// Blocking: runs on the worker thread.
JobAnswer jobRun(Job& job) {
    JobAnswer answer;
    JobState state{&job, 0, {}, &answer};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* e = curl_easy_init();
    if (!e) {
        answer.rc = CURLE_FAILED_INIT;
        answer.curlText = QStringLiteral("The mail client could not be started.");
        return answer;
    }
    curl_slist* recipients = curl_slist_append(nullptr, job.to.constData());
    curl_easy_setopt(e, CURLOPT_URL, job.url.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp");
    // TLS whenever the server offers it; a login only over TLS (libcurl then
    // gives up before AUTH when the server cannot switch).
    curl_easy_setopt(e, CURLOPT_USE_SSL,
                     static_cast<long>(job.withLogin ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    // Certificates are always checked; tests bring the CA they made.
    if (!job.caFile.isEmpty()) curl_easy_setopt(e, CURLOPT_CAINFO, job.caFile.constData());
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, job.from.constData());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, &payloadRead);
    curl_easy_setopt(e, CURLOPT_READDATA, &state);
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(job.payload.size()));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, stallSeconds);
    // Together with the next option, fewer than one byte per second for stallSeconds ends the
    // transfer.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, stallSeconds);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &progressSeen);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &state);
    // The debug hook is how the server's own words reach the player; it sees
    // what we send as well and ignores it.
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &debugSeen);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, &state);
    if (job.withLogin) {
        curl_easy_setopt(e, CURLOPT_USERNAME, job.userName.c_str());
        curl_easy_setopt(e, CURLOPT_PASSWORD, job.password.c_str());
    }
    // Blocks until the mail is sent, fails, times out or the cancel flag stops it.
    answer.rc = curl_easy_perform(e);
    answer.curlText = errorText[0] ? QString::fromUtf8(errorText)
                                   : QString::fromUtf8(curl_easy_strerror(answer.rc));
    curl_easy_cleanup(e);
    curl_slist_free_all(recipients);
    return answer;
}

}  // namespace

struct SmtpInvitation::Outcome {
    JobAnswer answer;
    bool withLogin = false;
};

SmtpInvitation::SmtpInvitation(QObject* parent) : QObject(parent) {
    curlStart();
    qRegisterMetaType<SmtpResult>();
}

SmtpInvitation::~SmtpInvitation() {
    // Raises the generation and sets the cancel flag of any running worker; that worker's late
    // answer then finds the QPointer null and is dropped.
    abort();
}

void SmtpInvitation::setCredentialsAsk(SmtpCredentialsAsk ask) {
    credentialsAsk_ = std::move(ask);
}

bool SmtpInvitation::busy() const {
    return running_;
}

void SmtpInvitation::abort() {
    // Every queued answer, prompt or report still carrying the old generation now does nothing.
    ++generation_;
    running_ = false;
    if (cancelled_) cancelled_->store(true);
    cancelled_.reset();
}

bool SmtpInvitation::send(const InvitationMail& mail) {
    // Returns false only while a send is running. A mail or server rejected below still returns
    // true and reports the reason through finished.
    if (busy()) return false;
    ++generation_;
    running_ = true;
    // Reset for each send, so a send prompts for a login at most once.
    credentialsTried_ = false;
    mail_ = mail;
    if (const QString problem = invitationMailProblem(mail); !problem.isEmpty()) {
        report({SmtpFailure::other, 0, problem});
        return true;
    }
    const auto server = mailServerParse(mail.server);
    if (!server) {
        report({SmtpFailure::other, 0,
                QStringLiteral("The mail server name is not valid: type a host name, or a host "
                               "name followed by a colon and a port number.")});
        return true;
    }
    server_ = *server;
    transferStart(std::nullopt);
    return true;
}

void SmtpInvitation::transferStart(std::optional<SmtpCredentials> credentials) {
    // Each attempt gets a fresh Job, so a retry with a login rebuilds the payload and the cancel
    // flag too.
    auto job = std::make_unique<Job>();
    job->url = mailServerUrl(server_);
    job->from = '<' + mail_.from.trimmed().toLatin1() + '>';
    job->to = '<' + mail_.to.trimmed().toLatin1() + '>';
    job->payload = invitationMailText(mail_, QDateTime::currentDateTime());
    job->caFile = qEnvironmentVariable("CORVALE_SMTP_CA_FILE").toLocal8Bit();
    if (credentials) {
        job->withLogin = true;
        job->userName = credentials->userName.toStdString();
        job->password = credentials->password.toStdString();
        // The caller's copy is wiped once it is in the Job; the Job's destructor wipes its own.
        wipe(credentials->password);
    }
    cancelled_ = std::make_shared<std::atomic_bool>(false);
    job->cancelled = cancelled_;
    const quint64 generation = generation_;
    QPointer<SmtpInvitation> self(this);
    // The thread is detached and may outlive this object: it holds only the Job, the QPointer and
    // the generation.
    std::thread([job = std::move(job), self, generation]() mutable {
        Outcome outcome{jobRun(*job), job->withLogin};
        // Outcome carries no login, so resetting here wipes the secrets on the worker before the
        // answer travels.
        job.reset();  // the password goes now
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [self, generation, outcome] {
                    if (self) self->transferDone(generation, outcome);
                },
                Qt::QueuedConnection);
    }).detach();
}

void SmtpInvitation::transferDone(quint64 generation, const Outcome& outcome) {
    // An answer from an aborted or superseded send is ignored.
    if (generation != generation_ || !running_) return;
    cancelled_.reset();
    const JobAnswer& a = outcome.answer;
    if (a.rc == CURLE_OK) {
        report({SmtpFailure::none, 250, {}});
        return;
    }
    if (a.rc == CURLE_COULDNT_RESOLVE_HOST) {
        report({SmtpFailure::hostNotFound, 0,
                QStringLiteral("[11001] Host not found: ") + server_.host});
        return;
    }
    const int code = replyCodeOf(a.lastRefusal);
    const bool refused = code >= 500 && code < 600;
    // Only the first attempt, made without a login, can turn into a login request.
    const bool wantsLogin = refused && !outcome.withLogin && loginWanted(code, a.lastRefusal);
    // For example, a 530 from a server that lists AUTH but not STARTTLS ends here, before any
    // prompt.
    if (wantsLogin && a.loginOffered && !a.tlsOffered) {
        // A password never travels unencrypted: it is not even asked for.
        report({SmtpFailure::refused, code, noTlsText(server_.host)});
        return;
    }
    // With a login libcurl insists on TLS, and it gives up with this code when the server cannot
    // switch.
    if (outcome.withLogin && a.rc == CURLE_USE_SSL_FAILED) {
        report({SmtpFailure::other, 0, noTlsText(server_.host)});
        return;
    }
    if (wantsLogin && a.loginOffered && !credentialsTried_ && credentialsAsk_) {
        // The dialog runs its own event loop: ask from a clean stack.
        credentialsTried_ = true;
        const QString refusal = replyShown(a.lastRefusal);
        QTimer::singleShot(0, this, [this, generation, code, refusal] {
            // An abort() or a new send while the timer waited cancels the prompt.
            if (generation != generation_) return;
            std::optional<SmtpCredentials> credentials = credentialsAsk_(mail_.server);
            if (generation != generation_) {
                if (credentials) wipe(credentials->password);
                return;
            }
            if (credentials)
                transferStart(std::move(credentials));
            else
                report({SmtpFailure::refused, code, refusal});
        });
        return;
    }
    // Only a 5xx reply counts as a refusal; a 421, for instance, is shown with libcurl's own text
    // and its code.
    if (refused)
        report({SmtpFailure::refused, code, replyShown(a.lastRefusal)});
    else
        report({SmtpFailure::other, code, a.curlText});
}

void SmtpInvitation::report(SmtpResult result) {
    // finished is emitted from the event loop, never inside send(). A send or abort before the
    // queued call runs drops it and leaves running_ to the newer send.
    const quint64 generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation, result] {
            if (generation != generation_) return;
            running_ = false;
            emit finished(result);
        },
        Qt::QueuedConnection);
}

}  // namespace corvale::network
