// Where the table puts things, and how a card travels.
#include <gtest/gtest.h>

#include "resources/cardArt.h"
#include "table/cardMotion.h"
#include "table/displayCheck.h"
#include "table/tableGeometry.h"

using namespace corvale::table;

TEST(TableGeometry, ScreenModes) {
    struct Case {
        QSize screen;
        int tw, th;
        QRect window;
        bool narrow;
    };
    const Case cases[] = {
        {{1024, 768}, 801, 640, QRect(112, 0, 800, 635), false},
        {{1280, 1024}, 801, 640, QRect(240, 0, 800, 635), false},
        {{800, 600}, 800, 600, QRect(0, 0, 800, 600), false},
        {{640, 480}, 640, 480, QRect(0, 0, 640, 480), true},
    };
    for (const Case& c : cases) {
        const ScreenMode m = screenModeFor(c.screen);
        EXPECT_EQ(m.tableWidth, c.tw) << c.screen.width();
        EXPECT_EQ(m.tableHeight, c.th);
        EXPECT_EQ(m.window, c.window);
        EXPECT_EQ(m.narrow, c.narrow);
    }
}

TEST(TableGeometry, PilesStandWhereTheTableSays) {
    const ScreenMode wide = screenModeFor({1024, 768});
    EXPECT_EQ(discardAnchor(wide), QPoint(544, 318));  // round-half-even of 484.5 is 484
    EXPECT_EQ(stockAnchor(wide), QPoint(620, 318));
    EXPECT_EQ(pileLayer(QPoint(544, 318), 5), QPoint(554, 308));
    EXPECT_EQ(discardAnchor(screenModeFor({640, 480})), QPoint(480, 380));
    EXPECT_EQ(roundEven(2.5), 2);
    EXPECT_EQ(roundEven(3.5), 4);
}

TEST(TableGeometry, HandSlotsStepHalfACardAndJitter) {
    double values[] = {0.99, 0.0, 0.5, 0.2, 0.7, 0.1, 0.9, 0.3, 0.6, 0.4};
    int i = 0;
    const HandSlots s = tableCardsLayout(801, QSize(57, 80), [&] { return values[i++ % 10]; });
    EXPECT_EQ(s.player[0], QPoint((801 - 5 * 57) / 2, 370));
    EXPECT_EQ(s.player[1], s.player[0] + QPoint(0, -2));  // f = 0 for slot 1
    EXPECT_EQ(s.computer[0], QPoint(315, 242));
    for (int k = 2; k <= 10; ++k) {
        EXPECT_EQ(s.player[k].x() - s.player[k - 1].x(), 28);  // round(57 / 2) halves to even
        EXPECT_LE(std::abs(s.player[k].y() - s.player[0].y()), 2 + 5);
        EXPECT_GE(s.computer[k].y(), 242);
    }
    // t = round(8 x 0.99 + 1) = 9 > 4, so f = -9 for slot 2: up by 9/2 - 2.
    EXPECT_EQ(s.player[2].y(), s.player[0].y() + (-9 / 2 - 2));
    EXPECT_EQ(s.computer[2].y(), 242 + 9);
}

TEST(TableGeometry, HolderRowsHoldOneSuitEach) {
    HolderParams p;
    p.holderWidth = 2;
    const HolderLayout l = setCardHolder(p);
    // Ace of diamonds opens row 2, the king of hearts closes row 4.
    EXPECT_EQ(l.cards[14].x(), l.cards[1].x());
    EXPECT_GT(l.cards[14].y(), l.cards[1].y());
    EXPECT_EQ(l.cards[52].x(), l.cards[13].x());
    EXPECT_EQ(l.cards[52].y(), l.cards[40].y());
    EXPECT_NEAR(l.cards[2].x() - l.cards[1].x(), 57 / 1.5, 1);
    EXPECT_NEAR(l.cards[27].y() - l.cards[14].y(), 80 / 3.0, 1);
    EXPECT_EQ(l.holder.height(), 144);
    EXPECT_EQ(l.holder.top(), 635 - 144 - 6);
    EXPECT_EQ(l.cover.width(), l.holder.width() - 1);
}

