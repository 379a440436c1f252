/*
 * Builds one graphics scene over the table window that holds every card picture the table can
 * show. Each picture is created once, registered by object name in items_, and afterwards only
 * moved, repainted, shown or hidden. The layout calls (tableCardsLayout, pilesLayout,
 * holderLayout) fill slot tables from the options, the screen mode and the card sizes. The effect
 * calls read those tables together with shared counters: dealing_, stockTop_, discardSteps_ and
 * each layout row's count and gaps. A card move is a Flight: flightStart picks its picture,
 * destination and motion, fanCloseStep may first close the opponent's fan, and flightLand reveals
 * the destination. picturesReload swaps the card art between hands and keeps every picture in its
 * place.
 */
#include "table/tableScene.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "engine/cards.h"
#include "engine/gameState.h"
#include "resources/cardArt.h"
#include "table/cardItem.h"

namespace corvale::table {

using engine::Effect;
using engine::Place;

namespace {

// The holder: clips the cards of its lower rows to its bottom edge, but lets
// a raised card of the top row show above it.
class HolderItem : public QGraphicsObject {
  public:
    explicit HolderItem(QGraphicsItem* parent = nullptr) : QGraphicsObject(parent) {
        setObjectName(QStringLiteral("ssp_cardHolder"));
        // Clipping follows the item's shape, which comes from boundingRect. The 14 px that rect
        // reserves above the top row lets a card that cardRaise lifts 10 px still show whole.
        setFlag(ItemClipsChildrenToShape, true);
        // The holder itself takes no clicks; presses go to its card children.
        setAcceptedMouseButtons(Qt::NoButton);
    }
    void setSize(QSize s) {
        prepareGeometryChange();
        size_ = s;
    }
    QRectF boundingRect() const override {
        return QRectF(0, -14, size_.width(), size_.height() + 14);
    }
    // The holder draws nothing itself; the bands and lines that are its children paint it.
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

  private:
    QSize size_{400, 144};
};

// Builds names of the form "fxi_stockPile(3)", the keys under which item() finds pictures.
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

}  // namespace

TableScene::TableScene(QWidget& window, const ScreenMode& mode, TableOptions& options,
                       engine::Random& random, Input input)
    : window_(window), mode_(mode), options_(options), random_(random), input_(std::move(input)) {
    // The faces are loaded before any layout runs, because the layouts read faceSize and backSize.
    faces_.load(options_.cardSize, options_.cardDeck,
                {options_.fourColourDeck, options_.largeIndex});
    // build creates the pictures that the sharpening hook is then handed to. The cast below limits
    // it to CardItems, so shapes, texts and the holder never get it.
    build();
    // Shown larger than its own size, the table draws its cards from pictures
    // made for the real pixels.
    for (QGraphicsObject* o : std::as_const(items_))
        if (auto* c = qobject_cast<CardItem*>(o))
            c->sharpen = [this](const QPixmap& p) { return faces_.sharp(p); };
}

void TableScene::build() {
    scene_ = new QGraphicsScene(&window_);
    // The scene rect and the view take the window's size at build time, and every later position
    // is in these pixel coordinates.
    scene_->setSceneRect(0, 0, window_.width(), window_.height());
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);  // few items, many of them moving
    view_ = new QGraphicsView(scene_, &window_);
    view_->setObjectName(QStringLiteral("tableView"));
    view_->setGeometry(window_.rect());
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    view_->setOptimizationFlags(QGraphicsView::DontSavePainterState);
    view_->setBackgroundBrush(QColor(14, 60, 38));
    view_->setRenderHint(QPainter::SmoothPixmapTransform);  // the room and characters, scaled
    view_->viewport()->setMouseTracking(true);

    // The room picture sits at z −100, under everything else.
    roomItem_ = scene_->addPixmap(QPixmap());
    roomItem_->setZValue(-100);

