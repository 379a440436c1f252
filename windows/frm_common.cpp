/*
 * Shared window helpers: messageBox either hands the question to a process-wide hook or builds a
 * plain-text QMessageBox titled with the program title. The factory functions create panels,
 * labels and buttons with an object name and fixed geometry, and labels default to plain text.
 * labelTextFit keeps the size it picks in a marked tail of the label's style sheet, so the next
 * call can strip that tail and measure again from the sheet's own size. loadPicture reads an asset
 * file into a pixmap and leaves the pixmap empty if the data does not load.
 */
#include "windows/frm_common.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "records/atomicFile.h"
#include "records/paths.h"

namespace corvale::ui {

namespace {
// A function-local static, so the hook is constructed on first use whatever the static
// initialisation order; it stays empty until setMessageHook stores one.
MessageHook& hookSlot() {
    static MessageHook hook;
    return hook;
}
}  // namespace

void setMessageHook(MessageHook hook) {
    hookSlot() = std::move(hook);
}

bool messageBox(QWidget* parent, MessageIcon icon, const QString& text, bool okCancel) {
    // With a hook set no dialog is built at all, and the hook's answer is returned unchanged.
    if (hookSlot()) return hookSlot()(icon, text, okCancel);
    QMessageBox box(parent);
    // Its own window, also over the table in its scaling window.
    box.setWindowFlag(Qt::BypassGraphicsProxyWidget);
    box.setWindowTitle(programTitle);
    // Messages carry names, addresses and reasons from the peer: never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
        case MessageIcon::information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::stop:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageIcon::question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::none:
            break;
    }
    if (okCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // Any result other than Ok, such as Cancel, gives false.
    return box.exec() == QMessageBox::Ok;
}

QString indexedName(const QString& name, int index) {
    // For example, ("cmd_reachCopy", 2) gives "cmd_reachCopy(2)".
    return name + u'(' + QString::number(index) + u')';
}

void setBackground(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    // Without auto-fill the Window colour in the palette is not painted behind the widget.
    w->setAutoFillBackground(true);
}

QFrame* makePanel(QWidget* parent, const QString& objectName, const QRect& geometry,
                  const QColor& background) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(objectName);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    panel->setGeometry(geometry);
    setBackground(panel, background);
    return panel;
}

QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text,
                  const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    // Labels show names typed on another machine: plain text unless a window
    // asks for more.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QString plainToolTip(const QString& text) {
    // A tool tip has no plain-text switch: escaped text in a paragraph that
    // keeps its spaces shows exactly what was typed.
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

void labelTextFit(QLabel* label, const QString& text, double smallest) {
    // The size a fit chose sits at the end of the style sheet, after a mark.
    static const QString mark = QStringLiteral(" /*fit*/ ");
    QString sheet = label->styleSheet();
    // Drops the tail left by an earlier fit, so the measuring starts from the sheet's own font
    // size.
    if (const qsizetype at = sheet.indexOf(mark); at >= 0) sheet.truncate(at);
    label->setStyleSheet(sheet);
    // Polishing applies the stripped style sheet now, so label->font() below is the unshrunk font.
    label->ensurePolished();
    label->setText(text);
    label->setToolTip(QString());
    // A negative indent is counted as none.
    const int indent = label->indent() > 0 ? label->indent() : 0;
    // The width available to the text: the contents rect minus the margin on both sides and the
    // indent.
    const int room = label->contentsRect().width() - 2 * label->margin() - indent;
    auto width = [&text](const QFont& font) {
        return QFontMetrics(font)
            .boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text)
            .width();
    };
    QFont font = label->font();
    // A label with no width yet, or text that already fits, keeps the unmarked sheet, the full
    // text and no tool tip.
    if (room <= 0 || width(font) <= room) return;
    double size = font.pointSizeF();
    // Shrinks in half-point steps and never steps below smallest; for example, 10pt with smallest
    // 6.5 can go down through 9.5, 9, and so on to 6.5.
    while (size - 0.5 >= smallest && width(font) > room) {
        size -= 0.5;
        font.setPointSizeF(size);
    }
    // The chosen size goes after the mark so the next call can find it and cut it off.
    label->setStyleSheet(sheet + mark + QStringLiteral("font-size: %1pt;").arg(size));
    if (width(font) > room) {
        // Still too wide at the smallest size: the text is elided on the right to fit the room,
        // and the whole text goes into a tool tip.
        label->setText(QFontMetrics(font).elidedText(text, Qt::ElideRight, room));
        label->setToolTip(plainToolTip(text));
    }
}

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text,
                        const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QPixmap loadPicture(const QString& relativePath) {
    QPixmap pixmap;
    // If the file cannot be read or decoded, loadFromData fails and the pixmap stays null.
    pixmap.loadFromData(records::assetFileRead(paths::findFile(relativePath)));
    return pixmap;
}

}  // namespace corvale::ui
