// The invitation sender against a real SMTP server on loopback: delivery,
// refusals, unknown servers, logins, and a window thread that keeps running.

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "network/smtpInvitation.h"
#include "smtpTestServer.h"

using corvale::network::InvitationMail;
using corvale::network::SmtpCredentials;
using corvale::network::SmtpFailure;
using corvale::network::SmtpInvitation;
using corvale::network::SmtpResult;
using corvale::smtptest::SmtpTestServer;

namespace {

// Builds an invitation aimed at the given server address, written as host:port by these tests. The
// braced values fill InvitationMail in declaration order: server first, then from, to, subject and
// body.
InvitationMail mailTo(const QString& server) {
    return {server, QStringLiteral("host@example.org"), QStringLiteral("guest@example.net"),
            QStringLiteral("Host Address (Join me for Gin)"),
            QStringLiteral("To:guest@example.net\r\n\r\nJoin me for a game of Gin\r\n")};
}

// The spy is made before send() so that it catches a finished signal however soon it comes. A
// refused send or a 60 s silence becomes an other failure with reply code 0 and a readable text,
// instead of an out-of-range spy.at(0).
SmtpResult sendAndWait(SmtpInvitation& sender, const InvitationMail& mail) {
    QSignalSpy spy(&sender, &SmtpInvitation::finished);
    if (!sender.send(mail)) return {SmtpFailure::other, 0, QStringLiteral("busy")};
    if (!spy.wait(60'000)) return {SmtpFailure::other, 0, QStringLiteral("no answer")};
    // Reads the first argument of the first finished emission, a SmtpResult carried in a QVariant.
    return spy.at(0).at(0).value<SmtpResult>();
}

}  // namespace

class SmtpInvitationTest : public QObject {
    Q_OBJECT
  private slots:
    // The credentials callback only counts its calls and answers with no credentials; a server
    // that offers no login must never cause it to be called, so asked has to stay 0.
    void deliversHeadersAndBodyLinesAsData() {
        SmtpTestServer server;
        QVERIFY(server.port());
        SmtpInvitation sender;
        int asked = 0;
        sender.setCredentialsAsk([&](const QString&) {
            ++asked;
            return std::optional<SmtpCredentials>{};
        });
        InvitationMail mail = mailTo(server.address());
        // Lines that would be commands or the end of the data if they were
        // not sent as data.
        mail.body = QStringLiteral(
            "Join me for Gin.\r\n.\r\nRCPT TO:<someone@else.example>\r\n..two dots\r\nQUIT\r\n"
            "\u00c4rger? Nein.\nlast line");
        const SmtpResult result = sendAndWait(sender, mail);
        QCOMPARE(result.failure, SmtpFailure::none);
        QVERIFY(server.waitForMails(1));
        const auto received = server.mails().at(0);
        QCOMPARE(received.from, mail.from);
        QCOMPARE(received.to, QStringList{mail.to});
        QVERIFY(received.login.isEmpty());
        QCOMPARE(asked, 0);
        QVERIFY(received.data.contains(QStringLiteral("\r\nFrom: host@example.org\r\n")));
        QVERIFY(received.data.contains(QStringLiteral("\r\nTo: guest@example.net\r\n")));
        QVERIFY(received.data.contains(
            QStringLiteral("\r\nSubject: Host Address (Join me for Gin)\r\n")));
        // Everything after the first blank line, the line that ends the headers, is the body as
        // the server stored it.
        const QString body =
            received.data.mid(received.data.indexOf(QStringLiteral("\r\n\r\n")) + 4);
        // A bare LF before "last line" arrives as CR LF, and a CR LF is added after the last line.
        // The lines starting with a dot and the command-like lines come back unchanged, so they
        // were sent as data and not read as commands or as the end of the data.
        QCOMPARE(body, QStringLiteral("Join me for Gin.\r\n.\r\nRCPT TO:<someone@else.example>\r\n"
                                      "..two dots\r\nQUIT\r\n\u00c4rger? Nein.\r\nlast line\r\n"));
    }

    // Each row's reply is handed to the server's --refuse-rcpt option and must reach the caller
    // unchanged.
    void refusalsCarryTheServersReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::newRow("571") << QStringLiteral("571 5.7.1 Delivery not authorized");
        QTest::newRow("550") << QStringLiteral("550 5.1.1 No such user here");
        QTest::newRow("554 relay, no login offered")
            << QStringLiteral("554 5.7.1 Relay access denied");
    }
    void refusalsCarryTheServersReply() {
        QFETCH(QString, reply);
        SmtpTestServer server({QStringLiteral("--refuse-rcpt"), reply});
        QVERIFY(server.port());
        SmtpInvitation sender;
        int asked = 0;
        sender.setCredentialsAsk([&](const QString&) {
            ++asked;
            return std::optional<SmtpCredentials>{};
        });
        const SmtpResult result = sendAndWait(sender, mailTo(server.address()));
        QCOMPARE(result.failure, SmtpFailure::refused);
        // The reply code is the reply's first three digits: "571 5.7.1 ..." gives 571.
        QCOMPARE(result.replyCode, reply.left(3).toInt());
        QCOMPARE(result.text, reply);
        QCOMPARE(asked, 0);  // the server offers no login, so none is asked for
        QVERIFY(server.mails().isEmpty());
    }

    // Names under the .invalid top-level domain never resolve, so the lookup has to fail before
    // any connection. The text starts with the bracketed code that closedPortIsAnOtherFailure
    // checks is absent.
    void unknownServerIsHostNotFound() {
        SmtpInvitation sender;
        const SmtpResult result =
            sendAndWait(sender, mailTo(QStringLiteral("mail.corvale-test.invalid:2525")));
        QCOMPARE(result.failure, SmtpFailure::hostNotFound);
        QVERIFY2(result.text.startsWith(QStringLiteral("[11001]")), qPrintable(result.text));
    }

    // The inner scope gives a port that was just in use and then destroys its server. Connecting
    // there must fail as other, not as hostNotFound.
    void closedPortIsAnOtherFailure() {
        quint16 port;
        {
            SmtpTestServer gone;
            port = gone.port();
        }
        QVERIFY(port);
        SmtpInvitation sender;
        const SmtpResult result =
            sendAndWait(sender, mailTo(QStringLiteral("127.0.0.1:%1").arg(port)));
        QCOMPARE(result.failure, SmtpFailure::other);
        QVERIFY(!result.text.isEmpty());
        QVERIFY(!result.text.startsWith(QStringLiteral("[11001]")));
    }

    void starttlsIsUsedWhenOffered() {
        // The server offers STARTTLS with a certificate nobody vouches for:
        // the client switches to TLS, refuses the certificate and sends
        // nothing in the clear.
        SmtpTestServer server({QStringLiteral("--starttls")});
        QVERIFY(server.port());
        SmtpInvitation sender;
        const SmtpResult result = sendAndWait(sender, mailTo(server.address()));
        QCOMPARE(result.failure, SmtpFailure::other);
        // Exactly one STARTTLS command reached the server, so the client took up the offer before
        // it failed on the certificate.
        QCOMPARE(server.startTlsAsked(), 1);
        QVERIFY(server.mails().isEmpty());
        QVERIFY2(!result.text.isEmpty(), "the player is told why");
    }

    // In the declined row, answered is false and the callback returns nullopt. The expected codes
    // are 250 for delivery, 535 for a wrong password and 530 when no login is given. The right
    // password holds a colon and a space.
    void loginOnlyWhenTheServerAsks_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<int>("replyCode");
        QTest::newRow("right login") << "gin"
                                     << "s3cret: pass" << true << true << 250;
        QTest::newRow("wrong password") << "gin"
                                        << "guess" << true << false << 535;
        QTest::newRow("declined") << ""
                                  << "" << false << false << 530;
    }
    void loginOnlyWhenTheServerAsks() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, answered);
        QFETCH(bool, delivered);
        QFETCH(int, replyCode);
        // The server offers a login only inside TLS, with a certificate of a
        // CA made for this test, which the client is told to trust.
        QTemporaryDir ca;
        SmtpTestServer server({QStringLiteral("--starttls"), QStringLiteral("--ca-dir"), ca.path(),
                               QStringLiteral("--login"), QStringLiteral("gin:s3cret: pass")});
        QVERIFY(server.port());
        // The CA file path is set before the sender is made and sends. It is removed once the
        // result is in, so later tests run without it.
        qputenv("CORVALE_SMTP_CA_FILE", (ca.path() + QStringLiteral("/ca.pem")).toLocal8Bit());
        SmtpInvitation sender;
        QStringList askedFor;
        sender.setCredentialsAsk([&](const QString& mailServer) {
            askedFor << mailServer;
            return answered ? std::optional<SmtpCredentials>{{user, password}} : std::nullopt;
        });
        const SmtpResult result = sendAndWait(sender, mailTo(server.address()));
        qunsetenv("CORVALE_SMTP_CA_FILE");
        // The callback runs exactly once, with the server address exactly as the mail gave it.
        QCOMPARE(askedFor, QStringList{server.address()});
        QCOMPARE(result.replyCode, replyCode);
        if (delivered) {
            QCOMPARE(result.failure, SmtpFailure::none);
            QVERIFY(server.waitForMails(1));
            QCOMPARE(server.mails().at(0).login, user);
            QVERIFY(server.mails().at(0).tls);
        } else {
            QCOMPARE(result.failure, SmtpFailure::refused);
            QVERIFY2(result.text.startsWith(QString::number(replyCode)), qPrintable(result.text));
            // The refusal text may carry the server's reply, but never the password that was
            // typed.
            if (!password.isEmpty()) QVERIFY(!result.text.contains(password));
            QVERIFY(server.mails().isEmpty());
        }
    }

    void passwordNeverSentWithoutTls() {
        // The server wants a login and offers it in the clear, without STARTTLS.
        SmtpTestServer server({QStringLiteral("--login"), QStringLiteral("gin:s3cret")});
        QVERIFY(server.port());
        SmtpInvitation sender;
        int asked = 0;
        sender.setCredentialsAsk([&](const QString&) {
            ++asked;
            return std::optional<SmtpCredentials>{
                {QStringLiteral("gin"), QStringLiteral("s3cret")}};
        });
        const SmtpResult result = sendAndWait(sender, mailTo(server.address()));
        // The callback would hand over a password. The sender refuses before it asks, because the
        // server offers no STARTTLS.
        QCOMPARE(asked, 0);  // not even asked for
        QCOMPARE(result.failure, SmtpFailure::refused);
        QVERIFY2(result.text.contains(QStringLiteral("offers no encrypted connection")),
                 qPrintable(result.text));
        // The pause gives a late AUTH attempt time to reach the server before loginsTried() is
        // read.
        QTest::qWait(200);
        QCOMPARE(server.loginsTried(), 0);
        QVERIFY(server.mails().isEmpty());
    }

    void eventLoopRunsWhileTheServerIsSlow() {
        SmtpTestServer server({QStringLiteral("--delay"), QStringLiteral("1.5")});
        QVERIFY(server.port());
        SmtpInvitation sender;
        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        // At 50 ms a tick, the 1.5 s delay allows about 30 ticks. The check below asks for 15, so
        // an event loop blocked for more than half the delay fails the test.
        ticker.start(50);
        QSignalSpy spy(&sender, &SmtpInvitation::finished);
        QVERIFY(sender.send(mailTo(server.address())));
        // busy() turns true as soon as send() accepts, and stays true until finished.
        QVERIFY(sender.busy());
        QVERIFY(!sender.send(mailTo(server.address())));  // one send at a time
        QVERIFY(spy.wait(30'000));
        QCOMPARE(spy.at(0).at(0).value<SmtpResult>().failure, SmtpFailure::none);
        // 1.5 s of server delay at 50 ms a tick: the loop was never blocked
        // for long.
        QVERIFY2(ticks >= 15, qPrintable(QString::number(ticks)));
        QVERIFY(!sender.busy());
    }

    void abortDropsTheSendSilently() {
        SmtpTestServer server({QStringLiteral("--delay"), QStringLiteral("1")});
        QVERIFY(server.port());
        SmtpInvitation sender;
        QSignalSpy spy(&sender, &SmtpInvitation::finished);
        QVERIFY(sender.send(mailTo(server.address())));
        // Waiting for the server to see the connection makes abort() cut a session in progress,
        // not one that has not yet begun.
        QTRY_VERIFY(server.connects() == 1);
        sender.abort();
        // busy() must be false at once, without waiting for the socket to close.
        QVERIFY(!sender.busy());
        // 1.5 s outlasts the server's 1 s delay, so a finished signal left over from the aborted
        // send would have arrived by now.
        QTest::qWait(1500);
        QCOMPARE(spy.count(), 0);
        // The sender is usable again.
        QVERIFY(sender.send(mailTo(server.address())));
        QVERIFY(spy.wait(30'000));
        QCOMPARE(spy.at(0).at(0).value<SmtpResult>().failure, SmtpFailure::none);
    }

    // Each row would add a header or a recipient: a CR LF in To that adds a Bcc line, a second
    // address after a comma, and a bare LF in the subject.
    void unsafeHeadersNeverReachTheServer_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::newRow("line break in To") << "guest@example.net\r\nBcc: x@evil.example"
                                          << "Hi";
        QTest::newRow("second address") << "guest@example.net, x@evil.example"
                                        << "Hi";
        QTest::newRow("line break in Subject") << "guest@example.net"
                                               << "Hi\nBcc: x@evil.example";
    }
    void unsafeHeadersNeverReachTheServer() {
        QFETCH(QString, to);
        QFETCH(QString, subject);
        SmtpTestServer server;
        QVERIFY(server.port());
        SmtpInvitation sender;
        InvitationMail mail = mailTo(server.address());
        mail.to = to;
        mail.subject = subject;
        const SmtpResult result = sendAndWait(sender, mail);
        QCOMPARE(result.failure, SmtpFailure::other);
        QVERIFY(!result.text.isEmpty());
        QTest::qWait(200);
        // No connection at all: the unsafe mail is refused before the server is contacted. The 200
        // ms wait lets a stray connection be counted.
        QCOMPARE(server.connects(), 0);
    }
};

// The test runs under a QCoreApplication without a GUI. The included moc file supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(SmtpInvitationTest)
#include "smtp_invitation.moc"
