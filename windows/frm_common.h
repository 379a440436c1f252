#pragma once
// What the windows around the table share: message boxes titled with the
// program's title (with a hook the tests answer), placement in 1/1440 inch,
// panels, labels and buttons of one look.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QLabel;
class QPushButton;
class QFrame;

namespace corvale::ui {

inline const QString programTitle = QStringLiteral("Corvale");

// Panels are laid out in 1/1440 inch; at 96 dots per inch 15 of them make a
// pixel.
constexpr int tw(int twips) {
    return (twips + 7) / 15;
}

enum class MessageIcon { none, information, exclamation, stop, question };

// A message box titled programTitle. With okCancel it returns true for OK.
// While a hook is set (tests), the hook answers instead of a dialog.
bool messageBox(QWidget* parent, MessageIcon icon, const QString& text, bool okCancel = false);
using MessageHook = std::function<bool(MessageIcon, const QString& text, bool okCancel)>;
void setMessageHook(MessageHook hook);

// "name(index)" for an element of a control array.
QString indexedName(const QString& name, int index);

// A panel of the 3D-control kind: a raised frame.
QFrame* makePanel(QWidget* parent, const QString& objectName, const QRect& geometry,
                  const QColor& background = QColor(192, 192, 192));
// A label of plain text (set Qt::RichText on it for markup of our own).
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text,
                  const QRect& geometry);
QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text,
                        const QRect& geometry);
// Shows `text` (a name, or a heading made from one) whole on one line of a
// fixed-size label: the font shrinks, not below `smallest` points, until the
// text fits. A text still too long is shortened with "..." and shown whole in
// the label's tool tip.
void labelTextFit(QLabel* label, const QString& text, double smallest = 6.5);
// A tool tip that shows `text` as typed, markup and all.
QString plainToolTip(const QString& text);
void setBackground(QWidget* w, const QColor& colour);

// A picture from the installation (user copy first), or an empty pixmap.
QPixmap loadPicture(const QString& relativePath);

// Flags the sign-in and the opponent window pass between them (the sign-in
// window owns them and hands them to the opponent window).
struct ChoiceState {
    bool playFromOpponentWindow = false;
    int opponentWindowResult = 0;  // 1 closed without play, 2 play chosen
    int opponentKind = 0;          // 0 computer, 1 modem, 2 Internet
};

}  // namespace corvale::ui
