/*
 * Hosting window: it starts listening on the game and chat ports as soon as it is constructed, and
 * mirrors the transport's ConnectionView in its title, banner, buttons and panels. refresh
 * resolves the local host name; for the local machine a reverse lookup of the primary address then
 * fills the internet-address box. Each pending lookup is tracked by its id, so late or aborted
 * answers are ignored. The reach panel shows hostReach's lines, built from the port mapper's state
 * when the router is asked to open the ports. "Play Gin" only hides the window with the servers
 * running; unload, run once, stops hosting, closes the mapping, clears the chat and saves the
 * address fields.
 */
#include "windows/frm_host.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "network/chatLog.h"
#include "network/portMapper.h"
#include "network/transport.h"
#include "records/dataLists.h"
#include "records/session.h"
#include "records/settings.h"
#include "windows/connectionWindows.h"
#include "windows/frm_common.h"
#include "windows/frm_netConfig.h"

namespace corvale::ui {

namespace {

// refresh never resets this box; lookupDone tests for its "Not " prefix to choose the help text.
const QString notConnectedText = QStringLiteral("Not Connected  to Internet");

}  // namespace

QString HostAddressTexts::shown(const QString& primary, const QString& others) {
    if (primary.size() < others.size()) return others + QStringLiteral(" ; (") + primary + u')';
    if (others.isEmpty()) return primary;
    return primary + QStringLiteral(" ; (") + others + u')';
}

// Counts dots: "host.example.net" has two and counts as an internet name, while "host.lan" has one
// and does not.
bool HostAddressTexts::internetName(const QString& hostName) {
    return hostName.count(u'.') > 1;
}

// Ordered IPv4 first, then IPv6, then loopback. Scope ids are stripped, so "fe80::1%eth0" and
// "fe80::1%eth1" both become "fe80::1" and are listed once.
QStringList localAddresses() {
    QList<QHostAddress> v4, v6, loopback;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.isLoopback())
            loopback << a;
        else if (a.protocol() == QAbstractSocket::IPv4Protocol)
            v4 << a;
        else
            v6 << a;
    }
    QStringList out;
    for (const auto* list : {&v4, &v6, &loopback})
        for (const QHostAddress& a : *list) {
            QHostAddress plain = a;
            plain.setScopeId(QString());
            if (!out.contains(plain.toString())) out << plain.toString();
        }
    return out;
}

frm_host::frm_host(const ConnectionParts& parts, QWidget* parent) : QDialog(parent), parts_(parts) {
    setObjectName(QStringLiteral("frm_host"));
    setModal(true);
    // The widgets must exist before the connections and the viewChanged call below touch them.
    buildControls();
    defaultButtonsOff(this);

    network::Transport& t = parts_.transport;
    connect(&t, &network::Transport::stateChanged, this, &frm_host::viewChanged);
    connect(&t, &network::Transport::connectionLost, this, [this] {
        lblReceive_->setText(parts_.transport.view().infoIn);
        lblHostConversation_->setText(parts_.transport.view().infoOut);
    });
    // Listening from load.
    parts_.session.networkRole = network::roleHost;
    // The role is set first; the result decides below whether the router is asked to open the
    // ports.
    const bool listening = t.startHosting(parts_.program.gamePort(), parts_.program.chatPort());
    viewChanged();

    // The router is asked to open the ports (unless the player said no);
    // the answer takes seconds and fills in the lines when it comes.
    mapper_ = parts_.program.portMapper();
    // Only portMapping is taken from the stored settings here; the other fields and the loaded
    // flag of parts_.settings are left as they are.
    if (!parts_.settings.loaded) {
        records::Settings stored;
        records::settingsLoad(stored);
        parts_.settings.portMapping = stored.portMapping;
    }
    // Mapping is active only with both the stored choice and a mapper. Without a mapper the box
    // still shows the choice but is disabled.
    mappingOn_ = parts_.settings.portMapping && mapper_;
    chkPortMapping_->setChecked(parts_.settings.portMapping);
    chkPortMapping_->setEnabled(mapper_ != nullptr);
    if (mapper_) {
        connect(mapper_, &network::PortMapper::stateChanged, this, &frm_host::reachShow);
        // Opens the ports the transport actually bound, and only if it is listening.
        if (mappingOn_ && listening) mapper_->open(t.gamePortInUse(), t.chatPortInUse());
    }
    reachShow();
    chatShow();

    // Centres the dialog on the primary screen's available area; without a primary screen it stays
    // where Qt places it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frm_host::~frm_host() {
    // unload is guarded by unloaded_, so an earlier explicit unload makes this call do nothing.
    unload();
}

