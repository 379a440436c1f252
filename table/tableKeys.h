// Playing the table without a mouse. A focus ring walks over the holder's
// cards, the piles and the menu buttons; Space or Enter does what a left
// click does there, Shift+Enter or the menu key what a right click does, and
// direct keys stand for the clicks the game asks for most. Every key ends in
// the same handler as the click it stands for, so the game answers a key
// exactly as it answers the mouse. The warning dialog, the layout window and
// the panels get a focus order, Enter on their focused button and Esc.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <vector>

class QPushButton;
class QWidget;
class QKeyEvent;

namespace corvale::table {

class frm_startUp;
class CardItem;
class FocusRing;

enum class KeyCommand {
    none,
    next,      // Tab
    previous,  // Shift+Tab
    left,      // within the cards, the piles or the buttons
    right,
    up,            // holder -> piles -> menu
    down,          // menu -> piles -> holder
    press,         // Space, Enter: a left click on the ring's target
    pressRight,    // Shift+Enter, menu key: a right click there
    stock,         // S
    discard,       // D
    pass,          // P
    knock,         // K
    newHand,       // N
    pick,          // 1..9, 0: the holder's cards left to right
    cancel,        // Esc
    help,          // F1
    switchWindow,  // F6: between the table and the layout window
    review,        // R: the last hand's review, shown or put away
};

struct KeyAction {
    KeyCommand command = KeyCommand::none;
    int pick = 0;  // 1..10 for KeyCommand::pick
};

// What a key stands for at the table (H is left to the hint).
KeyAction keyActionFor(int key, Qt::KeyboardModifiers modifiers);

// The keys as Help and the "?" texts list them.
QString tableKeysSummary();

class TableKeys : public QObject {
    Q_OBJECT
  public:
    explicit TableKeys(frm_startUp& table);

    // The ring's target: "fxi_playerHandCard(n)", "fxi_stockPile",
    // "fxi_discardStack" or a button's name; empty while the ring is hidden.
    QString target() const;
    // Carries out one key at the table; false when it meant nothing there.
    bool act(const KeyAction& action);
    // Gives the keyboard to whoever should have it now: the warning, the
    // layout window, an open panel, else the table.
    void focusHome();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum Group { holderGroup, pileGroup, menuGroup };
    struct Target {
        QString name;
        CardItem* item = nullptr;
        QPushButton* button = nullptr;
        Group group = holderGroup;
    };
    std::vector<Target> targets() const;
    std::vector<Target> holderCards() const;
    CardItem* pileTop(const char* base) const;
    int currentIndex(const std::vector<Target>& list) const;
    void moveTo(const Target& t, bool point = true);
    void step(int delta, bool withinGroup);
    void groupStep(int delta);
    void pressTarget(const Target& t, bool right);
    void pressPile(const char* base, bool right);
    void pressHolderCard(CardItem* card, bool right);
    void mainButtonIf(const QStringList& captions);
    void ringSync();
    void accessibleFocus(QObject* object);
    void panelPrepare(QWidget* panel);
    void panelTrack(QWidget* panel);
    bool panelKey(QWidget* panel, QKeyEvent* key);
    bool dialogKey(QWidget* window, QKeyEvent* key);
    QWidget* openPanel() const;
    void focusHomeLater();
    void tableActivate();

    frm_startUp& table_;
    FocusRing* ring_ = nullptr;
    QString current_;  // the target's name
    int lastIndex_ = 0;
    int currentGroup_ = 2;  // menuGroup: the ring starts on the action button
    bool ringOn_ = false;
    std::vector<QPointer<QWidget>> panels_;
};

}  // namespace corvale::table
