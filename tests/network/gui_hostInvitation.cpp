// The Host a Game window's invitation button: it opens the e-mail window with
// what the window holds, stores the sender, and the invitation reaches a real
// SMTP server on loopback; the starting refusals keep or close the window.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/networkPlay.h"
#include "play/gameSession.h"
#include "records/dataLists.h"
#include "records/settings.h"
#include "smtpTestServer.h"
#include "windows/frm_host.h"
#include "windows/guiSupport.h"

using namespace corvale;
using corvale::guitest::child;
using corvale::smtptest::SmtpTestServer;

namespace {

// Runs `step` once on the modal window named `name` as soon as it is up.
class WhenModal {
  public:
    // Polls the same way as gui_email's whenModal, but the timer is a member, so polling ends when
    // this object leaves scope; the slot uses this, so the object must outlive every tick.
    WhenModal(const QString& name, std::function<void(QWidget*)> step) {
        QObject::connect(&poll_, &QTimer::timeout, [this, name, step] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != name) return;
            poll_.stop();
            ran = true;
            step(modal);
        });
        poll_.start(20);
    }
    // Set just before step runs; a test waits on it to know the window was reached.
    bool ran = false;

  private:
    QTimer poll_;
};

}  // namespace

class HostInvitationGui : public QObject {
    Q_OBJECT

    std::unique_ptr<guitest::Fixture> fx;
    // Built by hostOpen for each host window; replacing or resetting it drops the previous one.
    std::unique_ptr<app::NetworkPlay> net;
    play::GameSession game;

    // The host window up, with the invitation panel filled in.
    ui::frm_host* hostOpen(const QString& to, const QString& from, const QString& hostName) {
        // The sound callback does nothing; the game and the fixture's session, settings and
        // program are handed in.
        net = std::make_unique<app::NetworkPlay>(game, fx->session, fx->settings, fx->program,
                                                 [](int) {});
        // The cast assumes windowOpen(0, nullptr) returns the host window.
        auto* w = static_cast<ui::frm_host*>(net->windowOpen(0, nullptr));
        w->show();
        auto* name = child<QLabel>(w, QStringLiteral("lbl_getHostName"));
        // The window's own reverse lookup may still be on its way; let it land
        // before the test puts its name there.
        (void)QTest::qWaitFor([name] { return !name->text().startsWith(QStringLiteral("Not ")); },
                              3000);
        name->setText(hostName);
        // The combo is the To box and the second line edit is the From box, as the e-mail window's
        // fields show.
        child<QComboBox>(w, QStringLiteral("cbo_hostEmail"))->setEditText(to);
        child<QLineEdit>(w, QStringLiteral("txt_hostEmail(2)"))->setText(from);
        return w;
    }

  private slots:
    void init() {
        fx = std::make_unique<guitest::Fixture>();
        // Ports depend on the process: pid 12345 leaves 345, giving base 34690 and chat 34691.
        // Bases are even numbers from 34000 to 41998, so runs whose pids differ modulo 4000 don't
        // share ports.
        const int base = 34000 + (QCoreApplication::applicationPid() % 4000) * 2;
        qputenv("CORVALE_GAME_PORT", QByteArray::number(base));
        qputenv("CORVALE_CHAT_PORT", QByteArray::number(base + 1));
    }
    void cleanup() {
        // net goes first, because it was built from the fixture's session, settings and program.
        net.reset();
        fx.reset();
    }