    // Stacking order: captions at 19, pile layers 20 to 25, dealt and opponent cards from 30, meld
    // row from 40, the holder at 50, spade marks at 60 and the two flying pictures at 200, so a
    // moving card passes over all of them. add puts a picture into the scene only when it has no
    // parent, hides it and registers it by name.
    auto add = [this](CardItem* it, qreal z) {
        if (!it->parentItem()) scene_->addItem(it);
        it->setZValue(z);
        it->hide();
        items_.insert(it->objectName(), it);
        return it;
    };
    for (int k = 0; k <= 5; ++k) {
        discardStack_[k] = add(new CardItem(indexed("fxi_discardStack", k)), 20 + k);
        // Discard presses pass the mouse button on; the stock ignores which button was pressed.
        discardStack_[k]->onPress = [this](CardItem*, Qt::MouseButton b) { input_.discard(b); };
        stockPile_[k] = add(new CardItem(indexed("fxi_stockPile", k)), 20 + k);
        stockPile_[k]->onPress = [this](CardItem*, Qt::MouseButton) { input_.stock(); };
    }
    for (int i = 0; i <= 10; ++i)
        playerCards_[i] = add(new CardItem(indexed("fxi_playerCards", i)), 30 + i);
    for (int i = 0; i <= 11; ++i)
        computerCards_[i] = add(new CardItem(indexed("fxi_computerCards", i)), 30 + i);
    for (int k = 1; k <= 11; ++k)
        meldRow_[k] = add(new CardItem(indexed("fxi_playerHandCardsInMeld", k)), 40 + k);
    for (int k = 0; k < 2; ++k) spadeMarks_[k] = add(new CardItem(indexed("img_spade", k + 2)), 60);
    cardBack_ = add(new CardItem(QStringLiteral("fxi_cardBack")), 200);
    cardMove_ = add(new CardItem(QStringLiteral("fxi_cardMove")), 200);

    auto* holder = new HolderItem();
    scene_->addItem(holder);
    holder->setZValue(50);
    holderItem_ = holder;
    items_.insert(holder->objectName(), holder);
    // Inside the holder, band 4 stands at z −3, the other bands at −2 and the lines at −1. All of
    // them are below the hand cards, whose z is always 1 or more.
    for (int b = 4; b >= 0; --b) {
        bands_[b] = new ShapeItem(indexed("shp_cardHolder", b), holder);
        bands_[b]->setZValue(b == 4 ? -3 : -2);
        bands_[b]->setGradient(true);
        items_.insert(bands_[b]->objectName(), bands_[b]);
    }
    for (int r = 0; r < 4; ++r) {
        lines_[r] = new ShapeItem(indexed("Line1", r), holder);
        lines_[r]->setZValue(-1);
        lines_[r]->setColor(QColor(40, 20, 0, 150));
        items_.insert(lines_[r]->objectName(), lines_[r]);
    }
    // There is one picture per card number, so a card's picture is found directly as
    // handCards_[card]. Index 0 is made too, but the layout and show loops run over 1..52.
    for (int n = 0; n <= 52; ++n) {
        auto* c = new CardItem(indexed("fxi_playerHandCard", n), holder);
        c->card = n;
        c->hide();
        c->setAcceptHoverEvents(true);
        // Hand cards report their card number rather than the picture, so input learns which card
        // was pressed or hovered wherever it stands.
        c->onPress = [this](CardItem* it, Qt::MouseButton b) { input_.holderPress(it->card, b); };
        c->onHover = [this](CardItem* it, QPointF p) { input_.holderHover(it->card, p); };
        handCards_[n] = c;
        items_.insert(c->objectName(), c);
    }

    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(12);
    lblStock_ = new TextItem(QStringLiteral("lbl_stock"), QStringLiteral("Stock"), f);
    lblDiscards_ = new TextItem(QStringLiteral("lbl_discards"), QStringLiteral("Discards"), f);
    // The captions stand at z 19, just under the lowest pile layer.
    for (auto* l : {lblStock_, lblDiscards_}) {
        scene_->addItem(l);
        l->setColor(QColor(255, 236, 170));
        l->setZValue(19);
        l->hide();
        items_.insert(l->objectName(), l);
    }
}

QGraphicsObject* TableScene::item(const QString& name) const {
    // An unknown name gives nullptr.
    return items_.value(name, nullptr);
}