void frm_host::playSound(int n) {
    parts_.sound.soundPlay(n);
}

void frm_host::buildControls() {
    setFixedSize(tw(8400), tw(7400));

    sspGinHost_ = makePanel(this, QStringLiteral("ssp_ginHost"), QRect(8, 8, 544, 330));
    label1_ = makeLabel(sspGinHost_, QStringLiteral("label1"), QString(), QRect(8, 8, 528, 30));
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setAutoFillBackground(true);
    QFont bold = label1_->font();
    bold.setBold(true);
    bold.setPointSize(11);
    label1_->setFont(bold);

    // The invitation panel and the message panel share the upper part.
    sspEmailOpponent_ =
        makePanel(sspGinHost_, QStringLiteral("ssp_emailOpponent"), QRect(8, 44, 528, 150));
    lblEmailInfo_ =
        makeLabel(sspEmailOpponent_, QStringLiteral("lbl_emailInfo"), {}, QRect(8, 2, 512, 40));
    lblEmailInfo_->setWordWrap(true);
    makeLabel(sspEmailOpponent_, QStringLiteral("lbl_hostEmailTo"), QStringLiteral("To:"),
              QRect(8, 46, 60, 22));
    cboHostEmail_ = new QComboBox(sspEmailOpponent_);
    cboHostEmail_->setObjectName(QStringLiteral("cbo_hostEmail"));
    cboHostEmail_->setEditable(true);
    cboHostEmail_->setInsertPolicy(QComboBox::NoInsert);
    cboHostEmail_->setGeometry(70, 44, 450, 24);
    makeLabel(sspEmailOpponent_, QStringLiteral("lbl_hostEmailSubject"), QStringLiteral("Subject"),
              QRect(8, 72, 60, 22));
    auto* subject = new QLineEdit(invitationSubject, sspEmailOpponent_);
    subject->setObjectName(indexedName(QStringLiteral("txt_hostEmail"), 1));
    subject->setReadOnly(true);
    subject->setGeometry(70, 70, 450, 24);
    makeLabel(sspEmailOpponent_, QStringLiteral("lbl_hostEmailFrom"), QStringLiteral("From:"),
              QRect(8, 98, 60, 22));
    txtHostEmailFrom_ = new QLineEdit(sspEmailOpponent_);
    txtHostEmailFrom_->setObjectName(indexedName(QStringLiteral("txt_hostEmail"), 2));
    txtHostEmailFrom_->setGeometry(70, 96, 450, 24);
    cmdHostEmail_ = makeButton(sspEmailOpponent_, QStringLiteral("cmd_hostEmail"),
                               QStringLiteral("Click here to Email an Internet Invitation"),
                               QRect(8, 122, 512, 26));
    connect(cmdHostEmail_, &QPushButton::clicked, this, [this] {
        playSound(1);
        parts_.program.invitationOpen(*this, this);
    });
    // Only a choice in the drop-down list asks about deleting: the combo box
    // also "activates" a listed address typed into its box when it loses the
    // focus (to the invitation button, say).
    cboHostEmail_->view()->installEventFilter(this);
    // The flag is set only while the drop-down list is open and is cleared here, so each opening
    // yields at most one delete question.
    connect(cboHostEmail_, &QComboBox::activated, this, [this](int index) {
        if (!recipientListOpen_) return;
        recipientListOpen_ = false;
        recipientChosen(index);
    });

    sspMessages_ = makePanel(sspGinHost_, QStringLiteral("ssp_messages"), QRect(8, 44, 528, 150));
    lblReceive_ = makeLabel(sspMessages_, QStringLiteral("lbl_receive"),
                            QStringLiteral("Information in"), QRect(8, 2, 400, 18));
    lblReceive_->setTextFormat(Qt::PlainText);
    txtReceive_ = new QPlainTextEdit(sspMessages_);
    txtReceive_->setObjectName(QStringLiteral("txt_receive"));
    txtReceive_->setReadOnly(true);
    txtReceive_->setGeometry(8, 20, 512, 72);
    lblHostConversation_ = makeLabel(sspMessages_, QStringLiteral("lbl_hostConversation"),
                                     QStringLiteral("Information Out"), QRect(8, 94, 400, 18));
    lblHostConversation_->setTextFormat(Qt::PlainText);
    txtSend_ = new QLineEdit(sspMessages_);
    txtSend_->setObjectName(QStringLiteral("txt_send"));
    txtSend_->setGeometry(8, 114, 380, 26);
    cmdSendText_ = makeButton(sspMessages_, QStringLiteral("cmd_sendText"),
                              QStringLiteral("Send Message"), QRect(396, 114, 124, 26));
    connect(cmdSendText_, &QPushButton::clicked, this, &frm_host::sendText);
    // Enter sends only while the button is enabled, which follows the view's sendMessageEnabled.
    txtSend_->installEventFilter(new EnterSends(this, [this] {
        if (cmdSendText_->isEnabled()) sendText();
    }));
    sspMessages_->hide();

    makeLabel(sspGinHost_, QStringLiteral("lbl_hostNameCaption"),
              QStringLiteral("Local Host Name:  "), QRect(8, 202, 130, 20));
    lblHostName_ =
        makeLabel(sspGinHost_, QStringLiteral("lbl_hostName"), {}, QRect(140, 202, 390, 20));
    makeLabel(sspGinHost_, QStringLiteral("lbl_showIPCaption"), QStringLiteral("IP Address:"),
              QRect(8, 224, 130, 20));
    lblShowIP_ = makeLabel(sspGinHost_, QStringLiteral("lbl_showIP"),
                           QStringLiteral("aaa.bbb.ccc.ddd"), QRect(140, 224, 390, 20));
    lblShowIP_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label5_ = makeLabel(sspGinHost_, QStringLiteral("Label5"), QStringLiteral("Internet Address:"),
                        QRect(8, 248, 130, 24));
    lblGetHostName_ = makeLabel(sspGinHost_, QStringLiteral("lbl_getHostName"), notConnectedText,
                                QRect(140, 248, 390, 24));
    lblGetHostName_->setFrameShape(QFrame::Box);
    lblGetHostName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setBackground(lblGetHostName_, Qt::white);
    label6_ = makeLabel(sspGinHost_, QStringLiteral("Label6"), helpText0, QRect(8, 276, 350, 46));
    label6_->setWordWrap(true);
    QFont italic = label6_->font();
    italic.setItalic(true);
    label6_->setFont(italic);
    cmdHelp_ = makeButton(sspGinHost_, QStringLiteral("cmd_help"), QStringLiteral("Help"),
                          QRect(364, 284, 52, 28));
    cmdRefresh_ = makeButton(sspGinHost_, QStringLiteral("cmd_refresh"), QStringLiteral("Refresh"),
                             QRect(420, 284, 60, 28));
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { parts_.program.helpOpen(106); });
    connect(cmdRefresh_, &QPushButton::clicked, this, &frm_host::refresh);
    sscPlayGin_ = makeButton(this, QStringLiteral("ssc_playGin"), QStringLiteral("Play Gin"),
                             QRect(380, 344, 84, 32));
    sscCancel_ = makeButton(this, QStringLiteral("ssc_cancel"), QStringLiteral("Cancel"),
                            QRect(468, 344, 84, 32));
    connect(sscPlayGin_, &QPushButton::clicked, this, [this] {
        playSound(1);
        playGin_ = true;
        // accept hides the dialog without unload, so hosting and the mapping continue.
        accept();  // hidden; the servers keep running
    });
    connect(sscCancel_, &QPushButton::clicked, this, [this] {
        playSound(1);
        playGin_ = false;
        done(QDialog::Rejected);
    });

    // The tools below the main panel.
    sscHostName_ =
        makeButton(this, QStringLiteral("ssc_hostName"),
                   QStringLiteral("Current TCP/IP Network Configuration "), QRect(8, 344, 280, 32));
    connect(sscHostName_, &QPushButton::clicked, this, [this] {
        // A non-modal window that deletes itself when closed and appears without taking the focus
        // from this dialog.
        auto* w = new frm_netConfig(this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->show();
    });
    txtHostNameResolve_ = new QLineEdit(this);
    txtHostNameResolve_->setObjectName(QStringLiteral("txt_hostNameResolve"));
    txtHostNameResolve_->setGeometry(8, 384, 280, 26);
    connect(txtHostNameResolve_, &QLineEdit::returnPressed, this, &frm_host::resolve);
    cmdHostNameResolve_ =
        makeButton(this, QStringLiteral("cmd_hostNameResolve"),
                   QStringLiteral("Get  Name or IP Address"), QRect(296, 384, 180, 26));
    connect(cmdHostNameResolve_, &QPushButton::clicked, this, &frm_host::resolve);
    makeLabel(this, QStringLiteral("lbl_hostNameResolveCaption"),
              QStringLiteral("Host Name Resolution:"), QRect(8, 416, 150, 20));
    lblHostNameResolve_ =
        makeLabel(this, QStringLiteral("lbl_hostNameResolve"),
                  QStringLiteral("Host Name Resolution:"), QRect(160, 416, 390, 20));
    lblHostNameResolve_->setTextFormat(Qt::PlainText);
    makeLabel(this, QStringLiteral("Label3Caption"), QStringLiteral("Other Addresses:"),
              QRect(8, 438, 150, 20));
    label3_ = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Other Addresses:"),
                        QRect(160, 438, 390, 20));
    label3_->setTextFormat(Qt::PlainText);
    label3_->setWordWrap(true);
    reachControlsBuild();
    // Final size: the 466-pixel main layout plus room for the reach panel (at y 466, 182 high).
    setFixedSize(560, 466 + 190);
}

