// The opponent's advertiser: its text in the panel ssp_adds, and the notice
// "Double Click <opponent>" that shows for 8 seconds in every 38 once the
// player has been idle past the delay threshold, until the player
// double-clicks the character and reads the text.
#pragma once

#include <QString>
#include <functional>

class QLabel;
class QTextEdit;
class QWidget;

namespace corvale::table {

class Panel;

class TableAdvertiser {
  public:
    // Builds its panels on `table`; `closed` is called when the player closes
    // the text.
    TableAdvertiser(QWidget& table, const QString& opponent, std::function<void()> closed);
    TableAdvertiser(const TableAdvertiser&) = delete;
    TableAdvertiser& operator=(const TableAdvertiser&) = delete;

    // An empty name and text: no advertiser.
    void set(const QString& name, const QString& text);
    // The opponent the notice names.
    void opponentSet(const QString& opponent);
    // One second of the delay-of-game timer; `threshold` in seconds.
    void tick(int threshold);
    // Shows the text; false when there is none.
    bool open();

  private:
    QWidget& table_;
    Panel* adds_ = nullptr;
    QLabel* name_ = nullptr;
    QTextEdit* text_ = nullptr;
    Panel* notice_ = nullptr;
    QLabel* noticeText_ = nullptr;
    bool enabled_ = false;
    bool opened_ = false;  // no more notices in this run
    int seconds_ = 0;
};

}  // namespace corvale::table
