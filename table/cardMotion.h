// How a card picture travels across the table, one 20 ms tick at a time.
// Pure arithmetic: the window moves the picture to `position` after each tick.
#pragma once

#include <QPoint>

namespace corvale::table {

class CardMotion {
  public:
    enum class Kind {
        step,      // each axis moves by `speed` until within one step of its target
        deal,      // fixed steps so both axes arrive together; lands within one vertical step
        dropStep,  // falls out of the stock (accelerating) until below `dropBottom`, then steps
    };

    // `speed` is the game speed for step/dropStep and the vertical step for deal.
    static CardMotion stepping(QPoint from, QPoint to, int speed);
    static CardMotion dealing(QPoint from, QPoint to, int verticalStep);
    static CardMotion dropping(QPoint from, QPoint to, int speed, int dropBottom, int cardHeight);

    // Advances one tick; returns true when the card has arrived (then
    // position() == target()).
    bool tick();
    bool arrived() const { return done_; }
    QPoint position() const { return pos_; }
    QPoint target() const { return to_; }
    Kind kind() const { return kind_; }
    // Ticks to the end from here (runs a copy).
    int ticksLeft() const;

  private:
    Kind kind_ = Kind::step;
    QPoint pos_, to_;
    int speed_ = 14;
    int stepX_ = 0, stepY_ = 0;  // deal steps (signed)
    bool xDone_ = false, yDone_ = false;
    bool dropping_ = false;
    int dropTotal_ = 0, dropBottom_ = 0, cardHeight_ = 0;
    bool done_ = false;
};

}  // namespace corvale::table
