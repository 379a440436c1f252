/*
 * Gives the card table full keyboard control. TableKeys filters events on the table, its view and
 * viewport, the warnings and layout dialogs, and the panels named in panelCloses, and eventFilter
 * sends each key to dialogKey, panelKey or, for the table itself, through keyActionFor into act.
 * On the table, act moves a focus ring over a target list that is rebuilt on every use: visible
 * holder cards, the top of each pile, then the buttons, in three groups. It presses a target by
 * calling the card's own hover and press handlers or by clicking the button. current_,
 * currentGroup_, lastIndex_ and ringOn_ carry the ring between calls. A mouse press on the
 * viewport hides the ring, and the first key after that only shows it again. Show and Hide events
 * queue focusHome, which gives the keyboard to the warning, the layout window, an open panel or
 * the table view, in that order.
 */
#include "table/tableKeys.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QChildEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "table/cardItem.h"
#include "table/focusRing.h"
#include "table/frm_gameWarnings.h"
#include "table/frm_message.h"
#include "table/frm_startUp.h"
#include "table/handReviewPanel.h"

namespace corvale::table {

namespace {

// Builds object names such as "fxi_playerHandCard(7)". Items, panels and buttons are looked up by
// these names.
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// The panels that take the keyboard while they are open, with the button
// that closes each (Esc).
struct PanelClose {
    const char* panel;
    const char* close;
};
// Each entry pairs a panel's object name with the button that Esc clicks in it. panelTrack also
// uses the list to decide which widgets count as panels at all.
constexpr PanelClose panelCloses[] = {
    {"ssp_gameInfo(3)", "fxs_done"},
    {"ssp_cardHolderAdjust", "cmd_exitCardHolderAdjust"},
    {"ssp_gameSpeed", "cmd_gameSpeedClose"},
    {"ssp_netWorkFlags", "cmd_gameInfoClose"},
    {"ssp_soundEffects", "cmd_exitGameSounds"},  // Music / Sounds, built by the character side
};

bool enterKey(const QKeyEvent* k) {
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// The widget that gets the next key. The program shows the table inside a
// scaling window (a view with the table on a proxy): there the application's
// focus is that outer view, and the key goes on to the widget that has the
// focus inside the proxied table.
QWidget* keyboardWidget() {
    QWidget* f = QApplication::focusWidget();
    // Follows at most four nested view-in-proxy levels. The loop stops at the first widget that is
    // not a view whose scene has a proxy with the focus.
    for (int depth = 0; depth < 4; ++depth) {
        auto* view = qobject_cast<QGraphicsView*>(f);
        if (!view || !view->scene()) break;
        auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(view->scene()->focusItem());
        if (!proxy || !proxy->widget()) break;
        QWidget* inner = proxy->widget()->focusWidget();
        // If nothing inside the proxied widget holds focus, the proxied widget itself is taken as
        // the keyboard widget.
        f = inner ? inner : proxy->widget();
    }
    return f;
}

// Brings a window to the front with the keyboard. A dialog of the table
// shown in the scaling window lives in that window's scene as a panel of its
// own: there it is the scene's active panel that takes the keys.
void windowActivate(QWidget* w) {
    if (QGraphicsProxyWidget* proxy = w->graphicsProxyWidget()) {
        if (QGraphicsScene* scene = proxy->scene()) {
            // The proxy becomes the scene's active panel, and each view showing that scene is
            // activated so its top-level window receives the keys.
            scene->setActivePanel(proxy);
            for (QGraphicsView* view : scene->views()) view->activateWindow();
        }
        return;
    }
    w->activateWindow();
}

// A null widget counts as unusable, so callers can pass a findChild result straight in.
bool usable(const QWidget* w) {
    return w && w->isVisible() && w->isEnabled();
}

// The controls of `root` that Tab visits, in the order they were built.
QList<QWidget*> tabStops(QWidget* root) {
    QList<QWidget*> stops;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Only widgets in root's own top-level window count. A separate window parented under root
        // is not visited, and neither are hidden, disabled or NoFocus controls.
        if (usable(w) && (w->focusPolicy() & Qt::TabFocus) && !w->isWindow() &&
            w->window() == root->window())
            stops << w;
    }
    return stops;
}

// Moves the keyboard to the next (or previous) tab stop of `root`, round.
void cycle(QWidget* root, bool forward) {
    const QList<QWidget*> stops = tabStops(root);
    if (stops.isEmpty()) return;
    QWidget* focus = keyboardWidget();
    int i = stops.indexOf(focus);
    // When the keyboard is outside the list, forward starts at the first stop and backward at the
    // last. Otherwise the index wraps: with 3 stops, going back from 0 gives (0 - 1 + 3) % 3 = 2.
    if (i < 0)
        i = forward ? 0 : stops.size() - 1;
    else
        i = (i + (forward ? 1 : -1) + stops.size()) % stops.size();
    stops[i]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

}  // namespace

KeyAction keyActionFor(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad flag is dropped so that keypad Enter and keypad digits map like the main keys.
    // Any Ctrl, Alt or Meta combination yields an empty action, which act treats as none and does
    // not consume.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    switch (key) {
        case Qt::Key_Tab:
            return {shift ? KeyCommand::previous : KeyCommand::next};
        case Qt::Key_Backtab:
            // Qt reports Shift+Tab as Backtab on many platforms, so both spellings mean previous.
            return {KeyCommand::previous};
        case Qt::Key_Left:
            return {KeyCommand::left};
        case Qt::Key_Right:
            return {KeyCommand::right};
        case Qt::Key_Up:
            return {KeyCommand::up};
        case Qt::Key_Down:
            return {KeyCommand::down};
        case Qt::Key_Space:
            return {KeyCommand::press};
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return {shift ? KeyCommand::pressRight : KeyCommand::press};
        case Qt::Key_Menu:
            return {KeyCommand::pressRight};
        case Qt::Key_S:
            return {KeyCommand::stock};
        case Qt::Key_D:
            return {KeyCommand::discard};
        case Qt::Key_P:
            return {KeyCommand::pass};
        case Qt::Key_K:
            return {KeyCommand::knock};
        case Qt::Key_N:
            return {KeyCommand::newHand};
        case Qt::Key_R:
            return {KeyCommand::review};
        case Qt::Key_0:
            // 0 picks the tenth card, after the single digits.
            return {KeyCommand::pick, 10};
        case Qt::Key_Escape:
            return {KeyCommand::cancel};
        case Qt::Key_F1:
            return {KeyCommand::help};
        case Qt::Key_F6:
            return {KeyCommand::switchWindow};
        default:
            break;
    }
    // Digit key codes are consecutive, so Key_7 - Key_0 gives pick 7.
    if (key >= Qt::Key_1 && key <= Qt::Key_9) return {KeyCommand::pick, key - Qt::Key_0};
    return {};
}

QString tableKeysSummary() {
    return QStringLiteral(
        "Keys: arrows or Tab move the focus ring over your cards, the piles and the buttons; "
        "Space or Enter clicks, Shift+Enter or the menu key right-clicks. S draws from the "
        "stock, D takes the discard, P passes, K knocks, N deals a new hand, 1 to 9 and 0 pick "
        "your cards from the left, H shows a hint, R shows or puts away the last hand's review, "
        "Esc answers Cancel, F1 opens the help, F6 moves between the table and the layout "
        "window.");
}

// Parented to the table, so it is deleted with it. The viewport filter catches mouse presses that
// hide the ring. The filter on the table catches ChildPolished and keys that reach the table
// directly.
TableKeys::TableKeys(frm_startUp& table) : QObject(&table), table_(table) {
    setObjectName(QStringLiteral("tableKeys"));
    ring_ = new FocusRing(&table_);
    QGraphicsView* view = table_.view();
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    table_.installEventFilter(this);
    // Any change in the scene re-frames the ring, so the frame follows cards as they move or
    // disappear.
    connect(table_.scene(), &QGraphicsScene::changed, this, [this] { ringSync(); });

    // Keys reach the focused button before its window, so every button gets the filter. NoFocus
    // buttons are given TabFocus so that cycle can reach them.
    for (QWidget* dialog :
         {static_cast<QWidget*>(table_.warnings()), static_cast<QWidget*>(table_.layoutWindow())}) {
        dialog->installEventFilter(this);
        for (auto* b : dialog->findChildren<QPushButton*>()) {
            if (b->focusPolicy() == Qt::NoFocus) b->setFocusPolicy(Qt::TabFocus);
            b->installEventFilter(this);
        }
    }
    // Panels that do not exist yet give null here and are skipped. They join later through
    // ChildPolished.
    for (const PanelClose& p : panelCloses)
        panelTrack(table_.findChild<QWidget*>(QLatin1String(p.panel)));
}

void TableKeys::panelTrack(QWidget* panel) {
    // Rejects null, a panel already tracked, and any widget whose name is not in panelCloses. This
    // lets eventFilter pass every polished child of the table straight in.
    if (!panel) return;
    for (const auto& p : panels_)
        if (p == panel) return;
    const bool known = std::any_of(
        std::begin(panelCloses), std::end(panelCloses),
        [&](const PanelClose& c) { return panel->objectName() == QLatin1String(c.panel); });
    if (!known) return;
    panel->installEventFilter(this);
    panels_.emplace_back(panel);
}

// ---------------------------------------------------------------- targets

std::vector<TableKeys::Target> TableKeys::holderCards() const {
    std::vector<Target> cards;
    for (int n = 1; n <= 52; ++n) {
        // Holder cards are looked up by name, 1 to 52. Only visible ones become targets.
        auto* item = static_cast<CardItem*>(table_.item(indexed("fxi_playerHandCard", n)));
        if (item && item->isVisible()) cards.push_back({item->objectName(), item, nullptr});
    }
    // Left to right as the player sees them; a column from the top down.
    std::stable_sort(cards.begin(), cards.end(), [](const Target& a, const Target& b) {
        const QPointF pa = a.item->scenePos(), pb = b.item->scenePos();
        // x is compared after rounding, so cards of one column whose positions differ by a
        // fraction are ordered top down. For example, x values of 99.8 and 100.3 both round to
        // 100, so y decides.
        if (qRound(pa.x()) != qRound(pb.x())) return pa.x() < pb.x();
        return pa.y() < pb.y();
    });
    return cards;
}

CardItem* TableKeys::pileTop(const char* base) const {
    // Looks from layer 5 down to 0. The highest visible layer is the top card, and null means the
    // pile shows nothing.
    for (int k = 5; k >= 0; --k) {
        auto* item = static_cast<CardItem*>(table_.item(indexed(base, k)));
        if (item && item->isVisible()) return item;
    }
    return nullptr;
}

std::vector<TableKeys::Target> TableKeys::targets() const {
    // The order of this list is the order Tab walks: holder cards, discard, stock, then buttons
    // and the hint.
    std::vector<Target> list = holderCards();
    for (const char* pile : {"fxi_discardStack", "fxi_stockPile"})
        if (CardItem* top = pileTop(pile))
            list.push_back({QLatin1String(pile), top, nullptr, pileGroup});
    auto addButton = [&](QPushButton* b) {
        if (usable(b)) list.push_back({b->objectName(), nullptr, b, menuGroup});
    };
    // Button indices 5 and 6 are not visited.
    for (int i : {0, 1, 2, 3, 4, 7, 8, 9, 10}) addButton(table_.button(i));
    addButton(table_.findChild<QPushButton*>(QStringLiteral("cmd_hint")));
    return list;
}

int TableKeys::currentIndex(const std::vector<Target>& list) const {
    // The ring starts on the action button.
    const QString wanted = current_.isEmpty() ? indexed("ssc_buttons", 0) : current_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == wanted) return static_cast<int>(i);
    // Gone (a card thrown, the discard pile taken empty): the neighbour in the
    // same row that now stands where it stood, else the first of the row.
    int best = -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].group != currentGroup_) continue;
        if (best < 0 || static_cast<int>(i) <= lastIndex_) best = static_cast<int>(i);
    }
    if (best >= 0) return best;
    // If the whole group is gone, the old index is clamped into the list. An empty list gives 0,
    // so callers check for emptiness before indexing.
    return std::clamp(lastIndex_, 0, std::max(0, static_cast<int>(list.size()) - 1));
}