TEST(TableGeometry, HolderSizesAndLimits) {
    HolderParams p;
    p.holderHeight = 0;
    EXPECT_EQ(setCardHolder(p).holder.height(), 144);  // 0 counts as 1
    p.holderHeight = 3;
    EXPECT_EQ(setCardHolder(p).holder.height(), 164);
    // Height steps add row spacing only with "Adjust Cards Vertically".
    const double plain = setCardHolder(p).rowStep;
    p.adjustVertical = true;
    EXPECT_NEAR(setCardHolder(p).rowStep - plain, 10.5, 1e-9);
    // Max Width with Large cards would be wider than the window: the columns
    // close up so the holder fills the window less 4 pixels at most.
    HolderParams big;
    big.holderWidth = 3;
    big.cardSize = 3;
    big.card = QSize(72, 100);
    EXPECT_LE(setCardHolder(big).holder.width(), 800 - 4);
    EXPECT_GE(setCardHolder(big).holder.width(), 800 - 4 - 12);
    EXPECT_LT(setCardHolder(big).columnStep, 72 / 0.93);
    // Narrow screen, Min Width: the holder sits at the left.
    HolderParams narrow;
    narrow.holderWidth = 1;
    narrow.tableWidth = 640;
    narrow.window = QSize(640, 480);
    EXPECT_EQ(setCardHolder(narrow).holder.left(), 5 - 4);
    // Cover on: its bottom is 2 pixels below the holder; off: only a quarter shows.
    HolderParams cover;
    EXPECT_EQ(setCardHolder(cover).cover.bottom() + 1, 144 + 2);
    cover.bottomCover = false;
    EXPECT_EQ(setCardHolder(cover).cover.top(), 146 - coverHeight / 4);
}

// Whatever the width and height steps, card size and screen, every column of
// the holder lies inside the holder and the window, and every card shows
// enough of itself to be clicked.
TEST(TableGeometry, EveryHolderColumnStaysInsideTheWindow) {
    const QSize windows[] = {QSize(800, 635), QSize(800, 600), QSize(640, 480)};
    for (QSize window : windows) {
        for (int cardSize : {2, 3}) {
            for (int width = 1; width <= 3; ++width) {
                for (int height = 1; height <= 3; ++height) {
                    HolderParams p;
                    p.holderWidth = width;
                    p.holderHeight = height;
                    p.cardSize = cardSize;
                    p.card = faceSize(cardSize);
                    p.window = window;
                    p.tableWidth = window.width() > 800 ? 801 : window.width();
                    if (window.width() == 800 && window.height() == 635) p.tableWidth = 801;
                    const HolderLayout l = setCardHolder(p);
                    const QRect inWindow(QPoint(0, 0), window);
                    for (int n = 1; n <= 52; ++n) {
                        const QRect c(l.holder.topLeft() + l.cards[n], p.card);
                        SCOPED_TRACE(testing::Message()
                                     << window.width() << "x" << window.height() << " size "
                                     << cardSize << " width " << width << " height " << height
                                     << " card " << n);
                        EXPECT_LE(c.right(), inWindow.right());
                        EXPECT_GE(c.left(), inWindow.left());
                        EXPECT_LE(l.cards[n].x() + p.card.width(), l.holder.width());
                    }
                    // The next column leaves at least a third of a card to click.
                    EXPECT_GE(l.columnStep, p.card.width() / 3.0);
                }
            }
        }
    }
}

