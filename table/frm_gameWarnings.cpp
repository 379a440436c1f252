/*
 * Shows a small always-on-top warning or question next to the table and reports the player's
 * answer through the answered signal, without blocking. ask lays out the text, icon and one or two
 * buttons for each message and shows the window. Button clicks and Enter, Return and Escape all go
 * through answer, which hides the window and then emits once. decision() and code() keep the
 * values passed to ask, so a slot can read them when the answer arrives.
 */
#include "table/frm_gameWarnings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "table/panel.h"

namespace corvale::table {

frm_gameWarnings::frm_gameWarnings(QWidget* table)
    : QWidget(table, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::BypassGraphicsProxyWidget) {
    setObjectName(QStringLiteral("frm_gameWarnings"));
    setWindowTitle(QStringLiteral("Corvale"));
    setStyleSheet(tableStyleSheet() +
                  QStringLiteral("QWidget#frm_gameWarnings { background: qlineargradient(x1:0, "
                                 "y1:0, x2:0, y2:1, stop:0 #fffaf0, stop:1 #efe2bf); }"
                                 "QLabel#lbl_warning { color: #2b1a00; font-size: 13px; }"));
    icon_ = tableLabel(QStringLiteral("img_warningIcon"), QString(), this);
    icon_->setTextFormat(Qt::RichText);  // a large coloured sign
    icon_->setGeometry(14, 16, 36, 36);
    icon_->setAlignment(Qt::AlignCenter);
    text_ = tableLabel(QStringLiteral("lbl_warning"), QString(), this);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ok_ = tableButton(QStringLiteral("cmd_warningOK"), QStringLiteral("OK"), this);
    cancel_ = tableButton(QStringLiteral("cmd_warningCancel"), QStringLiteral("Cancel"), this);
    ok_->setFocusPolicy(Qt::StrongFocus);
    connect(ok_, &QPushButton::clicked, this, [this] { answer(true); });
    connect(cancel_, &QPushButton::clicked, this, [this] { answer(false); });
}

void frm_gameWarnings::ask(const QString& text, bool decision, int code) {
    decision_ = decision;
    code_ = code;
    const QString shown = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Texts longer than 180 characters get the wider 460-pixel window.
    const int width = shown.size() > 180 ? 460 : 320;
    text_->setText(shown);
    // The label sits 62 pixels from the left and 12 from the right edge; fixing its width first
    // lets adjustSize compute the wrapped height.
    text_->setFixedWidth(width - 74);
    text_->adjustSize();
    // The minimum of 48 keeps the 36-pixel icon inside the text area.
    const int textHeight = std::max(48, text_->height());
    text_->setGeometry(62, 14, width - 74, textHeight);
    // Example: text 30 pixels high is raised to 48, so h is 112 and the buttons sit at y 76, 10
    // pixels above the bottom edge.
    const int h = textHeight + 64;
    resize(width, h);
    icon_->setText(decision
                       ? QStringLiteral("<span style='font-size:28px;color:#1d4d96'>?</span>")
                       : QStringLiteral("<span style='font-size:28px;color:#b07000'>!</span>"));
    if (decision) {
        // Two 90-pixel buttons with a 20-pixel gap are centred on the window.
        ok_->setGeometry(width / 2 - 100, h - 36, 90, 26);
        cancel_->setGeometry(width / 2 + 10, h - 36, 90, 26);
        cancel_->show();
    } else {
        ok_->setGeometry((width - 90) / 2, h - 36, 90, 26);
        cancel_->hide();
    }
    if (auto* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        // The window is centred on the primary screen, whatever screen the table is on.
        move(g.center() - QPoint(width / 2, h / 2));
    }
    show();
    raise();
    activateWindow();
    ok_->setFocus();
}

QString frm_gameWarnings::text() const {
    return text_->text();
}

void frm_gameWarnings::answer(bool ok) {
    // Ignoring a hidden window stops a second click or key from emitting twice, and answering_
    // stops a nested call while hide() runs.
    if (!isVisible() || answering_) return;
    answering_ = true;
    hide();
    answering_ = false;
    // The signal comes after hide(), so a slot can call ask again and its new question stays
    // shown.
    emit answered(ok);
}

void frm_gameWarnings::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        answer(true);
    else if (event->key() == Qt::Key_Escape)
        answer(!decision_);
    else
        QWidget::keyPressEvent(event);
}

void frm_gameWarnings::closeEvent(QCloseEvent* event) {
    // No close box: the player answers with the buttons.
    event->ignore();
}

void frm_gameWarnings::critical(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Corvale"), text,
                                QMessageBox::Ok, parentWidget());
    box->setObjectName(QStringLiteral("msg_critical"));
    box->setWindowFlag(Qt::BypassGraphicsProxyWidget);
    // open() returns at once, and the box deletes itself when it is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace corvale::table
