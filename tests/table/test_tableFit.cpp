// The card table as a new player sees it: what stays on the table when the
// cards change size, what overlaps what, where the pop-up windows open and
// whether every text fits its control. Real windows (offscreen), found by
// their control names, animations finishing at once.
#include <QCheckBox>
#include <QFile>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QtTest>

#include "engine/cards.h"
#include "engine/game.h"
#include "engine/messages.h"
#include "records/paths.h"
#include "records/playerDefaults.h"
#include "records/registry.h"
#include "records/settings.h"
#include "table/cardItem.h"
#include "table/frm_gameWarnings.h"
#include "table/frm_message.h"
#include "table/frm_startUp.h"
#include "table/tableGeometry.h"
#include "table/tableWindow.h"
#include "tests/engine/gameFixture.h"
#include "tests/support/tableFixture.h"
#include "tests/support/textFit.h"

using namespace corvale;
using namespace corvale::table;
using engine::testing::card;
using engine::testing::cards;
using testing::indexedName;

class TableFit : public testing::TableFixture {
    Q_OBJECT

    void open(QSize screen = QSize(1280, 1024), bool scaled = false) {
        testing::TableDeal deal;
        deal.drawLimit = 50;
        deal.screen = screen;
        deal.inWindow = scaled;
        tableOpen(deal);
        QVERIFY(QTest::qWaitForWindowExposed(shown()));
    }
    CardItem* cardItem(const QString& n) const { return qobject_cast<CardItem*>(t->item(n)); }
    // Plays a hand to its end: the player knocks, the computer's hand is laid
    // out face up and stays on the table until "New Hand".
    void knockedHand() {
        press(indexedName("ssc_buttons", 0));
        clickDiscard();
        throwCard("KD");
        clickStock();
        press(indexedName("ssc_buttons", 0));
        QCOMPARE(t->warnings()->code(), 1);
        press(QStringLiteral("cmd_warningOK"));
        throwCard("8D");
        QVERIFY(t->layoutWindow()->isVisible());
        press(indexedName("ssc_message", 0));
        QCOMPARE(caption(), QStringLiteral("New Hand"));
    }
    void cardSizeChoose(int size) {
        press(indexedName("ssc_buttons", 1));
        press(indexedName("fxs_scoreInfo", 12));
        auto* r = t->findChild<QRadioButton*>(indexedName("sso_cardSize", size - 1));
        QVERIFY(r && r->isVisible());
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, r->height() / 2));
        QCOMPARE(t->options().cardSize, size);
        press(QStringLiteral("fxs_done"));
    }
    // The picture the table draws for `c` at the card size in force.
    QImage faceOf(int c) const {
        return cardItem(indexedName("fxi_playerHandCard", c))->pixmap().toImage();
    }

  private slots:
    void initTestCase() { QDir().mkpath(paths::installDir()); }
    void cleanup() { tableClose(); }

    // A new card size between hands: the computer's laid-out hand still shows
    // its faces (in the new size, in the same row), no dealt backs reappear and
    // the stock stays one pile beside the discards.
    void cardSizeChangeBetweenHandsLeavesNoJunk() {
        open();
        knockedHand();
        struct Shown {
            int k, card;
            qreal x;
        };
        std::vector<Shown> before;
        for (int k = 0; k <= 11; ++k) {
            CardItem* c = cardItem(indexedName("fxi_computerCards", k));
            if (c->isVisible()) before.push_back({k, c->card, c->x()});
        }
        QVERIFY(before.size() >= 10);
        QVERIFY(std::all_of(before.begin(), before.end(), [](const Shown& s) { return s.card; }));
        int stockLayers = 0;
        for (int k = 0; k <= 5; ++k)
            stockLayers += t->item(indexedName("fxi_stockPile", k))->isVisible();
        QVERIFY(stockLayers > 0);

        cardSizeChoose(3);
        const QSize large = faceSize(3);
        const QPoint anchor = computerLayoutOrigin(
            t->mode(), computerAnchor(t->mode().tableWidth, backSize(3, t->options().cardDeck)),
            large);
        qreal left = -1;
        for (const Shown& s : before) {
            CardItem* c = cardItem(indexedName("fxi_computerCards", s.k));
            QVERIFY2(c->isVisible(), qPrintable(c->objectName()));
            QCOMPARE(c->card, s.card);
            QCOMPARE(c->pixmap().size(), large);
            QVERIFY2(c->pixmap().toImage() == faceOf(s.card), qPrintable(c->objectName()));
            QVERIFY(c->x() > left);  // the row keeps its order
            left = c->x();
        }
        QCOMPARE(cardItem(indexedName("fxi_computerCards", before.front().k))->pos().toPoint().x(),
                 anchor.x());
        for (int i = 0; i <= 10; ++i)
            QVERIFY2(!t->item(indexedName("fxi_playerCards", i))->isVisible(), "a dealt back");
        const QPoint stock = stockAnchor(t->mode()), discards = discardAnchor(t->mode());
        int layersAfter = 0;
        for (int k = 0; k <= 5; ++k) {
            CardItem* s = cardItem(indexedName("fxi_stockPile", k));
            if (!s->isVisible()) continue;
            ++layersAfter;
            QCOMPARE(s->pos().toPoint(), pileLayer(stock, k));
            QCOMPARE(s->pixmap().height(), large.height());
            CardItem* d = cardItem(indexedName("fxi_discardStack", k));
            if (d->isVisible()) QCOMPARE(d->pos().toPoint(), pileLayer(discards, k));
        }
        QCOMPARE(layersAfter, stockLayers);

        // The next deal is whole, in the new size.
        clickStock();
        const engine::Game& g = t->game();
        QCOMPARE(g.humanCardCount, 10);
        for (int slot = 1; slot <= g.humanCardCount; ++slot) {
            CardItem* h = cardItem(indexedName("fxi_playerHandCard", g.humanHand[slot]));
            QVERIFY2(h->isVisible(), qPrintable(h->objectName()));
            QCOMPARE(h->pixmap().size(), large);
        }
        for (int k = 1; k <= 10; ++k) {
            CardItem* c = cardItem(indexedName("fxi_computerCards", k));
            QVERIFY(c->isVisible());
            QCOMPARE(c->card, 0);
        }
    }

    // The card-size pictures choose their size as their captions do.
    void cardSizePicturesAreClickable() {
        open();
        press(indexedName("ssc_buttons", 1));
        press(indexedName("fxs_scoreInfo", 12));
        auto* large = t->findChild<QLabel*>(indexedName("fxi_optionsCardSize", 2));
        auto* medium = t->findChild<QLabel*>(indexedName("fxi_optionsCardSize", 1));
        QVERIFY(large && large->isVisible() && medium);
        QTest::mouseClick(large, Qt::LeftButton, {}, large->rect().center());
        QCOMPARE(t->options().cardSize, 3);
        QVERIFY(t->findChild<QRadioButton*>(indexedName("sso_cardSize", 2))->isChecked());
        QTest::mouseClick(medium, Qt::LeftButton, {}, medium->rect().center());
        QCOMPARE(t->options().cardSize, 2);
    }

    // Before the first deal the stock waits in the middle of the table, at any size.
    void cardSizeChangeBeforeTheFirstDealKeepsTheStockWaiting() {
        open();
        cardSizeChoose(3);
        CardItem* s = cardItem(indexedName("fxi_stockPile", 0));
        QVERIFY(s->isVisible());
        const QSize back = backSize(3, t->options().cardDeck);
        QCOMPARE(s->pos().toPoint(),
                 QPoint((t->mode().tableWidth - back.width()) / 2, t->mode().tableHeight / 2));
        for (int k = 1; k <= 5; ++k)
            QVERIFY(!t->item(indexedName("fxi_stockPile", k))->isVisible());
    }

    // The computer knocks: the layout window opens over the table without
    // hiding any of the computer's laid-out cards, and that row leaves the
    // discard pile uncovered.
    void layoutWindowAndTheOpponentsRowLeaveEachOtherInSight() {
        moves.knockNow = [](engine::Game&) { return true; };
        open();
        press(indexedName("ssc_buttons", 0));
        clickDiscard();
        throwCard("KD");
        moves.knockNow = [](engine::Game&) { return false; };
        frm_message* w = t->layoutWindow();
        QVERIFY(w->isVisible());
        const QRect window = w->frameGeometry();
        const QRect table(t->mapToGlobal(QPoint(0, 0)), t->size());
        QVERIFY2(table.contains(window), "the layout window opens over the table");
        auto onScreen = [this](QGraphicsObject* it) {
            const QRectF r = it->mapRectToScene(it->boundingRect());
            return QRect(t->tableToGlobal(r.topLeft().toPoint()),
                         t->tableToGlobal(r.bottomRight().toPoint()));
        };
        int shown = 0;
        for (int k = 1; k <= 11; ++k) {
            QGraphicsObject* c = t->item(indexedName("fxi_computerCards", k));
            if (!c->isVisible()) continue;
            ++shown;
            QVERIFY2(!onScreen(c).intersects(window), qPrintable(c->objectName()));
            for (int d = 0; d <= 5; ++d) {
                QGraphicsObject* pile = t->item(indexedName("fxi_discardStack", d));
                if (pile->isVisible())
                    QVERIFY2(!c->sceneBoundingRect().intersects(pile->sceneBoundingRect()),
                             qPrintable(c->objectName() + " over the discards"));
            }
        }
        QVERIFY(shown >= 10);
        // The scores and the menu stay in sight beside it.
        for (const char* panel : {"ssp_gameInfo(1)", "ssp_gameInfo(2)"}) {
            QWidget* p = t->findChild<QWidget*>(QLatin1String(panel));
            const QRect onScreen(p->mapToGlobal(QPoint(0, 0)), p->size());
            QVERIFY2(!onScreen.intersects(window), panel);
        }
        press(indexedName("ssc_message", 0));
        QVERIFY(!w->isVisible());
    }

    // After the hand the review stands below both layouts, covering none of
    // their cards, each of its texts whole, at both card sizes and in the
    // scaling window the program shows the table in; the next
    // deal puts it away and "Review" brings the last hand back.
    void handReviewLeavesTheLayoutsInSight_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("scaled");
        QTest::newRow("middle cards") << 2 << false;
        QTest::newRow("large cards") << 3 << false;
        QTest::newRow("in the scaling window") << 2 << true;
    }
    void handReviewLeavesTheLayoutsInSight() {
        QFETCH(int, size);
        QFETCH(bool, scaled);
        open(QSize(1280, 1024), scaled);
        if (size != t->options().cardSize) cardSizeChoose(size);
        knockedHand();
        auto* review = t->findChild<QWidget*>(QStringLiteral("ssp_handReview"));
        QVERIFY(review && review->isVisible());
        const QStringList misfits = corvale::testing::textsThatDoNotFit(review);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QLatin1Char('\n'))));
        QVERIFY(t->rect().contains(review->geometry()));
        auto* line = review->findChild<QLabel*>(QStringLiteral("lbl_reviewLine"));
        QVERIFY(line->text().startsWith(QStringLiteral("You ")));
        int cardsShown = 0;
        for (const char* row : {"fxi_computerCards", "fxi_playerHandCardsInMeld"}) {
            for (int k = 0; k <= 11; ++k) {
                QGraphicsObject* c = t->item(indexedName(row, k));
                if (!c || !c->isVisible()) continue;
                ++cardsShown;
                const QRect r = c->sceneBoundingRect().toAlignedRect();
                QVERIFY2(!r.intersects(review->geometry()),
                         qPrintable(QStringLiteral("%1 (%2,%3 %4x%5) under the review at %6,%7 "
                                                   "%8x%9")
                                        .arg(c->objectName())
                                        .arg(r.x())
                                        .arg(r.y())
                                        .arg(r.width())
                                        .arg(r.height())
                                        .arg(review->x())
                                        .arg(review->y())
                                        .arg(review->width())
                                        .arg(review->height())));
            }
        }
        QVERIFY(cardsShown >= 20);
        auto* again = t->findChild<QPushButton*>(QStringLiteral("ssc_handReview"));
        QVERIFY(again && again->isEnabled());
        press(indexedName("ssc_buttons", 0));  // New Hand
        QVERIFY(!review->isVisible());
        press(QStringLiteral("ssc_handReview"));
        QVERIFY(review->isVisible());
        QCOMPARE(review->findChild<QLabel*>(QStringLiteral("lbl_reviewLine"))->text(),
                 line->text());
    }

    // Help opens over the table, not in a corner of the screen.
    // Help, the warning dialog and the layout window open as windows of their
    // own (a title, the window manager's frame) over the table, also when the
    // table is shown in its scaling window, whose scene would take them in.
    void helpOpensOverTheTable() {
        for (bool scaled : {false, true}) {
            open(QSize(1280, 1024), scaled);
            press(indexedName("ssc_buttons", 10));
            QWidget* help = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("frm_help") && w->isVisible()) help = w;
            QVERIFY(help);
            QVERIFY(help->windowHandle());
            QVERIFY(!help->graphicsProxyWidget());
            QCOMPARE(help->windowTitle(), QStringLiteral("Corvale Help"));
            QWidget* shown = scaled ? static_cast<QWidget*>(window.get()) : t.get();
            QVERIFY(shown->frameGeometry().contains(help->frameGeometry().center()));
            help->close();
            press(indexedName("ssc_buttons", 0));
            clickStock();  // refused: the upcard first
            QVERIFY(t->warnings()->isVisible());
            QVERIFY(!t->warnings()->graphicsProxyWidget());
            QVERIFY(t->warnings()->windowHandle());
            press(QStringLiteral("cmd_warningOK"));
        }
    }

    // Every named label and button of the table, its panels, the layout window
    // and the warning box holds its whole text: at both card sizes, every
    // holder width and the three screen cases, with every caption, hint,
    // status and layout-window text the program writes into them.
    void everyTextFitsItsControl() {
        QStringList misfits;
        auto walk = [&misfits](QWidget* root, const QString& where) {
            for (const QString& m : testing::textsThatDoNotFit(root, true))
                if (!misfits.contains(where + ": " + m)) misfits << where + ": " + m;
        };
        engine::MessageNames names;
        names.playerName = "Maximilian";
        names.opponentName = "Aunt Mabel";
        names.winnerName = "Maximilian";
        names.actionCaption = "New Hand";
        const QString layoutTexts[][2] = {
            {"lbl_messageWarn", "Sorry, deadwood exceeds knock value. Can't Knock."},
            {"lbl_messageWarn", "Select a different card"},
            {"lbl_messageWarn", "Meld 3 was invalid"},
            {"lbl_btnMessages(0)", "Knock with deadwood"},
            {"lbl_btnMessages(1)", "Not a valid card for meld 3"},
            {"lbl_btnMessages(1)", "3 Melds already chosen"},
            {"lbl_btnMessages(2)", "Exit without knocking"},
            {"lbl_message(1)", "HandPoints: 128"},
        };
        for (QSize screen : {QSize(1280, 1024), QSize(800, 600), QSize(640, 480)}) {
            for (int size : {2, 3}) {
                for (int width = 1; width <= 3; ++width) {
                    open(screen);
                    if (t->mode().narrow && (size == 3 || width > 1)) continue;
                    t->options().cardSize = size;
                    t->options().holderWidth = width;
                    t->cardPicturesReload();
                    const QString where = QStringLiteral("%1x%2 size %3 width %4")
                                              .arg(screen.width())
                                              .arg(screen.height())
                                              .arg(size)
                                              .arg(width);
                    t->setNames(QStringLiteral("Maximilian"), QStringLiteral("Aunt Mabel"));
                    t->findChild<QLabel*>(QStringLiteral("lbl_stockCaption"))
                        ->setText(QStringLiteral("       Cards in Stock 31"));
                    t->gameTypeCaptionSet(QStringLiteral("Oklahoma (ace = gin)"),
                                          QStringLiteral("Okla"));
                    for (const char* c : {"Start", "Pass", "Knock", "New Hand"}) {
                        t->actionCaptionSet(QLatin1String(c));
                        walk(t.get(), where);
                    }
                    auto* hint = t->findChild<QLabel*>(QStringLiteral("lbl_gameHelp(0)"));
                    for (int code = 1; code <= 4; ++code) {
                        hint->setText(QString::fromStdString(engine::hintText(code)));
                        walk(t.get(), where);
                    }
                    auto* status = t->findChild<QLabel*>(QStringLiteral("lbl_gameInfoMsg"));
                    for (int code = 1; code <= 30; ++code) {
                        const auto text = engine::statusText(code, names);
                        if (text.empty()) continue;
                        status->setText(QString::fromStdString(text));
                        walk(t.get(), where + QStringLiteral(" status %1").arg(code));
                    }
                    frm_message* w = t->layoutWindow();
                    for (const auto& lt : layoutTexts) {
                        w->findChild<QLabel*>(lt[0])->setText(lt[1]);
                        walk(w, where);
                    }
                }
            }
        }
        for (const QString& m : misfits) qWarning("%s", qPrintable(m));
        QVERIFY2(misfits.isEmpty(), qPrintable(QStringLiteral("%1 texts cut").arg(misfits.size())));
    }

    // What the player reads first stands whole: the restart notice (seven
    // lines) above the holder, the opponent's column heading as the first ten
    // characters of the name, the score values on the lines of their row
    // labels, and the options tabs' captions clear of their edges.
    void noticesHeadingsAndTabsReadWhole() {
        open();
        const QString summary = QStringLiteral(
            "You last played The Grandmaster 14 Dec 2026.\r\n\r\n3 hands were "
            "completed in that game.\r\n\r\nThe game score is set to "
            "150.\r\n\r\nGame scoring is Standard.");
        rig->session.scores.lastPlayedSummary = summary;
        t->setNames(QStringLiteral("Ann"), QStringLiteral("The Grandmaster"));
        t->tableShow();
        auto* status = t->findChild<QLabel*>(QStringLiteral("lbl_gameInfoMsg"));
        QWidget* panel = t->findChild<QWidget*>(QStringLiteral("ssp_gameInfoMsg"));
        QVERIFY(panel->isVisible());
        QCOMPARE(status->text(), summary);
        QCOMPARE(testing::textMisfit(status), QString());
        QVERIFY(panel->rect().contains(status->geometry()));
        QVERIFY(panel->geometry().bottom() <
                t->item(QStringLiteral("ssp_cardHolder"))->scenePos().y());

        auto* heading = t->findChild<QLabel*>(indexedName("lbl_names", 1));
        QCOMPARE(heading->text(), QStringLiteral("The Grandm"));
        QCOMPARE(testing::textMisfit(heading), QString());

        for (int r = 0; r < 5; ++r) {
            auto textTop = [](QLabel* l) {
                l->ensurePolished();
                const QRect drawn = QStyle::alignedRect(
                    Qt::LeftToRight, l->alignment(),
                    l->fontMetrics().size(Qt::TextSingleLine, l->text()), l->contentsRect());
                return l->mapTo(l->window(), drawn.topLeft()).y() + l->fontMetrics().ascent();
            };
            auto* row = t->findChild<QLabel*>(indexedName("lbl_scoreRow", r));
            for (const char* base : {"lbl_scoreDataHuman", "lbl_scoreDataComputer"}) {
                auto* value = t->findChild<QLabel*>(indexedName(base, r));
                QVERIFY2(qAbs(textTop(value) - textTop(row)) <= 1, qPrintable(value->objectName()));
            }
        }

        press(indexedName("ssc_buttons", 1));
        for (int tab = 10; tab <= 14; ++tab) {
            QPushButton* b = button(indexedName("fxs_scoreInfo", tab));
            const int textWidth = b->fontMetrics().horizontalAdvance(b->text());
            QVERIFY2(b->width() - textWidth >= 8, qPrintable(b->text()));
            if (tab < 14)
                QVERIFY(b->geometry().right() < button(indexedName("fxs_scoreInfo", tab + 1))->x());
        }
        QVERIFY(button(indexedName("fxs_scoreInfo", 14))->geometry().right() <
                button(QStringLiteral("fxs_done"))->x());
    }

    // The card just drawn is marked in the holder until the next discard;
    // the deal marks nothing.
    void theCardJustDrawnIsMarked() {
        open();
        auto held = [this] {
            QSet<int> cards;
            for (int n = 1; n <= 52; ++n)
                if (cardItem(indexedName("fxi_playerHandCard", n))->isVisible()) cards << n;
            return cards;
        };
        auto marked = [this] {
            QSet<int> cards;
            for (int n = 1; n <= 52; ++n)
                if (cardItem(indexedName("fxi_playerHandCard", n))->frameWidth() > 0) cards << n;
            return cards;
        };
        press(indexedName("ssc_buttons", 0));
        QCOMPARE(caption(), QStringLiteral("Pass"));
        QVERIFY(marked().isEmpty());
        clickDiscard();
        QCOMPARE(marked(), QSet<int>({card("KD")}));
        throwCard("2H");
        QVERIFY(marked().isEmpty());
        const QSet<int> before = held();
        clickStock();
        const QSet<int> drawn = held() - before;
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(marked(), drawn);
    }

    // A choice confirmed with "Done" is on disk at once, not only at "End":
    // killed right after it, the program still has it at the next start.
    void confirmedOptionsAreOnDiskAtOnce() {
        QFile::remove(paths::settingsFile());
        QFile::remove(paths::dataFile(records::playerDefaultsRelativePath(QStringLiteral("Ann"))));
        open();
        t->setNames(QStringLiteral("Ann"), QStringLiteral("The Boss"));
        press(indexedName("ssc_buttons", 1));
        press(indexedName("fxs_scoreInfo", 12));
        for (const char* box : {"chk_fourColourDeck", "chk_largeIndex"}) {
            auto* b = t->findChild<QCheckBox*>(QLatin1String(box));
            QVERIFY2(b && b->isVisible(), box);
            b->setChecked(true);
        }
        const int other = t->options().cardSize == 3 ? 2 : 3;
        auto* r = t->findChild<QRadioButton*>(indexedName("sso_cardSize", other - 1));
        QVERIFY(r && r->isVisible());
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(5, r->height() / 2));
        press(QStringLiteral("fxs_done"));
        // Read back as the next run reads them, the table still open.
        records::Settings stored;
        records::settingsLoad(stored);
        QVERIFY(stored.fourColourDeck);
        QVERIFY(stored.largeCardIndex);
        records::PlayerOptions defaults;
        records::playerDefaultsLoad(defaults, QStringLiteral("Ann"));
        QCOMPARE(defaults.cardSize, other);
    }

    // The table in its scaling window: shown at the window's size with its
    // shape kept, clicks on the scaled picture reach the controls, the cards
    // are drawn for the real pixels, and the window's size is remembered.
    void scalingWindowShowsAndPlaysTheTable() {
        records::Registry place;
        place.Section = QStringLiteral("Window");
        place.Key = QStringLiteral("Table");
        place.RegDel();
        open(QSize(1280, 1024), true);
        window->resize(1600, 1270);
        QTRY_VERIFY(qAbs(window->tableScale() - 2.0) < 0.01);
        QCOMPARE(window->table(), t.get());
        // Start, clicked where the player sees it on the scaled window.
        QPushButton* start = button(indexedName("ssc_buttons", 0));
        const QPoint at = window->viewport()->mapFromGlobal(
            t->tableToGlobal(start->mapTo(t.get(), start->rect().center())));
        QVERIFY(window->viewport()->rect().contains(at));
        QTest::mouseClick(window->viewport(), Qt::LeftButton, {}, at);
        QTRY_COMPARE(caption(), QStringLiteral("Pass"));
        // The cards: pictures with twice the pixels, in the same place.
        CardItem* ace = cardItem(indexedName("fxi_playerHandCard", card("AC")));
        QVERIFY(ace->isVisible() && ace->sharpen);
        // Drawn again once the new size has settled: until then the pictures
        // of the window's first size (already sharp on this screen) stand.
        const int twice = qRound(ace->pixmap().width() * 2 * window->devicePixelRatioF());
        QTRY_COMPARE(ace->sharpen(ace->pixmap()).width(), twice);
        const QPixmap fine = ace->sharpen(ace->pixmap());
        QCOMPARE(fine.deviceIndependentSize().toSize(), ace->pixmap().size());
        // Remembered for the next run.
        place.RegGet();
        QCOMPARE(place.Setting.split(u' ').mid(2), QStringList({"1600", "1270"}));
        window.reset();
        window = std::make_unique<TableWindow>(t.get());
        // As large as it was, as far as the screen holds it.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.contains(window->geometry()));
        QVERIFY(window->width() <= 1600 && window->height() <= 1270);
    }

    // A place saved on a larger screen (or at another scale) comes back whole
    // on this one: shrunk and moved onto it. One that fits comes back as it
    // was; an unreadable one gives the first-run place, at the screen's top.
    void restoredWindowKeepsToTheScreen() {
        open(QSize(1280, 1024), true);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect fits(area.x() + 10, area.y() + 40, area.width() * 2 / 3, area.height() * 2 / 3);
        const struct {
            QString saved;
            QRect expected;  // empty: anywhere on the screen
        } cases[] = {
            {QStringLiteral("348 0 1900 1060"), {}},
            {QStringLiteral("%1 %2 %3 %4")
                 .arg(area.right() + 400)
                 .arg(area.bottom() + 300)
                 .arg(fits.width())
                 .arg(fits.height()),
             {}},
            {QStringLiteral("-3000 -2000 %1 %2").arg(area.width() * 3).arg(area.height() * 3), {}},
            {QStringLiteral("%1 %2 %3 %4")
                 .arg(fits.x())
                 .arg(fits.y())
                 .arg(fits.width())
                 .arg(fits.height()),
             fits},
            {QStringLiteral("nonsense"), {}},
        };
        records::Registry place;
        place.Section = QStringLiteral("Window");
        place.Key = QStringLiteral("Table");
        for (const auto& c : cases) {
            place.Setting = c.saved;
            place.RegSave();
            window.reset();
            window = std::make_unique<TableWindow>(t.get());
            const QRect g = window->geometry();
            QVERIFY2(area.contains(g), qPrintable(c.saved));
            QVERIFY2(g.width() >= window->minimumWidth() && g.height() >= window->minimumHeight(),
                     qPrintable(c.saved));
            if (!c.expected.isEmpty()) QCOMPARE(g, c.expected);
        }
        // The unreadable place: at the screen's top, below room for a title bar.
        QVERIFY(window->geometry().top() - area.top() <= 40);
    }
};

QTEST_MAIN(TableFit)
#include "test_tableFit.moc"
