// The riffle shown before a deal: two piles of five backs merge, card by card,
// into one pile in the middle. Purely a display; the deck is already shuffled.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;

namespace corvale::table {

class frm_shuffle : public QWidget {
    Q_OBJECT
  public:
    explicit frm_shuffle(QWidget* table);
    // Opens the display; `done` runs when the window has closed.
    void start(const QPixmap& back, bool humanDeals, int tableHeight, std::function<void()> done);
    // Advances card `whichCard` one step; sets `doneWithMoveFlag` when it has arrived.
    void moveCards(int whichCard, bool& doneWithMoveFlag);
    QLabel* card(int i) const { return cards_[i]; }
    static constexpr int order[10] = {9, 4, 8, 3, 7, 2, 6, 1, 5, 0};

  private:
    void tick();
    void finish();
    QLabel* title_;
    QLabel* cards_[10]{};
    QTimer timer_;
    std::function<void()> done_;
    QPoint start_[10];
    int index_ = 0, dx_ = 0, dy_ = 0;
    bool finished_ = false;
    bool moving_ = false;
    QPoint target_, step_;
    int centreX_ = 0, centreY_ = 0;
    bool centreSet_ = false;
};

}  // namespace corvale::table
