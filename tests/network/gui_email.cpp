// The e-mail window and the start of an invitation, found by control names,
// with a real SMTP server on loopback behind "Send Invitation".

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "smtpTestServer.h"
#include "windows/emailInvitation.h"
#include "windows/frm_Email.h"
#include "windows/guiSupport.h"

using namespace corvale;
using corvale::guitest::child;
using corvale::smtptest::SmtpTestServer;

namespace {

// Addresses and a dotted host name that let the invitation start, as
// startOpensTheComposedInvitation shows; each refusal row changes one of them.
const QString toAddress = QStringLiteral("guest@example.net");
const QString fromAddress = QStringLiteral("host@example.org");
const QString shownHostName = QStringLiteral("host-42.dialup.example.org");

// The fields go in this order: To, From, subject, shown host name, then an empty last member;
// tests that build their own fields keep this order.
ui::EmailInvitationFields goodFields() {
    return {toAddress, fromAddress, ui::invitationSubject, shownHostName, {}};
}

// The Host window as the invitation sees it.
struct FakeHost : ui::InvitationHost {
    // Starts as goodFields(); a test replaces it to drive a refusal.
    ui::EmailInvitationFields fields = goodFields();
    // Each call from the invitation code is recorded in order, with its argument, so a test can
    // compare the exact sequence.
    QStringList calls;
    // Sound numbers played, in the order they came.
    QList<int> sounds;
    ui::EmailInvitationFields invitationFields() override { return fields; }
    void senderStore(const QString& s) override { calls << QStringLiteral("senderStore ") + s; }
    void addressesRefresh(const QString& r) override { calls << QStringLiteral("refresh ") + r; }
    void hostWindowClose() override { calls << QStringLiteral("close"); }
    void toAddressSave() override { calls << QStringLiteral("toAddressSave"); }
    void soundPlay(int n) override { sounds << n; }
};

// Runs `step` once on the modal window named `name` as soon as it is up.
// The poll belongs to the test and ends with it.
std::vector<std::unique_ptr<QTimer>>& polls() {
    // The timers live here rather than inside whenModal, so they keep polling after it returns;
    // cleanup() clears the list and destroys every timer, so a poll left over from one test cannot
    // act on a modal window of the next.
    static std::vector<std::unique_ptr<QTimer>> all;
    return all;
}
// The window under test runs modally, so code after the call would only run once the window
// closed. This timer fires inside the modal event loop every 20 ms and skips ticks where no modal,
// or another modal, is up. It stops before calling step, so a step that spins the event loop
// cannot run twice.
void whenModal(const QString& name, std::function<void(QWidget*)> step) {
    polls().push_back(std::make_unique<QTimer>());
    QTimer* poll = polls().back().get();
    QObject::connect(poll, &QTimer::timeout, [poll, name, step] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name) return;
        poll->stop();
        step(modal);
    });
    poll->start(20);
}

// Reads every regular and hidden file below dir, recursively, and joins their bytes as Latin-1.
// Files that fail to open are skipped, so a missing or empty directory gives an empty string.
QString allUserFiles(const QString& dir) {
    QString all;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) all += QString::fromLatin1(f.readAll());
    }
    return all;
}

// Writes a PNG of w's current rendering into the screenshot directory set by the build, creating
// the directory first; the result of the save is not checked.
void shoot(QWidget* w, const QString& name) {
    QDir().mkpath(QStringLiteral(CORVALE_EMAIL_SHOTS));
    w->grab().save(QStringLiteral(CORVALE_EMAIL_SHOTS "/") + name + QStringLiteral(".png"));
}

}  // namespace

class EmailWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Each test gets a new Fixture; its messages list records every message box raised during that
    // test, with icon and text.
    void init() { fixture_ = std::make_unique<guitest::Fixture>(); }
    void cleanup() {
        // The polls are destroyed before the fixture, so no timer fires into a test that has
        // already ended.
        polls().clear();
        fixture_.reset();
    }

    void startingRefusals_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("hostCloses");
        // An empty From is refused and the host window stays.
        QTest::newRow("no From") << "" << toAddress << shownHostName
                                 << "No From address, type your Email address in the From box."
                                 << false;
        // An empty To is refused and the host window stays.
        QTest::newRow("no To") << fromAddress << "" << shownHostName << "No To addressee." << false;
        // The shown name is the host window's not-connected text, double space included; this
        // refusal also closes the host window.
        QTest::newRow("not connected")
            << fromAddress << toAddress << "Not Connected  to Internet"
            << "Please Connect to the Internet, no valid internet Address detected." << true;
        // A name without a dot counts as no internet address: the same message and the same close
        // as not connected.
        QTest::newRow("name without a dot")
            << fromAddress << toAddress << "localbox"
            << "Please Connect to the Internet, no valid internet Address detected." << true;
    }
    void startingRefusals() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, shownName);
        QFETCH(QString, message);
        QFETCH(bool, hostCloses);
        FakeHost host;
        host.fields = {to, from, ui::invitationSubject, shownName, {}};
        QWidget hostWindow;
        bool opened = false;
        // This is a guard: if the e-mail window does open, it records that and closes the window
        // so the test cannot stay stuck in its modal loop.
        whenModal(QStringLiteral("frm_Email"), [&](QWidget* w) {
            opened = true;
            w->close();
        });
        // A refusal returns false without showing the window.
        QVERIFY(!ui::emailInvitationStart(&hostWindow, host));
        // Three 20 ms poll ticks, enough for the guard to catch a window that opened late.
        QTest::qWait(60);
        QVERIFY(!opened);
        // Exactly one box is shown, so each refusal stops at its first failing check.
        QCOMPARE(fixture_->messages.size(), size_t(1));
        QCOMPARE(fixture_->messages[0].icon, ui::MessageIcon::information);
        QCOMPARE(fixture_->messages[0].text, message);
        // The fromAddress is stored before the checks; nothing else happens.
        QStringList expected{QStringLiteral("senderStore ") + from};
        if (hostCloses) expected << QStringLiteral("close");
        QCOMPARE(host.calls, expected);
    }

    void startOpensTheComposedInvitation() {
        FakeHost host;
        QWidget hostWindow;
        QString seenTo, seenFrom, seenSubject, seenMessage, seenStatus, seenServer, seenInfo;
        bool seenModal = false;
        // The step reads every control while the modal window is up, then clicks Exit, which ends
        // the modal loop and lets emailInvitationStart return.
        whenModal(QStringLiteral("frm_Email"), [&](QWidget* w) {
            seenModal = w->isModal() && w->windowTitle() == QStringLiteral("Email");
            seenTo = child<QLineEdit>(w, QStringLiteral("tTo"))->text();
            seenFrom = child<QLineEdit>(w, QStringLiteral("tFrom"))->text();
            seenSubject = child<QLineEdit>(w, QStringLiteral("tSubject"))->text();
            seenMessage = child<QPlainTextEdit>(w, QStringLiteral("tMessage"))->toPlainText();
            seenStatus = child<QLabel>(w, QStringLiteral("lbl_status"))->text();
            seenServer = child<QComboBox>(w, QStringLiteral("tMailServer"))->currentText();
            seenInfo = child<QLabel>(w, QStringLiteral("lbl_emailRegInfo"))->text();
            QTest::mouseClick(child<QPushButton>(w, QStringLiteral("ssc_ExitEmail")),
                              Qt::LeftButton);
        });
        // True means the window was shown; by now the step has run, so the seen values are filled
        // in.
        QVERIFY(ui::emailInvitationStart(&hostWindow, host));
        QVERIFY(seenModal);
        QCOMPARE(seenTo, toAddress);
        QCOMPARE(seenFrom, fromAddress);
        QCOMPARE(seenSubject, QStringLiteral("Host Address (Join me for Gin)"));
        // The body is checked in two parts because the current time sits between them and changes
        // from run to run.
        QVERIFY(seenMessage.startsWith(
            QStringLiteral("To:guest@example.net\n\nJoin me for a game of Gin, my current "
                           "Internet Address is........\n\nhost-42.dialup.example.org\n\n"
                           "Enter or paste the above address into your Join a Game form.\n\n"
                           "The Time now is ")));
        QVERIFY(seenMessage.endsWith(QStringLiteral(" local.")));
        QCOMPARE(seenStatus, QStringLiteral("Send Invitation now. Send ->"));
        // With no server stored yet, the box shows the first built-in default.
        QCOMPARE(seenServer, ui::mailServerDefaults().first());
        QCOMPARE(seenInfo, ui::emailInstructionsText(toAddress));
        QVERIFY(seenInfo.contains(QStringLiteral("1. Email is sent to To: guest@example.net\n\n")));
        // Order: sender stored, address list refreshed with To, then To saved; there is no close,
        // so the host window stays.
        QCOMPARE(host.calls, (QStringList{QStringLiteral("senderStore ") + fromAddress,
                                          QStringLiteral("refresh ") + toAddress,
                                          QStringLiteral("toAddressSave")}));
        QVERIFY(fixture_->messages.empty());
    }

    void panelToggles() {
        // The window is built directly, with no sound callback, to test its panel apart from the
        // invitation start.
        ui::frm_Email w(goodFields(), {});
        w.show();
        auto* info = child<QLabel>(&w, QStringLiteral("lbl_emailRegInfo"));
        auto* alternate = child<QPushButton>(&w, QStringLiteral("ssc_alternateEmail"));
        auto* copy = child<QPushButton>(&w, QStringLiteral("ssc_copyToClipboard"));
        auto* back = child<QPushButton>(&w, QStringLiteral("ssc_back"));
        auto* question = child<QPushButton>(&w, QStringLiteral("ssc_question"));
        QCOMPARE(alternate->text(), QStringLiteral("Alternate Email"));
        QCOMPARE(back->text(), QStringLiteral("Back <<"));
        // True only when the info label shows text and each of the three extra buttons has the
        // given visibility.
        auto shows = [&](const QString& text, bool alt, bool cp, bool bk) {
            return info->text() == text && alternate->isVisible() == alt &&
                   copy->isVisible() == cp && back->isVisible() == bk;
        };
        const QString instructions = ui::emailInstructionsText(toAddress);
        // At the start the label shows the instructions and no extra button is visible.
        QVERIFY(shows(instructions, false, false, false));
        QTest::mouseClick(question, Qt::LeftButton);
        // The ? button shows server help with Alternate and Back, not yet Copy, and turns the text
        // dark red.
        QVERIFY(shows(ui::mailServerHelpText(), true, false, true));
        QCOMPARE(info->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QTest::mouseClick(alternate, Qt::LeftButton);
        // Alternate Email swaps in clipboard help and adds Copy.
        QVERIFY(shows(ui::clipboardHelpText(), true, true, true));
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(shows(instructions, false, false, false));
        QCOMPARE(info->palette().color(QPalette::WindowText), QColor(Qt::black));
        // A second press of ? returns to the instructions, just as Back does.
        QTest::mouseClick(question, Qt::LeftButton);
        QTest::mouseClick(question, Qt::LeftButton);
        QVERIFY(shows(instructions, false, false, false));
    }

    void copyToClipboardPutsTheEditedMessageThere() {
        QList<int> sounds;
        // The callback collects the sound numbers the window plays.
        ui::frm_Email w(goodFields(), [&](int n) { sounds << n; });
        w.show();
        auto* message = child<QPlainTextEdit>(&w, QStringLiteral("tMessage"));
        // Text is typed at the end, so the copied text must be the edited message and not the
        // composed one.
        message->moveCursor(QTextCursor::End);
        QTest::keyClicks(message, QStringLiteral(" See you at eight."));
        // Preloading other text makes the comparison prove that the click wrote the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        // Copy is only visible after ? and then Alternate Email, as panelToggles shows.
        QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("ssc_question")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("ssc_alternateEmail")),
                          Qt::LeftButton);
        auto* copy = child<QPushButton>(&w, QStringLiteral("ssc_copyToClipboard"));
        QCOMPARE(copy->text(), QStringLiteral("Copy to Clipboard"));
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), message->toPlainText());
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("See you at eight.")));
        QCOMPARE(copy->text(), QStringLiteral("Message on Clipboard"));
        // Exactly one sound, number 19, for the copy.
        QCOMPARE(sounds, QList<int>{19});
    }

    void sendDeliversTheEditedInvitation() {
        SmtpTestServer server;
        // Port 0 means the script never reported a port, so nothing could be sent.
        QVERIFY(server.port());
        {
            // The window lives in this block, so it is destroyed before `again` is built below.
            ui::frm_Email w(goodFields(), {});
            w.show();
            auto* serverBox = child<QComboBox>(&w, QStringLiteral("tMailServer"));
            // Three built-in servers before any send has worked.
            QCOMPARE(serverBox->count(), 3);
            // The typed edit text, not a list entry, is the server used here.
            serverBox->setEditText(server.address());
            auto* message = child<QPlainTextEdit>(&w, QStringLiteral("tMessage"));
            message->moveCursor(QTextCursor::End);
            // Return, then text, puts "Bring snacks." on its own line, which the CRLF check below
            // relies on.
            QTest::keyClick(message, Qt::Key_Return);
            QTest::keyClicks(message, QStringLiteral("Bring snacks."));
            shoot(&w, QStringLiteral("email-before-send"));
            // Captured before Send, so the expectation is exactly what the box held when it was
            // sent.
            const QString edited = message->toPlainText();
            QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("bSendMessage")),
                              Qt::LeftButton);
            auto* status = child<QLabel>(&w, QStringLiteral("lbl_status"));
            // The button is disabled as soon as the click returns, while the send is still
            // running.
            QVERIFY(!child<QPushButton>(&w, QStringLiteral("bSendMessage"))->isEnabled());
            // Polls the status for up to 30 s while the event loop carries the SMTP exchange.
            QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Invitation sent!"), 30'000);
            QVERIFY(child<QPushButton>(&w, QStringLiteral("bSendMessage"))->isEnabled());
            QVERIFY(child<QPushButton>(&w, QStringLiteral("ssc_question"))->isEnabled());
            shoot(&w, QStringLiteral("email-after-send"));
            // The window's status and the server's record are separate, so the server is waited on
            // too.
            QVERIFY(server.waitForMails(1));
            const auto mail = server.mails().at(0);
            QCOMPARE(mail.from, fromAddress);
            QCOMPARE(mail.to, QStringList{toAddress});
            QVERIFY(mail.data.contains(
                QStringLiteral("\r\nSubject: Host Address (Join me for Gin)\r\n")));
            // On the wire the body uses CRLF line ends: an edited "a\nb" must arrive as "a\r\nb",
            // after the blank line that ends the headers and followed by one CRLF.
            QString expectedBody = edited;
            expectedBody.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            QVERIFY(mail.data.endsWith(QStringLiteral("\r\n\r\n") + expectedBody +
                                       QStringLiteral("\r\n")));
            QVERIFY(mail.data.contains(QStringLiteral("\r\nBring snacks.\r\n")));
            QVERIFY(fixture_->messages.empty());
        }
        // The server that worked is offered first next time.
        ui::frm_Email again(goodFields(), {});
        auto* serverBox = child<QComboBox>(&again, QStringLiteral("tMailServer"));
        QCOMPARE(serverBox->currentText(), server.address());
        // The three defaults plus the test server's address.
        QCOMPARE(serverBox->count(), 4);
    }

    void failuresAfterTheSilentRetry_data() {
        QTest::addColumn<QStringList>("serverOptions");
        QTest::addColumn<QString>("typedServer");  // empty: the test server
        QTest::addColumn<QString>("textStart");
        QTest::addColumn<bool>("otherServerAdvised");
        // The server refuses the recipient with this reply, and the box text must begin with the
        // reply as sent.
        QTest::newRow("571 refusal") << QStringList{"--refuse-rcpt", "571 5.7.1 Not for you"} << ""
                                     << "571 5.7.1 Not for you" << true;
        QTest::newRow("550 refusal") << QStringList{"--refuse-rcpt", "550 5.1.1 Unknown user"} << ""
                                     << "550 5.1.1 Unknown user" << true;
        // The .invalid top-level name never resolves, so the name lookup fails; the box must begin
        // with this bracketed code.
        QTest::newRow("unknown server") << QStringList{} << "mail.corvale-test.invalid"
                                        << "[11001]" << true;
        // Nothing listens on loopback port 1. The empty textStart lets any text pass, and the
        // window keeps its send prompt instead of advising another server.
        QTest::newRow("nobody listening") << QStringList{} << "127.0.0.1:1"
                                          << "" << false;
    }
    void failuresAfterTheSilentRetry() {
        QFETCH(QStringList, serverOptions);
        QFETCH(QString, typedServer);
        QFETCH(QString, textStart);
        QFETCH(bool, otherServerAdvised);
        // Started in every row; its counts are checked only in rows where it is the typed server.
        SmtpTestServer server(serverOptions);
        QVERIFY(server.port());
        ui::frm_Email w(goodFields(), {});
        w.show();
        child<QComboBox>(&w, QStringLiteral("tMailServer"))
            ->setEditText(typedServer.isEmpty() ? server.address() : typedServer);
        auto* send = child<QPushButton>(&w, QStringLiteral("bSendMessage"));
        auto* status = child<QLabel>(&w, QStringLiteral("lbl_status"));
        auto* info = child<QLabel>(&w, QStringLiteral("lbl_emailRegInfo"));
        QTest::mouseClick(send, Qt::LeftButton);
        // The first failure is retried without a word; the second is shown.
        QTRY_COMPARE_WITH_TIMEOUT(fixture_->messages.size(), size_t(1), 60'000);
        QCOMPARE(fixture_->messages[0].icon, ui::MessageIcon::stop);
        QVERIFY2(fixture_->messages[0].text.startsWith(textStart),
                 qPrintable(fixture_->messages[0].text));
        // One click gives two connections: the first attempt and its silent retry.
        if (typedServer.isEmpty()) QCOMPARE(server.connects(), 2);
        QVERIFY(send->isEnabled());
        QVERIFY(child<QPushButton>(&w, QStringLiteral("ssc_question"))->isEnabled());
        // Refusals and the unknown server switch the info panel to server help.
        if (otherServerAdvised) {
            QCOMPARE(status->text(), QStringLiteral("Enter a different Mail Server name"));
            QCOMPARE(info->text(), ui::mailServerHelpText());
            if (textStart.startsWith(QStringLiteral("571")))
                shoot(&w, QStringLiteral("email-after-refusal"));
        } else {
            QCOMPARE(status->text(), QStringLiteral("Send Invitation now. Send ->"));
            QCOMPARE(info->text(), ui::emailInstructionsText(toAddress));
        }
        // Only the window's first failure is retried.
        QTest::mouseClick(send, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(fixture_->messages.size(), size_t(2), 60'000);
        // Only one more connection this time, because the second failure gets no retry.
        if (typedServer.isEmpty()) QCOMPARE(server.connects(), 3);
        // No row delivers a mail.
        QVERIFY(server.mails().isEmpty());
        if (otherServerAdvised) QCOMPARE(info->text(), ui::mailServerHelpText());
    }

    void loginComesFromTheDialogAndIsKeptNowhere() {
        // The password mixes a space, a colon and a non-ASCII letter; its ASCII start "Tr1cky" is
        // what the file scan looks for.
        const QString password = QStringLiteral("Tr1cky pass: \u00e9");
        // The login is offered inside TLS only, with a certificate of a CA
        // this test makes and tells the client to trust.
        QTemporaryDir ca;
        // The server requires STARTTLS, writes its CA certificate into the temporary directory and
        // accepts only this user:password login.
        SmtpTestServer server({QStringLiteral("--starttls"), QStringLiteral("--ca-dir"), ca.path(),
                               QStringLiteral("--login"), QStringLiteral("ginhost:") + password});
        QVERIFY(server.port());
        // Points the client at that CA file; it must be set before Send and is removed once the
        // mail is checked.
        qputenv("CORVALE_SMTP_CA_FILE", (ca.path() + QStringLiteral("/ca.pem")).toLocal8Bit());
        ui::frm_Email w(goodFields(), {});
        w.show();
        child<QComboBox>(&w, QStringLiteral("tMailServer"))->setEditText(server.address());
        QString askedText;
        // The login dialog is answered by this step while it is modal.
        whenModal(QStringLiteral("frm_mailLogin"), [&](QWidget* dialog) {
            askedText = child<QLabel>(dialog, QStringLiteral("lbl_loginInfo"))->text();
            QTest::keyClicks(child<QLineEdit>(dialog, QStringLiteral("txt_userName")),
                             QStringLiteral("ginhost"));
            auto* pw = child<QLineEdit>(dialog, QStringLiteral("txt_password"));
            QCOMPARE(pw->echoMode(), QLineEdit::Password);
            pw->setText(password);
            QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cmd_ok")), Qt::LeftButton);
        });
        QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("bSendMessage")), Qt::LeftButton);
        auto* status = child<QLabel>(&w, QStringLiteral("lbl_status"));
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Invitation sent!"), 30'000);
        // The dialog's text names the server being logged in to.
        QVERIFY(askedText.contains(server.address()));
        QVERIFY(server.waitForMails(1));
        QCOMPARE(server.mails().at(0).login, QStringLiteral("ginhost"));
        // The mail came over the encrypted connection.
        QVERIFY(server.mails().at(0).tls);
        qunsetenv("CORVALE_SMTP_CA_FILE");
        // Nothing the game wrote holds the password.
        const QString written = allUserFiles(fixture_->userDir()) +
                                allUserFiles(QFileInfo(fixture_->userDir()).absolutePath());
        QVERIFY(!written.contains(QStringLiteral("Tr1cky")));
        QVERIFY(fixture_->messages.empty());
    }

    void unsafeOrMissingInputIsRefusedBeforeSending_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("typedServer");
        QTest::addColumn<QString>("message");
        // A CRLF here would add a Bcc header line to the mail.
        QTest::newRow("line break in To")
            << "guest@example.net\r\nBcc: spam@example.com" << ui::invitationSubject << ""
            << "The To: box must hold one Email address";
        // Two addresses joined by a semicolon.
        QTest::newRow("second address in To")
            << "guest@example.net; spam@example.com" << ui::invitationSubject << ""
            << "The To: box must hold one Email address";
        // A newline in Subject would start a new header line.
        QTest::newRow("line break in Subject") << toAddress << "Gin\nBcc: spam@example.com"
                                               << ""
                                               << "The Subject: must be one";
        // A single space, not empty, because empty means the test server in this table.
        QTest::newRow("no mail server") << toAddress << ui::invitationSubject << " "
                                        << "Please supply a valid Mail Server.";
        // A slash in the server text.
        QTest::newRow("server text with a path")
            << toAddress << ui::invitationSubject << "evil.example/x"
            << "Please supply a valid Mail Server.";
    }
    void unsafeOrMissingInputIsRefusedBeforeSending() {
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(QString, typedServer);
        QFETCH(QString, message);
        SmtpTestServer server;
        QVERIFY(server.port());
        // To comes from the row; the subject is set afterwards through its box, so the row's
        // subject replaces the default.
        ui::frm_Email w({to, fromAddress, ui::invitationSubject, shownHostName, {}}, {});
        w.show();
        child<QLineEdit>(&w, QStringLiteral("tSubject"))->setText(subject);
        child<QComboBox>(&w, QStringLiteral("tMailServer"))
            ->setEditText(typedServer.isEmpty() ? server.address() : typedServer);
        QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("bSendMessage")), Qt::LeftButton);
        // Checked right after the click with no wait, so the refusal is raised before the click
        // returns.
        QCOMPARE(fixture_->messages.size(), size_t(1));
        QVERIFY2(fixture_->messages[0].text.startsWith(message),
                 qPrintable(fixture_->messages[0].text));
        QCOMPARE(child<QLabel>(&w, QStringLiteral("lbl_status"))->text(),
                 QStringLiteral("Send Invitation now. Send ->"));
        QVERIFY(child<QPushButton>(&w, QStringLiteral("bSendMessage"))->isEnabled());
        // Gives any attempted connection time to reach the server; a count of zero shows the
        // checks ran before connecting.
        QTest::qWait(300);
        QCOMPARE(server.connects(), 0);
    }

  private:
    // Rebuilt in init() and destroyed in cleanup() for every test.
    std::unique_ptr<guitest::Fixture> fixture_;
};

QTEST_MAIN(EmailWindowTest)
#include "gui_email.moc"
