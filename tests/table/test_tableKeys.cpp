// The card table without a mouse and for screen readers: a whole hand
// played by key presses sent to whatever has the keyboard, the panels and
// dialogs by keys, and the accessible names of every control and card. Every
// case runs twice: on the bare table, and on the table in the scaling window
// the program shows it in, with the keys delivered to the active window as
// the window system delivers them.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGraphicsObject>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "engine/cards.h"
#include "engine/game.h"
#include "records/paths.h"
#include "records/settings.h"
#include "table/cardItem.h"
#include "table/faceStore.h"
#include "table/frm_gameWarnings.h"
#include "table/frm_message.h"
#include "table/frm_startUp.h"
#include "table/tableKeys.h"
#include "table/tableWindow.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/tableFixture.h"

using namespace corvale;
using namespace corvale::table;
using engine::testing::card;
using engine::testing::cards;
using testing::indexedName;

namespace {

// Counts every mouse button event the application sees.
class MouseWatch : public QObject {
  public:
    int presses = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::GraphicsSceneMousePress:
            case QEvent::GraphicsSceneMouseRelease:
                ++presses;
                break;
            default:
                break;
        }
        return false;
    }
};

}  // namespace

class TableKeysGui : public testing::TableFixture {
    Q_OBJECT

    void open(const QString& summary = {}) {
        testing::TableDeal deal;
        deal.lastPlayedSummary = summary;
        QFETCH_GLOBAL(bool, inWindow);
        deal.inWindow = inWindow;
        tableOpen(deal);
        QVERIFY(QTest::qWaitForWindowActive(shown()));
        QTRY_COMPARE(keyboard(), static_cast<QWidget*>(t->view()));
    }

    // Who gets the next key: the focus widget, or inside the scaling window
    // the widget that has the keyboard within the window it shows (the table,
    // or a dialog the window's scene took in).
    QWidget* keyboard() const {
        QWidget* f = QApplication::focusWidget();
        if (!window || f != window.get()) return f;
        auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(window->scene()->focusItem());
        if (!proxy || !proxy->widget()) return nullptr;
        QWidget* inner = proxy->widget()->focusWidget();
        return inner ? inner : proxy->widget();
    }