void TableScene::roomSet(const QImage& room) {
    room_ = room;
    roomItem_->setPixmap(QPixmap::fromImage(room));
}

// ---------------------------------------------------------------- layout

void TableScene::tableCardsLayout() {
    const QSize back = faces_.backSize();
    // The lambda draws from random_ itself, so the slots depend on that generator's state at each
    // call.
    engine::Random& random = random_;
    slots_ =
        table::tableCardsLayout(mode_.tableWidth, back, [&random] { return random.uniform(); });
    // The player's dealt backs go to slots 0..10. The opponent's pictures 0..10 get slots too, and
    // picture 11 keeps its place.
    for (int i = 0; i <= 10; ++i) {
        playerCards_[i]->setPixmap(faces_.back());
        playerCards_[i]->setPos(slots_.player[i]);
    }
    for (int i = 0; i <= 11; ++i) computerCards_[i]->setPixmap(faces_.back());
    computerCards_[0]->setPos(slots_.computer[0]);
    cardBack_->setPixmap(faces_.back());
    for (int i = 1; i <= 10; ++i) computerCards_[i]->setPos(slots_.computer[i]);
}

void TableScene::pilesLayout() {
    const QPoint d = discardAnchor(mode_), s = stockAnchor(mode_);
    const QSize card = faces_.faceSize();
    for (int k = 0; k <= 5; ++k) {
        discardStack_[k]->setPos(pileLayer(d, k));
        stockPile_[k]->setPos(pileLayer(s, k));
        stockPile_[k]->setPixmap(faces_.back());
    }
    // Each caption is centred under its pile's card and stands 2 px below it. Example: a card 71
    // wide and a caption 41 wide put the caption at the anchor's x + 15.
    auto place = [card](TextItem* l, QPoint at) {
        const qreal w = l->boundingRect().width();
        l->setPos(at.x() + (card.width() - w) / 2, at.y() + card.height() + 2);
    };
    place(lblStock_, s);
    place(lblDiscards_, d);
}

QRect TableScene::pilesArea() const {
    const QPoint d = discardAnchor(mode_), s = stockAnchor(mode_);
    const QSize face = faces_.faceSize(), back = faces_.backSize();
    const QPoint top = pileLayer(s, 5);
    const qreal captions =
        std::max(lblStock_->boundingRect().height(), lblDiscards_->boundingRect().height());
    const int bottom = std::max(d.y() + face.height(), s.y() + back.height()) + 2 +
                       static_cast<int>(std::ceil(captions));
    // The area runs from the discard anchor's left edge and the top stock layer's top edge to the
    // top stock layer's right edge. Downward it reaches past the lower pile's bottom by the 2 px
    // gap plus the taller caption, rounded up. The −1 on the corner points makes QRect's inclusive
    // corner land on the last covered pixel.
    return QRect(QPoint(d.x(), top.y()), QPoint(top.x() + back.width() - 1, bottom - 1));
}

void TableScene::holderLayout() {
    // The holder's geometry comes from setCardHolder alone. This method only gathers its inputs
    // and applies the result to the pictures.
    HolderParams p;
    p.holderWidth = options_.holderWidth;
    p.holderHeight = options_.holderHeight;
    p.bottomCover = options_.holderBottomCover;
    p.adjustVertical = options_.adjustVertical;
    p.cardSize = options_.cardSize;
    p.card = faces_.faceSize();
    p.tableWidth = mode_.tableWidth;
    p.window = window_.size();
    p.twips = twipsPerPixel();
    p.cornerHeight = cardart::indexCornerHeight(p.card.width(), p.card.height(),
                                                {options_.fourColourDeck, options_.largeIndex});
    holder_ = table::setCardHolder(p);

    // The cast holds because holderItem_ is always the HolderItem made in build.
    static_cast<HolderItem*>(holderItem_)->setSize(holder_.holder.size());
    holderItem_->setPos(holder_.holder.topLeft());
    for (int r = 0; r < 4; ++r) lines_[r]->setRect(holder_.lines[r]);
    for (int b = 0; b < 5; ++b) bands_[b]->setRect(holder_.bands[b]);
    // Hand card positions are relative to the holder item, whose children they are. Setting z to
    // the card number restores the plain stacking until holderCardsShow reorders the cards.
    for (int n = 1; n <= 52; ++n) {
        handCards_[n]->setPixmap(faces_.face(n));
        handCards_[n]->setPos(holder_.cards[n]);
        handCards_[n]->setZValue(n);
    }
    holderColorsSet(options_.holderColors);
}