QString TableKeys::target() const {
    // Empty while the ring is hidden after a mouse press.
    return ringOn_ ? current_ : QString();
}

// ---------------------------------------------------------------- the ring

void TableKeys::moveTo(const Target& t, bool point) {
    const auto list = targets();
    // current_ is set before currentIndex runs, so the lookup finds the new target by name and
    // lastIndex_ becomes its position.
    current_ = t.name;
    currentGroup_ = t.group;
    lastIndex_ = currentIndex(list);
    ringOn_ = true;
    // Pointing at a holder card with the keys is pointing at it with the
    // mouse: the game raises it when it may be thrown.
    if (point && t.group == holderGroup && t.item && t.item->onHover)
        t.item->onHover(t.item, QPointF(t.item->pixmap().width() / 2.0, 8));
    ringSync();
    // Sends an accessibility focus event for the card item or the button, so assistive tools
    // follow the ring.
    accessibleFocus(t.item ? static_cast<QObject*>(t.item) : static_cast<QObject*>(t.button));
}

void TableKeys::ringSync() {
    if (!ringOn_) {
        // An empty rectangle hides the frame.
        ring_->frame({});
        return;
    }
    const auto list = targets();
    if (list.empty()) {
        ring_->frame({});
        return;
    }
    const int at = currentIndex(list);
    const Target& t = list[at];
    // Stores what currentIndex resolved to. A vanished target is replaced by its neighbour for
    // good, not only for this frame.
    current_ = t.name;
    currentGroup_ = t.group;
    lastIndex_ = at;
    QRect area;
    if (t.item) {
        QRectF shown = t.item->sceneBoundingRect();
        if (t.group == holderGroup) {
            // Only the strip of a holder card that is not under the next row's
            // card, inside the holder: the ring frames one card, not a column.
            for (const Target& o : list) {
                if (o.group != holderGroup || o.item == t.item) continue;
                const QPointF a = t.item->scenePos(), b = o.item->scenePos();
                // A card in the same column (x within one pixel) that sits lower cuts this card's
                // frame at its own top. For example, a card at y 100 with the next at y 130 is
                // framed 30 pixels high.
                if (qAbs(a.x() - b.x()) < 1 && b.y() > a.y())
                    shown.setBottom(std::min(shown.bottom(), b.y()));
            }
            if (QGraphicsObject* holder = table_.item(QStringLiteral("ssp_cardHolder")))
                shown = shown.intersected(holder->sceneBoundingRect());
        }
        QGraphicsView* view = table_.view();
        // Scene coordinates go to view coordinates and then to the table's, because the ring is a
        // widget on the table.
        const QRect inView = view->mapFromScene(shown).boundingRect();
        area = QRect(view->mapTo(&table_, inView.topLeft()), inView.size());
    } else if (t.button) {
        area = QRect(t.button->mapTo(&table_, QPoint(0, 0)), t.button->size());
    }
    ring_->frame(area);
}