void frm_host::reachControlsBuild() {
    sspReach_ = makePanel(this, QStringLiteral("ssp_reach"), QRect(8, 466, 544, 182));
    lblReachStatus_ =
        makeLabel(sspReach_, QStringLiteral("lbl_reachStatus"), {}, QRect(8, 4, 528, 36));
    lblReachStatus_->setTextFormat(Qt::PlainText);
    lblReachStatus_->setWordWrap(true);
    for (int i = 0; i < reachRows; ++i) {
        // Rows are 28 pixels apart starting at 44; the check box goes just below the last row.
        const int y = 44 + i * 28;
        lblReachWho_[i] = makeLabel(sspReach_, indexedName(QStringLiteral("lbl_reachWho"), i), {},
                                    QRect(8, y, 190, 24));
        lblReachWho_[i]->setTextFormat(Qt::PlainText);
        lblReach_[i] = makeLabel(sspReach_, indexedName(QStringLiteral("lbl_reach"), i), {},
                                 QRect(202, y, 260, 24));
        lblReach_[i]->setTextFormat(Qt::PlainText);
        lblReach_[i]->setFrameShape(QFrame::Box);
        lblReach_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        setBackground(lblReach_[i], Qt::white);
        cmdReachCopy_[i] = makeButton(sspReach_, indexedName(QStringLiteral("cmd_reachCopy"), i),
                                      QStringLiteral("Copy"), QRect(468, y, 68, 24));
        connect(cmdReachCopy_[i], &QPushButton::clicked, this, [this, i] {
            playSound(1);
            // There may be fewer lines than rows, so the index is checked against the current
            // lines.
            if (i < reach_.lines.size())
                QGuiApplication::clipboard()->setText(reach_.lines[i].address);
        });
    }
    chkPortMapping_ =
        new QCheckBox(QStringLiteral("Ask my router to open the game ports (UPnP)"), sspReach_);
    chkPortMapping_->setObjectName(QStringLiteral("chk_portMapping"));
    chkPortMapping_->setGeometry(8, 44 + reachRows * 28, 528, 22);
    connect(chkPortMapping_, &QCheckBox::clicked, this, &frm_host::portMappingSwitch);
}