void TableScene::holderColorsSet(int scheme) {
    const auto colours = holderScheme(scheme);
    for (int b = 0; b < 5; ++b) {
        QColor c = colours[b];
        // Scheme 5 takes band 4's colour from the window palette's text colour instead of the
        // scheme table.
        if (scheme == 5 && b == 4) c = window_.palette().color(QPalette::WindowText);
        bands_[b]->setColor(c);
    }
    // The scheme is stored back into the options, so a later holderLayout repaints with it.
    options_.holderColors = scheme;
}

QPoint TableScene::holderCardPos(int card) const {
    // Holder slots are relative to the holder; adding its top-left corner gives scene coordinates.
    return holder_.holder.topLeft() + holder_.cards[card];
}

QPoint TableScene::stockWaitingPlace() const {
    // Example: table width 800 and back width 71 give x = 364, at half the table height.
    return QPoint((mode_.tableWidth - faces_.backSize().width()) / 2, mode_.tableHeight / 2);
}

namespace {

// Keeps a picture's place relative to the anchor it was laid out from: the
// row offset grows or shrinks with the card width, the height offset (a
// laid-off card's step) stays.
QPoint follow(QPointF at, QPoint oldAnchor, QPoint newAnchor, int oldWidth, int newWidth) {
    // Example: old anchor (100,50), picture at (160,70), width 60 becoming 72: the offset (60,20)
    // becomes (72,20) from the new anchor. An old width of 0 drops the horizontal offset.
    const QPointF d = at - QPointF(oldAnchor);
    const int dx = oldWidth > 0 ? static_cast<int>(std::lround(d.x() * newWidth / oldWidth)) : 0;
    return newAnchor + QPoint(dx, static_cast<int>(std::lround(d.y())));
}

QPoint meldRowAnchor(QRect holder, QSize card) {
    // The row's first slot, with no gap and no offset, serves as its anchor.
    return meldRowSlot(holder, card, 0, 0, 0);
}

}  // namespace

// A new card size or deck between hands: every picture on the table keeps
// what it shows and where it stands in the table's layout; only the pictures
// and the distances that follow the card size change.
void TableScene::picturesReload() {
    const QSize oldFace = faces_.faceSize();
    const QSize oldBack = faces_.backSize();
    const QPoint oldComputer = slots_.computer[0];
    const QRect oldHolder = holder_.holder;
    // The waiting test uses the old back width inside stockWaitingPlace, so it must run before
    // faces_.load changes backSize.
    const bool stockWaiting = stockPile_[0]->pos().toPoint() == stockWaitingPlace();

    faces_.load(options_.cardSize, options_.cardDeck,
                {options_.fourColourDeck, options_.largeIndex});
    const QSize face = faces_.faceSize();
    const QSize back = faces_.backSize();
    auto repaint = [this](CardItem* it) {
        // A card of 0 marks a back.
        it->setPixmap(it->card ? faces_.face(it->card) : faces_.back());
    };

    // The dealt slots of the next deal; the dealt backs are not on the table now.
    engine::Random& random = random_;
    // The next deal's slots are drawn anew. Dealt backs still shown keep their place; hidden ones
    // move to the new slots.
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
        // Face-up layout cards scale their offset by the face width from the layout origin. Backs
        // scale by the back width from the fan anchor.
        if (it->card)
            it->setPos(follow(it->pos(), oldLayout, newLayout, oldFace.width(), face.width()));
        else
            it->setPos(
                follow(it->pos(), oldComputer, slots_.computer[0], oldBack.width(), back.width()));
        repaint(it);
    }

    // The player's layout row above the holder.
    holderLayout();
    // holderLayout above has rewritten holder_, so the new anchor reads the new holder. oldHolder
    // was copied at the start for this comparison.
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
    // pilesLayout has put every stock layer back on its anchor, so a stock that was waiting is
    // moved back to the middle afterwards.
    if (stockWaiting) stockPile_[0]->setPos(stockWaitingPlace());
}

