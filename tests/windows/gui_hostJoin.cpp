// The Host a Game and Join a Game windows: their address handling, list files
// and message boxes, and two real connections over loopback in one process
// (host and joiner each with their own game, records and transport) that
// greet each other and chat before the table.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "app/networkPlay.h"
#include "guiSupport.h"
#include "network/chatLog.h"
#include "network/networkGame.h"
#include "play/gameSession.h"
#include "protocol/frame.h"
#include "protocol/protocol.h"
#include "records/dataLists.h"
#include "records/lineRecordFile.h"
#include "records/paths.h"
#include "records/scoreGameBridge.h"
#include "table/chatPanel.h"
#include "tests/support/plainText.h"
#include "tests/support/textFit.h"
#include "windows/connectionWindows.h"
#include "windows/frm_client.h"
#include "windows/frm_host.h"
#include "windows/frm_netConfig.h"
#include "windows/frm_scoreBook.h"
#include "windows/frm_scoreBookHolly.h"
#include "windows/frm_scorePads.h"

using namespace corvale;
using guitest::child;

namespace {

// One player's side: its own game, records and network.
struct Side {
    explicit Side(guitest::Fixture& fx, const QString& name) : program(session, sounds) {
        session.playerName = name;
        session.networkGame = true;
        session.group.characterNames[1] = QStringLiteral("The Boss");
        net = std::make_unique<app::NetworkPlay>(game, session, settings, program,
                                                 [this](int c) { helps << c; });
        (void)fx;
    }
    play::GameSession game;
    records::Session session;
    records::Settings settings;
    QList<int> sounds;
    QList<int> helps;
    guitest::FakeProgram program;
    std::unique_ptr<app::NetworkPlay> net;
};

// The network game behind the chat panel: what it was asked to do.
struct FakeLink : table::ChatLink {
    QStringList sent;
    int hurries = 0, resends = 0, shown = 0, idleResets = 0;
    QList<int> sounds;
    void chatSend(const QString& text) override { sent << text; }
    void hurrySend() override { ++hurries; }
    void resendLastGame() override { ++resends; }
    void chatShown() override { ++shown; }
    void idleReset() override { ++idleResets; }
    void soundPlay(int n) override { sounds << n; }
};

// The joiner connects to the host over loopback; both greet.
void joinAndGreet(Side& host, Side& joiner, QDialog* hw) {
    QDialog* cw = joiner.net->windowOpen(1, nullptr);
    cw->show();
    child<QComboBox>(cw, QStringLiteral("cbo_connect"))->setEditText(QStringLiteral("127.0.0.1"));
    QTest::mouseClick(child<QPushButton>(cw, QStringLiteral("cmd_connect")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(host.session.opponentName, joiner.session.playerName, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(joiner.session.opponentName, host.session.playerName, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(hw, QStringLiteral("ssc_playGin"))->isEnabled(),
                             10000);
}

// A side's proxy as the opponent window leaves it: index and character number.
void proxyChoose(Side& side, int index) {
    for (int i = 2; i <= 4; ++i)
        side.session.group.characterNames[i] =
            QStringList{QStringLiteral("Ida"), QStringLiteral("Max"), QStringLiteral("Lou")}[i - 2];
    side.session.proxyIndex = index;
    side.session.characterNumber = index;
}

}  // namespace

class HostJoinGui : public QObject {
    Q_OBJECT

    std::unique_ptr<guitest::Fixture> fx;

    QString lastMessage() const {
        return fx->messages.empty() ? QString() : fx->messages.back().text;
    }

  private slots:
    void init() {
        fx = std::make_unique<guitest::Fixture>();
        // Ports of our own, away from the game's and from other runs.
        const int base = 30000 + (QCoreApplication::applicationPid() % 10000) * 2;
        qputenv("CORVALE_GAME_PORT", QByteArray::number(base));
        qputenv("CORVALE_CHAT_PORT", QByteArray::number(base + 1));
    }
    void cleanup() { fx.reset(); }

    void shownAddressRule() {
        using ui::HostAddressTexts;
        struct Case {
            QString primary, others, shown;
        };
        const Case cases[] = {
            {QStringLiteral("192.168.1.5"), QString(), QStringLiteral("192.168.1.5")},
            {QStringLiteral("192.168.1.5"), QStringLiteral("10.0.0.1"),
             QStringLiteral("192.168.1.5 ; (10.0.0.1)")},
            // The longer text goes first.
            {QStringLiteral("10.0.0.1"), QStringLiteral("192.168.1.5 fe80::1"),
             QStringLiteral("192.168.1.5 fe80::1 ; (10.0.0.1)")},
        };
        for (const Case& c : cases) QCOMPARE(HostAddressTexts::shown(c.primary, c.others), c.shown);
        QVERIFY(HostAddressTexts::internetName(QStringLiteral("gin.example.net")));
        QVERIFY(!HostAddressTexts::internetName(QStringLiteral("gin.lan")));
        QVERIFY(!HostAddressTexts::internetName(QStringLiteral("gin")));
        // The machine's addresses: loopback last.
        const QStringList mine = ui::localAddresses();
        QVERIFY(!mine.isEmpty());
        QVERIFY(mine.contains(QStringLiteral("127.0.0.1")));
        for (int i = mine.indexOf(QStringLiteral("127.0.0.1")); i < mine.size(); ++i)
            QVERIFY2(QHostAddress(mine[i]).isLoopback(), qPrintable(mine[i]));
        QVERIFY(ui::networkConfigurationText().contains(QStringLiteral("127.0.0.1")));
    }

    void hostWindowListensAndShowsItsAddresses() {
        Side host(*fx, QStringLiteral("Bob"));
        records::emailAddressesSave(
            {QStringLiteral("ann@example.org"), QStringLiteral("cy@example.org")});
        host.settings.emailAddress = QStringLiteral("bob@example.org");
        QDialog* w = host.net->windowOpen(0, nullptr);
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvale Game Host"));
        QCOMPARE(child<QLabel>(w, QStringLiteral("label1"))->text(),
                 QStringLiteral("Corvale is waiting for an opponent."));
        QVERIFY(!child<QPushButton>(w, QStringLiteral("ssc_playGin"))->isEnabled());
        QVERIFY(!child<QPushButton>(w, QStringLiteral("cmd_sendText"))->isEnabled());
        QVERIFY(child<QWidget>(w, QStringLiteral("ssp_emailOpponent"))->isVisible());
        QVERIFY(!child<QWidget>(w, QStringLiteral("ssp_messages"))->isVisible());
        QCOMPARE(host.net->transport().networkRole(), int(network::roleHost));
        QVERIFY(host.net->transport().gamePortInUse() != 0);
        QCOMPARE(child<QLabel>(w, QStringLiteral("lbl_hostName"))->text(),
                 QHostInfo::localHostName());
        QCOMPARE(child<QComboBox>(w, QStringLiteral("cbo_hostEmail"))->currentText(),
                 QStringLiteral("ann@example.org"));
        QCOMPARE(child<QLineEdit>(w, QStringLiteral("txt_hostEmail(2)"))->text(),
                 QStringLiteral("bob@example.org"));
        auto* subject = child<QLineEdit>(w, QStringLiteral("txt_hostEmail(1)"));
        QVERIFY(subject);
        QCOMPARE(subject->text(), QStringLiteral("Host Address (Join me for Gin)"));
        QVERIFY(subject->isReadOnly());
        QVERIFY(
            child<QLabel>(w, QStringLiteral("lbl_emailInfo"))
                ->text()
                .startsWith(QStringLiteral("Send the Internet Address (in the white box below)")));
        // The lookup of the local name fills the shown address.
        auto* showIP = child<QLabel>(w, QStringLiteral("lbl_showIP"));
        QTRY_VERIFY_WITH_TIMEOUT(!showIP->text().isEmpty(), 10000);
        QVERIFY2(showIP->text().contains(ui::localAddresses().first()), qPrintable(showIP->text()));
        // Every text of the window is readable whole.
        QVERIFY2(testing::textsThatDoNotFit(w).isEmpty(),
                 qPrintable(testing::textsThatDoNotFit(w).join(u'\n')));

        // Resolve with an empty box refuses; with an address it finds a name.
        auto* resolveBox = child<QLineEdit>(w, QStringLiteral("txt_hostNameResolve"));
        resolveBox->clear();
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmd_hostNameResolve")),
                          Qt::LeftButton);
        QCOMPARE(lastMessage(), QStringLiteral("Enter the IP address or the internet address you "
                                               "want to resolve."));
        QCOMPARE(fx->messages.back().icon, ui::MessageIcon::stop);
        resolveBox->setText(QStringLiteral("127.0.0.1"));
        QTest::keyClick(resolveBox, Qt::Key_Return);
        auto* result = child<QLabel>(w, QStringLiteral("lbl_hostNameResolve"));
        QTRY_VERIFY_WITH_TIMEOUT(result->text() != QStringLiteral("Resolving"), 10000);
        QVERIFY(!result->text().isEmpty());

        // Help opens the help file at 106; the configuration window shows the interfaces.
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmd_help")), Qt::LeftButton);
        QCOMPARE(host.helps, QList<int>{106});
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("ssc_hostName")), Qt::LeftButton);
        auto* config = w->findChild<ui::frm_netConfig*>();
        QVERIFY(config);
        QVERIFY(child<QPlainTextEdit>(config, QStringLiteral("txt_netConfig"))
                    ->toPlainText()
                    .contains(QStringLiteral("127.0.0.1")));

        // Choosing a recipient asks to delete it: No keeps it, Yes removes it and
        // the file is left with no entries.
        auto* recipients = child<QComboBox>(w, QStringLiteral("cbo_hostEmail"));
        auto chooseFromList = [recipients](int row) {
            recipients->showPopup();
            QAbstractItemView* list = recipients->view();
            QTRY_VERIFY(list->isVisible());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(recipients->model()->index(row, 0)).center());
        };
        // Typing a listed address is no choice from the list: nothing is asked.
        const std::size_t asked = fx->messages.size();
        recipients->lineEdit()->setFocus();
        recipients->lineEdit()->setText(QStringLiteral("cy@example.org"));
        QTest::keyClick(recipients->lineEdit(), Qt::Key_Return);
        QCOMPARE(fx->messages.size(), asked);
        QCOMPARE(recipients->count(), 2);
        fx->answers = {false};
        chooseFromList(0);
        QCOMPARE(lastMessage(), QStringLiteral("Delete this address from the list?"));
        QCOMPARE(recipients->count(), 2);
        fx->answers = {true, true};
        chooseFromList(0);
        QCOMPARE(recipients->count(), 1);
        chooseFromList(0);
        QCOMPARE(recipients->count(), 0);
        QVERIFY(records::emailAddressesLoad().isEmpty());