void TableKeys::step(int delta, bool withinGroup) {
    const auto list = targets();
    if (list.empty()) return;
    const int at = currentIndex(list);
    // While the ring is hidden, the first arrow or Tab only shows it at the remembered target.
    if (!ringOn_) {
        moveTo(list[at]);
        return;
    }
    if (!withinGroup) {
        const int n = static_cast<int>(list.size());
        // Tab wraps over the whole list. Going past the hint button lands on the first holder
        // card.
        moveTo(list[(at + delta + n) % n]);
        return;
    }
    std::vector<int> same;
    // Left and Right wrap within the current group. Among the two piles, Right from discard goes
    // to stock and Right again goes back to discard.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].group == list[at].group) same.push_back(static_cast<int>(i));
    const int n = static_cast<int>(same.size());
    const int pos = static_cast<int>(std::find(same.begin(), same.end(), at) - same.begin());
    moveTo(list[same[(pos + delta + n) % n]]);
}

void TableKeys::groupStep(int delta) {
    const auto list = targets();
    if (list.empty()) return;
    const int at = currentIndex(list);
    if (!ringOn_) {
        moveTo(list[at]);
        return;
    }
    // Groups are compared as numbers from holderGroup to menuGroup, and Up adds one. Empty groups
    // are skipped, the first target of the next group found is taken, and nothing happens past
    // either end.
    for (int g = list[at].group + delta; g >= holderGroup && g <= menuGroup; g += delta) {
        for (const Target& t : list) {
            if (t.group == g) {
                moveTo(t);
                return;
            }
        }
    }
}