// ---------------------------------------------------------------- what the effects change

void TableScene::clear() {
    // The drawn frame is cleared first, while drawnMark can still read the old drawnCard_.
    drawnMark(0);
    for (int i = 0; i <= 11; ++i) {
        computerCards_[i]->hide();
        computerCards_[i]->setPixmap(faces_.back());
        computerCards_[i]->card = 0;
        computerCards_[i]->layoutGroup = 0;
        // Opponent pictures return to the fan's row, undoing any layout row's heights.
        computerCards_[i]->setY(slots_.computer[0].y());
    }
    for (int i = 0; i <= 10; ++i) playerCards_[i]->hide();
    for (int k = 1; k <= 11; ++k) meldRow_[k]->hide();
    for (int k = 0; k <= 5; ++k) {
        discardStack_[k]->hide();
        stockPile_[k]->hide();
    }
    for (int n = 1; n <= 52; ++n) {
        handCards_[n]->hide();
        handCards_[n]->setPos(holder_.cards[n]);
    }
    for (auto* m : spadeMarks_) m->hide();
    lblStock_->hide();
    lblDiscards_->hide();
    discardSteps_ = 0;
    // A stockTop_ of 5 lets every layer show once the deal ends, and 0 discard steps starts the
    // pile on its base layer.
    stockTop_ = 5;
    humanLayoutCount_ = humanLayoutGaps_ = 0;
    computerLayoutCount_ = computerLayoutGaps_ = 0;
    dealing_ = false;
    // The deck waits on the dealer's side until the backs fly.
    cardBack_->setPixmap(faces_.back());
    for (int i = 1; i <= 10; ++i) computerCards_[i]->setPos(slots_.computer[i]);
}

void TableScene::computerCardsArrange() {
    const QSize back = faces_.backSize();
    for (int k = 1; k <= 11; ++k) {
        // Fan slot k − 1 gets z 30 + k, so each card covers the one before it.
        computerCards_[k]->setPos(computerFanSlot(slots_.computer[0], back, k - 1));
        computerCards_[k]->setZValue(30 + k);
    }
}

void TableScene::holderCardsShow(const std::vector<int>& cards) {
    // flightStart sets dealing_ when a card comes from the deck, so only the first holderCardsShow
    // after a deal makes this switch.
    if (dealing_) {
        // The deal is over: the backs on the table give way to the holder,
        // the opponent's cards close into a fan and the stock takes its place.
        dealing_ = false;
        for (int i = 0; i <= 10; ++i) playerCards_[i]->hide();
        computerCardsArrange();
        for (int k = 1; k <= 10; ++k) computerCards_[k]->show();
        computerCards_[11]->hide();
        pilesLayout();
        // Stock layers up to stockTop_ show; the rest stay hidden.
        for (int k = 0; k <= 5; ++k) stockPile_[k]->setVisible(k <= stockTop_);
        lblStock_->show();
        lblDiscards_->show();
    }
    holderItem_->show();
    for (int n = 1; n <= 52; ++n) handCards_[n]->hide();
    // z follows the order of cards, so a later card draws over an earlier one. Numbers outside
    // 1..52 are skipped without using up a z. Example: {5, 60, 12} gives card 5 z 1 and card 12 z
    // 2.
    int z = 1;
    for (int card : cards) {
        if (card < 1 || card > 52) continue;
        handCards_[card]->setPos(holder_.cards[card]);
        handCards_[card]->setZValue(z++);
        handCards_[card]->show();
    }
    // Meld cards of the layout window stay out of the holder.
    for (int k = 1; k <= 11; ++k)
        if (meldRow_[k]->isVisible() && meldRow_[k]->card) handCards_[meldRow_[k]->card]->hide();
}

void TableScene::holderHide() {
    for (int n = 1; n <= 52; ++n) handCards_[n]->hide();
    holderItem_->hide();
}

