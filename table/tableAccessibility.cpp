/*
 * Gives screen readers names, descriptions, roles and actions for the card table. A factory,
 * installed once with QAccessible, supplies interfaces for card pictures on the scene, for the
 * table's graphics view and for named labels on the table. The view's children are its own widgets
 * followed by the scene's cards, sorted by object name. Names come from a fixed map of object
 * names, then from special cases for indexed score, deck, room and bonus controls, else from the
 * words of the object name; card names also read the game state, and card focus reads the keyboard
 * ring's target. tableAccessibilityInstall replaces interfaces made before it ran and fills in
 * accessible names and descriptions, while tableAnnounce sets a widget's description and raises an
 * Alert event.
 */
#include "table/tableAccessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>

#include "engine/effects.h"
#include "engine/gameState.h"
#include "table/cardItem.h"
#include "table/cardNames.h"
#include "table/frm_startUp.h"
#include "table/tableKeys.h"
#include "table/whatsThisTexts.h"

namespace corvale::table {

namespace {

// Exact object names, checked first by widgetName. It is a function-local static, built once on
// first use.
const QHash<QString, QString>& controlNames() {
    static const QHash<QString, QString> names = {
        {QStringLiteral("frm_startUp"), QStringLiteral("Card table")},
        {QStringLiteral("tableView"), QStringLiteral("Card table")},
        {QStringLiteral("ssp_gameInfo(0)"), QStringLiteral("Message panel")},
        {QStringLiteral("ssp_gameInfo(1)"), QStringLiteral("Menu panel")},
        {QStringLiteral("ssp_gameInfo(2)"), QStringLiteral("Score panel")},
        {QStringLiteral("ssp_gameInfo(3)"), QStringLiteral("Options panel")},
        {QStringLiteral("ssp_gameInfoMsg"), QStringLiteral("Status line")},
        {QStringLiteral("lbl_gameInfoMsg"), QStringLiteral("Status line")},
        {QStringLiteral("img_trafficLight"), QStringLiteral("Traffic light")},
        {QStringLiteral("ssp_gameHelp"), QStringLiteral("Game wizard")},
        {QStringLiteral("lbl_gameHelp(0)"), QStringLiteral("Game wizard hint")},
        {QStringLiteral("lbl_gameHelp(1)"), QStringLiteral("Game wizard tip")},
        {QStringLiteral("ssp_knockMessage"), QStringLiteral("Knock tip")},
        {QStringLiteral("ssp_gameWizard"), QStringLiteral("Network decision")},
        {QStringLiteral("ssp_addNotify"), QStringLiteral("Opponent notice")},
        {QStringLiteral("ssp_adds"), QStringLiteral("Advertising panel")},
        {QStringLiteral("ssp_typeGin"), QStringLiteral("Game type")},
        {QStringLiteral("img_minMax"), QStringLiteral("Game type size")},
        {QStringLiteral("ssp_cardCover"), QStringLiteral("Card holder cover")},
        {QStringLiteral("lbl_stockCaption"), QStringLiteral("Cards in stock")},
        {QStringLiteral("ssp_cardHolderAdjust"), QStringLiteral("Card holder panel")},
        {QStringLiteral("ssp_gameSpeed"), QStringLiteral("Game speed panel")},
        {QStringLiteral("sld_gameSpeed"), QStringLiteral("Game speed")},
        {QStringLiteral("ssp_netWorkFlags"), QStringLiteral("Game information panel")},
        {QStringLiteral("frm_message"), QStringLiteral("Confirm Layout")},
        {QStringLiteral("lbl_messageWarn"), QStringLiteral("Layout warning")},
        {QStringLiteral("frm_gameWarnings"), QStringLiteral("Warning")},
        {QStringLiteral("lbl_warning"), QStringLiteral("Warning text")},
        {QStringLiteral("img_warningIcon"), QStringLiteral("Warning icon")},
        {QStringLiteral("frm_shuffle"), QStringLiteral("Card shuffle")},
        {QStringLiteral("lbl_names(0)"), QStringLiteral("Your name")},
        {QStringLiteral("lbl_names(1)"), QStringLiteral("Opponent's name")},
        {QStringLiteral("lbl_score(0)"), QStringLiteral("Your total")},
        {QStringLiteral("lbl_score(1)"), QStringLiteral("Opponent's total")},
        {QStringLiteral("chk_doubleThirdGame"),
         QStringLiteral("Double Net Score for Third game winner (Hollywood Scoring)")},
        {QStringLiteral("ssp_doubleOnSkunk"), QStringLiteral("Double on Skunk")},
        {QStringLiteral("fxs_focusRing"), QStringLiteral("Keyboard focus")},
        {QStringLiteral("ssc_whatsThis"), QStringLiteral("What's this?")},
        {QStringLiteral("ssc_cardCoverSize"), QStringLiteral("Put the table away")},
        {QStringLiteral("txt_msgIncomming"), QStringLiteral("Conversation")},
        {QStringLiteral("txt_msgOutgoing"), QStringLiteral("Message to send")},
        {QStringLiteral("cbo_preDefMessages"), QStringLiteral("Predefined messages")},
        {QStringLiteral("fxs_onLine"), QStringLiteral("Connection")},
        {QStringLiteral("ssc_whichSide"),
         QStringLiteral("Dock the message panel on the other side")},
        {QStringLiteral("cmd_knockMessageClose"), QStringLiteral("Close the knock tip for good")},
        {QStringLiteral("cmd_gameSpeedClose"), QStringLiteral("Close the game speed panel")},
        {QStringLiteral("cmd_gameInfoClose"), QStringLiteral("Close the game information panel")},
        {QStringLiteral("cmd_addsClose"), QStringLiteral("Close the advertising panel")},
        {QStringLiteral("ssc_message(0)"), QStringLiteral("OK")},
        {QStringLiteral("ssc_netWorkFlags(0)"), QStringLiteral("OK")},
        {QStringLiteral("cmd_warningOK"), QStringLiteral("OK")},
    };
    return names;
}

// The row words in the order of the score board's five rows, indexed by the number in
// lbl_scoreDataHuman(n) or lbl_scoreDataComputer(n).
const char* const scoreRows[] = {"previous total", "last hand", "bonus", "game total", "hands won"};

// "lbl_scoreDataHuman(3)" -> base "lbl_scoreDataHuman", index 3.
int splitIndexed(const QString& name, QString* base) {
    // The first group is greedy and only a final parenthesised number counts: "a(1)(2)" splits
    // into base "a(1)" and index 2.
    static const QRegularExpression re(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    const auto m = re.match(name);
    // A name without a trailing number keeps the whole name as its base and yields -1, which
    // callers read as "no index".
    if (!m.hasMatch()) {
        *base = name;
        return -1;
    }
    *base = m.captured(1);
    return m.captured(2).toInt();
}

// A readable name made of the control's own name: "lbl_bonusCaption(2)" ->
// "Bonus caption 3".
QString wordsOf(const QString& name) {
    QString base;
    const int index = splitIndexed(name, &base);
    // A prefix of up to four characters before the first underscore (such as lbl_, fxi_ or ssp_)
    // is dropped. A later underscore stays part of the words.
    const int underscore = base.indexOf(QLatin1Char('_'));
    if (underscore >= 0 && underscore <= 4) base = base.mid(underscore + 1);
    QString words;
    for (const QChar c : base) {
        // Each capital starts a new lower-case word. A capital at the very start adds no space,
        // because words is still empty then.
        if (c.isUpper() && !words.isEmpty()) words += QLatin1Char(' ');
        words += c.toLower();
    }
    if (!words.isEmpty()) words[0] = words[0].toUpper();
    // The zero-based index is shown one-based.
    if (index >= 0) words += QStringLiteral(" %1").arg(index + 1);
    return words;
}

QString widgetName(const QWidget* w) {
    const QString name = w->objectName();
    // Lookup order: the fixed map, then the indexed special cases below, then the words of the
    // name.
    if (auto it = controlNames().constFind(name); it != controlNames().constEnd()) return *it;
    QString base;
    const int index = splitIndexed(name, &base);
    // The bound 0..4 keeps the index inside scoreRows.
    if (index >= 0 && index < 5 && base == QLatin1String("lbl_scoreDataHuman"))
        return QStringLiteral("Your ") + QLatin1String(scoreRows[index]);
    if (index >= 0 && index < 5 && base == QLatin1String("lbl_scoreDataComputer"))
        return QStringLiteral("Opponent's ") + QLatin1String(scoreRows[index]);
    // Deck designs are named by their raw index, while rooms below are shown one-based.
    if (base == QLatin1String("fxi_cardDeck"))
        return QStringLiteral("Card back design %1").arg(index);
    if (base == QLatin1String("fxs_ginRoom"))
        return QStringLiteral("Gin room picture %1").arg(index + 1);
    // A bonus slider or text box borrows the text of the caption label with the same index in its
    // window. If there is no such caption it falls through to the words of its name.
    if (base == QLatin1String("ssl_bonusValues") || base == QLatin1String("txt_bonusValues")) {
        if (auto* caption =
                w->window()->findChild<QLabel*>(QStringLiteral("lbl_bonusValues(%1)").arg(index)))
            return caption->text();
    }
    return wordsOf(name);
}

int stockCards(const frm_startUp& table) {
    const engine::Game& g = table.game();
    // deckSize minus the cards dealt, or -1 while none have been dealt; the pile-name helpers
    // receive that -1 as it is.
    return g.cardsDealt > 0 ? engine::deckSize - g.cardsDealt : -1;
}

// The top picture of a pile (5 down to 0), or null when the pile shows none.
const CardItem* pileTop(const frm_startUp& table, const char* base) {
    // The search runs from index 5 down, so the highest-numbered visible layer counts as the top.
    for (int k = 5; k >= 0; --k) {
        auto* it = qobject_cast<const CardItem*>(
            table.item(QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(k)));
        if (it && it->isVisible()) return it;
    }
    return nullptr;
}

const frm_startUp* tableOf(const QGraphicsObject* item) {
    if (!item || !item->scene()) return nullptr;
    // The table is found through whichever view of the item's scene has a frm_startUp window. An
    // item on no scene gives null.
    for (QGraphicsView* v : item->scene()->views())
        if (auto* t = qobject_cast<const frm_startUp*>(v->window())) return t;
    return nullptr;
}

QString itemName(const CardItem* item) {
    const frm_startUp* table = tableOf(item);
    QString base;
    splitIndexed(item->objectName(), &base);
    // Only the top layer of the discard or stock pile gets the pile's name with the stock count.
    // Lower layers fall to the cases below.
    if (table && base == QLatin1String("fxi_discardStack") &&
        pileTop(*table, "fxi_discardStack") == item)
        return discardPileName(item->card, stockCards(*table));
    if (table && base == QLatin1String("fxi_stockPile") && pileTop(*table, "fxi_stockPile") == item)
        return stockPileName(stockCards(*table));
    // Card 0 marks an empty place. On the discard pile and in a meld slot it gets words instead of
    // a card name.
    if (base == QLatin1String("fxi_discardStack") && item->card == 0)
        return QStringLiteral("Discard pile, empty");
    if (base == QLatin1String("img_spade")) return QStringLiteral("Spade: scores double");
    if (base == QLatin1String("fxi_playerHandCardsInMeld") && item->card == 0)
        return QStringLiteral("Empty meld place");
    return cardName(item->card);
}

// A shown layout in words, meld by meld and then the deadwood, as a screen
// reader says it for any card of the row.
QString layoutInWords(const frm_startUp& table, const QString& base, const QString& whose) {
    QStringList parts;
    int group = -1;
    QStringList cards;
    // flush closes the current group. Group -1 means no group has begun, so the first call does
    // nothing.
    auto flush = [&] {
        if (group < 0) return;
        parts << (group == engine::groupDeadwood ? QStringLiteral("Deadwood: ")
                                                 : QStringLiteral("Meld %1: ").arg(group)) +
                     cards.join(QStringLiteral(", "));
        cards.clear();
    };
    // Slots 1 to 11 are read in order, skipping hidden slots and those without a group or a card.
    // Each run of consecutive cards with one group number becomes one part; group numbers are
    // compared, not sorted.
    for (int k = 1; k <= 11; ++k) {
        auto* it =
            qobject_cast<const CardItem*>(table.item(QStringLiteral("%1(%2)").arg(base).arg(k)));
        if (!it || !it->isVisible() || !it->layoutGroup || !it->card) continue;
        if (it->layoutGroup != group) {
            flush();
            group = it->layoutGroup;
        }
        cards << cardName(it->card) + (it->laidOff ? QStringLiteral(" (laid off)") : QString());
    }
    flush();
    // No laid-out card gives an empty string, which tells itemDescription to fall back to its
    // other cases.
    if (parts.isEmpty()) return {};
    return whose + QStringLiteral(" melds and deadwood. ") + parts.join(QStringLiteral(". ")) +
           QLatin1Char('.');
}

QString itemDescription(const CardItem* item) {
    QString base;
    splitIndexed(item->objectName(), &base);
    // Only a card placed in a layout group is described by the whole row of its owner, either the
    // opponent's cards or the player's meld row.
    if (item->layoutGroup && item->card) {
        const frm_startUp* table = tableOf(item);
        const bool theirs = base == QLatin1String("fxi_computerCards");
        if (table && (theirs || base == QLatin1String("fxi_playerHandCardsInMeld"))) {
            const QString words = layoutInWords(
                *table, base, theirs ? QStringLiteral("Your opponent's") : QStringLiteral("Your"));
            if (!words.isEmpty()) return words;
        }
    }
    // A card in the holder adds the what's-this text for its own object name.
    if (base == QLatin1String("fxi_playerHandCard"))
        return QStringLiteral("In your card holder. ") + whatsThisForItem(item->objectName());
    if (base == QLatin1String("fxi_computerCards")) return QStringLiteral("Your opponent's card.");
    if (base == QLatin1String("fxi_playerCards")) return QStringLiteral("A card dealt to you.");
    if (base == QLatin1String("fxi_cardBack") || base == QLatin1String("fxi_cardMove"))
        return QStringLiteral("A card on its way.");
    // Otherwise the description is the what's-this text, or the words of the name when there is
    // none.
    const QString text = whatsThisForItem(item->objectName());
    return text.isEmpty() ? wordsOf(item->objectName()) : text;
}

// ---------------------------------------------------------------- interfaces

// A picture on the table's scene: a card, a pile layer. Pressing it is the
// click of the same name.
class CardAccessible : public QAccessibleObject, public QAccessibleActionInterface {
  public:
    // The wrapped QObject is the CardItem itself, and item() casts it back.
    explicit CardAccessible(CardItem* item) : QAccessibleObject(item) {}
    CardItem* item() const { return static_cast<CardItem*>(object()); }

    // Only the action interface is offered, so readers can press a card but get no value or text
    // interface.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }
    // The parent is the table's view, whose TableViewAccessible lists the cards as its children,
    // so the tree is consistent both ways.
    QAccessibleInterface* parent() const override {
        const frm_startUp* table = tableOf(item());
        return table ? QAccessible::queryAccessibleInterface(table->view()) : nullptr;
    }
    // Cards are leaves: they have no children and no child at any point.
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return itemName(item());
        if (t == QAccessible::Description) return itemDescription(item());
        return {};
    }
    QAccessible::Role role() const override {
        // A card with an onPress handler is a Button; without one it is a plain Graphic.
        return item()->onPress ? QAccessible::Button : QAccessible::Graphic;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !item()->isVisible();
        // Only cards that react to presses can take the focus.
        s.focusable = bool(item()->onPress);
        if (const frm_startUp* table = tableOf(item())) {
            if (auto* keys = table->findChild<TableKeys*>()) {
                // The ring names a pile by its base name and stands on its top picture.
                QString base;
                splitIndexed(item()->objectName(), &base);
                const QString t = keys->target();
                s.focused = t == item()->objectName() ||
                            (!t.isEmpty() && t == base &&
                             pileTop(*table, base.toLatin1().constData()) == item());
            }
        }
        return s;
    }
    QRect rect() const override {
        const frm_startUp* table = tableOf(item());
        if (!table) return {};
        QGraphicsView* view = table->view();
        // The scene rect is mapped into view coordinates, then its top-left corner into screen
        // coordinates, which is what QAccessibleInterface::rect returns.
        const QRect inView = view->mapFromScene(item()->sceneBoundingRect()).boundingRect();
        return QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override {
        if (!item()->onPress) return {};
        return {pressAction(), showMenuAction()};
    }
    void doAction(const QString& name) override {
        // Hidden or inert cards ignore actions. The press action sends a left click to onPress and
        // the menu action a right click.
        if (!item()->onPress || !item()->isVisible()) return;
        if (name == pressAction())
            item()->onPress(item(), Qt::LeftButton);
        else if (name == showMenuAction())
            item()->onPress(item(), Qt::RightButton);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// The table's view: its widget children and, after them, the pictures of
// its scene in a steady order.
class TableViewAccessible : public QAccessibleWidget {
  public:
    // The view gets the Canvas role and the fixed name "Card table".
    explicit TableViewAccessible(QGraphicsView* view)
        : QAccessibleWidget(view, QAccessible::Canvas, QStringLiteral("Card table")) {}

    // The list is rebuilt on every call from the scene's items and sorted by object name, so
    // indices stay stable while the scene holds the same cards. The comparison is by characters:
    // "fxi_playerHandCard(10)" sorts before "fxi_playerHandCard(2)".
    std::vector<CardItem*> cards() const {
        std::vector<CardItem*> list;
        auto* view = static_cast<QGraphicsView*>(widget());
        if (!view->scene()) return list;
        for (QGraphicsItem* it : view->scene()->items())
            if (auto* card = qobject_cast<CardItem*>(it->toGraphicsObject())) list.push_back(card);
        std::sort(list.begin(), list.end(),
                  [](CardItem* a, CardItem* b) { return a->objectName() < b->objectName(); });
        return list;
    }
    int childCount() const override {
        // Widget children come first, then the cards: with 3 widgets, child 3 is the first card.
        return QAccessibleWidget::childCount() + static_cast<int>(cards().size());
    }
    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        // Indices below the widget count go to the base class; the rest index into the sorted
        // cards, and anything out of range gives null.
        if (index < own) return QAccessibleWidget::child(index);
        const auto list = cards();
        const int k = index - own;
        return k >= 0 && k < static_cast<int>(list.size())
                   ? QAccessible::queryAccessibleInterface(list[k])
                   : nullptr;
    }
    // A card maps back to the widget count plus its sorted position. Anything else, including a
    // card not on the scene, is left to the widget base.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (auto* card = child ? qobject_cast<CardItem*>(child->object()) : nullptr) {
            const auto list = cards();
            const auto it = std::find(list.begin(), list.end(), card);
            if (it != list.end())
                return QAccessibleWidget::childCount() + static_cast<int>(it - list.begin());
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Card table");
        // The description is the keyboard summary from tableKeysSummary.
        if (t == QAccessible::Description) return tableKeysSummary();
        return QAccessibleWidget::text(t);
    }
};

// A label of the table: its text when it shows one, else what it is for.
class LabelAccessible : public QAccessibleWidget {
  public:
    explicit LabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        auto* label = static_cast<QLabel*>(widget());
        if (t == QAccessible::Name) {
            // An explicit accessible name wins. Otherwise the shown text is used, unless it is
            // empty or starts with '<' (rich text such as the traffic light's dot); in those cases
            // widgetName is used.
            if (!label->accessibleName().isEmpty()) return label->accessibleName();
            const QString shown = label->text().trimmed();
            return shown.isEmpty() || shown.startsWith(QLatin1Char('<')) ? widgetName(label)
                                                                         : shown;
        }
        if (t == QAccessible::Description) {
            if (!label->accessibleDescription().isEmpty()) return label->accessibleDescription();
            return widgetName(label);
        }
        return QAccessibleWidget::text(t);
    }
};

bool onTable(const QObject* object) {
    // Walks the parent chain to the top, so any descendant of a frm_startUp counts.
    for (const QObject* o = object; o; o = o->parent())
        if (qobject_cast<const frm_startUp*>(o)) return true;
    return false;
}

QAccessibleInterface* tableFactory(const QString& className, QObject* object) {
    // Cards are matched by type whatever their class name. Views and labels are matched only when
    // they sit on a table, and labels only when they have an object name. Returning null leaves
    // every other object to Qt's own interfaces.
    if (auto* card = qobject_cast<CardItem*>(object)) return new CardAccessible(card);
    if (className == QLatin1String("QGraphicsView") && onTable(object))
        return new TableViewAccessible(static_cast<QGraphicsView*>(object));
    if (className == QLatin1String("QLabel") && !object->objectName().isEmpty() && onTable(object))
        return new LabelAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

}  // namespace

QString tableAccessibleName(const QObject* object) {
    if (auto* item = qobject_cast<const CardItem*>(object)) return itemName(item);
    if (auto* w = qobject_cast<const QWidget*>(object)) return widgetName(w);
    return {};
}

QString tableAccessibleDescription(const QObject* object) {
    if (auto* item = qobject_cast<const CardItem*>(object)) return itemDescription(item);
    if (auto* w = qobject_cast<const QWidget*>(object))
        return w->whatsThis().isEmpty() ? widgetName(w) : w->whatsThis();
    return {};
}

void tableAccessibilityInstall(frm_startUp& table) {
    // The factory is installed only once per process, even when several tables call this.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(tableFactory);
        installed = true;
    }
    // The table itself is added to its children, so it gets a name and a description too.
    QList<QWidget*> widgets = table.findChildren<QWidget*>();
    widgets << &table;
    // A label that changed its text while being built got Qt's own interface
    // already; let it be made again, by the factory above.
    for (QWidget* w : widgets) {
        const bool label = qobject_cast<QLabel*>(w) && !w->objectName().isEmpty();
        if (!label && !qobject_cast<QGraphicsView*>(w)) continue;
        // Querying makes the interface if none exists yet, through the factory. An interface of
        // any other type is deleted, so the next query builds the table's own.
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(w);
        if (made && !dynamic_cast<LabelAccessible*>(made) &&
            !dynamic_cast<TableViewAccessible*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    for (QWidget* w : widgets) {
        const QString name = w->objectName();
        // qt_ names belong to Qt's internal widgets, and unnamed widgets have nothing to look up,
        // so both are skipped.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<QLabel*>(w))
            continue;  // labels name themselves by their text (LabelAccessible)
        // A button says its caption ("End", "OK" too), unless the caption is
        // only a sign ("x", "?", "<--", "_").
        auto* button = qobject_cast<QAbstractButton*>(w);
        const QString caption = button ? button->text().trimmed() : QString();
        // A caption counts when it has two or more characters and at least one letter: "OK"
        // counts, while "x", "?" and "<--" do not.
        const bool captioned =
            caption.size() > 1 &&
            std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); });
        // Names and descriptions already set elsewhere are kept, not overwritten.
        if (w->accessibleName().isEmpty() && !captioned) w->setAccessibleName(widgetName(w));
        if (w->accessibleDescription().isEmpty())
            w->setAccessibleDescription(tableAccessibleDescription(w));
    }
}

void tableAnnounce(QWidget* line, const QString& text) {
    if (!line) return;
    line->setAccessibleDescription(text);  // also tells the reader the description changed
    // The Alert event asks readers to speak the changed line now rather than wait for the user to
    // reach it.
    QAccessibleEvent alert(line, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

}  // namespace corvale::table