// The hearts row shows at least as much of itself above the "Cards In Hand"
// strip as every other row shows, whatever the card size and row spacing.
TEST(TableGeometry, LastHolderRowShowsAboveTheCover) {
    for (int cardSize : {2, 3})
        for (int height = 1; height <= 3; ++height)
            for (bool adjust : {false, true})
                for (bool cover : {true, false}) {
                    HolderParams p;
                    p.cardSize = cardSize;
                    p.card = faceSize(cardSize);
                    p.holderHeight = height;
                    p.adjustVertical = adjust;
                    p.bottomCover = cover;
                    const HolderLayout l = setCardHolder(p);
                    SCOPED_TRACE(testing::Message() << "size " << cardSize << " height " << height
                                                    << " adjust " << adjust << " cover " << cover);
                    const int shown = l.cover.top() - l.cards[40].y();
                    EXPECT_GE(shown, static_cast<int>(l.rowStep));
                    EXPECT_EQ(l.cards[40].y(), l.cards[52].y());
                    EXPECT_GE(l.holder.height(), 144 + 10 * (height - 1));
                    EXPECT_EQ(l.holder.bottom() + 1, 635 - 6);  // still bottom-aligned
                    EXPECT_EQ(l.bands[4].height(), l.holder.height());
                }
}

// The opponent's widest layout row (eleven cards, three group gaps, laid-off
// cards lower) never covers the discard pile, and stays on the table.
TEST(TableGeometry, ComputerLayoutRowClearsTheDiscardPile) {
    for (QSize screen : {QSize(1280, 1024), QSize(800, 600), QSize(640, 480)}) {
        const ScreenMode mode = screenModeFor(screen);
        for (int cardSize : {2, 3}) {
            if (mode.narrow && cardSize == 3) continue;  // Medium at most there
            for (int design : {1, 2}) {
                const QSize face = faceSize(cardSize);
                const QPoint anchor = computerAnchor(mode.tableWidth, backSize(cardSize, design));
                const QPoint origin = computerLayoutOrigin(mode, anchor, face);
                const QPoint pile = discardAnchor(mode);
                const QRect pileArea(QPoint(pile.x(), pileLayer(pile, 5).y()),
                                     QPoint(pileLayer(pile, 5).x() + face.width() - 1,
                                            pile.y() + face.height() - 1));
                SCOPED_TRACE(testing::Message() << screen.width() << " size " << cardSize);
                EXPECT_EQ(origin.y(), anchor.y());
                EXPECT_LE(origin.x(), anchor.x());
                for (int index = 0; index <= 10; ++index) {
                    const QRect c(computerLayoutSlot(origin, face, index, 3, true), face);
                    EXPECT_FALSE(c.intersects(pileArea)) << index;
                    EXPECT_GE(c.left(), 0);
                }
            }
        }
    }
    // Where nothing is in the way the row starts at the anchor.
    const ScreenMode narrow = screenModeFor({640, 480});
    const QPoint anchor = computerAnchor(640, QSize(57, 80));
    EXPECT_EQ(computerLayoutOrigin(narrow, anchor, QSize(57, 80)), anchor);
}

TEST(TableGeometry, RoomPages) {
    struct Case {
        int rooms, pages;
    };
    for (const Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{8, 2}, Case{9, 2}, Case{12, 3}})
        EXPECT_EQ(roomsPageCount(c.rooms), c.pages) << c.rooms;
}

TEST(TableGeometry, HolderColourSchemes) {
    EXPECT_EQ(holderScheme(0)[4], QColor(192, 68, 0));
    EXPECT_EQ(holderScheme(3)[1], QColor(0, 0, 255));
    EXPECT_EQ(holderScheme(5)[0], QColor(64, 64, 64));
}

TEST(CardMotion, EachAxisLandsWithinOneStep) {
    // A horizontal distance below one step lands on the column at once and
    // the card goes on vertically.
    CardMotion m = CardMotion::stepping(QPoint(100, 100), QPoint(105, 300), 14);
    EXPECT_FALSE(m.tick());
    EXPECT_EQ(m.position(), QPoint(105, 114));
    int ticks = 1;
    while (!m.tick()) ++ticks;
    EXPECT_EQ(m.position(), QPoint(105, 300));
    EXPECT_EQ(ticks + 1, 15);  // 200 / 14 -> 14 steps, the 15th lands
}

