/*
 * Helpers shared by the host and join windows: the banner colour, a received-messages box that
 * mirrors the ChatLog with the newest entry on top, sending a typed line as a conversation
 * message, keeping Enter away from dialog buttons, clearing the session's network fields, and an
 * event filter that turns Enter into one button press.
 */
#include "windows/connectionWindows.h"

#include <QColor>
#include <QDialog>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include "network/chatLog.h"
#include "network/transport.h"
#include "records/session.h"

namespace corvale::ui {

// Any tone other than connected is painted red.
void bannerPaint(QWidget* banner, network::BannerTone tone) {
    QPalette p = banner->palette();
    p.setColor(QPalette::Window,
               tone == network::BannerTone::connected ? QColor(0, 128, 0) : QColor(192, 0, 0));
    p.setColor(QPalette::WindowText, Qt::white);
    banner->setPalette(p);
}

// The log's CRLF line ends become LF for the box.
QString chatBoxText(const network::ChatLog& chat) {
    return QString::fromStdString(chat.text())
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void chatBoxAdd(QPlainTextEdit* box, const network::ChatLog& chat,
                const network::ChatLog::Change& change) {
    auto shown = [](const std::string& entry) {
        return QString::fromStdString(entry).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    QTextDocument* doc = box->document();
    doc->setUndoRedoEnabled(false);  // a record of every message would grow for ever
    // An empty box whose log holds more than one message (a box that was cleared) gets the whole
    // log rebuilt; with one message, inserting the added entry is enough.
    if (doc->isEmpty() && chat.messages() > 1) {
        box->setPlainText(chatBoxText(chat));
        return;
    }
    QTextCursor at(doc);
    at.beginEditBlock();
    if (change.dropped) {
        at.movePosition(QTextCursor::End);
        // The dropped entry is the oldest, at the end of the box. Its length is taken after the
        // CRLF-to-LF conversion so that it matches the box's characters.
        at.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor,
                        static_cast<int>(shown(*change.dropped).size()));
        at.removeSelectedText();
    }
    at.movePosition(QTextCursor::Start);
    at.insertText(shown(change.added));
    at.endEditBlock();
}

bool chatLineSend(network::Transport& transport, const QString& text) {
    if (text.isEmpty()) return false;
    // The line gets CRLF added before it is composed and sent on the chat channel.
    transport.sendChat(network::composeConversation((text + QStringLiteral("\r\n")).toStdString()));
    return true;
}

void defaultButtonsOff(QDialog* window) {
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void networkSessionForget(records::Session& session) {
    session.connected = false;
    session.networkGame = false;
    session.networkRole = 0;
    session.opponentName.clear();
}

EnterSends::EnterSends(QObject* parent, std::function<void()> press)
    : QObject(parent), press_(std::move(press)) {}

// previousEnter_ changes only on key presses, so held or repeated Enter fires press_ once until
// another key comes between. Enter is always swallowed; other keys pass on.
bool EnterSends::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && !previousEnter_) press_();
        previousEnter_ = enter;
        if (enter) return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace corvale::ui
