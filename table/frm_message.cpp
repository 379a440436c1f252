/*
 * Runs the "Confirm Layout" window: a frameless, draggable, always-on-top panel with two message
 * lines, three buttons each with a caption beside it, a hidden fourth button and a warning line.
 * open resets every text and style to the defaults, sizes the window for the full or short form,
 * places it and shows it. setText and setButtonVisible then change single elements, and clicks
 * come back as buttonPressed with the button's index. A drag moves the window and records its
 * position in remembered_, which later calls to open reuse in place of the point they are given.
 * keepOnScreen pulls the window back into the screen's available area after each placement or
 * move.
 */
#include "table/frm_message.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "records/windowPlace.h"
#include "table/panel.h"

namespace corvale::table {

namespace {
// Gives the indexed object names, such as lbl_message(0).
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}
}  // namespace

frm_message::frm_message(QWidget* table)
    : QWidget(table, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::BypassGraphicsProxyWidget) {
    setObjectName(QStringLiteral("frm_message"));
    setWindowTitle(QStringLiteral("Confirm Layout"));
    // Without this attribute a plain QWidget does not paint the stylesheet's gradient and border.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(
        tableStyleSheet() +
        QStringLiteral(
            "QWidget#frm_message { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 "
            "#1d4d36, stop:1 #0c2a1c);"
            " border: 2px solid #c9a449; }"
            "QWidget#frm_message QLabel { color: #f3e7c1; }"
            "QLabel#lbl_messageWarn { color: #ff6b6b; font-weight: bold; }"
            "QLabel#lbl_messageTitle { color: #ffd86b; font-weight: bold; font-size: 13px; }"));
    fullHeight_ = 218;
    resize(322, fullHeight_);
    title_ = tableLabel(QStringLiteral("lbl_messageTitle"), QStringLiteral("Confirm Layout"), this);
    title_->setGeometry(10, 4, 302, 20);
    // The two message lines sit at y 26 and 46, above the first button row at 70.
    for (int i = 0; i < 2; ++i) {
        lines_[i] = tableLabel(indexed("lbl_message", i), QString(), this);
        lines_[i]->setGeometry(12, 26 + i * 20, 298, 18);
        lines_[i]->setStyleSheet(QStringLiteral("font-weight: bold;"));
    }
    static const char* captions[] = {"OK", "Manual Melds", "Cancel", "Reset"};
    static const char* labels[] = {"Knock with deadwood", "Choose your own melds",
                                   "Exit without knocking"};
    for (int i = 0; i < 4; ++i) {
        buttons_[i] =
            tableButton(indexed("ssc_message", i), QString::fromLatin1(captions[i]), this);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { emit buttonPressed(i); });
    }
    // Buttons 0..2 are stacked 32 pixels apart (y 70, 102, 134), each with its caption to the
    // right.
    for (int i = 0; i < 3; ++i) {
        buttons_[i]->setGeometry(12, 70 + i * 32, 110, 26);
        btnMessages_[i] =
            tableLabel(indexed("lbl_btnMessages", i), QString::fromLatin1(labels[i]), this);
        btnMessages_[i]->setGeometry(124, 70 + i * 32, 192, 26);
    }
    // Button 3 ("Reset") sits in the top-right corner, level with the title, and stays hidden
    // until it is shown.
    buttons_[3]->setGeometry(234, 4, 80, 20);
    buttons_[3]->hide();
    // Two lines: the refusal of a knock is the player's only explanation.
    warn_ = tableLabel(QStringLiteral("lbl_messageWarn"), QString(), this);
    warn_->setWordWrap(true);
    warn_->setGeometry(12, 170, 298, 38);
}

void frm_message::open(bool shortForm, QPoint bottomLeft) {
    // Texts and styles that setText changed in an earlier round are restored here before each
    // opening.
    for (auto* l : lines_) l->clear();
    warn_->clear();
    buttons_[0]->setText(QStringLiteral("OK"));
    buttons_[1]->setText(QStringLiteral("Manual Melds"));
    buttons_[3]->hide();
    btnMessages_[0]->setText(QStringLiteral("Knock with deadwood"));
    btnMessages_[1]->setText(QStringLiteral("Choose your own melds"));
    btnMessages_[2]->setText(QStringLiteral("Exit without knocking"));
    for (auto* l : lines_) l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    const bool full = !shortForm;
    buttons_[2]->setVisible(full);
    btnMessages_[2]->setVisible(full);
    // The short form drops the third row: 218 - (26 + 30) + 24 = 186 pixels.
    const int h = full ? fullHeight_ : fullHeight_ - (buttons_[2]->height() + 30) + 24;
    resize(width(), h);
    // In the short form the warning moves up by one row spacing (32 pixels), into the space the
    // third row leaves.
    warn_->move(12, full ? 170 : 138);
    // remembered_ stays null until the player drags the window or setDialogPosition sets it.
    if (remembered_.isNull())
        move(bottomLeft - QPoint(0, h));
    else
        move(remembered_);
    keepOnScreen();
    show();
    raise();
}

void frm_message::setText(engine::LayoutElement element, const QString& text, bool red) {
    using E = engine::LayoutElement;
    QLabel* l = nullptr;
    switch (element) {
        case E::line0:
            l = lines_[0];
            break;
        case E::line1:
            l = lines_[1];
            break;
        case E::label0:
            l = btnMessages_[0];
            break;
        case E::label1:
            l = btnMessages_[1];
            break;
        case E::label2:
            l = btnMessages_[2];
            break;
        case E::warning:
            l = warn_;
            break;
        case E::button0:
            // Button texts are set directly; `red` does not apply to buttons.
            buttons_[0]->setText(text);
            return;
        case E::button1:
            buttons_[1]->setText(text);
            return;
        case E::button2:
            buttons_[2]->setText(text);
            return;
        case E::button3:
            buttons_[3]->setText(text);
            return;
    }
    // An element the switch does not map leaves l null and changes nothing.
    if (!l) return;
    l->setText(text);
    // The warning label keeps its red style from the window's stylesheet, so only the other labels
    // are recoloured here.
    if (l != warn_)
        l->setStyleSheet(red ? QStringLiteral("color: #ff6b6b; font-weight: bold;") : QString());
    if (l == lines_[0] || l == lines_[1]) {
        // Clearing the style above also dropped the bold on the two message lines, so it is put
        // back when they are not red.
        if (!red) l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    }
}

void frm_message::setButtonVisible(int index, bool visible) {
    // Index 3 has a button but no caption, so only indices 0..2 also hide or show a caption; other
    // indices are ignored.
    if (index >= 0 && index < 4) buttons_[index]->setVisible(visible);
    if (index >= 0 && index < 3) btnMessages_[index]->setVisible(visible);
}

void frm_message::keepOnScreen() {
    // Also a place remembered on a larger screen: the whole window in reach.
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    move(records::pointOnScreen(pos(), frameGeometry().size(), area));
}

void frm_message::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The press point is kept in window coordinates, so the same spot stays under the cursor
        // while dragging.
        grab_ = event->position().toPoint();
        dragging_ = true;
    }
}

void frm_message::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    move(event->globalPosition().toPoint() - grab_);
    keepOnScreen();
    // Each drag step is remembered, so the next open reuses this place.
    remembered_ = pos();
}

void frm_message::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

}  // namespace corvale::table