void frm_host::portMappingSwitch(bool on) {
    records::Settings& settings = parts_.settings;
    // Settings not read yet would overwrite the stored ones with defaults.
    if (!settings.loaded) records::settingsLoad(settings);
    settings.portMapping = on;
    records::settingsSave(settings);
    mappingOn_ = on && mapper_;
    if (mapper_) {
        network::Transport& t = parts_.transport;
        if (mappingOn_)
            mapper_->open(t.gamePortInUse(), t.chatPortInUse());
        else
            mapper_->close();
    }
    reachShow();
}

void frm_host::reachShow() {
    const network::Transport& t = parts_.transport;
    // A zero port in use (not listening) falls back to the configured port, so the lines still
    // show the expected numbers.
    const quint16 game = t.gamePortInUse() ? t.gamePortInUse() : parts_.program.gamePort();
    const quint16 chat = t.chatPortInUse() ? t.chatPortInUse() : parts_.program.chatPort();
    // Without a mapper a default state is passed, together with mappingOn_ false.
    const network::PortMapState state = mapper_ ? mapper_->state() : network::PortMapState{};
    // reach_ is kept because the copy buttons and invitationFields read it later.
    reach_ = hostReach(state, mappingOn_, globalIpv6Addresses(), localIpv4Addresses(), game, chat);
    lblReachStatus_->setText(reach_.status);
    for (int i = 0; i < reachRows; ++i) {
        // Rows beyond the line count are hidden in full: label, address and Copy button.
        const bool shown = i < reach_.lines.size();
        lblReachWho_[i]->setVisible(shown);
        lblReach_[i]->setVisible(shown);
        cmdReachCopy_[i]->setVisible(shown);
        if (!shown) continue;
        lblReachWho_[i]->setText(reach_.lines[i].who);
        lblReach_[i]->setText(reach_.lines[i].address);
        cmdReachCopy_[i]->setAccessibleDescription(QStringLiteral("Copies ") +
                                                   reach_.lines[i].address);
    }
}

