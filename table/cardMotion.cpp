#include "table/cardMotion.h"

#include <cmath>
#include <cstdlib>

namespace corvale::table {

namespace {
int sign(int v) {
    return v < 0 ? -1 : 1;
}

// One axis of the stepping rule: within one step of the target, or past it,
// the axis lands and stops.
void stepAxis(int& pos, int target, int speed, bool& done) {
    if (done) return;
    const int dir = sign(target - pos);
    const int next = pos + dir * speed;
    if (std::abs(target - pos) <= speed || sign(target - next) != dir) {
        pos = target;
        done = true;
    } else {
        pos = next;
    }
}
}  // namespace

CardMotion CardMotion::stepping(QPoint from, QPoint to, int speed) {
    CardMotion m;
    m.kind_ = Kind::step;
    m.pos_ = from;
    m.to_ = to;
    m.speed_ = speed > 0 ? speed : 1;
    return m;
}

CardMotion CardMotion::dealing(QPoint from, QPoint to, int verticalStep) {
    CardMotion m;
    m.kind_ = Kind::deal;
    m.pos_ = from;
    m.to_ = to;
    m.speed_ = verticalStep > 0 ? verticalStep : 1;
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    int b = static_cast<int>(std::nearbyint(std::abs(dy) / static_cast<double>(m.speed_)));
    if (b == 0) b = 1;
    m.stepY_ = sign(dy) * m.speed_;
    m.stepX_ = sign(dx) * static_cast<int>(std::nearbyint(std::abs(dx) / static_cast<double>(b)));
    return m;
}

CardMotion CardMotion::dropping(QPoint from, QPoint to, int speed, int dropBottom, int cardHeight) {
    CardMotion m = stepping(from, to, speed);
    m.kind_ = Kind::dropStep;
    m.dropping_ = true;
    m.dropBottom_ = dropBottom;
    m.cardHeight_ = cardHeight;
    return m;
}

bool CardMotion::tick() {
    if (done_) return true;
    if (kind_ == Kind::deal) {
        if (std::abs(to_.y() - pos_.y()) <= speed_) {
            pos_ = to_;
            done_ = true;
            return true;
        }
        pos_ += QPoint(stepX_, stepY_);
        // A horizontal step may overshoot on the last ticks; never pass the slot's column.
        if ((stepX_ > 0 && pos_.x() > to_.x()) || (stepX_ < 0 && pos_.x() < to_.x()))
            pos_.setX(to_.x());
        return false;
    }
    if (dropping_) {
        // Falls straight down, faster each tick, until its top has passed the
        // stock's bottom edge.
        dropTotal_ += speed_;
        pos_.ry() += dropTotal_;
        if (pos_.y() > dropBottom_) dropping_ = false;
        return false;
    }
    stepAxis(pos_.rx(), to_.x(), speed_, xDone_);
    stepAxis(pos_.ry(), to_.y(), speed_, yDone_);
    if (xDone_ && yDone_) {
        pos_ = to_;
        done_ = true;
    }
    return done_;
}

int CardMotion::ticksLeft() const {
    CardMotion c = *this;
    int n = 0;
    while (!c.tick() && n < 100000) ++n;
    return n + 1;
}

}  // namespace corvale::table