void TableScene::cardRaise(int card, bool raised) {
    // The 10 px lift stays inside the 14 px the holder leaves above its top.
    handCards_[card]->setPos(holder_.cards[card] - QPoint(0, raised ? 10 : 0));
}

void TableScene::layoutCardSet(CardItem* it, const Effect& e, QPoint at, int z) {
    it->setPixmap(faces_.face(e.card));
    it->card = e.card;
    it->layoutGroup = e.group;
    it->laidOff = e.mark == engine::markLaidOff;
    it->setPos(at);
    it->setZValue(z);
    it->show();
}

void TableScene::layoutCardShow(const Effect& e) {
    const QSize card = faces_.faceSize();
    // Side 1 fills the player's meld row above the holder; any other side fills opponent pictures
    // 1..11. Each row stops at 11 cards. A flagged card after the first opens a new group and adds
    // a quarter card width per gap: a face 72 wide with two gaps shifts by 36 px. Laid-off cards
    // on the player's row rise 20 px.
    if (e.side == 1) {
        if (humanLayoutCount_ >= 11) return;
        if (e.flag && humanLayoutCount_ > 0) ++humanLayoutGaps_;
        const int index = humanLayoutCount_++;
        QPoint p = meldRowSlot(holder_.holder, card, index, 0, 0) +
                   QPoint(humanLayoutGaps_ * card.width() / 4, 0);
        if (e.mark == engine::markLaidOff) p.ry() -= 20;
        layoutCardSet(meldRow_[index + 1], e, p, 40 + index);
    } else {
        if (computerLayoutCount_ >= 11) return;
        if (e.flag && computerLayoutCount_ > 0) ++computerLayoutGaps_;
        const int index = computerLayoutCount_++;
        const QPoint p =
            computerLayoutSlot(computerLayoutOrigin(mode_, slots_.computer[0], card), card, index,
                               computerLayoutGaps_, e.mark == engine::markLaidOff);
        layoutCardSet(computerCards_[index + 1], e, p, 30 + index);
        // The first opponent layout card reuses picture 1 and hides fan pictures 2..11, so only
        // laid-out faces remain.
        if (computerLayoutCount_ == 1)
            for (int k = 2; k <= 11; ++k) computerCards_[k]->hide();
    }
}

void TableScene::layoutRowHide(int side) {
    if (side == 1) {
        for (int k = 1; k <= 11; ++k) meldRow_[k]->hide();
        humanLayoutCount_ = humanLayoutGaps_ = 0;
    } else {
        // For the opponent only the counters reset; its pictures stay until clear or the next
        // layout.
        computerLayoutCount_ = computerLayoutGaps_ = 0;
    }
}

void TableScene::stockPicturesSet(int top) {
    stockTop_ = top;
    // Layer 0 is not touched here. Example: a top of 3 shows layers 1 to 3 and hides 4 and 5.
    for (int k = 1; k <= 5; ++k) stockPile_[k]->setVisible(k <= stockTop_);
}

void TableScene::discardPicturesSet(int steps) {
    discardSteps_ = std::clamp(steps, 0, 5);
}

void TableScene::discardTopSet(int card) {
    for (int k = 0; k <= 5; ++k) {
        // A card of 0 hides every layer. Otherwise layers 0..discardSteps_ show and only the top
        // layer gets the new face; lower layers keep their pictures, and flightLand fills the
        // empty ones.
        discardStack_[k]->setVisible(card != 0 && k <= discardSteps_);
        if (k == discardSteps_ && card) {
            discardStack_[k]->setPixmap(faces_.face(card));
            discardStack_[k]->card = card;
        }
    }
    lblDiscards_->show();
}

void TableScene::spadeMarksShow(bool shown) {
    for (auto* m : spadeMarks_) m->setVisible(shown);
}

void TableScene::drawnMark(int card) {
    // A card out of range means none. The old frame is cleared first, so at most one hand card is
    // framed.
    if (drawnCard_ >= 1 && drawnCard_ <= 52) handCards_[drawnCard_]->setFrame({}, 0);
    drawnCard_ = card >= 1 && card <= 52 ? card : 0;
    if (drawnCard_) handCards_[drawnCard_]->setFrame(drawnMarkColour, 2);
}