void frm_host::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every show re-resolves the addresses and reloads the lists.
    refresh();
}

void frm_host::refresh() {
    reachShow();
    sspGinHost_->show();
    // Cleared so the next local lookup can fill it: lookupDone writes this label only while it is
    // empty.
    lblShowIP_->clear();
    const QString local = QHostInfo::localHostName();
    lblHostName_->setText(local);
    txtHostNameResolve_->setText(local);
    resolve();
    lblEmailInfo_->setText(
        QStringLiteral("Send the Internet Address (in the white box below) to your "
                       "opponent.  ") +
        QStringLiteral("They enter this address in the Join a Game form, then "
                       "they click 'Connect' to play Gin. "));
    txtHostEmailFrom_->setText(parts_.settings.emailAddress);
    // Keeps a recipient typed before the reload; otherwise the first stored address is used,
    // otherwise the box is empty.
    const QString remembered = cboHostEmail_->currentText();
    cboHostEmail_->clear();
    cboHostEmail_->addItems(records::emailAddressesLoad());
    cboHostEmail_->setEditText(!remembered.isEmpty()    ? remembered
                               : cboHostEmail_->count() ? cboHostEmail_->itemText(0)
                                                        : QString());
    // The invitation panel comes back only while there is no peer and no chat.
    if (!parts_.transport.view().sendMessageEnabled && !parts_.transport.connected()) {
        sspMessages_->hide();
        sspEmailOpponent_->show();
    }
}

void frm_host::resolve() {
    const QString text = txtHostNameResolve_->text().trimmed();
    if (text.isEmpty()) {
        messageBox(this, MessageIcon::stop,
                   QStringLiteral("Enter the IP address or the internet address you want to "
                                  "resolve."));
        return;
    }
    nameGiven_ = text.at(0).unicode() > u'9';
    lblHostNameResolve_->setText(QStringLiteral("Resolving"));
    // Only the latest request counts: the earlier one is aborted, and lookupDone ignores any id
    // but lookupId_.
    if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
    lookupId_ = QHostInfo::lookupHost(text, this, &frm_host::lookupDone);
}

