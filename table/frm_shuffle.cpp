/*
 * Animates two stacks of five card backs sliding, one card at a time, into a single pile at the
 * window's centre. start sets the pictures and positions and places the window. It then either
 * runs every step at once (time scale zero or below) or starts a QTimer that calls tick. tick
 * moves the card named by order[index_] through moveCards until it arrives, then moves on to the
 * next. After the tenth card the timer interval becomes one scaled second, and the following tick
 * calls finish, which hides the window and runs the done callback once.
 */
#include "table/frm_shuffle.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "records/paths.h"

namespace corvale::table {

namespace {
constexpr int cardW = 57, cardH = 80;
}

frm_shuffle::frm_shuffle(QWidget* table)
    : QWidget(table, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::BypassGraphicsProxyWidget) {
    setObjectName(QStringLiteral("frm_shuffle"));
    setWindowTitle(QStringLiteral("Shuffle Cards"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral(
        "QWidget#frm_shuffle { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #1d4d36, "
        "stop:1 #0c2a1c);"
        " border: 2px solid #c9a449; }"
        "QLabel#FXShape1 { color: #2b1a00; font-weight: bold; border-radius: 4px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff4cf, stop:1 #c49a3c); }"));
    title_ = new QLabel(QStringLiteral("Shuffle Cards"), this);
    title_->setObjectName(QStringLiteral("FXShape1"));
    title_->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 10; ++i) {
        cards_[i] = new QLabel(this);
        cards_[i]->setObjectName(QStringLiteral("fxi_cardsShuffle(%1)").arg(i));
        cards_[i]->resize(cardW, cardH);
        const int k = i % 5;
        // Cards 0–4 stack on the left from (16,50), each 2 right and 2 up; cards 5–9 start at
        // (190,50) the same way, e.g. card 7 sits at (194,46).
        start_[i] = i < 5 ? QPoint(16 + 2 * k, 50 - 2 * k) : QPoint(190 + 2 * k, 50 - 2 * k);
    }
    // Width is start_[9].x() 198 + 57 + 28 = 283; height is start_[0].y() 50 + 80 + 40 = 170.
    resize(start_[9].x() + cardW + cardW / 2, start_[0].y() + cardH + cardH / 2);
    title_->setGeometry(4, 4, width() - 8, 22);
    timer_.setObjectName(QStringLiteral("tmr_shuffle"));
    connect(&timer_, &QTimer::timeout, this, &frm_shuffle::tick);
}

void frm_shuffle::start(const QPixmap& back, bool humanDeals, int tableHeight,
                        std::function<void()> done) {
    done_ = std::move(done);
    for (int i = 0; i < 10; ++i) {
        cards_[i]->setPixmap(
            back.scaled(cardW, cardH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        cards_[i]->move(start_[i]);
        cards_[i]->show();
        cards_[i]->raise();
    }
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 1280, 1024);
    // When the human deals, the window sits 10 pixels above the table height's bottom; otherwise
    // it is centred in that height, measured from the screen top.
    const int top = humanDeals ? tableHeight - height() - 10 : (tableHeight - height()) / 2;
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + top);
    index_ = dx_ = dy_ = 0;
    finished_ = moving_ = centreSet_ = false;
    show();
    raise();
    const double scale = paths::timeScale();
    // With no time to wait, every step runs synchronously and done fires before start returns.
    if (scale <= 0) {
        while (!finished_) tick();
        finish();
        return;
    }
    // One step every 15 ms times the scale, never under 1 ms.
    timer_.start(std::max(1, static_cast<int>(15 * scale)));
}

void frm_shuffle::moveCards(int whichCard, bool& doneWithMoveFlag) {
    QLabel* c = cards_[whichCard];
    if (!centreSet_) {
        // The pile centre is fixed once per run: horizontally centred, at card 0's starting y of
        // 50.
        centreX_ = width() / 2 - cardW / 2;
        centreY_ = cards_[0]->y();
        centreSet_ = true;
    }
    if (!moving_) {
        // Each new target lies 2 right and 2 up from the previous one, so the merged pile fans
        // like the starting stacks.
        target_ = QPoint(centreX_ + dx_, centreY_ + dy_);
        dx_ += 2;
        dy_ -= 2;
        // The step is a quarter of the distance measured when the move begins, so a card takes
        // about four ticks. x is kept as a magnitude and gets its sign from the card's stack. A
        // zero x step becomes 1 so the card still moves.
        step_ = QPoint(std::abs(target_.x() - c->x()) / 4, (target_.y() - c->y()) / 4);
        if (step_.x() == 0) step_.setX(1);
        moving_ = true;
    }
    const bool left = whichCard < 5;
    const int x = c->x() + (left ? step_.x() : -step_.x());
    // Arrival is judged on x alone; snapping to the target then absorbs any y left over from
    // integer division.
    const bool reached = left ? x >= target_.x() : x <= target_.x();
    if (reached) {
        c->move(target_);
        c->raise();
        moving_ = false;
        doneWithMoveFlag = true;
        return;
    }
    c->move(x, c->y() + step_.y());
    c->raise();
    doneWithMoveFlag = false;
}

void frm_shuffle::tick() {
    if (finished_) {
        finish();
        return;
    }
    bool arrived = false;
    moveCards(order[index_], arrived);
    // index_ advances only once the current card has arrived.
    if (arrived && ++index_ >= 10) {
        index_ = 0;
        finished_ = true;
        timer_.setInterval(std::max(1, static_cast<int>(1000 * paths::timeScale())));
    }
}

void frm_shuffle::finish() {
    timer_.stop();
    hide();
    // done_ is moved out and cleared before the call. A callback that restarts the shuffle keeps
    // its new done_, a second finish runs nothing, and an empty done_ runs nothing.
    if (auto done = std::move(done_)) {
        done_ = nullptr;
        done();
    }
}

}  // namespace corvale::table