// ---------------------------------------------------------------- card moves

QPoint TableScene::placePosition(Place place, int slot, int card, bool from,
                                 const engine::Game& game) const {
    const QSize back = faces_.backSize();
    switch (place) {
        // Who deals decides the deck's row: 20 px above the table's bottom when the player deals,
        // a fixed row otherwise.
        case Place::deck:
            return QPoint(mode_.tableWidth / 2 - back.width() / 2,
                          game.humanDeals ? mode_.tableHeight - 20 : 242);
        case Place::stock:
            return pileLayer(stockAnchor(mode_), std::max(0, stockTop_));
        case Place::discard:
            return pileLayer(discardAnchor(mode_), discardSteps_);
        case Place::humanHolder:
            // During the deal both hands use the dealt slots by slot number. Afterwards the holder
            // place is found by card number and the opponent's by fan slot, and a card leaving the
            // opponent's hand starts from picture 1.
            if (dealing_) return slots_.player[std::clamp(slot, 0, 10)];
            return holderCardPos(std::clamp(card, 1, 52));
        case Place::computerHand:
            if (dealing_) return slots_.computer[std::clamp(slot, 0, 10)];
            if (from) return computerCards_[1]->pos().toPoint();
            return computerFanSlot(slots_.computer[0], back, std::clamp(slot, 1, 11) - 1);
        case Place::humanMeldRow:
            return meldRowSlot(holder_.holder, faces_.faceSize(), std::max(0, slot - 1),
                               std::max(0, game.manual.workingMeld - 1), 1.0 / 8.0);
        case Place::computerLayout:
            return computerLayoutSlot(
                computerLayoutOrigin(mode_, slots_.computer[0], faces_.faceSize()),
                faces_.faceSize(), std::max(0, slot - 1), 0, false);
    }
    return QPoint();
}

Flight TableScene::flightStart(const Effect& e, const engine::Game& game, int speed) {
    // dealing_ is set before the places are computed, so a dealt card goes to the dealt slots.
    if (e.from == Place::deck) dealing_ = true;
    Flight f;
    const QPoint to = placePosition(e.to, e.slot, e.card, false, game);
    QPoint from = placePosition(e.from, e.slot, e.card, true, game);
    // Face-up moves fly cardMove_ and face-down ones fly cardBack_.
    f.picture = e.faceUp ? cardMove_ : cardBack_;
    f.picture->setPixmap(e.faceUp ? faces_.face(e.card) : faces_.back());
    f.picture->card = e.faceUp ? e.card : 0;

    switch (e.to) {
        case Place::humanHolder:
            f.destination = dealing_ ? playerCards_[std::clamp(e.slot, 0, 10)]
                                     : handCards_[std::clamp(e.card, 1, 52)];
            break;
        case Place::computerHand:
            // Outside the deal, the opponent's card arrives in picture 11, which is placed at its
            // fan slot right away.
            f.destination = computerCards_[dealing_ ? std::clamp(e.slot, 0, 10) : 11];
            break;
        case Place::discard:
            f.destination = discardStack_[discardSteps_];
            break;
        case Place::humanMeldRow:
            f.destination = meldRow_[std::clamp(e.slot, 1, 11)];
            break;
        default:
            f.destination = nullptr;
            break;
    }
    if (e.to == Place::computerHand && !dealing_) f.destination->setPos(to);

    // Dealt cards use a dealing motion at speed 20 or 60, chosen by who plays first. Meld-row
    // moves use a dealing motion at the given speed. A stock draw into the holder on tables at
    // least 800 wide drops, with its extra arguments taken from the back's height. Every other
    // move steps.
    if (e.from == Place::deck) {
        f.motion = CardMotion::dealing(from, to, game.firstSide == engine::sideHuman ? 20 : 60);
    } else if (e.to == Place::humanMeldRow) {
        f.motion = CardMotion::dealing(from, to, speed);
    } else if (e.from == Place::stock && e.to == Place::humanHolder && mode_.tableWidth >= 800) {
        const int backHeight = faces_.back().height();
        f.motion = CardMotion::dropping(from, to, speed, from.y() + backHeight, backHeight);
    } else {
        f.motion = CardMotion::stepping(from, to, speed);
    }

    // A card leaving the holder, and every dealt card, clears the drawn mark. A card drawn from
    // the stock or the discard into the holder outside the deal takes the mark.
    if (e.from == Place::humanHolder && e.card >= 1) handCards_[e.card]->hide();
    // The card just drawn stays marked in the holder until the next discard.
    if (e.from == Place::humanHolder || dealing_) drawnMark(0);
    if ((e.from == Place::stock || e.from == Place::discard) && e.to == Place::humanHolder &&
        !dealing_)
        drawnMark(e.card);
    // A play from the opponent's hand waits for fanCloseStep: a fanStep of 11 keeps the flying
    // picture hidden until the fan has closed.
    if (e.from == Place::computerHand && !dealing_) f.fanStep = 11;
    if (e.from == Place::discard) {
        // The card leaves the pile; the engine names the new top next.
        discardStack_[discardSteps_]->hide();
    }
    if (f.destination) {
        // The destination shows a back in the opponent's hand and in the holder during the deal,
        // and a face everywhere else. Every destination except a holder card after the deal stays
        // hidden until flightLand.
        const bool face = e.to == Place::computerHand
                              ? false
                              : (e.to == Place::humanHolder && dealing_ ? false : true);
        f.destination->setPixmap(face ? faces_.face(e.card) : faces_.back());
        f.destination->card = face ? e.card : 0;
        if (e.to != Place::humanHolder || dealing_) f.destination->hide();
    }
    f.picture->setPos(from);
    f.picture->setVisible(f.fanStep == 0);
    f.active = true;
    return f;
}

