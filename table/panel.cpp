/*
 * Implements the draggable table panel, the factories that give the table's buttons and labels
 * their common settings, and the style sheet they are drawn with. A press calls onPress first. On
 * a draggable panel a left press then records the grab point and raises the panel. Later moves
 * follow the mouse, clamped to the parent's rectangle, and call onMoved after each step; any
 * release ends the drag. The style rules pick out panels by the "panel" property set in the
 * constructor, and other widgets by their properties or object names.
 */
#include "table/panel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace corvale::table {

// The "panel" property is what the style sheet's QFrame[panel="true"] rule matches.
// WA_StyledBackground lets the frame paint that gradient and border from the sheet.
Panel::Panel(const QString& name, QWidget* parent, bool drag) : QFrame(parent), draggable(drag) {
    setObjectName(name);
    setProperty("panel", true);
    setAttribute(Qt::WA_StyledBackground, true);
}

void Panel::mousePressEvent(QMouseEvent* event) {
    // onPress runs on every press, whatever the button and whether or not the panel can be
    // dragged.
    if (onPress) onPress();
    if (draggable && event->button() == Qt::LeftButton) {
        // grab_ is the press point in the panel's own coordinates. Later moves subtract it, so
        // that point stays under the mouse and the panel's corner does not jump to the cursor.
        grab_ = event->position().toPoint();
        dragging_ = true;
        // A press that starts a drag is accepted and goes no further. Non-left presses and presses
        // on fixed panels fall through to QFrame.
        raise();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void Panel::mouseMoveEvent(QMouseEvent* event) {
    // With no drag in progress, or no parent to clamp against, moves go to QFrame unchanged.
    if (!dragging_ || !parentWidget()) return QFrame::mouseMoveEvent(event);
    // The mouse position mapped into the parent, minus the grab offset, gives the new top-left
    // corner.
    QPoint p = mapToParent(event->position().toPoint()) - grab_;
    const QRect area = parentWidget()->rect();
    // Keep at least a corner of the panel on the table so it can be taken back.
    p.setX(std::clamp(p.x(), area.left() - width() + 30, area.right() - 30));
    // The top edge may not rise above the parent's top, and it may sink no lower than 20 pixels
    // above the parent's bottom row.
    p.setY(std::clamp(p.y(), area.top(), area.bottom() - 20));
    move(p);
    // onMoved runs after every step of the drag, not once at its end, so whatever follows the
    // panel keeps up while it moves.
    if (onMoved) onMoved();
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    // Any button's release ends the drag, not only the left one.
    dragging_ = false;
    QFrame::mouseReleaseEvent(event);
}

QPushButton* tableButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // NoFocus keeps clicks on table buttons from taking the keyboard focus.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QLabel* tableLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // The table shows the peer's name in many of its labels: never as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QString plainToolTip(const QString& text) {
    // The text is escaped first and then wrapped in a pre-spaced paragraph. The tool tip is then
    // rich text that shows the escaped characters literally and keeps the text's spaces and line
    // breaks.
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

QString tableStyleSheet() {
    // Selectors key on the dynamic properties panel, heading, value and action, and on object
    // names such as ssp_cardCover. A widget gets one of these looks only while it carries the
    // matching property or name.
    return QStringLiteral(R"(
QFrame[panel="true"] {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1d4d36, stop:1 #0c2a1c);
  border: 2px solid #c9a449; border-radius: 7px;
}
QFrame[panel="true"] QLabel { color: #f3e7c1; background: transparent; border: none; }
QLabel[heading="true"] { color: #ffd86b; font-weight: bold; }
QLabel[value="true"] { color: #ffffff; font-weight: bold; qproperty-alignment: 'AlignRight | AlignVCenter'; }
QPushButton {
  color: #2b1a00; font-weight: bold; padding: 2px 4px;
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff4cf, stop:0.5 #ecd08a, stop:1 #c49a3c);
  border: 1px solid #6b4e16; border-radius: 4px;
}
QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffbe8, stop:0.5 #f6e0a4, stop:1 #d8b055); }
QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #b88d35, stop:1 #e9cd86); padding-top: 3px; }
QPushButton:disabled { color: #8a7a5a; background: #b9ad8e; border-color: #8c7f62; }
QPushButton[action="true"] { color: #5a0000; font-size: 13px; }
QPushButton:focus { border: 2px solid #00b4ff; }
QCheckBox, QRadioButton { color: #f3e7c1; background: transparent; }
QCheckBox::indicator, QRadioButton::indicator {
  width: 12px; height: 12px; border: 2px solid #ecd08a; background: #0a1f15;
}
QRadioButton::indicator { border-radius: 8px; }
QCheckBox::indicator:checked, QRadioButton::indicator:checked {
  background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
    stop:0 #fffbe8, stop:0.55 #ffd86b, stop:0.6 #0a1f15, stop:1 #0a1f15);
}
QCheckBox::indicator:checked { background: #ffd86b; border-color: #fffbe8; }
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { border-color: #8a7a5a; }
QSlider::groove:horizontal { height: 6px; background: #0a1f15; border: 1px solid #c9a449; border-radius: 3px; }
QSlider::handle:horizontal { width: 12px; margin: -6px 0; background: #ecd08a; border: 1px solid #6b4e16; border-radius: 3px; }
QFrame#ssp_cardCover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3b2410, stop:1 #1c0f05);
  border: 1px solid #c9a449; border-radius: 3px; }
QFrame#ssp_cardCover QLabel { color: #ffe9a8; font-weight: bold; background: transparent; }
QFrame#ssp_gameInfoMsg { border-radius: 6px; border: 2px solid #3a3a3a; }
QFrame#ssp_gameHelp, QFrame#ssp_knockMessage { background: #fff8d8; border: 2px solid #8a6a1a; border-radius: 6px; }
QFrame#ssp_gameHelp QLabel, QFrame#ssp_knockMessage QLabel, QFrame#ssp_gameHelp QCheckBox { color: #2b1a00; }
QFrame#ssp_gameHelp QCheckBox::indicator { border-color: #6b4e16; background: #ffffff; }
QFrame#ssp_gameHelp QCheckBox::indicator:checked { background: #6b4e16; }
)");
}

}  // namespace corvale::table
