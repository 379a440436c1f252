// The table's scene: the room, the piles, the dealt backs, the opponent's
// hand, the holder with the player's cards, the layout row and the flying
// cards, as named items of one QGraphicsScene shown in one view; the card
// pictures of the size in force; where every card stands. It knows nothing
// of the rules or the panels: a click on a picture goes to the handlers it
// was built with.
#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <functional>
#include <vector>

#include "engine/effects.h"
#include "engine/random.h"
#include "table/cardMotion.h"
#include "table/faceStore.h"
#include "table/tableGeometry.h"
#include "table/tableOptions.h"

class QGraphicsObject;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsView;
class QWidget;

namespace corvale::engine {
struct Game;
}

namespace corvale::table {

class CardItem;
class ShapeItem;
class TextItem;

// A card on its way: the picture that flies and the one that shows the card
// where it lands.
struct Flight {
    CardItem* picture = nullptr;      // fxi_cardBack or fxi_cardMove
    CardItem* destination = nullptr;  // shown when the card lands
    CardMotion motion;
    int fanStep = 0;  // computer's fan closing: 11 down to 3, then the slide
    bool active = false;
};

class TableScene {
  public:
    // Where the player's clicks and hovers on the pictures go.
    struct Input {
        std::function<void()> stock;
        std::function<void(Qt::MouseButton)> discard;
        std::function<void(int card, Qt::MouseButton)> holderPress;
        std::function<void(int card, QPointF at)> holderHover;
    };

    // The view fills `window`; the options are the table's (card size, deck,
    // holder); `random` scatters the dealt cards.
    TableScene(QWidget& window, const ScreenMode& mode, TableOptions& options,
               engine::Random& random, Input input);
    TableScene(const TableScene&) = delete;
    TableScene& operator=(const TableScene&) = delete;

    QGraphicsScene* scene() const { return scene_; }
    QGraphicsView* view() const { return view_; }
    // Items by control name (fxi_playerHandCard(14), fxi_stockPile(5), ...).
    QGraphicsObject* item(const QString& name) const;
    FaceStore& faces() { return faces_; }
    const FaceStore& faces() const { return faces_; }
    const HolderLayout& holder() const { return holder_; }
    const HandSlots& handSlots() const { return slots_; }
    CardItem* handCard(int card) const { return handCards_[card]; }
    CardItem* stockPile(int layer) const { return stockPile_[layer]; }

    // The room behind everything.
    void roomSet(const QImage& room);
    QImage room() const { return room_; }

    // Layout: the dealt slots (scattered anew), the piles, the holder.
    void tableCardsLayout();
    void pilesLayout();
    void holderLayout();
    void holderColorsSet(int scheme);
    // A new card size or deck: every picture keeps what it shows and where it
    // stands; the holder is laid out again.
    void picturesReload();
    // Where the stock waits before the first deal (the table's middle).
    QPoint stockWaitingPlace() const;
    // The stock and the discard pile at their places, their highest layers
    // and captions included (table pixels).
    QRect pilesArea() const;
    QPoint holderCardPos(int card) const;  // window coordinates

    // What the game's effects change.
    void clear();  // Start / New Hand
    void holderCardsShow(const std::vector<int>& cards);
    void holderHide();
    void cardRaise(int card, bool raised);
    void computerCardsArrange();
    void layoutCardShow(const engine::Effect& e);
    void layoutRowHide(int side);
    void stockPicturesSet(int top);
    void discardPicturesSet(int steps);
    void discardTopSet(int card);
    void spadeMarksShow(bool shown);
    // Marks the card just drawn in the holder (0: none).
    void drawnMark(int card);

    // A card's flight: made ready from its move effect at `speed`, the
    // opponent's fan closed one card a tick first when it plays from it, and
    // landed.
    Flight flightStart(const engine::Effect& e, const engine::Game& game, int speed);
    void fanCloseStep(Flight& f, int speed);
    void flightLand(Flight& f);
    // Benchmarks: a card sliding across the table, one tick at a time.
    void benchTick(Flight& f);

  private:
    void build();
    QPoint placePosition(engine::Place place, int slot, int card, bool from,
                         const engine::Game& game) const;
    // A laid-out card `e` shown by `it` at `at`, `z` high.
    void layoutCardSet(CardItem* it, const engine::Effect& e, QPoint at, int z);

    QWidget& window_;
    const ScreenMode& mode_;
    TableOptions& options_;
    engine::Random& random_;
    Input input_;
    FaceStore faces_;
    HolderLayout holder_;
    HandSlots slots_;
    QImage room_;

    // Where the piles and rows stand now.
    int discardSteps_ = 0;
    int drawnCard_ = 0;  // marked in the holder until the next discard
    int stockTop_ = 5;
    bool dealing_ = false;
    int humanLayoutCount_ = 0, humanLayoutGaps_ = 0;
    int computerLayoutCount_ = 0, computerLayoutGaps_ = 0;

    QGraphicsScene* scene_ = nullptr;
    QGraphicsView* view_ = nullptr;
    QGraphicsPixmapItem* roomItem_ = nullptr;
    QHash<QString, QGraphicsObject*> items_;
    CardItem* discardStack_[6]{};
    CardItem* stockPile_[6]{};
    CardItem* cardBack_ = nullptr;
    CardItem* cardMove_ = nullptr;
    CardItem* playerCards_[11]{};
    CardItem* computerCards_[12]{};
    QGraphicsObject* holderItem_ = nullptr;
    CardItem* handCards_[53]{};
    ShapeItem* bands_[5]{};
    ShapeItem* lines_[4]{};
    CardItem* meldRow_[12]{};
    CardItem* spadeMarks_[2]{};
    TextItem* lblStock_ = nullptr;
    TextItem* lblDiscards_ = nullptr;
};

}  // namespace corvale::table