void frm_host::lookupDone(const QHostInfo& info) {
    if (info.lookupId() != lookupId_) return;
    lookupId_ = -1;
    QList<QHostAddress> found = info.addresses();
    // Ranks IPv4 0, other addresses 1, loopback 2, keeping the resolver's order within a rank.
    std::stable_sort(found.begin(), found.end(), [](const QHostAddress& a, const QHostAddress& b) {
        auto rank = [](const QHostAddress& x) {
            return x.isLoopback() ? 2 : x.protocol() == QAbstractSocket::IPv4Protocol ? 0 : 1;
        };
        return rank(a) < rank(b);
    });
    // A name resolves to its best-ranked address; an address resolves to its host name, or to
    // nothing if the lookup failed.
    const QString result = nameGiven_
                               ? (found.isEmpty() ? QString() : found.first().toString())
                               : (info.error() == QHostInfo::NoError ? info.hostName() : QString());
    if (result.isEmpty()) {
        lblHostNameResolve_->setText(QStringLiteral("Can't resolve the addresss."));
        playSound(2);
    } else {
        lblHostNameResolve_->setText(result);
    }

    // The local machine: its own addresses stand beside what the lookup found.
    const bool localName =
        info.hostName().compare(QHostInfo::localHostName(), Qt::CaseInsensitive) == 0;
    QStringList addresses;
    for (const QHostAddress& a : found) addresses << a.toString();
    if (localName) {
        const QStringList mine = localAddresses();
        // A lookup that only finds a loopback name gives way to the machine's own.
        if (!mine.isEmpty() && (addresses.isEmpty() || found.first().isLoopback()))
            addresses.prepend(mine.first());
        for (const QString& a : mine)
            if (!addresses.contains(a)) addresses << a;
    }
    addresses.removeDuplicates();
    // After duplicates are dropped, the first address is primary and the rest, space-separated,
    // fill the Other Addresses label.
    const QString primary = addresses.isEmpty() ? QString() : addresses.takeFirst();
    const QString others = addresses.join(u' ');
    label3_->setText(others);
    // Lookups of other machines end here; only the local name fills the IP box and starts the
    // reverse lookup.
    if (!localName) return;

    const QString shown = HostAddressTexts::shown(primary, others);
    if (lblShowIP_->text().isEmpty()) lblShowIP_->setText(shown);
    if (primary.isEmpty() || primary == QStringLiteral("0.0.0.0")) {
        // No network yet: look again in a moment; the labels keep their texts.
        if (++refreshes_ < 30) QTimer::singleShot(2000, this, &frm_host::refresh);
        return;
    }
    // While the internet box still shows the not-connected text, the help switches to helpText1.
    if (lblGetHostName_->text().startsWith(QStringLiteral("Not "))) label6_->setText(helpText1);
    if (reverseId_ >= 0) QHostInfo::abortHostLookup(reverseId_);
    // Given an address, QHostInfo does a reverse lookup; its name fills the internet-address box
    // in reverseDone.
    reverseId_ = QHostInfo::lookupHost(primary, this, &frm_host::reverseDone);
}

void frm_host::reverseDone(const QHostInfo& info) {
    if (info.lookupId() != reverseId_) return;
    reverseId_ = -1;
    const QString name = info.hostName();
    lblGetHostName_->setText(name);
    // A name with more than one dot is shown as an Internet address with helpText0; otherwise as a
    // network address with helpText1.
    if (HostAddressTexts::internetName(name)) {
        label5_->setText(QStringLiteral("Internet Address:"));
        label6_->setText(helpText0);
    } else {
        label5_->setText(QStringLiteral("NetWork Address:"));
        label6_->setText(helpText1);
    }
}

void frm_host::viewChanged() {
    const network::ConnectionView& v = parts_.transport.view();
    setWindowTitle(v.caption);
    label1_->setText(v.banner);
    bannerPaint(label1_, v.bannerTone);
    sscPlayGin_->setEnabled(v.playGinEnabled);
    cmdSendText_->setEnabled(v.sendMessageEnabled);
    // Text from the view fills the box only while the chat log is empty, so the log's own lines
    // win.
    if (!v.receivedText.isEmpty() && parts_.chat.empty()) txtReceive_->setPlainText(v.receivedText);
    parts_.session.connected = parts_.transport.connected();
    // Switches to the message panel once connected or able to chat; refresh switches back only
    // when both are false.
    if (parts_.transport.connected() || v.sendMessageEnabled) {
        sspEmailOpponent_->hide();
        sspMessages_->show();
    }
}

void frm_host::chatShow() {
    txtReceive_->setPlainText(chatBoxText(parts_.chat));
}

