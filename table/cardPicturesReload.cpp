// A new card size or deck between hands: every picture on the table keeps
// what it shows and where it stands in the table's layout; only the pictures
// and the distances that follow the card size change.
#include <QGraphicsScene>
#include <cmath>

#include "engine/game.h"
#include "table/cardItem.h"
#include "table/frm_startUp.h"

namespace corvale::table {

namespace {

// Keeps a picture's place relative to the anchor it was laid out from: the
// row offset grows or shrinks with the card width, the height offset (a
// laid-off card's step) stays.
QPoint follow(QPointF at, QPoint oldAnchor, QPoint newAnchor, int oldWidth, int newWidth) {
    const QPointF d = at - QPointF(oldAnchor);
    const int dx = oldWidth > 0 ? static_cast<int>(std::lround(d.x() * newWidth / oldWidth)) : 0;
    return newAnchor + QPoint(dx, static_cast<int>(std::lround(d.y())));
}

QPoint meldRowAnchor(QRect holder, QSize card) {
    return meldRowSlot(holder, card, 0, 0, 0);
}

}  // namespace

QPoint frm_startUp::stockWaitingPlace() const {
    return QPoint((mode_.tableWidth - faces_.backSize().width()) / 2, mode_.tableHeight / 2);
}

void frm_startUp::cardPicturesReload() {
    const QSize oldFace = faces_.faceSize();
    const QSize oldBack = faces_.backSize();
    const QPoint oldComputer = slots_.computer[0];
    const QRect oldHolder = holder_.holder;
    const bool stockWaiting = stockPile_[0]->pos().toPoint() == stockWaitingPlace();

    faces_.load(options_.cardSize, options_.cardDeck,
                {options_.fourColourDeck, options_.largeIndex});
    const QSize face = faces_.faceSize();
    const QSize back = faces_.backSize();
    auto repaint = [this](CardItem* it) {
        it->setPixmap(it->card ? faces_.face(it->card) : faces_.back());
    };

    // The dealt slots of the next deal; the dealt backs are not on the table now.
    engine::Random& random = parts_.random;
    slots_ =
        table::tableCardsLayout(mode_.tableWidth, back, [&random] { return random.uniform(); });
    for (int i = 0; i <= 10; ++i) {
        playerCards_[i]->setPixmap(faces_.back());
        playerCards_[i]->card = 0;
        if (!playerCards_[i]->isVisible()) playerCards_[i]->setPos(slots_.player[i]);
    }
    cardBack_->setPixmap(faces_.back());
    cardMove_->setPixmap(cardMove_->card ? faces_.face(cardMove_->card) : faces_.back());

    // The opponent's cards: a fan of backs from its anchor, or the layout
    // shown face up from where the layout row starts.
    const QPoint oldLayout = computerLayoutOrigin(mode_, oldComputer, oldFace);
    const QPoint newLayout = computerLayoutOrigin(mode_, slots_.computer[0], face);
    for (int i = 0; i <= 11; ++i) {
        CardItem* it = computerCards_[i];
        if (it->card)
            it->setPos(follow(it->pos(), oldLayout, newLayout, oldFace.width(), face.width()));
        else
            it->setPos(
                follow(it->pos(), oldComputer, slots_.computer[0], oldBack.width(), back.width()));
        repaint(it);
    }

    // The player's layout row above the holder.
    setCardHolder();
    const QPoint oldRow = meldRowAnchor(oldHolder, oldFace);
    const QPoint newRow = meldRowAnchor(holder_.holder, face);
    for (int k = 1; k <= 11; ++k) {
        repaint(meldRow_[k]);
        meldRow_[k]->setPos(
            follow(meldRow_[k]->pos(), oldRow, newRow, oldFace.width(), face.width()));
    }

    // The piles stay piles; before the first deal the stock waits in the middle.
    pilesLayout();
    for (int k = 0; k <= 5; ++k) repaint(discardStack_[k]);
    if (stockWaiting) stockPile_[0]->setPos(stockWaitingPlace());
}

void frm_startUp::renderScaleSet(qreal scale) {
    faces_.setRenderScale(scale);
    services_->characterRenderScale(scale);
    scene_->update();
}

}  // namespace corvale::table