    // A key pressed the way the player presses it: to the active window, as
    // the window system hands it over.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QCoreApplication::processEvents();  // the event loop runs between two key presses
        QWindow* w = QGuiApplication::focusWindow();
        QVERIFY2(w, "no window has the keyboard");
        QTest::keyClick(w, Qt::Key(k), m);
    }
    TableKeys* keys() const { return t->findChild<TableKeys*>(); }
    QWidget* focusIn(QWidget* window) const {
        QWidget* f = keyboard();
        return f && f->window() == window ? f : nullptr;
    }
    QString accessibleName(QObject* o) const {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
        return i ? i->text(QAccessible::Name) : QString();
    }

  private slots:
    void initTestCase_data() {
        QTest::addColumn<bool>("inWindow");
        QTest::newRow("bare table") << false;
        QTest::newRow("in the scaling window") << true;
    }
    void initTestCase() { QDir().mkpath(paths::installDir()); }
    void cleanup() { tableClose(); }

    // Deal, pass, a refused draw with its warning, a stock draw, a discard
    // chosen with the arrows, a discard-pile draw, the knock asked and
    // answered, the knock card picked by number and the layout confirmed:
    // the hand is scored and no mouse event happened.
    void wholeHandByKeysOnly() {
        open();
        MouseWatch mouse;
        qApp->installEventFilter(&mouse);

        key(Qt::Key_N);
        QCOMPARE(caption(), QStringLiteral("Pass"));
        for (int c : testing::dealtHuman())
            QVERIFY(t->item(indexedName("fxi_playerHandCard", c))->isVisible());
        QCOMPARE(discardTop(), card("KD"));

        key(Qt::Key_P);  // the computer passes too: the stock card must be taken
        QVERIFY(t->game().humanPassed || t->game().computerPassed);

        key(Qt::Key_D);  // refused, as the click is
        QVERIFY(t->warnings()->isVisible());
        QCOMPARE(t->warnings()->code(), 9);
        QTRY_VERIFY(focusIn(t->warnings()));
        key(Qt::Key_Return);
        QVERIFY(!t->warnings()->isVisible());
        QVERIFY(!inHolder("KD"));
        QTRY_COMPARE(keyboard(), static_cast<QWidget*>(t->view()));

        key(Qt::Key_S);
        QVERIFY(inHolder("QH"));
        QCOMPARE(caption(), QStringLiteral("Knock"));
        QCOMPARE(keys()->target(), QStringLiteral("fxi_stockPile"));

        // Down to the holder, Left round to its last card: the queen, raised.
        key(Qt::Key_Down);
        QCOMPARE(keys()->target(), indexedName("fxi_playerHandCard", card("AC")));
        key(Qt::Key_Left);
        QCOMPARE(keys()->target(), indexedName("fxi_playerHandCard", card("QH")));
        QVERIFY(t->game().cardRaised);
        QCOMPARE(t->game().raisedCard, card("QH"));
        QWidget* ring = t->findChild<QWidget*>(QStringLiteral("fxs_focusRing"));
        QVERIFY(ring && ring->isVisible());
        const QRect cardArea =
            t->view()
                ->mapFromScene(
                    t->item(indexedName("fxi_playerHandCard", card("QH")))->sceneBoundingRect())
                .boundingRect();
        // The ring frames the part of the card that shows in the holder.
        const QRect holderArea =
            t->view()
                ->mapFromScene(t->item(QStringLiteral("ssp_cardHolder"))->sceneBoundingRect())
                .boundingRect();
        QVERIFY(ring->geometry().contains(cardArea.intersected(holderArea)));
        key(Qt::Key_Return);
        QVERIFY(!inHolder("QH"));
        // The computer drew the eight of diamonds and threw it.
        QCOMPARE(discardTop(), card("8D"));

        key(Qt::Key_D);
        QVERIFY(inHolder("8D"));
        QCOMPARE(caption(), QStringLiteral("Knock"));

        key(Qt::Key_K);
        QCOMPARE(t->warnings()->code(), 1);
        QVERIFY(t->warnings()->decision());
        QTRY_VERIFY(focusIn(t->warnings()));
        key(Qt::Key_Return);
        QVERIFY(!t->warnings()->isVisible());

        // Left to right: AC 2C 2H 3C 5D 5S 5H 8D ...: the eighth is the knock card.
        key(Qt::Key_8);
        QVERIFY(!inHolder("8D"));
        frm_message* layout = t->layoutWindow();
        QVERIFY(layout->isVisible());
        QTRY_COMPARE(
            keyboard(),
            static_cast<QWidget*>(layout->findChild<QPushButton*>(indexedName("ssc_message", 0))));
        key(Qt::Key_Return);
        QVERIFY(!layout->isVisible());
        QCOMPARE(caption(), QStringLiteral("New Hand"));
        QVERIFY(label(indexedName("lbl_scoreDataHuman", 3)).toInt() > 0);
        QCOMPARE(label(indexedName("lbl_scoreDataHuman", 4)), QStringLiteral("1"));
        QTRY_COMPARE(keyboard(), static_cast<QWidget*>(t->view()));

        qApp->removeEventFilter(&mouse);
        QCOMPARE(mouse.presses, 0);
    }

    // Own melds chosen in the layout window by keys: Tab to "Manual Melds",
    // Space, the number keys pick cards (a wrong one is refused with its
    // message), Esc withdraws the knock.
    void layoutWindowByKeys() {
        open();
        key(Qt::Key_N);
        key(Qt::Key_D);  // the king of diamonds
        QVERIFY(inHolder("KD"));
        // Down to the holder, Left round to its last card, the king; Shift+Enter
        // there is the right click: knock with it.
        key(Qt::Key_Down);
        key(Qt::Key_Left);
        QCOMPARE(keys()->target(), indexedName("fxi_playerHandCard", card("KD")));
        key(Qt::Key_Return, Qt::ShiftModifier);
        frm_message* layout = t->layoutWindow();
        QVERIFY(layout->isVisible());
        QTRY_VERIFY(focusIn(layout));
        key(Qt::Key_Tab);
        QCOMPARE(keyboard()->objectName(), indexedName("ssc_message", 1));
        key(Qt::Key_Space);
        QVERIFY(layout->findChild<QPushButton*>(indexedName("ssc_message", 3))->isVisible());
        key(Qt::Key_1);  // the ace of clubs
        key(Qt::Key_1);  // then the two of clubs
        QVERIFY(!inHolder("AC"));
        QVERIFY(!inHolder("2C"));
        key(Qt::Key_1);  // the two of hearts fits no club run
        QVERIFY(inHolder("2H"));
        QCOMPARE(layout->findChild<QLabel*>(indexedName("lbl_btnMessages", 1))->text(),
                 QStringLiteral("Not a valid card for meld 1"));
        key(Qt::Key_Escape);  // exit without knocking
        QVERIFY(!layout->isVisible());
        QVERIFY(inHolder("AC"));
        QVERIFY(!t->game().humanKnocks);
        QTRY_COMPARE(keyboard(), static_cast<QWidget*>(t->view()));
    }

    // The options panel by keys: the ring to "Options", Enter, Tab to the
    // card size tab and the four-colour box, Space, Esc; the choice is kept
    // and the holder's faces are drawn in four colours. A decision answered
    // Cancel by Tab and Enter.
    void panelsAndWarningsByKeys() {
        open();
        key(Qt::Key_Up);  // shows the ring on the action button
        QCOMPARE(keys()->target(), indexedName("ssc_buttons", 0));
        key(Qt::Key_Right);
        QCOMPARE(keys()->target(), indexedName("ssc_buttons", 1));
        key(Qt::Key_Return);
        QWidget* panel = t->findChild<QWidget*>(indexedName("ssp_gameInfo", 3));
        QTRY_VERIFY(panel->isVisible());
        QTRY_VERIFY(keyboard() && panel->isAncestorOf(keyboard()));
        QCOMPARE(keyboard()->objectName(), indexedName("fxs_scoreInfo", 10));
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QCOMPARE(keyboard()->objectName(), indexedName("fxs_scoreInfo", 12));
        key(Qt::Key_Return);
        auto* fourColour = t->findChild<QCheckBox*>(QStringLiteral("chk_fourColourDeck"));
        QTRY_VERIFY(fourColour->isVisible());
        for (int i = 0; i < 20 && keyboard() != fourColour; ++i) key(Qt::Key_Tab);
        QCOMPARE(keyboard(), static_cast<QWidget*>(fourColour));
        key(Qt::Key_Space);
        QVERIFY(fourColour->isChecked());
        key(Qt::Key_Escape);
        QTRY_VERIFY(!panel->isVisible());
        QVERIFY(t->options().fourColourDeck);
        QVERIFY(rig->settings.fourColourDeck);  // kept with the other card options
        QTRY_COMPARE(keyboard(), static_cast<QWidget*>(t->view()));

        key(Qt::Key_N);
        auto* ace = static_cast<CardItem*>(t->item(indexedName("fxi_playerHandCard", card("AC"))));
        QCOMPARE(ace->pixmap().toImage(),
                 QPixmap::fromImage(cardResource(601, {true, false})).toImage());
        QVERIFY(ace->pixmap().toImage() != QPixmap::fromImage(cardResource(601)).toImage());

        // A decision by keys: Tab to Cancel, Enter; the knock is withdrawn.
        key(Qt::Key_D);
        key(Qt::Key_K);
        QCOMPARE(t->warnings()->code(), 1);
        QTRY_VERIFY(focusIn(t->warnings()));
        key(Qt::Key_Tab);
        QCOMPARE(keyboard()->objectName(), QStringLiteral("cmd_warningCancel"));
        key(Qt::Key_Return);
        QVERIFY(!t->warnings()->isVisible());
        QVERIFY(!t->game().humanKnocks);
    }

    // The key handler goes while the table is still whole: the hide that a
    // dying widget sends itself must not reach a handler that asks the table.
    void theKeysGoWhileTheTableIsWhole() {
        open();
        QPointer<TableKeys> handler = keys();
        QVERIFY(handler);
        bool tableWhole = false;
        QObject* table = t.get();
        connect(handler.data(), &QObject::destroyed, this, [&tableWhole, table] {
            tableWhole = qobject_cast<frm_startUp*>(table) != nullptr;
        });
        window.reset();
        t.reset();
        QVERIFY(!handler);
        QVERIFY(tableWhole);
    }

    void everyNamedControlAndCardHasAName() {
        open();
        key(Qt::Key_N);
        QStringList nameless;
        QList<QWidget*> widgets = t->findChildren<QWidget*>();
        widgets << t.get();
        int named = 0;
        for (QWidget* w : widgets) {
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            ++named;
            if (accessibleName(w).trimmed().isEmpty()) nameless << w->objectName();
        }
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QLatin1Char(' '))));
        QVERIFY(named > 100);

        // Every picture of the scene is a child of the table's view.
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(t->view());
        QVERIFY(view);
        int cardsSeen = 0;
        for (int i = 0; i < view->childCount(); ++i) {
            QAccessibleInterface* c = view->child(i);
            QVERIFY(c);
            if (!qobject_cast<CardItem*>(c->object())) continue;
            ++cardsSeen;
            QVERIFY2(!c->text(QAccessible::Name).trimmed().isEmpty(),
                     qPrintable(c->object()->objectName()));
            QCOMPARE(view->indexOfChild(c), i);
            QCOMPARE(c->parent()->object(), static_cast<QObject*>(t->view()));
        }
        int scenePictures = 0;
        for (QGraphicsItem* it : t->scene()->items())
            if (qobject_cast<CardItem*>(it->toGraphicsObject())) ++scenePictures;
        QCOMPARE(cardsSeen, scenePictures);

        QCOMPARE(accessibleName(t->item(indexedName("fxi_playerHandCard", card("5D")))),
                 QStringLiteral("Five of diamonds"));
        QCOMPARE(accessibleName(t->item(indexedName("fxi_playerHandCard", card("10S")))),
                 QStringLiteral("Ten of spades"));
        QCOMPARE(accessibleName(t->item(indexedName("fxi_computerCards", 3))),
                 QStringLiteral("face down"));
        QString topName;
        QString stockName;
        for (int k = 5; k >= 0; --k) {
            auto* d = t->item(indexedName("fxi_discardStack", k));
            if (topName.isEmpty() && d->isVisible()) topName = accessibleName(d);
            auto* s = t->item(indexedName("fxi_stockPile", k));
            if (stockName.isEmpty() && s->isVisible()) stockName = accessibleName(s);
        }
        QCOMPARE(topName,
                 QStringLiteral("Discard pile, king of diamonds on top; 31 cards in stock"));
        QCOMPARE(stockName, QStringLiteral("Stock pile, face down; 31 cards in stock"));
        // A label without text still says what it is; with text it says the text.
        QCOMPARE(accessibleName(t->findChild<QLabel*>(QStringLiteral("lbl_gameHelp(0)"))),
                 QStringLiteral("Select the discard or Pass."));
        auto* rowName = t->findChild<QLabel*>(indexedName("lbl_scoreDataComputer", 3));
        QVERIFY(!accessibleName(rowName).isEmpty());
    }

    // What a screen reader reads after each change. (The offscreen platform
    // has no accessibility bridge, so the alert events themselves cannot be
    // heard here; the texts they point the reader to are checked.)
    void statusWizardAndRingAreReadable() {
        open(QStringLiteral("Last played: you won."));
        auto description = [this](const char* n) {
            QAccessibleInterface* i =
                QAccessible::queryAccessibleInterface(t->findChild<QWidget*>(QLatin1String(n)));
            return i ? i->text(QAccessible::Description) : QString();
        };
        QCOMPARE(description("ssp_gameInfoMsg"), QStringLiteral("Last played: you won."));
        QCOMPARE(accessibleName(t->findChild<QLabel*>(QStringLiteral("lbl_gameInfoMsg"))),
                 QStringLiteral("Last played: you won."));
        QCOMPARE(description("lbl_gameInfoMsg"), QStringLiteral("Status line"));
        key(Qt::Key_N);
        QCOMPARE(description("ssp_gameHelp"), QStringLiteral("Select the discard or Pass."));
        key(Qt::Key_P);
        QCOMPARE(description("ssp_gameHelp"),
                 QStringLiteral("You must take the Stock card since you already passed."));
        // Pressing through the interface is the click: the stock as an action.
        QAccessibleInterface* stock = nullptr;
        for (int k = 5; k >= 0 && !stock; --k)
            if (t->item(indexedName("fxi_stockPile", k))->isVisible())
                stock =
                    QAccessible::queryAccessibleInterface(t->item(indexedName("fxi_stockPile", k)));
        QVERIFY(stock && stock->actionInterface());
        QCOMPARE(stock->text(QAccessible::Name),
                 QStringLiteral("Stock pile, face down; 31 cards in stock"));
        stock->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(t->item(indexedName("fxi_playerHandCard", card("QH")))->isVisible());
        // The card under the ring is the focused one, by its name: from the
        // action button down to the piles and down to the first card.
        for (int i = 0; i < 3; ++i) key(Qt::Key_Down);
        QAccessibleInterface* ace = QAccessible::queryAccessibleInterface(
            t->item(indexedName("fxi_playerHandCard", card("AC"))));
        QVERIFY(ace->state().focused);
        QCOMPARE(ace->text(QAccessible::Name), QStringLiteral("Ace of clubs"));
        QVERIFY(!QAccessible::queryAccessibleInterface(
                     t->item(indexedName("fxi_playerHandCard", card("2C"))))
                     ->state()
                     .focused);
    }
};

QTEST_MAIN(TableKeysGui)
#include "test_tableKeys.moc"