void frm_host::chatAdd(const network::ChatLog::Change& change) {
    chatBoxAdd(txtReceive_, parts_.chat, change);
}

void frm_host::greeted(const QString& opponentName) {
    lblReceive_->setText(opponentName + QStringLiteral("'s Messages in"));
    lblHostConversation_->setText(parts_.session.playerName + QStringLiteral("'s Messages out"));
    if (isVisible()) cmdSendText_->setFocus();
    if (isMinimized()) showNormal();
}

void frm_host::sendText() {
    playSound(1);
    // If the line is not sent, the typed text is kept in the box.
    if (!chatLineSend(parts_.transport, txtSend_->text())) return;
    txtSend_->clear();
    if (isVisible()) txtSend_->setFocus();
}

void frm_host::recipientChosen(int index) {
    // After the user confirms, the item is removed, the edit box is emptied and the remaining list
    // is stored; Cancel keeps the address as the recipient.
    if (index < 0 || index >= cboHostEmail_->count()) return;
    if (!messageBox(this, MessageIcon::question,
                    QStringLiteral("Delete this address from the list?"), true))
        return;  // kept as the recipient
    cboHostEmail_->removeItem(index);
    cboHostEmail_->setEditText(QString());
    QStringList rest;
    for (int i = 0; i < cboHostEmail_->count(); ++i) rest << cboHostEmail_->itemText(i);
    records::emailAddressesSave(rest);
}

void frm_host::toAddressSave() {
    QStringList listed;
    for (int i = 0; i < cboHostEmail_->count(); ++i) listed << cboHostEmail_->itemText(i);
    // The current recipient is handed over together with the whole listed set.
    records::emailAddressRemember(cboHostEmail_->currentText(), listed);
}

EmailInvitationFields frm_host::invitationFields() {
    // outsideAddress comes from the latest reachShow.
    return EmailInvitationFields{cboHostEmail_->currentText(), txtHostEmailFrom_->text(),
                                 invitationSubject, lblGetHostName_->text(), reach_.outsideAddress};
}

void frm_host::senderStore(const QString& sender) {
    records::Settings& settings = parts_.settings;
    // Settings not read yet would overwrite the stored ones with defaults.
    if (!settings.loaded) records::settingsLoad(settings);
    settings.emailAddress = sender;
    records::settingsSave(settings);
}

void frm_host::addressesRefresh(const QString& recipient) {
    // refresh reloads the stored list; the recipient is then put back into the edit box.
    refresh();
    cboHostEmail_->setEditText(recipient);
}

void frm_host::hostWindowClose() {
    playGin_ = false;
    done(QDialog::Rejected);
}

void frm_host::soundPlay(int number) {
    playSound(number);
}

bool frm_host::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cboHostEmail_->view()) {
        // Show marks the list as open. Hide clears the mark only on the next event-loop turn, so
        // an activated signal sent right after the hide still sees it.
        if (event->type() == QEvent::Show) recipientListOpen_ = true;
        // A choice comes right after the list hides; a dismissed list chose nothing.
        if (event->type() == QEvent::Hide)
            QTimer::singleShot(0, this, [this] { recipientListOpen_ = false; });
    }
    return QDialog::eventFilter(watched, event);
}

void frm_host::closeEvent(QCloseEvent* event) {
    // Every way out other than "Play Gin" leaves playGin_ false.
    playGin_ = false;
    QDialog::closeEvent(event);
}

void frm_host::reject() {
    playGin_ = false;
    QDialog::reject();
}

void frm_host::unload() {
    // Runs once: it aborts pending lookups, stops the servers, closes the router mapping, clears
    // the chat and forgets the session. The sender address is copied into the settings in memory
    // only, and the recipient list is saved.
    if (unloaded_) return;
    unloaded_ = true;
    if (lookupId_ >= 0) QHostInfo::abortHostLookup(lookupId_);
    if (reverseId_ >= 0) QHostInfo::abortHostLookup(reverseId_);
    parts_.transport.stopHosting();
    if (mapper_) mapper_->close();
    parts_.chat.clear();
    networkSessionForget(parts_.session);
    parts_.settings.emailAddress = txtHostEmailFrom_->text();
    toAddressSave();
}

}  // namespace corvale::ui
