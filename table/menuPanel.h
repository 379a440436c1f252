// The menu panel ssp_gameInfo(1) in the table's top right corner: the action
// button (Start, Pass, Knock, ...) and the nine menu buttons under it, and
// the top row: the small action button, "Score Pad", the fold ("Menu --" /
// "Menu  +") and the minimize button.
#pragma once

#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace corvale::table {

class Panel;

class MenuPanel {
  public:
    struct Actions {
        std::function<void(int index)> pressed;  // ssc_buttons(index); 0 also for ssc_options
        std::function<void()> scorePad;
        std::function<void()> minimize;
    };

    // Builds the panel on `table`, hidden, at the right edge of a table
    // `tableWidth` pixels wide.
    MenuPanel(QWidget& table, int tableWidth, const QString& caption, Actions actions);
    MenuPanel(const MenuPanel&) = delete;
    MenuPanel& operator=(const MenuPanel&) = delete;

    Panel* panel() const { return panel_; }
    // ssc_buttons(index) of the panel (0 to 4, 7 to 11), else null.
    QPushButton* button(int index) const;
    // The two buttons that carry the action's caption.
    QPushButton* action() const { return buttons_[0]; }
    QPushButton* topAction() const { return options_; }

    void captionSet(const QString& text);
    void actionEnable(bool enabled);
    // Every button a hand in play may lock; "End", "Score Pad" and the
    // panel-size buttons stay usable.
    void tableButtonsDisable();
    // The buttons the table switches on as a whole; "Card Holder" only when
    // `holderAdjustable`. The action buttons and Options follow their locks.
    void tableButtonsEnable(bool holderAdjustable);

  private:
    void fold();

    Panel* panel_ = nullptr;
    QPushButton* buttons_[12]{};  // 5 and 6 are not on the panel
    QPushButton* options_ = nullptr;
    QPushButton* scorePad_ = nullptr;
    QPushButton* size_ = nullptr;
    QPushButton* minimize_ = nullptr;
    int fullHeight_ = 0;
};

}  // namespace corvale::table
