#pragma once
// A real SMTP server (aiosmtpd, tests/network/smtpServer.py) on a loopback
// port for the duration of one test, and what it received.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace corvale::smtptest {

struct ReceivedMail {
    QString from;
    QStringList to;
    QString login;     // empty when the client did not log in
    bool tls = false;  // the mail came over an encrypted connection
    QString data;      // headers and body as the server got them (dots undone)
};

class SmtpTestServer {
  public:
    // Options of the script: {"--refuse-rcpt", "571 ..."}, {"--login", "u:p"},
    // {"--delay", "1.5"}, {"--starttls"}, {"--starttls", "--ca-dir", dir} (a
    // certificate from a test CA whose certificate is written to dir/ca.pem).
    explicit SmtpTestServer(const QStringList& options = {}) {
        process_.setProgram(QStringLiteral(CORVALE_TEST_PYTHON3));
        process_.setArguments(QStringList{QStringLiteral(CORVALE_TEST_SMTP_SERVER)} + options);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(10'000)) return;
        QElapsedTimer clock;
        clock.start();
        while (port_ == 0 && clock.elapsed() < 15'000) {
            process_.waitForReadyRead(200);
            readLines();
        }
    }
    ~SmtpTestServer() {
        process_.kill();
        process_.waitForFinished(5'000);
    }
    SmtpTestServer(const SmtpTestServer&) = delete;
    SmtpTestServer& operator=(const SmtpTestServer&) = delete;

    quint16 port() const { return port_; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

    // What arrived so far (reads pending output without blocking long).
    const QList<ReceivedMail>& mails() {
        readLines();
        return mails_;
    }
    int connects() {
        readLines();
        return connects_;
    }
    int startTlsAsked() {
        readLines();
        return startTls_;
    }
    // AUTH commands the server saw, encrypted or not.
    int loginsTried() {
        readLines();
        return auths_;
    }
    // Waits up to `ms` for the n-th mail, keeping the event loop running.
    bool waitForMails(int n, int ms = 20'000) {
        QElapsedTimer clock;
        clock.start();
        while (mails().size() < n && clock.elapsed() < ms) QTest::qWait(20);
        return mails_.size() >= n;
    }

  private:
    void readLines() {
        while (process_.canReadLine() || process_.waitForReadyRead(0)) {
            if (!process_.canReadLine()) break;
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith("PORT ")) {
                port_ = static_cast<quint16>(line.mid(5).toUInt());
            } else if (line == "CONNECT") {
                ++connects_;
            } else if (line == "STARTTLS") {
                ++startTls_;
            } else if (line == "AUTH") {
                ++auths_;
            } else if (line.startsWith("MAIL ")) {
                const QJsonObject o = QJsonDocument::fromJson(line.mid(5)).object();
                ReceivedMail mail;
                mail.from = o.value(QStringLiteral("from")).toString();
                for (const auto& to : o.value(QStringLiteral("to")).toArray())
                    mail.to << to.toString();
                mail.login = o.value(QStringLiteral("login")).toString();
                mail.tls = o.value(QStringLiteral("tls")).toBool();
                mail.data = o.value(QStringLiteral("data")).toString();
                mails_ << mail;
            }
        }
    }

    QProcess process_;
    quint16 port_ = 0;
    int connects_ = 0;
    int startTls_ = 0;
    int auths_ = 0;
    QList<ReceivedMail> mails_;
};

}  // namespace corvale::smtptest