TEST(CardMotion, StartEqualsTargetFinishesAtFirstTick) {
    CardMotion m = CardMotion::stepping(QPoint(10, 10), QPoint(10, 10), 14);
    EXPECT_TRUE(m.tick());
    EXPECT_EQ(m.position(), QPoint(10, 10));
}

TEST(CardMotion, DealStepsArriveTogether) {
    // From the dealer's side (top 620) up to a slot: 60-pixel vertical steps.
    CardMotion m = CardMotion::dealing(QPoint(372, 620), QPoint(300, 240), 60);
    int ticks = 0;
    while (!m.tick()) {
        ++ticks;
        ASSERT_LT(ticks, 100);
    }
    EXPECT_EQ(m.position(), QPoint(300, 240));
    EXPECT_EQ(ticks, 6);  // round(380 / 60) = 6 steps, landing within one step
}

TEST(CardMotion, DrawFromStockFallsFirst) {
    CardMotion m = CardMotion::dropping(QPoint(630, 308), QPoint(200, 500), 14, 308 + 80, 80);
    m.tick();
    EXPECT_EQ(m.position(), QPoint(630, 322));  // straight down by 14
    m.tick();
    EXPECT_EQ(m.position(), QPoint(630, 350));  // then by 28: it accelerates
    while (!m.tick()) {
    }
    EXPECT_EQ(m.position(), QPoint(200, 500));
}

TEST(DisplayCheck, ColourDepthMessages) {
    EXPECT_TRUE(corvale::table::displayColorMessage(16, 1024).isEmpty());
    EXPECT_TRUE(corvale::table::displayColorMessage(24, 800).isEmpty());
    const QString wide = corvale::table::displayColorMessage(8, 1024);
    EXPECT_TRUE(wide.startsWith(
        QStringLiteral("Sorry, the current Windows color pallete is set to 256 colors or less. \n\n"
                       "Corvale requires at least a High Color pallette")));
    EXPECT_TRUE(wide.endsWith(QStringLiteral("Color settings.\n\n\n\n")));
    const QString exact = corvale::table::displayColorMessage(15, 800);
    EXPECT_TRUE(
        exact.startsWith(QStringLiteral("Sorry, your video card is not set to 16 bit color")));
    EXPECT_TRUE(exact.endsWith(
        QStringLiteral("can not successfully run Corvale with your current hardware.\n\n")));
}

// Each row of the holder shows its cards' whole corner (the rank and the
// pip under it) above the next row, and the hearts row above the cover
// strip: with large indices too, where a third of the card is not enough.
TEST(TableGeometry, EveryRowShowsItsCardsCorners) {
    for (int cardSize : {2, 3}) {
        for (bool largeIndex : {false, true}) {
            for (bool cover : {true, false}) {
                HolderParams p;
                p.cardSize = cardSize;
                p.card = faceSize(cardSize);
                p.bottomCover = cover;
                p.cornerHeight = corvale::cardart::indexCornerHeight(
                    p.card.width(), p.card.height(), {false, largeIndex});
                const HolderLayout l = setCardHolder(p);
                SCOPED_TRACE(testing::Message() << "size " << cardSize << " large index "
                                                << largeIndex << " cover " << cover);
                for (int row = 0; row < 3; ++row)
                    EXPECT_GE(l.cards[14 + 13 * row].y() - l.cards[1 + 13 * row].y(),
                              p.cornerHeight);
                // The hearts row down to the cover strip's top.
                EXPECT_GE(l.cover.top() - l.cards[40].y(), p.cornerHeight);
                EXPECT_LE(l.cards[40].y() + p.cornerHeight, l.holder.height());
            }
        }
    }
}