    void invitationButtonSendsWhatTheHostWindowHolds() {
        SmtpTestServer server;
        QVERIFY2(server.port() != 0, "the SMTP test server did not start");
        // A prior address, so the test can check that the new one goes to the head and the old one
        // stays.
        records::emailAddressesSave({QStringLiteral("old@example.net")});
        ui::frm_host* w =
            hostOpen(QStringLiteral("guest@example.net"), QStringLiteral("host@example.org"),
                     QStringLiteral("host-7.dialup.example.org"));

        QString to, from, subject, message, status;
        // The step edits the body, points at the test server, sends, waits for success by spinning
        // the event loop inside the step, then exits.
        WhenModal email(QStringLiteral("frm_Email"), [&](QWidget* e) {
            to = child<QLineEdit>(e, QStringLiteral("tTo"))->text();
            from = child<QLineEdit>(e, QStringLiteral("tFrom"))->text();
            subject = child<QLineEdit>(e, QStringLiteral("tSubject"))->text();
            auto* body = child<QPlainTextEdit>(e, QStringLiteral("tMessage"));
            body->appendPlainText(QStringLiteral("See you at the table."));
            message = body->toPlainText();
            child<QComboBox>(e, QStringLiteral("tMailServer"))->setEditText(server.address());
            QTest::mouseClick(child<QPushButton>(e, QStringLiteral("bSendMessage")),
                              Qt::LeftButton);
            auto* line = child<QLabel>(e, QStringLiteral("lbl_status"));
            QTRY_COMPARE_WITH_TIMEOUT(line->text(), QStringLiteral("Invitation sent!"), 30'000);
            status = line->text();
            QTest::mouseClick(child<QPushButton>(e, QStringLiteral("ssc_ExitEmail")),
                              Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmd_hostEmail")), Qt::LeftButton);
        // Waits for the step to have run, then for the e-mail window to be gone: no modal at all,
        // or only the host window.
        QTRY_VERIFY_WITH_TIMEOUT(email.ran, 10'000);
        QTRY_VERIFY_WITH_TIMEOUT(
            !QApplication::activeModalWidget() || QApplication::activeModalWidget() == w, 10'000);

        QCOMPARE(to, QStringLiteral("guest@example.net"));
        QCOMPARE(from, QStringLiteral("host@example.org"));
        QCOMPARE(subject, QStringLiteral("Host Address (Join me for Gin)"));
        QVERIFY(message.contains(QStringLiteral("host-7.dialup.example.org")));
        QCOMPARE(status, QStringLiteral("Invitation sent!"));

        QVERIFY(server.waitForMails(1));
        const smtptest::ReceivedMail& mail = server.mails().front();
        QCOMPARE(mail.from, QStringLiteral("host@example.org"));
        QCOMPARE(mail.to, QStringList{QStringLiteral("guest@example.net")});
        QVERIFY(mail.data.contains(QStringLiteral("host-7.dialup.example.org")));
        QVERIFY(mail.data.contains(QStringLiteral("See you at the table.")));

        // The sender is the stored e-mail address; the recipient heads the list.
        records::Settings stored;
        // Loaded fresh from storage, so the check sees what the click wrote.
        records::settingsLoad(stored);
        QCOMPARE(stored.emailAddress, QStringLiteral("host@example.org"));
        const QStringList listed = records::emailAddressesLoad();
        QCOMPARE(listed.value(0), QStringLiteral("guest@example.net"));
        QVERIFY(listed.contains(QStringLiteral("old@example.net")));
        // The window stays, still hosting.
        QVERIFY(w->isVisible());
    }

    void refusalsKeepOrCloseTheHostWindow() {
        struct Case {
            const char* to;
            const char* from;
            const char* hostName;
            const char* message;
            bool windowCloses;
        };
        const Case cases[] = {
            {"guest@example.net", "", "gin.example.org",
             "No From address, type your Email address in the From box.", false},
            {"", "host@example.org", "gin.example.org", "No To addressee.", false},
            {"guest@example.net", "host@example.org", "Not Connected  to Internet",
             "Please Connect to the Internet, no valid internet Address detected.", true},
        };
        for (const Case& c : cases) {
            // The fixture is shared by every case in this loop, so each case starts with no
            // recorded messages.
            fx->messages.clear();
            ui::frm_host* w = hostOpen(QString::fromLatin1(c.to), QString::fromLatin1(c.from),
                                       QString::fromLatin1(c.hostName));
            bool emailOpened = false;
            WhenModal email(QStringLiteral("frm_Email"), [&](QWidget* e) {
                emailOpened = true;
                e->close();
            });
            QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmd_hostEmail")),
                              Qt::LeftButton);
            // Ten poll ticks for the guard to catch a window that opened.
            QTest::qWait(200);
            QVERIFY2(!emailOpened, c.message);
            QCOMPARE(fx->messages.size(), std::size_t{1});
            QCOMPARE(fx->messages.back().text, QString::fromLatin1(c.message));
            QCOMPARE(w->isVisible(), !c.windowCloses);
            // A window closed by refusal must not count as Play Gin pressed.
            if (c.windowCloses) QVERIFY(!w->playGinPressed());
            // Drops this case's NetworkPlay before the next hostOpen builds a new one.
            net.reset();
        }
    }
};

QTEST_MAIN(HostInvitationGui)
#include "gui_hostInvitation.moc"