        // Cancel unloads: listening stops, the new recipient is remembered in front.
        recipients->setEditText(QStringLiteral("cy@example.org"));
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("ssc_cancel")), Qt::LeftButton);
        host.net->close();
        QCOMPARE(host.net->transport().networkRole(), int(network::roleNone));
        QCOMPARE(records::emailAddressesLoad(), QStringList{QStringLiteral("cy@example.org")});
        QVERIFY(!host.session.networkGame);
    }

    void joinWindowAddressListAndHelps() {
        Side joiner(*fx, QStringLiteral("Ann"));
        QDialog* w = joiner.net->windowOpen(1, nullptr);
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvale Client connection"));
        auto* box = child<QComboBox>(w, QStringLiteral("cbo_connect"));
        // No address.dta: the empty-list text and a sample entry.
        QCOMPARE(box->currentText(), ui::frm_client::emptyListText);
        QCOMPARE(box->count(), 1);
        QVERIFY(box->itemText(0).startsWith(QStringLiteral("(sample) ")));
        QVERIFY(child<QWidget>(w, QStringLiteral("ssp_cover"))->isVisible());
        QVERIFY(!child<QPushButton>(w, QStringLiteral("cmd_playGin"))->isEnabled());
        QVERIFY(child<QLabel>(w, QStringLiteral("lbl_joinAGame"))
                    ->text()
                    .startsWith(QStringLiteral("Use the blue box above")));
        QVERIFY2(testing::textsThatDoNotFit(w).isEmpty(),
                 qPrintable(testing::textsThatDoNotFit(w).join(u'\n')));
        // Choosing the sample explains instead of connecting.
        emit box->activated(0);
        QCOMPARE(lastMessage(), ui::frm_client::sampleHelpText());
        // The at sign is refused with the e-mail help.
        box->setEditText(QStringLiteral("ann"));
        box->lineEdit()->setFocus();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("@x"));
        QCOMPARE(box->currentText(), QStringLiteral("annx"));
        QCOMPARE(lastMessage(), ui::frm_client::atSignHelpText());

        auto* add = child<QPushButton>(w, QStringLiteral("cmd_AddToList(0)"));
        auto* remove = child<QPushButton>(w, QStringLiteral("cmd_AddToList(1)"));
        box->setEditText(QString());
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(lastMessage(), QStringLiteral("Type the address you want to add in the text box, "
                                               "then click Add."));
        const std::size_t boxes = fx->messages.size();
        box->setEditText(ui::frm_client::promptText);
        joiner.sounds.clear();
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(fx->messages.size(), boxes);
        QVERIFY(joiner.sounds.contains(2));  // the error sound only
        box->setEditText(QStringLiteral("gin.example.net"));
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(box->findText(QStringLiteral("gin.example.net")), 1);
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(lastMessage(), QStringLiteral("This address is already on file."));
        box->setEditText(QStringLiteral("GIN.example.net"));  // case counts
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(box->count(), 3);

        // Remove: nothing chosen, then Cancel (file as it was), then OK.
        box->setEditText(QStringLiteral("not listed"));
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(lastMessage().startsWith(QStringLiteral("1. Click the Down Arrow below")));
        QCOMPARE(records::hostAddressesLoad(), (QStringList{QStringLiteral("gin.example.net"),
                                                            QStringLiteral("GIN.example.net")}));
        box->setEditText(QStringLiteral("GIN.example.net"));
        fx->answers = {false};
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(lastMessage(), QStringLiteral("Delete this address from the list?"));
        QCOMPARE(box->count(), 3);
        fx->answers = {true};
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(box->count(), 2);
        QCOMPARE(records::hostAddressesLoad(), QStringList{QStringLiteral("gin.example.net")});

        // Connect with the prompt text asks for an address and empties the box.
        box->setEditText(ui::frm_client::promptText);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmd_connect")), Qt::LeftButton);
        QVERIFY(lastMessage().startsWith(
            QStringLiteral("Please enter the address of the party to which you wish to connect.")));
        QCOMPARE(box->currentText(), QString());
        joiner.net->close();
        // The next opening shows the saved list with the prompt text.
        QDialog* again = joiner.net->windowOpen(1, nullptr);
        auto* box2 = child<QComboBox>(again, QStringLiteral("cbo_connect"));
        QCOMPARE(box2->currentText(), ui::frm_client::promptText);
        QCOMPARE(box2->count(), 1);
        joiner.net->close();
    }

    void hostAndJoinerGreetChatAndLoseTheConnection() {
        Side host(*fx, QStringLiteral("Bob"));
        Side joiner(*fx, QStringLiteral("Ann"));
        QDialog* hw = host.net->windowOpen(0, nullptr);
        hw->show();
        QDialog* cw = joiner.net->windowOpen(1, nullptr);
        cw->show();
        auto* box = child<QComboBox>(cw, QStringLiteral("cbo_connect"));
        box->setEditText(QStringLiteral("127.0.0.1"));
        QTest::mouseClick(child<QPushButton>(cw, QStringLiteral("cmd_connect")), Qt::LeftButton);

        auto* clientBanner = child<QLabel>(cw, QStringLiteral("FXShape1"));
        auto* hostBanner = child<QLabel>(hw, QStringLiteral("label1"));
        QTRY_COMPARE_WITH_TIMEOUT(clientBanner->text(), QStringLiteral("Connected to Bob"), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(hostBanner->text(), QStringLiteral("Connected to Ann"), 15000);
        QVERIFY(child<QPushButton>(cw, QStringLiteral("cmd_playGin"))->isEnabled());
        QVERIFY(child<QPushButton>(hw, QStringLiteral("ssc_playGin"))->isEnabled());
        QVERIFY(!child<QWidget>(cw, QStringLiteral("ssp_cover"))->isVisible());
        QVERIFY(child<QWidget>(hw, QStringLiteral("ssp_messages"))->isVisible());
        QCOMPARE(child<QLabel>(hw, QStringLiteral("lbl_receive"))->text(),
                 QStringLiteral("Ann's Messages in"));
        QCOMPARE(child<QLabel>(cw, QStringLiteral("lbl_infoIn"))->text(),
                 QStringLiteral("Bob's Messages In"));
        QCOMPARE(host.session.opponentName, QStringLiteral("Ann"));
        QCOMPARE(joiner.session.opponentName, QStringLiteral("Bob"));
        QVERIFY(host.session.connected);
        QVERIFY(joiner.session.connected);

        // The greetings of the chat channel, then typed chat both ways.
        auto* hostLog = child<QPlainTextEdit>(hw, QStringLiteral("txt_receive"));
        auto* clientLog = child<QPlainTextEdit>(cw, QStringLiteral("txt_receive"));
        QTRY_VERIFY_WITH_TIMEOUT(hostLog->toPlainText().contains(QStringLiteral("Ready")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(
            clientLog->toPlainText().contains(QStringLiteral("RAZadeva2 is in use")), 10000);
        auto* send = child<QLineEdit>(cw, QStringLiteral("txt_sendmessage"));
        send->setFocus();
        QTest::keyClicks(send, QStringLiteral("Hello <b>Bob</b>"));
        QTest::keyClick(send, Qt::Key_Return);
        QCOMPARE(send->text(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(
            hostLog->toPlainText().startsWith(QStringLiteral("Hello <b>Bob</b>")), 10000);
        // An empty send box sends nothing; the host answers by button.
        auto* hostSend = child<QLineEdit>(hw, QStringLiteral("txt_send"));
        QTest::mouseClick(child<QPushButton>(hw, QStringLiteral("cmd_sendText")), Qt::LeftButton);
        hostSend->setText(QStringLiteral("Hi Ann \u00e9"));
        QTest::mouseClick(child<QPushButton>(hw, QStringLiteral("cmd_sendText")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            clientLog->toPlainText().startsWith(QStringLiteral("Hi Ann \u00e9\nRAZadeva2")), 10000);
        QCOMPARE(joiner.net->chat().messages(), std::size_t(2));

        // At the table: the chat panel shows the log and the indicators; the
        // joiner's chat and hurry message arrive.
        QWidget table;
        table.resize(801, 640);
        auto* menu = new QFrame(&table);
        menu->setObjectName(QStringLiteral("ssp_gameInfo(1)"));
        menu->setGeometry(10, 20, 196, 186);
        table.show();
        int idle = 0;
        table::ChatPanel* panel = host.net->tableChatOpen(&table, [&] { ++idle; });
        auto* onLine = child<QLabel>(panel, QStringLiteral("fxs_onLine"));
        // Showing the log reads "Receiving" until two ticks of tmr_incomming.
        QCOMPARE(onLine->text(), QStringLiteral("Receiving"));
        QTRY_COMPARE_WITH_TIMEOUT(onLine->text(), QStringLiteral("On Line"), 8000);
        auto* incoming = child<QPlainTextEdit>(panel, QStringLiteral("txt_msgIncomming"));
        QVERIFY(incoming->toPlainText().startsWith(QStringLiteral("Hello <b>Bob</b>")));
        int hurries = 0;
        connect(host.net.get(), &app::NetworkPlay::hurryReceived, this, [&] { ++hurries; });
        // What the indicator said as the text arrived: "Receiving" stands only
        // two ticks, and on a busy machine the hurry can come later than that.
        QStringList indicator;
        const QMetaObject::Connection watch =
            connect(&host.net->transport(), &network::Transport::stateChanged, this,
                    [&] { indicator << host.net->transport().onLine().text; });
        joiner.net->chatSend(QStringLiteral("At the table"));
        joiner.net->hurrySend();
        QTRY_VERIFY_WITH_TIMEOUT(
            incoming->toPlainText().startsWith(QStringLiteral("At the table\n")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(hurries, 1, 10000);
        disconnect(watch);
        QVERIFY(indicator.contains(QStringLiteral("Receiving")));

        // The joiner leaves: the host hears of the lost connection.
        fx->messages.clear();
        joiner.net->close();
        QTRY_COMPARE_WITH_TIMEOUT(lastMessage(),
                                  QStringLiteral("The connection to your opponent has been lost. "),
                                  10000);
        QVERIFY(!child<QPushButton>(hw, QStringLiteral("ssc_playGin"))->isEnabled());
        QCOMPARE(hostBanner->text(), QStringLiteral("Corvale is waiting for an opponent."));
        QCOMPARE(host.net->transport().onLine().text, QStringLiteral("Off Line"));
        QVERIFY(!host.session.connected);
        QCOMPARE(onLine->text(), QStringLiteral("Off Line"));
        host.net->tableChatClose();
        host.net->close();
    }

    // Each table shows the other player's proxy, and the joiner plays by the
    // host's rules everywhere it reads them (the pads open the host's scoring).
    void joinerSeesTheHostsProxyAndPlaysByTheHostsRules() {
        fx->installGroupOne();
        Side host(*fx, QStringLiteral("Ann"));
        Side joiner(*fx, QStringLiteral("Bob"));
        proxyChoose(host, 2);    // Ida
        proxyChoose(joiner, 4);  // Lou
        engine::GameOptions rules;
        rules.gameType = 2;
        rules.hollywoodScoring = true;
        rules.spadeDoubles = true;
        rules.doubleThirdGame = true;
        rules.gameScoreValue = 100;
        rules.boxBonusValue = 30;
        host.game.rulesRestore(rules);
        QDialog* hw = host.net->windowOpen(0, nullptr);
        hw->show();
        joinAndGreet(host, joiner, hw);
        QCOMPARE(host.session.characterNumber, 4);
        QCOMPARE(host.session.opponentIndex, 4);
        QCOMPARE(joiner.session.characterNumber, 2);
        QCOMPARE(joiner.session.opponentIndex, 2);

        // The tables open; the host's rules arrive at the joiner.
        joiner.net->tableOpened();
        host.net->tableOpened();
        const engine::GameOptions& hosts = host.game.game().options;
        QVERIFY(hosts.hollywoodScoring && hosts.gameType == 2 && hosts.boxBonusValue == 30);
        QTRY_COMPARE_WITH_TIMEOUT(joiner.game.game().options, hosts, 10000);
        QCOMPARE(joiner.session.options.rules, hosts);
        ui::ScorePads pads(ui::PadParts{joiner.session, joiner.program, joiner.program});
        pads.open();
        QVERIFY(pads.holly());
        QVERIFY(!pads.book());
        pads.close();
        host.net->close();
        joiner.net->close();
    }

    // A host whose joiner went goes on listening and takes the next client;
    // a proxy not installed here sits at the table as The Boss.
    void hostTakesTheNextClientAfterALostConnection() {
        fx->installGroupOne();
        Side host(*fx, QStringLiteral("Ann"));
        proxyChoose(host, 2);
        QDialog* hw = host.net->windowOpen(0, nullptr);
        hw->show();
        {
            Side first(*fx, QStringLiteral("Bob"));
            proxyChoose(first, 4);
            joinAndGreet(host, first, hw);
            fx->messages.clear();
            first.net->close();
            QTRY_COMPARE_WITH_TIMEOUT(
                lastMessage(), QStringLiteral("The connection to your opponent has been lost. "),
                10000);
        }
        auto* banner = child<QLabel>(hw, QStringLiteral("label1"));
        QCOMPARE(banner->text(), QStringLiteral("Corvale is waiting for an opponent."));
        QVERIFY(!child<QPushButton>(hw, QStringLiteral("ssc_playGin"))->isEnabled());
        Side again(*fx, QStringLiteral("Cy"));
        proxyChoose(again, 3);  // Max: not installed on the host's machine
        joinAndGreet(host, again, hw);
        QVERIFY(banner->text().startsWith(QStringLiteral("Connected")));
        QCOMPARE(host.session.characterNumber, 1);
        QCOMPARE(host.session.opponentIndex, 1);
        // The new line carries chat too.
        again.net->chatSend(QStringLiteral("Back again"));
        auto* hostLog = child<QPlainTextEdit>(hw, QStringLiteral("txt_receive"));
        QTRY_VERIFY_WITH_TIMEOUT(hostLog->toPlainText().startsWith(QStringLiteral("Back again")),
                                 10000);
        again.net->close();
        host.net->close();
    }

    // A joiner named with markup, chatting markup: the host's window, its
    // table chat and a real message box about it show the text as typed.
    void peerMarkupShowsAsText() {
        const QString eve = testing::peerMarkup;
        Side host(*fx, QStringLiteral("Bob"));
        Side joiner(*fx, eve);
        QDialog* hw = host.net->windowOpen(0, nullptr);
        hw->show();
        QDialog* cw = joiner.net->windowOpen(1, nullptr);
        cw->show();
        child<QComboBox>(cw, QStringLiteral("cbo_connect"))
            ->setEditText(QStringLiteral("127.0.0.1"));
        QTest::mouseClick(child<QPushButton>(cw, QStringLiteral("cmd_connect")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(hw, QStringLiteral("label1"))->text(),
                                  QStringLiteral("Connected to ") + eve, 15000);
        joiner.net->chatSend(QStringLiteral("<b>bold</b> ") + eve);
        auto* hostLog = child<QPlainTextEdit>(hw, QStringLiteral("txt_receive"));
        QTRY_VERIFY_WITH_TIMEOUT(hostLog->toPlainText().contains(eve), 10000);
        QWidget table;
        table.resize(801, 640);
        table.show();
        table::ChatPanel* panel = host.net->tableChatOpen(&table, [] {});
        QVERIFY(child<QPlainTextEdit>(panel, QStringLiteral("txt_msgIncomming"))
                    ->toPlainText()
                    .contains(eve));

        // A real message box, as the program shows the peer's broken move.
        ui::setMessageHook({});
        testing::MarkupShown seen;
        bool boxSeen = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            boxSeen = true;
            seen = testing::markupShown();
            poll.stop();
            box->accept();
        });
        poll.start(10);
        host.net->messageBox(eve + QStringLiteral(" sent a move that is not possible; the network "
                                                  "game ends."),
                             true);
        QVERIFY(boxSeen);
        QVERIFY2(seen.asMarkup.isEmpty(), qPrintable(seen.asMarkup.join(u',')));
        for (const char* place : {"label1", "lbl_receive", "lbl_infoOut", "qt_msgbox_label"})
            QVERIFY2(seen.where.contains(QLatin1String(place)), place);
        host.net->tableChatClose();
        joiner.net->close();
        host.net->close();
    }

    // A stranger floods the chat with bytes that are not UTF-8, then breaks a
    // chat frame: the Host window's box and the table's log follow the log
    // one message at a time (and match it), hold only its newest messages,
    // and finally say why the chat fell silent.
    void chatFloodThenABrokenChatFrame() {
        Side host(*fx, QStringLiteral("Bob"));
        QDialog* hw = host.net->windowOpen(0, nullptr);
        hw->show();
        QWidget table;
        table.resize(801, 640);
        table.show();
        table::ChatPanel* panel = host.net->tableChatOpen(&table, [] {});
        QTcpSocket game, chat;
        game.connectToHost(QHostAddress::LocalHost, host.net->transport().gamePortInUse());
        chat.connectToHost(QHostAddress::LocalHost, host.net->transport().chatPortInUse());
        QVERIFY(game.waitForConnected(3000) && chat.waitForConnected(3000));
        const std::string hello = network::frameEncode("C_GameStart", "05 Mallory^");
        game.write(hello.data(), static_cast<qint64>(hello.size()));
        const std::string flood =
            network::frameEncode("C_Conversation", std::string(65000, '\x80'));
        const std::size_t floods = network::ChatLog::maxMessages + 20;
        for (std::size_t k = 0; k < floods; ++k)
            chat.write(flood.data(), static_cast<qint64>(flood.size()));
        const std::string last = network::frameEncode("C_Conversation", "last\r\n");
        chat.write(last.data(), static_cast<qint64>(last.size()));
        auto* hostLog = child<QPlainTextEdit>(hw, QStringLiteral("txt_receive"));
        auto* incoming = child<QPlainTextEdit>(panel, QStringLiteral("txt_msgIncomming"));
        QTRY_VERIFY_WITH_TIMEOUT(hostLog->toPlainText().startsWith(QStringLiteral("last\n")),
                                 30000);
        QCOMPARE(host.net->chat().messages(), network::ChatLog::maxMessages);
        const QString whole = ui::chatBoxText(host.net->chat());
        QCOMPARE(hostLog->toPlainText(), whole);
        QCOMPARE(incoming->toPlainText(), whole);
        // 499 cut floods and "last": each flood 4000 replacement characters and the mark.
        const qsizetype entry = qsizetype(network::ChatLog::maxMessageLength) +
                                qsizetype(network::ChatLog::cutMark.size()) + 1;
        QCOMPARE(whole.size(), entry * qsizetype(network::ChatLog::maxMessages - 1) + 5);

        const char tooLong[4] = {0, 1, 0, 1};  // 65,537 bytes announced
        chat.write(tooLong, 4);
        const QString notice = QStringLiteral(
            "The chat connection was closed: your opponent announced a message longer than 64 "
            "KiB. Chat is off for the rest of this game.\n");
        QTRY_VERIFY_WITH_TIMEOUT(incoming->toPlainText().startsWith(notice), 10000);
        QVERIFY(hostLog->toPlainText().startsWith(notice));
        QVERIFY(host.net->transport().connected());  // the game goes on
        host.net->tableChatClose();
        host.net->close();
    }

    // A peer whose counts differ makes us start the scores over; the files
    // as they were are kept beside the new ones, and the message says where.
    void scoreDiscrepancyKeepsTheFilesAsTheyWere() {
        Side host(*fx, QStringLiteral("Bob"));
        records::ScoreLists& scores = host.session.scores;
        host.session.opponentName = QStringLiteral("Mallory");
        host.session.syncScoreOwners();
        guitest::handsPlay(scores, {{20, 0}, {0, 10}, {15, 0}});
        QVERIFY(scores.handScoresSave(host.game.game().options,
                                      records::scorePanelFromGame(host.game.game()), false));
        QVERIFY(scores.gameScoresSave());
        auto bytes = [](const QString& relative) {
            QFile f(paths::dataFile(relative));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray handsBefore = bytes(scores.handScoresRelativePath());
        QVERIFY(!handsBefore.isEmpty());

        QDialog* hw = host.net->windowOpen(0, nullptr);
        hw->show();
        QVERIFY(host.net->game());
        QString text;  // what the program shows in its message box
        connect(host.net->game(), &network::NetworkGame::scoresWereReset, this,
                [&text](int, const QString& shown) { text = shown; });
        QTcpSocket game;
        game.connectToHost(QHostAddress::LocalHost, host.net->transport().gamePortInUse());
        QVERIFY(game.waitForConnected(3000));
        for (const network::Message& m :
             {network::composeGameStart(5, "Mallory"), network::composeGameScores(999, 999)}) {
            const std::string f = network::frameEncode(m.name, m.payload);
            game.write(f.data(), static_cast<qint64>(f.size()));
        }
        QTRY_COMPARE_WITH_TIMEOUT(host.session.opponentName, QStringLiteral("Mallory"), 10000);
        QTest::qWait(200);  // the counts follow the greeting
        host.net->tableOpened();
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
        QVERIFY2(text.startsWith(QStringLiteral("1. There is a discrepancy in the GAME SCORES")),
                 qPrintable(text));
        const QFileInfo hands(paths::dataFile(scores.handScoresRelativePath()));
        const QStringList kept =
            hands.dir().entryList({hands.fileName() + QStringLiteral(".kept-*")});
        QCOMPARE(kept.size(), 1);
        const QString keptRelative =
            scores.handScoresRelativePath() + kept[0].mid(hands.fileName().size());
        QVERIFY2(text.contains(QStringLiteral("kept in ") + keptRelative), qPrintable(text));
        QCOMPARE(bytes(keptRelative), handsBefore);  // what the player won is still there
        QCOMPARE(scores.handsPlayed, 0);             // and the game starts over
        QVERIFY(bytes(scores.handScoresRelativePath()) != handsBefore);
        host.net->close();
    }

    void chatPanelGestures() {
        QWidget table;
        table.resize(801, 640);
        auto* left = new QFrame(&table);
        left->setObjectName(QStringLiteral("ssp_gameInfo(1)"));
        left->setGeometry(10, 20, 196, 186);
        auto* right = new QFrame(&table);
        right->setObjectName(QStringLiteral("ssp_gameInfo(2)"));
        right->setGeometry(560, 30, 236, 146);
        auto* scoreSize = new QPushButton(QStringLiteral("Score --"), right);
        scoreSize->setObjectName(QStringLiteral("ssc_scoreSize"));
        QStringList boxes;
        std::deque<bool> answers;
        table::ChatPanel::messageHook() = [&](const QString& text, bool) {
            boxes << text;
            if (answers.empty()) return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        };
        FakeLink link;
        auto* panel = new table::ChatPanel(&table, link);
        table.show();
        panel->predefinedLoad();
        panel->controlsShow();
        QVERIFY(panel->isVisible());
        // Below the score panel by default, clear of the piles (kept on the table).
        const QPoint belowScore(std::min(560, table.width() - panel->width()), 176);
        QCOMPARE(panel->pos(), belowScore);
        // No caption of the first row is clipped, "Hurry Message" included.
        for (const char* name : {"ssc_sendMessage", "ssc_hurryMessage", "ssc_messagesSize"}) {
            auto* b = child<QPushButton>(panel, QLatin1String(name));
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(), name);
        }
        auto* side = child<QPushButton>(panel, QStringLiteral("ssc_whichSide"));
        QCOMPARE(side->text(), QStringLiteral("-->"));

        // No preDefM.dta: the ten defaults, sorted; nothing written yet.
        auto* list = child<QComboBox>(panel, QStringLiteral("cbo_preDefMessages"));
        QCOMPARE(list->count(), 10);
        QStringList defaults = records::predefinedMessageDefaults();
        defaults.sort();
        QCOMPARE(panel->predefinedMessages(), defaults);
        QVERIFY(!QFile::exists(paths::dataFile(QStringLiteral("data/preDefM.dta"))));

        // Send with nothing to send explains; typing in the list's field fills
        // the outgoing box; Send sends it and keeps it.
        auto* outgoing = child<QPlainTextEdit>(panel, QStringLiteral("txt_msgOutgoing"));
        QTest::mouseClick(child<QPushButton>(panel, QStringLiteral("ssc_sendMessage")),
                          Qt::LeftButton);
        QVERIFY(boxes.back().startsWith(QStringLiteral("1. Type a message in the blue text box")));
        QVERIFY(link.sent.isEmpty());
        list->lineEdit()->setText(QStringLiteral("Nice one"));
        QCOMPARE(outgoing->toPlainText(), QStringLiteral("Nice one"));
        QTest::mouseClick(child<QPushButton>(panel, QStringLiteral("ssc_sendMessage")),
                          Qt::LeftButton);
        QCOMPARE(link.sent, QStringList{QStringLiteral("Nice one")});
        QCOMPARE(outgoing->toPlainText(), QStringLiteral("Nice one"));
        // Enter sends once; a second Enter right after does not.
        outgoing->setFocus();
        QTest::keyClick(outgoing, Qt::Key_Return);
        QTest::keyClick(outgoing, Qt::Key_Return);
        QCOMPARE(link.sent.size(), 2);
        // A double click on an entry sends it even over other text.
        outgoing->setPlainText(QStringLiteral("something else"));
        panel->sendEntry(0);
        QCOMPARE(link.sent.back(), defaults.first());
        QCOMPARE(outgoing->toPlainText(), defaults.first());
        // Through the drop-down: one click copies an entry and leaves the list
        // open a moment for the second click; a double click sends.
        const int sentBefore = link.sent.size();
        list->showPopup();
        QAbstractItemView* view = list->view();
        QTRY_VERIFY(view->isVisible());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(list->model()->index(1, 0)).center());
        QCOMPARE(outgoing->toPlainText(), defaults.at(1));
        QCOMPARE(link.sent.size(), sentBefore);
        QVERIFY(view->isVisible());
        const QPoint third = view->visualRect(list->model()->index(2, 0)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, third);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, third);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(link.sent.size(), sentBefore + 1);
        QCOMPARE(link.sent.back(), defaults.at(2));
        QCOMPARE(outgoing->toPlainText(), defaults.at(2));
        QTRY_VERIFY(!view->isVisible());
        // A single click alone closes the list after the double-click time.
        list->showPopup();
        QTRY_VERIFY(view->isVisible());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(list->model()->index(0, 0)).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(link.sent.size(), sentBefore + 1);
        QCOMPARE(outgoing->toPlainText(), defaults.at(0));

        // Add: empty refused, a known one told, a letter-case variant added,
        // an over-long one refused with a clear message.
        list->setEditText(QString());
        panel->add();
        QVERIFY(boxes.back().startsWith(QStringLiteral("Type the message you want to add")));
        list->setEditText(defaults.first());
        panel->add();
        QCOMPARE(boxes.back(), QStringLiteral("This message is already on file."));
        list->setEditText(defaults.first().toUpper());
        panel->add();
        QCOMPARE(list->count(), 11);
        list->setEditText(QString(127, u'x'));
        panel->add();
        QVERIFY(boxes.back().contains(QStringLiteral("at most 126 characters")));
        QCOMPARE(list->count(), 11);
        list->setEditText(QString(126, u'y'));
        panel->add();
        QCOMPARE(list->count(), 12);
        QVERIFY(!QFile::exists(paths::dataFile(QStringLiteral("data/preDefM.dta"))));
        QVERIFY(link.sounds.contains(1));

        // Delete: Cancel leaves the file as it was (absent), OK rewrites it at once.
        list->setEditText(QString(126, u'y'));
        answers = {false};
        panel->remove();
        QCOMPARE(boxes.back(), QStringLiteral("Delete this message from the list?"));
        QVERIFY(!QFile::exists(paths::dataFile(QStringLiteral("data/preDefM.dta"))));
        answers = {true};
        panel->remove();
        QCOMPARE(list->count(), 11);
        QCOMPARE(outgoing->toPlainText(), QString());
        const QStringList onFile =
            records::readLineRecordFile(paths::dataFile(QStringLiteral("data/preDefM.dta")));
        QCOMPARE(onFile.size(), 11);
        QVERIFY(onFile.contains(defaults.first().toUpper()));
        list->setEditText(QStringLiteral("not in the list"));
        panel->remove();
        QVERIFY(
            boxes.back().startsWith(QStringLiteral("1. Click the Down Arrow below the Delete")));

        // Incoming chat: plain text, newest first, "Message --", the indicator told.
        auto* incoming = child<QPlainTextEdit>(panel, QStringLiteral("txt_msgIncomming"));
        auto* size = child<QPushButton>(panel, QStringLiteral("ssc_messagesSize"));
        QCOMPARE(size->text(), QStringLiteral("Message -"));
        panel->logShow(QStringLiteral("<a href=\"x\">Hello</a>\r\nReady\r\n"));
        QCOMPARE(incoming->toPlainText(), QStringLiteral("<a href=\"x\">Hello</a>\nReady\n"));
        QCOMPARE(size->text(), QStringLiteral("Message --"));
        QCOMPARE(link.shown, 1);

        // Collapse to the button row and back; a message arriving restores it.
        const int full = panel->height();
        panel->collapseToggle();
        QVERIFY(panel->collapsed());
        QVERIFY(panel->height() < full / 2);
        QCOMPARE(size->text(), QStringLiteral("Message +"));
        panel->collapseToggle();
        QCOMPARE(panel->height(), full);
        QCOMPARE(size->text(), QStringLiteral("Message --"));
        panel->collapseToggle();
        panel->logShow(QStringLiteral("Again\r\n"));
        QVERIFY(!panel->collapsed());
        QCOMPARE(panel->height(), full);

        // While a knock's layouts show the panel keeps to its buttons; the
        // next hand brings it back, unless the player had folded it himself.
        panel->layoutsShown(true);
        QVERIFY(panel->collapsed());
        panel->layoutsShown(false);
        QCOMPARE(panel->height(), full);
        panel->collapseToggle();
        panel->layoutsShown(true);
        panel->layoutsShown(false);
        QVERIFY(panel->collapsed());
        panel->collapseToggle();

        // Hurry: sent, the idle count starts over, the panel at full height.
        panel->collapseToggle();
        QTest::mouseClick(child<QPushButton>(panel, QStringLiteral("ssc_hurryMessage")),
                          Qt::LeftButton);
        QCOMPARE(link.hurries, 1);
        QCOMPARE(link.idleResets, 1);
        QCOMPARE(panel->height(), full);
        QCOMPARE(size->text(), QStringLiteral("Message +"));

        // Change sides: below the menu panel, and back.
        QTest::mouseClick(side, Qt::LeftButton);
        QCOMPARE(panel->pos(), QPoint(10, 206));
        QCOMPARE(side->text(), QStringLiteral("<--"));
        QTest::mouseClick(side, Qt::LeftButton);
        QCOMPARE(panel->pos(), belowScore);

        // The hidden Resend shows on "{" only while the score panel is small.
        auto* resend = child<QPushButton>(panel, QStringLiteral("Command8"));
        QVERIFY(!resend->isVisible());
        QTest::keyClick(list->lineEdit(), u'{');
        QVERIFY(!resend->isVisible());
        scoreSize->setText(QStringLiteral("Score +"));
        QTest::keyClick(list->lineEdit(), u'{');
        QVERIFY(resend->isVisible());
        QTest::mouseClick(resend, Qt::LeftButton);
        QCOMPARE(link.resends, 1);
        table::ChatPanel::messageHook() = {};
    }

    // The panels where the table has them: the menu at the top right, the
    // score panel at the top left, the piles below the menu.
    void chatPanelKeepsClearOfThePiles() {
        QWidget table;
        table.resize(801, 640);
        auto* menu = new QFrame(&table);
        menu->setObjectName(QStringLiteral("ssp_gameInfo(1)"));
        menu->setGeometry(601, 0, 196, 186);
        auto* score = new QFrame(&table);
        score->setObjectName(QStringLiteral("ssp_gameInfo(2)"));
        score->setGeometry(0, 0, 250, 146);
        const QRect piles(QPoint(545, 308), QPoint(702, 432));
        table::ChatPanel::onRightSide() = true;
        FakeLink link;
        auto* panel = new table::ChatPanel(&table, link);
        panel->keepClearOf([piles] { return piles; });
        table.show();
        panel->predefinedLoad();
        panel->controlsShow();
        auto* side = child<QPushButton>(panel, QStringLiteral("ssc_whichSide"));
        auto* list = child<QComboBox>(panel, QStringLiteral("cbo_preDefMessages"));
        auto* incoming = child<QPlainTextEdit>(panel, QStringLiteral("txt_msgIncomming"));
        auto* outgoing = child<QPlainTextEdit>(panel, QStringLiteral("txt_msgOutgoing"));
        auto* onLine = child<QLabel>(panel, QStringLiteral("fxs_onLine"));
        auto* size = child<QPushButton>(panel, QStringLiteral("ssc_messagesSize"));
        // Every control shown lies inside the panel and no two of them overlap.
        auto tidy = [panel] {
            QList<QRect> shown;
            for (QWidget* w : panel->findChildren<QWidget*>()) {
                if (!w->isVisible() || w->objectName().isEmpty()) continue;
                const QRect r(w->mapTo(panel, QPoint(0, 0)), w->size());
                if (!panel->rect().contains(r)) return w->objectName() + QStringLiteral(" outside");
                if (w->parentWidget() != panel) continue;  // the buttons lie in their rows
                for (const QRect& other : shown)
                    if (other.intersects(r)) return w->objectName() + QStringLiteral(" overlaps");
                shown << r;
            }
            return QString();
        };

        // Below the score panel the whole panel shows, outgoing box included.
        const int full = panel->height();
        QCOMPARE(panel->pos(), QPoint(0, 146));
        QVERIFY(!panel->compact());
        QVERIFY(outgoing->isVisible());
        QCOMPARE(tidy(), QString());

        // "-->": below the menu, ending above the piles, the conversation still
        // two lines high at the least, the indicators in the button rows.
        QTest::mouseClick(side, Qt::LeftButton);
        QCOMPARE(side->text(), QStringLiteral("<--"));
        QCOMPARE(panel->y(), 186);
        QVERIFY2(!panel->geometry().intersects(piles), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(panel->x())
                                                                      .arg(panel->y())
                                                                      .arg(panel->width())
                                                                      .arg(panel->height())));
        QVERIFY(panel->compact());
        QVERIFY(incoming->isVisible());
        QVERIFY2(incoming->viewport()->height() >= 2 * incoming->fontMetrics().lineSpacing(),
                 qPrintable(QString::number(incoming->viewport()->height())));
        QVERIFY(list->isVisible());
        QVERIFY(!outgoing->isVisible());
        QVERIFY(onLine->isVisible());
        QCOMPARE(tidy(), QString());

        // The list's field is the outgoing box now: Enter sends it, once. (The
        // keys go where a person's go: to the list, which has the focus.)
        list->setFocus();
        QTest::keyClicks(list, QStringLiteral("Your turn"));
        QCOMPARE(list->lineEdit()->text(), QStringLiteral("Your turn"));
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(link.sent, QStringList{QStringLiteral("Your turn")});

        // Folded and opened again, or opened by a message, it keeps clear.
        const int compactHeight = panel->height();
        QTest::mouseClick(size, Qt::LeftButton);
        QVERIFY(panel->collapsed());
        QTest::mouseClick(size, Qt::LeftButton);
        QCOMPARE(panel->height(), compactHeight);
        QTest::mouseClick(size, Qt::LeftButton);
        panel->logAdd(QStringLiteral("Bob: hello\r\n"), QString());
        QCOMPARE(panel->height(), compactHeight);
        QVERIFY(!panel->geometry().intersects(piles));

        // "<--": back below the score panel, whole again.
        QTest::mouseClick(side, Qt::LeftButton);
        QCOMPARE(panel->pos(), QPoint(0, 146));
        QCOMPARE(panel->height(), full);
        QVERIFY(!panel->compact());
        QVERIFY(outgoing->isVisible());
        QCOMPARE(tidy(), QString());
        // Enter in the list's field only fills the outgoing box there.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(link.sent.size(), 1);
    }
};

QTEST_MAIN(HostJoinGui)
#include "gui_hostJoin.moc"