void TableScene::fanCloseStep(Flight& f, int speed) {
    // The opponent's fan closes up, one card per tick, from the right.
    const qreal left = computerCards_[1]->x();
    // Starting at 11, each tick slides picture fanStep to picture 1's x plus its index plus 2.
    // Cards 11 down to 3 take nine ticks. After card 3 the step falls to 2; the fan is then
    // rearranged, and the now visible picture restarts from picture 1 toward the original target.
    if (f.fanStep == 11) {
        computerCards_[11]->hide();
    }
    computerCards_[f.fanStep]->setX(left + f.fanStep + 2);
    if (--f.fanStep < 3) {
        f.fanStep = 0;
        computerCardsArrange();
        computerCards_[11]->hide();
        f.picture->setPos(computerCards_[1]->pos());
        f.motion =
            CardMotion::stepping(computerCards_[1]->pos().toPoint(), f.motion.target(), speed);
        f.picture->show();
    }
}

void TableScene::flightLand(Flight& f) {
    f.active = false;
    f.picture->hide();
    if (f.destination) {
        f.destination->show();
        // A pile layer that grew shows the same face under the new top.
        for (int k = 0; k < 6; ++k) {
            if (f.destination != discardStack_[k]) continue;
            for (int j = 0; j < k; ++j) {
                if (!discardStack_[j]->card) {
                    discardStack_[j]->setPixmap(f.destination->pixmap());
                    discardStack_[j]->card = f.destination->card;
                }
                discardStack_[j]->show();
            }
        }
    }
    // The moving picture waits out of sight below the window.
    f.picture->setPos(0, window_.height() + 200);
}

void TableScene::benchTick(Flight& f) {
    // When no flight is active, this starts a fixed face-up move of card 1 from (40,300) to
    // (700,300) at speed 1. Each call advances one tick and ends the flight when it lands, so the
    // next call starts it over.
    if (!f.active) {
        f = Flight{};
        f.picture = cardMove_;
        cardMove_->setPixmap(faces_.face(1));
        cardMove_->show();
        f.motion = CardMotion::stepping(QPoint(40, 300), QPoint(700, 300), 1);
        f.active = true;
    }
    const bool landed = f.motion.tick();
    f.picture->setPos(f.motion.position());
    if (landed) f.active = false;
}

}  // namespace corvale::table