void TableKeys::accessibleFocus(QObject* object) {
    if (!object) return;
    QAccessibleEvent focus(object, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// ---------------------------------------------------------------- clicks

void TableKeys::pressHolderCard(CardItem* card, bool right) {
    if (!card) return;
    // Hover comes before press, as with the mouse, so the game may raise the card before acting on
    // it.
    if (card->onHover) card->onHover(card, QPointF(card->pixmap().width() / 2.0, 8));
    if (card->onPress) card->onPress(card, right ? Qt::RightButton : Qt::LeftButton);
}

void TableKeys::pressPile(const char* base, bool right) {
    CardItem* top = pileTop(base);
    // Beeps when the pile shows no card or its top has no press handler.
    if (!top || !top->onPress) {
        QApplication::beep();
        return;
    }
    top->onPress(top, right ? Qt::RightButton : Qt::LeftButton);
}

void TableKeys::pressTarget(const Target& t, bool right) {
    switch (t.group) {
        case holderGroup:
            pressHolderCard(t.item, right);
            break;
        case pileGroup:
            pressPile(
                t.name == QLatin1String("fxi_stockPile") ? "fxi_stockPile" : "fxi_discardStack",
                right);
            break;
        case menuGroup:
            // A right click on a button does nothing.
            if (!right && usable(t.button)) t.button->click();
            break;
    }
}

void TableKeys::mainButtonIf(const QStringList& captions) {
    QPushButton* action = table_.button(0);
    // Clicks the action button only when its caption is one of those given, so for example K
    // cannot pass. Otherwise it beeps.
    if (!captions.contains(table_.actionCaption()) || !usable(action)) {
        QApplication::beep();
        return;
    }
    action->click();
}

bool TableKeys::act(const KeyAction& a) {
    // Returns true when the key is used up. False lets the event go on: for an empty action, for
    // Esc with nothing to close, and for F6 without the layout window.
    switch (a.command) {
        case KeyCommand::none:
            return false;
        case KeyCommand::next:
        case KeyCommand::previous:
            step(a.command == KeyCommand::next ? 1 : -1, false);
            return true;
        case KeyCommand::left:
        case KeyCommand::right:
            step(a.command == KeyCommand::right ? 1 : -1, true);
            return true;
        case KeyCommand::up:
        case KeyCommand::down:
            groupStep(a.command == KeyCommand::up ? 1 : -1);
            return true;
        case KeyCommand::press:
        case KeyCommand::pressRight: {
            const auto list = targets();
            if (list.empty()) return true;
            const Target t = list[currentIndex(list)];
            if (!ringOn_) {
                // The first key only shows where the ring stands.
                moveTo(t);
                return true;
            }
            pressTarget(t, a.command == KeyCommand::pressRight);
            // The press may move, raise or remove the target, so the frame is recomputed.
            ringSync();
            return true;
        }
        case KeyCommand::stock:
        case KeyCommand::discard: {
            const char* pile =
                a.command == KeyCommand::stock ? "fxi_stockPile" : "fxi_discardStack";
            // The ring moves only to a pile that shows a card. The press is still tried, so an
            // empty pile beeps.
            if (CardItem* top = pileTop(pile))
                moveTo({QLatin1String(pile), top, nullptr, pileGroup});
            pressPile(pile, false);
            ringSync();
            return true;
        }
        case KeyCommand::pass:
            mainButtonIf({QStringLiteral("Pass")});
            return true;
        case KeyCommand::knock:
            mainButtonIf({QStringLiteral("Knock")});
            return true;
        case KeyCommand::newHand:
            mainButtonIf({QStringLiteral("Start"), QStringLiteral("New Hand")});
            return true;
        case KeyCommand::pick: {
            const auto cards = holderCards();
            // Picks count in holderCards' left-to-right order. With 8 cards, 9 and 0 beep.
            if (a.pick < 1 || a.pick > static_cast<int>(cards.size())) {
                QApplication::beep();
                return true;
            }
            const Target t = cards[a.pick - 1];
            moveTo(t);
            pressHolderCard(t.item, false);
            ringSync();
            return true;
        }
        case KeyCommand::cancel: {
            // Esc closes the first of these it finds: an open panel, then the layout window
            // through ssc_message(2), then the hand review.
            if (QWidget* panel = openPanel()) return panelKey(panel, nullptr);
            frm_message* layout = table_.layoutWindow();
            auto* exit = layout->findChild<QPushButton*>(indexed("ssc_message", 2));
            if (layout->isVisible() && usable(exit)) {
                exit->click();
                return true;
            }
            if (table_.handReviewPanel()->isVisible()) {
                table_.handReviewToggle();
                return true;
            }
            return false;
        }
        case KeyCommand::review:
            table_.handReviewToggle();
            return true;
        case KeyCommand::help: {
            QPushButton* help = table_.button(10);
            // When help button 10 cannot be used, the help opens directly.
            if (usable(help))
                help->click();
            else
                table_.helpShow(100);
            return true;
        }
        case KeyCommand::switchWindow: {
            frm_message* layout = table_.layoutWindow();
            // F6 toggles between the table and the layout window only while the layout window is
            // shown.
            if (!layout->isVisible()) return false;
            if (layout->isActiveWindow()) {
                tableActivate();
                table_.view()->setFocus(Qt::OtherFocusReason);
            } else {
                windowActivate(layout);
                QWidget* f = layout->focusWidget();
                // If the layout window's remembered focus is gone, ssc_message(0) takes it.
                if (!usable(f)) f = layout->findChild<QPushButton*>(indexed("ssc_message", 0));
                if (f) f->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- dialogs and panels

bool TableKeys::dialogKey(QWidget* window, QKeyEvent* k) {
    const bool warning = window == table_.warnings();
    auto button = [&](const char* base, int i) {
        // The warning dialog's buttons have plain names, while the layout window's are indexed:
        // ssc_message(0) confirms and ssc_message(2) cancels.
        return window->findChild<QPushButton*>(warning ? QLatin1String(base) : indexed(base, i));
    };
    QPushButton* confirm = warning ? button("cmd_warningOK", 0) : button("ssc_message", 0);
    QPushButton* cancel = warning ? button("cmd_warningCancel", 0) : button("ssc_message", 2);
    switch (k->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // Up and Down cycle like Tab, Down going forward. Ctrl or Alt combinations are left
            // alone.
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
            const bool shift = k->modifiers().testFlag(Qt::ShiftModifier);
            const bool forward = k->key() == Qt::Key_Down || (k->key() == Qt::Key_Tab && !shift);
            cycle(window, forward);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // In the layout window, Shift+Enter falls through to the table's keys and becomes a
            // right click there.
            if (!warning && (k->modifiers() & Qt::ShiftModifier)) break;
            auto* focused = qobject_cast<QPushButton*>(keyboardWidget());
            // The focused button of this window is clicked. Otherwise Enter confirms.
            if (focused && focused->window() == window && usable(focused))
                focused->click();
            else if (usable(confirm))
                confirm->click();
            return true;
        }
        case Qt::Key_Escape:
            // Cancel where there is one; a notice closes with its OK.
            if (usable(cancel))
                cancel->click();
            else if (warning && usable(confirm))
                confirm->click();
            return true;
        case Qt::Key_F1:
            return act({KeyCommand::help});
        default:
            break;
    }
    // Keys the warning does not use go on unhandled.
    if (warning) return false;
    // Everything else in the layout window acts on the table: the number
    // keys pick the cards of your own melds.
    const KeyAction a = keyActionFor(k->key(), k->modifiers());
    // Space is not taken, so the focused button gets Qt's own Space press.
    if (a.command == KeyCommand::press) return false;  // Space presses the focused button
    return act(a);
}

QWidget* TableKeys::openPanel() const {
    QWidget* focus = keyboardWidget();
    QWidget* open = nullptr;
    for (const auto& p : panels_) {
        if (!p || !p->isVisible()) continue;
        // Prefers the visible panel holding the keyboard, then the first visible one in tracking
        // order. Returns null when no panel is open.
        if (focus && p->isAncestorOf(focus)) return p;
        if (!open) open = p;
    }
    return open;
}

void TableKeys::panelPrepare(QWidget* panel) {
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        // Buttons and sliders get TabFocus and the filter, so Tab, Enter and Esc pressed on them
        // reach panelKey. This runs on each Show.
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w)) {
            if (w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::TabFocus);
            w->installEventFilter(this);
        }
    }
}

bool TableKeys::panelKey(QWidget* panel, QKeyEvent* k) {
    // A null event comes from act's cancel and counts as Esc.
    const int key = k ? k->key() : Qt::Key_Escape;
    if (key == Qt::Key_Escape) {
        // The "More" page of the options closes first, then the panel.
        auto* more = panel->findChild<QWidget*>(indexed("ssp_options", 5));
        if (more && more->isVisible()) {
            if (auto* b = more->findChild<QPushButton*>(QStringLiteral("cmd_moreDone"))) b->click();
            return true;
        }
        // Esc is always taken while a panel is open, even when no close button could be clicked,
        // so it never falls through to the table.
        for (const PanelClose& p : panelCloses) {
            if (panel->objectName() != QLatin1String(p.panel)) continue;
            auto* close = panel->findChild<QPushButton*>(QLatin1String(p.close));
            if (usable(close)) close->click();
        }
        return true;
    }
    // Arrows and other keys are not taken, so sliders and buttons keep their own handling.
    if (!k || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        cycle(panel, key == Qt::Key_Tab && !k->modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    if (enterKey(k)) {
        auto* focused = qobject_cast<QAbstractButton*>(keyboardWidget());
        if (focused && panel->isAncestorOf(focused) && usable(focused)) {
            focused->click();
            return true;
        }
        // Enter with no usable focused button inside the panel goes on unhandled.
        return false;
    }
    if (key == Qt::Key_F1) return act({KeyCommand::help});
    return false;
}

void TableKeys::focusHomeLater() {
    // A zero-delay timer runs focusHome after the current Show or Hide is finished and widget
    // visibility has settled. Each event queues its own call.
    QTimer::singleShot(0, this, &TableKeys::focusHome);
}

void TableKeys::focusHome() {
    frm_gameWarnings* warnings = table_.warnings();
    // Priority order: a visible warning, then the layout window, then an open panel, then the
    // table view.
    if (warnings->isVisible()) {
        windowActivate(warnings);
        // Also when the scaling window took the warning into its scene: the
        // focus must move there, not only stay remembered inside it.
        QWidget* f = warnings->focusWidget();
        if (!usable(f)) f = warnings->findChild<QPushButton*>(QStringLiteral("cmd_warningOK"));
        if (f) f->setFocus(Qt::OtherFocusReason);
        return;
    }
    frm_message* layout = table_.layoutWindow();
    if (layout->isVisible()) {
        windowActivate(layout);
        QWidget* f = layout->focusWidget();
        if (!usable(f)) f = layout->findChild<QPushButton*>(indexed("ssc_message", 0));
        if (f) f->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* panel = openPanel()) {
        QWidget* focus = keyboardWidget();
        // A panel that already holds the keyboard is left as it is.
        if (focus && panel->isAncestorOf(focus)) return;
        const QList<QWidget*> stops = tabStops(panel);
        // The table's window is activated first, then the panel's first tab stop takes focus, or
        // the panel itself if it has none.
        tableActivate();
        if (!stops.isEmpty())
            stops.first()->setFocus(Qt::OtherFocusReason);
        else
            panel->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Nothing is done while the table is hidden.
    if (!table_.isVisible()) return;
    tableActivate();
    table_.view()->setFocus(Qt::OtherFocusReason);
}

void TableKeys::tableActivate() {
    // The window the player sees: the scaling window when the table is in one.
    windowActivate(&table_);
}

bool TableKeys::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only key events can be consumed here. Every other event always reaches the base filter.
    switch (event->type()) {
        case QEvent::ChildPolished:
            // A panel built after the table (Music / Sounds) joins when it first shows.
            if (watched == &table_)
                panelTrack(qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()));
            break;
        case QEvent::Show:
        case QEvent::Hide: {
            if (!widget) break;
            const bool panel = std::any_of(panels_.begin(), panels_.end(),
                                           [&](const auto& p) { return p == widget; });
            // A tracked panel prepares its controls each time it shows. A Show or Hide of a panel,
            // a dialog or the table moves the keyboard home.
            if (panel && event->type() == QEvent::Show) panelPrepare(widget);
            if (panel || widget == table_.warnings() || widget == table_.layoutWindow() ||
                widget == &table_)
                focusHomeLater();
            break;
        }
        case QEvent::MouseButtonPress:
            // The mouse is back: the ring steps aside until the next key.
            if (watched == table_.view()->viewport()) {
                ringOn_ = false;
                ring_->frame({});
            }
            break;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            if (!widget) break;
            QWidget* window = widget->window();
            // A key on any widget of the warning or layout window goes to dialogKey, whose answer
            // decides whether the event stops.
            if (window == table_.warnings() || window == table_.layoutWindow())
                return dialogKey(window, k);
            for (const auto& p : panels_) {
                // A key on a visible tracked panel or any control inside it goes to panelKey.
                if (p && p->isVisible() && (p == widget || p->isAncestorOf(widget)))
                    return panelKey(p, k);
            }
            // Keys aimed at other widgets of the table stay with them.
            if (widget != table_.view() && widget != &table_) break;
            // A key a text box let through (Enter in the chat line) is not the table's.
            QWidget* focus = keyboardWidget();
            if (focus && focus != table_.view() && focus != &table_) break;
            // A warning that lost the keyboard still takes its answer.
            if (table_.warnings()->isVisible()) return dialogKey(table_.warnings(), k);
            return act(keyActionFor(k->key(), k->modifiers()));
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace corvale::table
