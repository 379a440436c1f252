/*
 * Runs the chat panel of a network game: a log of incoming messages with the newest at the top, an
 * outgoing box, an editable and sorted list of predefined messages, a row of buttons and an
 * on-line indicator with a data lamp. Sending, hurrying, resending, sounds and the shown-chat
 * notice all go through the ChatLink given at construction. The panel sits under one of the
 * table's two side panels, which it finds by object name. When the caller's keepClear_ area would
 * be covered, it shrinks to a compact layout where the list's field takes the outgoing box's
 * place. One event filter handles clicks in the open list, Enter to send, and the key that shows
 * Resend.
 */
#include "table/chatPanel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "records/dataLists.h"
#include "table/panel.h"

namespace corvale::table {

namespace {

const QString programTitle = QStringLiteral("Corvale");

// Message boxes titled with the program; a test answers through the hook.
bool chatBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, bool okCancel = false) {
    // With a hook set no box is shown at all; the hook's answer stands in for the user's.
    if (ChatPanel::messageHook()) return ChatPanel::messageHook()(text, okCancel);
    QMessageBox box(icon, programTitle, text,
                    okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    // The box opens as its own window, even when the panel is shown through a graphics proxy on
    // the scaled table.
    box.setWindowFlag(Qt::BypassGraphicsProxyWidget);  // its own window over the scaled table
    box.setObjectName(QStringLiteral("chatMessageBox"));
    return box.exec() == QMessageBox::Ok;
}

constexpr int rowHeight = 24;
// The compact panel shows its button rows, the list and two lines of the
// conversation at the least.
constexpr int compactMinimum = 2 * rowHeight + 28 + 36 + 2;

}  // namespace

std::function<bool(const QString&, bool)>& ChatPanel::messageHook() {
    // A function-local static: one hook shared by every panel, empty until a test sets it.
    static std::function<bool(const QString&, bool)> hook;
    return hook;
}

bool& ChatPanel::onRightSide() {
    // Below the score panel at first: below the menu panel the chat would
    // cover the stock and the discard pile.
    static bool right = true;
    return right;
}

// The link is held by reference and must outlive the panel.
ChatPanel::ChatPanel(QWidget* table, ChatLink& link) : QFrame(table), link_(link) {
    // Named in the same pattern that sidePanel() uses to look up panels 1 and 2.
    setObjectName(QStringLiteral("ssp_gameInfo(0)"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(p);
    int width = 236;
    resize(width, 252);

    buttonRow_ = new QWidget(this);
    buttonRow_->setGeometry(2, 2, width - 4, 2 * rowHeight + 4);
    auto button = [this](const QString& name, const QString& caption, int x, int y, int w) {
        QPushButton* b = tableButton(name, caption, buttonRow_);
        b->setGeometry(x, y, w, rowHeight - 2);
        return b;
    };
    sscSendMessage_ = button(QStringLiteral("ssc_sendMessage"), QStringLiteral("Send"), 0, 0, 52);
    sscHurryMessage_ =
        button(QStringLiteral("ssc_hurryMessage"), QStringLiteral("Hurry Message"), 54, 0, 100);
    sscMessagesSize_ =
        button(QStringLiteral("ssc_messagesSize"), QStringLiteral("Message -"), 156, 0, 74);
    sscPreDefMessages_[0] =
        button(QStringLiteral("ssc_preDefMessages(0)"), QStringLiteral("Add"), 0, rowHeight, 52);
    sscPreDefMessages_[1] = button(QStringLiteral("ssc_preDefMessages(1)"),
                                   QStringLiteral("Delete"), 54, rowHeight, 60);
    command8_ = button(QStringLiteral("Command8"), QStringLiteral("Resend"), 116, rowHeight, 60);
    // Hidden until "{" is typed in the list's field while the score panel is small.
    command8_->hide();
    sscWhichSide_ =
        button(QStringLiteral("ssc_whichSide"),
               onRightSide() ? QStringLiteral("-->") : QStringLiteral("<--"), 186, rowHeight, 44);

    // The first row's captions decide its widths (and the panel's, when the
    // table's font needs more than the usual width): no caption is clipped.
    {
        auto need = [](QPushButton* b, const QString& widest) {
            b->ensurePolished();
            // Text width plus 14 pixels for the button's margins.
            return b->fontMetrics().horizontalAdvance(widest) + 14;
        };
        const int send = std::max(52, need(sscSendMessage_, sscSendMessage_->text()));
        const int hurry = std::max(100, need(sscHurryMessage_, sscHurryMessage_->text()));
        // Measured against "Message --", the wider of its captions, so the caption can change
        // without being clipped.
        const int size = std::max(74, need(sscMessagesSize_, QStringLiteral("Message --")));
        // With the usual font the three minimums give 52 + 100 + 74 + 10 = 236, the starting
        // width, so only a wider font widens the panel.
        width = std::max(width, send + hurry + size + 4 + 6);
        resize(width, height());
        buttonRow_->setGeometry(2, 2, width - 4, 2 * rowHeight + 4);
        sscSendMessage_->setGeometry(0, 0, send, rowHeight - 2);
        sscHurryMessage_->setGeometry(send + 2, 0, hurry, rowHeight - 2);
        // The size button takes whatever is left of the first row.
        sscMessagesSize_->setGeometry(send + hurry + 4, 0, width - 6 - send - hurry - 4,
                                      rowHeight - 2);
        // The side button stays at the right end of the second row at the new width.
        sscWhichSide_->move(width - 6 - sscWhichSide_->width(), rowHeight);
    }

    cboPreDefMessages_ = new QComboBox(this);
    cboPreDefMessages_->setObjectName(QStringLiteral("cbo_preDefMessages"));
    cboPreDefMessages_->setEditable(true);
    // Typing never adds an entry by itself; only add() does, and it keeps the list sorted.
    cboPreDefMessages_->setInsertPolicy(QComboBox::NoInsert);
    cboPreDefMessages_->setStyleSheet(
        QStringLiteral("QComboBox, QComboBox QLineEdit { background: #000080; color: white; }"));
    // Keys reach the list's field through the list itself (which passes them
    // on past any filter of the field) or, sent to it directly, the field.
    cboPreDefMessages_->installEventFilter(this);
    cboPreDefMessages_->lineEdit()->installEventFilter(this);

    txtMsgIncomming_ = new QPlainTextEdit(this);
    txtMsgIncomming_->setObjectName(QStringLiteral("txt_msgIncomming"));
    txtMsgIncomming_->setReadOnly(true);
    txtMsgIncomming_->setStyleSheet(QStringLiteral("background: black; color: yellow;"));
    txtMsgIncomming_->installEventFilter(this);
    txtMsgOutgoing_ = new QPlainTextEdit(this);
    txtMsgOutgoing_->setObjectName(QStringLiteral("txt_msgOutgoing"));
    txtMsgOutgoing_->setStyleSheet(QStringLiteral("background: black; color: cyan;"));
    txtMsgOutgoing_->installEventFilter(this);
    txtMsgOutgoing_->viewport()->installEventFilter(this);
    // Clicks in either text box raise the panel; see the end of eventFilter.
    txtMsgIncomming_->viewport()->installEventFilter(this);
    fxsOnLine_ = new QLabel(this);
    fxsOnLine_->setObjectName(QStringLiteral("fxs_onLine"));
    fxsOnLine_->setAlignment(Qt::AlignCenter);
    fxsOnLine_->setAutoFillBackground(true);
    fxsOnLine_->setTextFormat(Qt::PlainText);
    fxsDataIn_ = new QLabel(this);
    fxsDataIn_->setObjectName(QStringLiteral("fxs_dataIn"));
    fxsDataIn_->setAutoFillBackground(true);
    // Starts with no text, a grey background and a green lamp.
    indicatorsShow(QString(), QColor(192, 192, 192), Qt::black, false);
    arrange();
    // 2 * 24 + 224 = 272 pixels; normalHeight_ keeps this full height for place() to test against
    // the keep-clear area.
    resize(width, 2 * rowHeight + 224);
    normalHeight_ = height();

    connect(sscSendMessage_, &QPushButton::clicked, this, &ChatPanel::send);
    connect(sscHurryMessage_, &QPushButton::clicked, this, &ChatPanel::hurry);
    connect(sscPreDefMessages_[0], &QPushButton::clicked, this, &ChatPanel::add);
    connect(sscPreDefMessages_[1], &QPushButton::clicked, this, &ChatPanel::remove);
    connect(sscMessagesSize_, &QPushButton::clicked, this, &ChatPanel::collapseToggle);
    connect(sscWhichSide_, &QPushButton::clicked, this, &ChatPanel::sideChange);
    connect(command8_, &QPushButton::clicked, this, [this] { link_.resendLastGame(); });
    connect(cboPreDefMessages_, &QComboBox::editTextChanged, this, &ChatPanel::listTextChanged);
    // activated also fires when an entry is chosen with the keyboard.
    connect(cboPreDefMessages_, &QComboBox::activated, this, &ChatPanel::entryChosen);
    // A drop-down list closes on the first click of a double-click, so the
    // list stays open for the double-click time after a click on an entry:
    // one click copies the entry, a second one sends it.
    cboPreDefMessages_->view()->viewport()->installEventFilter(this);
    listCloseTimer_.setSingleShot(true);
    connect(&listCloseTimer_, &QTimer::timeout, cboPreDefMessages_, &QComboBox::hidePopup);
    // Shown once the opponent's picture is at the table.
    for (QWidget* w :
         {static_cast<QWidget*>(cboPreDefMessages_), static_cast<QWidget*>(txtMsgIncomming_),
          static_cast<QWidget*>(txtMsgOutgoing_), buttonRow_})
        w->hide();
}

void ChatPanel::controlsShow() {
    for (QWidget* w :
         {static_cast<QWidget*>(cboPreDefMessages_), static_cast<QWidget*>(txtMsgIncomming_),
          static_cast<QWidget*>(txtMsgOutgoing_), buttonRow_})
        w->show();
    // The compact layout keeps the outgoing box hidden even now.
    txtMsgOutgoing_->setVisible(!compact());
    show();
    raise();
    focusList();
}

void ChatPanel::indicatorsShow(const QString& onLine, const QColor& background, const QColor& text,
                               bool dataInRed) {
    fxsOnLine_->setText(onLine);
    QPalette p = fxsOnLine_->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    fxsOnLine_->setPalette(p);
    QPalette lamp = fxsDataIn_->palette();
    // Red while dataInRed is set, green otherwise.
    lamp.setColor(QPalette::Window, dataInRed ? QColor(255, 96, 96) : QColor(0, 160, 0));
    fxsDataIn_->setPalette(lamp);
}

QWidget* ChatPanel::sidePanel(int index) const {
    QWidget* table = parentWidget();
    // Null when the panel has no parent or no child of the table has that name.
    return table ? table->findChild<QWidget*>(QStringLiteral("ssp_gameInfo(%1)").arg(index))
                 : nullptr;
}

void ChatPanel::place() {
    // The right side follows panel 2, the left side panel 1; without that panel nothing moves.
    QWidget* side = sidePanel(onRightSide() ? 2 : 1);
    if (!side) return;
    // Left edge with the side panel's, kept on the table.
    const int right = parentWidget()->width() - width();
    // x is clamped to 0 through table width minus panel width; a panel wider than the table sits
    // at 0.
    const QPoint at(std::max(0, std::min(side->x(), right)), side->y() + side->height());
    move(at);
    // Under the menu panel the whole panel would reach down over the stock
    // and the discard pile: it ends a little above them instead.
    compactHeight_ = 0;
    if (keepClear_) {
        const QRect clear = keepClear_();
        constexpr int air = 4;
        if (clear.isValid() && QRect(at, QSize(width(), normalHeight_)).intersects(clear) &&
            clear.top() - air - at.y() < normalHeight_)
            compactHeight_ = std::max(compactMinimum, clear.top() - air - at.y());
    }
    arrange();
    // A collapsed panel keeps its collapsed height.
    if (!collapsed_) resize(width(), fullHeight());
    sscWhichSide_->setText(onRightSide() ? QStringLiteral("-->") : QStringLiteral("<--"));
}

void ChatPanel::arrange() {
    const int w = width();
    if (!compact()) {
        // 84 pixels: below the two button rows and the list.
        const int logTop = 2 * rowHeight + 36;
        cboPreDefMessages_->setGeometry(4, 2 * rowHeight + 8, w - 8, 24);
        txtMsgIncomming_->setGeometry(4, logTop, w - 8, 100);
        txtMsgOutgoing_->setGeometry(4, logTop + 104, w - 8, 56);
        // Follows the button row, so before controlsShow() the box stays hidden.
        txtMsgOutgoing_->setVisible(buttonRow_->isVisibleTo(this));
        fxsOnLine_->setGeometry(4, logTop + 164, w - 40, 20);
        fxsDataIn_->setGeometry(w - 32, logTop + 166, 16, 16);
        return;
    }
    // The list closes up under the buttons and the conversation takes what
    // is left; the list's field stands in for the outgoing box (it fills it
    // as one types, and Enter sends); the indicators go between "Delete" and
    // the side button.
    const int listTop = 2 * rowHeight + 2;
    const int logTop = listTop + 26;
    cboPreDefMessages_->setGeometry(4, listTop, w - 8, 24);
    // The conversation reaches down to compactHeight_, at least 18 pixels: a height of 114 leaves
    // 114 - 76 - 2 = 36.
    txtMsgIncomming_->setGeometry(4, logTop, w - 8, std::max(18, compactHeight_ - logTop - 2));
    txtMsgOutgoing_->hide();
    const QRect del = sscPreDefMessages_[1]->geometry().translated(buttonRow_->pos());
    const QRect side = sscWhichSide_->geometry().translated(buttonRow_->pos());
    // The lamp sits 20 pixels left of the side button, centred on it.
    fxsDataIn_->setGeometry(side.left() - 20, side.top() + (side.height() - 16) / 2, 16, 16);
    // The on-line text spans from 5 pixels right of Delete to 4 pixels left of the lamp.
    fxsOnLine_->setGeometry(del.right() + 5, side.top(), fxsDataIn_->x() - del.right() - 9,
                            side.height());
}

void ChatPanel::focusList() {
    // Only while the panel is visible.
    if (isVisible()) cboPreDefMessages_->setFocus();
}

void ChatPanel::restore() {
    // Also re-sizes when the height differs from fullHeight(), as after place() switched between
    // compact and full.
    if (collapsed_ || height() != fullHeight()) {
        collapsed_ = false;
        resize(width(), fullHeight());
        sscMessagesSize_->setText(QStringLiteral("Message +"));
    }
}

void ChatPanel::logShow(const QString& log) {
    restore();
    QString shown = log;
    // CRLF becomes LF, the same conversion logAdd() uses so its character counts match this text.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtMsgIncomming_->setPlainText(shown);
    sscMessagesSize_->setText(QStringLiteral("Message --"));
    // An empty log does not count as a shown chat.
    if (!log.isEmpty()) link_.chatShown();
}

void ChatPanel::logAdd(const QString& added, const QString& dropped) {
    restore();
    QTextDocument* doc = txtMsgIncomming_->document();
    // Without this the undo record would keep every message.
    doc->setUndoRedoEnabled(false);  // a record of every message would grow for ever
    QTextCursor at(doc);
    at.beginEditBlock();
    if (!dropped.isEmpty()) {
        // The dropped text is the oldest part, at the end: it is selected back from the end by its
        // length after the CRLF conversion, then removed.
        at.movePosition(QTextCursor::End);
        at.movePosition(
            QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
            static_cast<int>(
                QString(dropped).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).size()));
        at.removeSelectedText();
    }
    // New messages go in at the top.
    at.movePosition(QTextCursor::Start);
    at.insertText(QString(added).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    at.endEditBlock();
    sscMessagesSize_->setText(QStringLiteral("Message --"));
    link_.chatShown();
}

void ChatPanel::predefinedLoad() {
    cboPreDefMessages_->clear();
    QStringList list = records::predefinedMessagesLoad();
    // Sorted before display; the field is emptied, and place() re-checks the panel's position and
    // height.
    list.sort();
    cboPreDefMessages_->addItems(list);
    cboPreDefMessages_->setEditText(QString());
    place();
}

QStringList ChatPanel::predefinedMessages() const {
    QStringList out;
    for (int i = 0; i < cboPreDefMessages_->count(); ++i) out << cboPreDefMessages_->itemText(i);
    return out;
}

bool ChatPanel::predefinedSave() const {
    return records::predefinedMessagesSave(predefinedMessages());
}

void ChatPanel::send() {
    const QString text = txtMsgOutgoing_->toPlainText();
    // An empty outgoing box shows how to send instead of sending.
    if (text.isEmpty()) {
        chatBox(this, QMessageBox::Critical,
                QStringLiteral("1. Type a message in the blue text box, then click Send. or...") +
                    QStringLiteral("\r\n\r\n") +
                    QStringLiteral("2. Select a predifined message from the list by clicking the "
                                   "down arrow button."));
    } else {
        link_.chatSend(text);
    }
    // Focus returns to the list either way.
    focusList();
}

void ChatPanel::sendEntry(int index) {
    // An index outside the list does nothing.
    if (index < 0 || index >= cboPreDefMessages_->count()) return;
    // The entry is copied into the outgoing box because send() reads only that box.
    txtMsgOutgoing_->setPlainText(cboPreDefMessages_->itemText(index));
    send();
}

void ChatPanel::hurry() {
    link_.hurrySend();
    // A collapsed panel opens again so the hurry shows.
    if (collapsed_) {
        collapsed_ = false;
        resize(width(), fullHeight());
    }
    sscMessagesSize_->setText(QStringLiteral("Message +"));
    link_.idleReset();
}

void ChatPanel::add() {
    link_.soundPlay(1);
    const QString text = cboPreDefMessages_->currentText();
    if (text.isEmpty()) {
        chatBox(this, QMessageBox::Critical,
                QStringLiteral("Type the message you want to add in the text box below the Add "
                               "button, then click Add."));
        focusList();
        return;
    }
    // The limit counts Latin-1 bytes, one per character.
    if (text.toLatin1().size() > maxPredefinedBytes) {
        chatBox(this, QMessageBox::Critical,
                QStringLiteral("This message is too long to keep: a predefined message holds at "
                               "most %1 characters. Shorten it, then click Add.")
                    .arg(maxPredefinedBytes));
        focusList();
        return;
    }
    bool listed = false;
    // Compares with every entry; a match shows the notice and nothing is added.
    for (int i = 0; i < cboPreDefMessages_->count(); ++i)
        if (cboPreDefMessages_->itemText(i) == text) {
            listed = true;
            chatBox(this, QMessageBox::Information,
                    QStringLiteral("This message is already on file."));
        }
    if (!listed) {
        // The list is rebuilt sorted with the new entry, and the field keeps the added text.
        QStringList list = predefinedMessages();
        list << text;
        list.sort();
        cboPreDefMessages_->clear();
        cboPreDefMessages_->addItems(list);
        cboPreDefMessages_->setEditText(text);
    }
    focusList();
}

void ChatPanel::remove() {
    link_.soundPlay(1);
    if (cboPreDefMessages_->count() == 0) {
        chatBox(this, QMessageBox::Critical, QStringLiteral("No predefined messages in the list!"));
    } else {
        const int index =
            cboPreDefMessages_->findText(cboPreDefMessages_->currentText(), Qt::MatchExactly);
        if (index < 0) {
            chatBox(this, QMessageBox::Critical,
                    QStringLiteral("1. Click the Down Arrow below the Delete button to open the "
                                   "message list.") +
                        QStringLiteral("\r\n\r\n") +
                        QStringLiteral("2. Select a message to remove from the list!"));
        } else {
            if (!chatBox(this, QMessageBox::Question,
                         QStringLiteral("Delete this message from the list?"), true)) {
                focusList();
                return;
            }
            cboPreDefMessages_->removeItem(index);
            cboPreDefMessages_->setEditText(QString());
            txtMsgOutgoing_->clear();
        }
    }
    // The list is saved after an error box too.
    predefinedSave();
    focusList();
}

void ChatPanel::collapseToggle() {
    collapsed_ = !collapsed_;
    if (collapsed_) {
        // Collapsed, the panel ends 2 pixels below the button row: 2 + 52 + 2 = 56 pixels.
        resize(width(), buttonRow_->y() + buttonRow_->height() + 2);
        sscMessagesSize_->setText(QStringLiteral("Message +"));
    } else {
        resize(width(), fullHeight());
        sscMessagesSize_->setText(QStringLiteral("Message --"));
    }
    focusList();
}

void ChatPanel::layoutsShown(bool shown) {
    // Nothing to do when the panel is already in the asked-for state.
    if (shown == collapsed_) return;
    if (shown) {
        collapseToggle();
        // Marks the fold as made for the layouts, so only such a fold is undone when they hide and
        // a fold the user made stays.
        foldedForLayouts_ = true;
    } else if (foldedForLayouts_) {
        collapseToggle();
    }
    if (!shown) foldedForLayouts_ = false;
}

void ChatPanel::sideChange() {
    focusList();
    // The side comes from the caption before place() rewrites it: "<--" means the panel was on the
    // left and now moves right.
    onRightSide() = sscWhichSide_->text() == QStringLiteral("<--");
    place();
}

void ChatPanel::listTextChanged(const QString& text) {
    // The list's field is mirrored into the outgoing box, so Send sends what was typed or picked
    // there.
    txtMsgOutgoing_->setPlainText(text);
}

void ChatPanel::entryChosen(int index) {
    if (index >= 0) txtMsgOutgoing_->setPlainText(cboPreDefMessages_->itemText(index));
}

bool ChatPanel::eventFilter(QObject* watched, QEvent* event) {
    // Mouse handling inside the open drop-down list.
    if (watched == cboPreDefMessages_->view()->viewport()) {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick)
            return QFrame::eventFilter(watched, event);
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return QFrame::eventFilter(watched, event);
        const QModelIndex index = cboPreDefMessages_->view()->indexAt(mouse->position().toPoint());
        if (type == QEvent::MouseButtonPress) {
            // Marks that the press happened inside the open list, so its release counts as a
            // click.
            listPressed_ = true;
        } else if (type == QEvent::MouseButtonDblClick && index.isValid()) {
            listCloseTimer_.stop();
            // The release that follows the double-click is swallowed below.
            listReleaseSwallowed_ = true;
            cboPreDefMessages_->hidePopup();
            cboPreDefMessages_->setCurrentIndex(index.row());
            // A double-click on an entry sends it at once.
            sendEntry(index.row());
            return true;
        } else if (type == QEvent::MouseButtonRelease) {
            const bool pressedHere = listPressed_;
            listPressed_ = false;
            if (listReleaseSwallowed_) {
                listReleaseSwallowed_ = false;
                return true;
            }
            // A release left over from the press that opened the list is not a click.
            if (pressedHere && index.isValid()) {
                cboPreDefMessages_->setCurrentIndex(index.row());
                entryChosen(index.row());
                // The list stays open for the double-click interval; the single-shot timer then
                // closes it.
                listCloseTimer_.start(QApplication::doubleClickInterval());
                return true;
            }
        }
        return QFrame::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool listField =
            watched == cboPreDefMessages_ || watched == cboPreDefMessages_->lineEdit();
        if (listField && key->text() == QStringLiteral("{")) {
            // The hidden Resend shows while the score panel is small.
            QWidget* table = parentWidget();
            auto* scoreSize =
                table ? table->findChild<QAbstractButton*>(QStringLiteral("ssc_scoreSize"))
                      : nullptr;
            // Only while the score panel's size button reads "Score +".
            if (scoreSize && scoreSize->text() == QStringLiteral("Score +")) {
                command8_->show();
                // In the compact panel it takes the place of the on-line text.
                if (compact()) fxsOnLine_->hide();
            }
        }
        // Short of room the list's field is the outgoing box: Enter sends there.
        if (watched == txtMsgOutgoing_ || (listField && compact())) {
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Sends once per run of Enter presses: an auto-repeated Enter does not send again
            // until another key comes between. The key still passes on to the box.
            if (enter && !previousEnter_) send();
            previousEnter_ = enter;
        }
    }
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == txtMsgIncomming_->viewport() || watched == txtMsgOutgoing_->viewport()))
        raise();
    if (event->type() == QEvent::FocusIn && watched == txtMsgIncomming_)
        QMetaObject::invokeMethod(
            this, [this] { focusList(); }, Qt::QueuedConnection);
    return QFrame::eventFilter(watched, event);
}

}  // namespace corvale::table
