/*
 * Turns screen, card and option sizes into pixel positions for the table: the screen mode, card
 * sizes, pile anchors, hand slots, the computer's laid-out row, the card holder grid, the holder
 * colour schemes and the meld row. Most functions depend only on their arguments. twipsPerPixel
 * reads the primary screen, and tableCardsLayout draws its vertical jitter from the random source
 * it is given.
 */
#include "table/tableGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace corvale::table {

int twipsPerPixel() {
    if (auto* s = QGuiApplication::primaryScreen()) {
        const double dpi = s->logicalDotsPerInchX();
        // At 96 dpi, 1440/96 gives 15. At 120 dpi it gives 12. max keeps the result at least 1
        // above 1440 dpi.
        if (dpi > 0) return std::max(1, static_cast<int>(std::lround(1440.0 / dpi)));
    }
    return 15;
}

int roundEven(double v) {
    // Under the default rounding mode, halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(v));
}

ScreenMode screenModeFor(QSize screen) {
    ScreenMode m;
    if (screen.width() > 800) {
        m.tableWidth = 801;
        m.tableHeight = 640;
        // A 1024-wide screen gets a table of 801 by 640 and a window at x 112, 800 by 635.
        m.window = QRect((screen.width() - 800) / 2, 0, 800, 635);
    } else if (screen.width() == 800) {
        m.tableWidth = 800;
        m.tableHeight = 600;
        m.window = QRect(0, (screen.height() - 600) / 2, 800, 600);
    } else {
        m.tableWidth = screen.width();
        m.tableHeight = screen.height();
        m.window = QRect(0, 0, screen.width(), screen.height());
        m.narrow = true;
    }
    return m;
}

QSize faceSize(int cardSize) {
    return cardSize >= 3 ? QSize(72, 100) : QSize(57, 80);
}

QSize backSize(int cardSize, int design) {
    if (cardSize >= 3) {
        // At large size, back designs 1, 3, 4 and 5 are one pixel narrower.
        const bool narrowBack = design == 1 || design == 3 || design == 4 || design == 5;
        return QSize(narrowBack ? 71 : 72, 100);
    }
    return QSize(57, 80);
}

QPoint discardAnchor(const ScreenMode& mode) {
    if (mode.narrow) return QPoint(480, 380);
    // Computed from the anchor image's own size before a picture is loaded.
    constexpr int w = 42, h = 58;
    // For a table 801 wide: 400.5 + 84 = 484.5 rounds to 484, plus 60 gives a left of 544. The top
    // is 480 - 58 - 104 = 318.
    const int left = roundEven(mode.tableWidth / 2.0 + 2 * w) + 60;
    const int top = roundEven(480.0 - h - (46 + h));
    return QPoint(left, top);
}

QPoint stockAnchor(const ScreenMode& mode) {
    return discardAnchor(mode) + QPoint(76, 0);
}

QPoint pileLayer(QPoint anchor, int k) {
    // Each layer k sits 2k pixels right of the anchor and 2k pixels up.
    return anchor + QPoint(2 * k, -2 * k);
}

QPoint computerAnchor(int tableWidth, QSize back) {
    // For 801 and a 72-wide back: 400.5 - 108 = 292.5, truncated to 292.
    return QPoint(static_cast<int>(tableWidth / 2.0 - 1.5 * back.width()), 242);
}

HandSlots tableCardsLayout(int tableWidth, QSize back, const std::function<double()>& random) {
    HandSlots s;
    // Slot 0 centres five back widths and puts the card bottoms at y 450. Slots 1 to 10 step half
    // a back width right.
    s.player[0] = QPoint((tableWidth - 5 * back.width()) / 2, 450 - back.height());
    s.computer[0] = computerAnchor(tableWidth, back);
    int e = 0, f = 0;
    for (int i = 1; i <= 10; ++i) {
        s.player[i] = s.player[0] + QPoint(e, f / 2 - 2);
        s.computer[i] = s.computer[0] + QPoint(roundEven(e / 2.0), std::abs(f));
        e += roundEven(back.width() / 2.0);
        // If random returns values in [0,1), t lies in 1..9. Values 1 to 4 give a positive f and 5
        // to 9 a negative one. The player row shifts by f/2 - 2 and the computer row by |f|. Slot
        // 1 uses e = f = 0.
        const int t = roundEven(8 * random() + 1);
        f = t > 4 ? -t : t;
    }
    return s;
}

QPoint computerLayoutSlot(QPoint origin, QSize face, int index, int groupGaps, bool laidOff) {
    return origin +
           QPoint(index * face.width() / 4 + groupGaps * face.width() / 3, laidOff ? 15 : 0);
}

QPoint computerLayoutOrigin(const ScreenMode& mode, QPoint anchor, QSize face) {
    // Measures the widest row: index 10, three group gaps, and the laid-off drop of 15.
    const QPoint last = computerLayoutSlot(anchor, face, 10, 3, true);
    const QRect row(anchor, QPoint(last.x() + face.width() - 1, last.y() + face.height() - 1));
    // The pile with its raised layers, and a little air on its left.
    const QPoint pile = discardAnchor(mode);
    const QPoint top = pileLayer(pile, 5);
    const QRect pileArea(QPoint(pile.x() - 8, top.y()),
                         QPoint(top.x() + face.width() - 1, pile.y() + face.height() - 1));
    if (!row.intersects(pileArea)) return anchor;
    // The row moves left by exactly its overlap with the pile area, but never past x 4.
    return QPoint(std::max(4, anchor.x() - (row.right() - pileArea.left() + 1)), anchor.y());
}

QPoint computerFanSlot(QPoint anchor, QSize back, int k) {
    return anchor + QPoint(k * roundEven(back.width() / 6.0), 0);
}

HolderLayout setCardHolder(const HolderParams& p) {
    HolderLayout l;
    const double tw = p.twips;
    const int heightStep = std::clamp(p.holderHeight, 1, 3);
    // Height steps 1, 2 and 3 give 144, 154 and 164 pixels before growth.
    int heightPx = 144 + 10 * (heightStep - 1);

    // For a 100-high card the row step is 33.33. It becomes 33.83 at height step 1 with vertical
    // adjust, and 43.83 at step 3.
    l.rowStep = p.card.height() / 3.0;
    if (p.adjustVertical) {
        l.rowStep += 0.5;
        if (heightStep == 2) l.rowStep += 5;
        if (heightStep == 3) l.rowStep += 10;
    }
    // Large corner indices need more than a third of the card to be read.
    l.rowStep = std::max(l.rowStep, std::ceil(p.cornerHeight) + 1.0);
    static constexpr double divisors[] = {2.0, 1.5, 0.93};
    // For a 72-wide card, holder widths 1, 2 and 3 give column steps of 36, 48 and about 77.4.
    l.columnStep = p.card.width() / divisors[std::clamp(p.holderWidth, 1, 3) - 1];

    const QPoint origin(6, 2);  // template element 0
    // The last row (hearts) shows at least a row step above the cover strip,
    // as much as every other row: the holder grows where the card size and
    // row spacing would otherwise hide it behind the strip.
    const int lastRowTop = origin.y() + static_cast<int>(std::lround(3 * l.rowStep));
    // The whole cover strip counts when it sits at the bottom; otherwise only a quarter of it
    // does.
    const int coverShown = p.bottomCover ? coverHeight : coverHeight / 4;
    heightPx =
        std::max(heightPx, lastRowTop + static_cast<int>(std::ceil(l.rowStep)) + coverShown - 2);
    // The holder is never wider than the window less 4 pixels. Rather than
    // cut the last columns off (jacks, queens and kings out of reach), the
    // columns close up until the king's column ends inside the holder.
    const int rightMargin =
        static_cast<int>(std::lround(p.cardSize * 180 / tw)) - (p.tableWidth == 801 ? 12 : 0);
    const int lastColumnRoom =
        p.window.width() - 4 - std::max(0, rightMargin) - origin.x() - p.card.width() - 1;
    // Thirteen columns have twelve steps, so lastColumnRoom/12 is the widest step that keeps the
    // king's column inside. The step never drops below 1.
    l.columnStep = std::max(1.0, std::min(l.columnStep, lastColumnRoom / 12.0));
    for (int n = 1; n <= 52; ++n) {
        // Cards 1 to 52 fill rows of thirteen: card 13 ends the first row and card 40 starts the
        // last.
        const int col = (n - 1) % 13, row = (n - 1) / 13;
        l.cards[n] = QPoint(origin.x() + static_cast<int>(std::lround(col * l.columnStep)),
                            origin.y() + static_cast<int>(std::lround(row * l.rowStep)));
    }

    int width =
        l.cards[13].x() + p.card.width() + static_cast<int>(std::lround(p.cardSize * 180 / tw));
    if (p.tableWidth == 801) width -= 12;
    width = std::min(width, p.window.width() - 4);

    for (int r = 0; r < 4; ++r) {
        const int y = origin.y() + static_cast<int>(std::lround(r * l.rowStep));
        l.lines[r] = QRect(0, y, width - static_cast<int>(std::lround(100 / tw)), 1);
    }
    const int bandWidth = width - static_cast<int>(std::lround(160 / tw));
    for (int r = 0; r < 4; ++r) {
        const int top = l.lines[r].y() + 2;
        // Each band runs from two pixels below its line to the next line. The last band is 1500/tw
        // tall, which is 100 pixels at 15 twips.
        const int h = r < 3 ? l.lines[r + 1].y() - top : static_cast<int>(std::lround(1500 / tw));
        l.bands[r] = QRect(0, top, bandWidth, h);
    }
    l.bands[4] = QRect(0, 0, width, heightPx);

    // At holder width 1 on a table under 800 wide, the holder starts at 5. Otherwise it is
    // centred. Either way it then moves 4 pixels left.
    int left = (p.holderWidth == 1 && p.tableWidth < 800) ? 5 : (p.window.width() - width) / 2;
    left -= 4;
    // The holder's bottom sits 6 pixels above the window's bottom.
    const int top = p.window.height() - heightPx - 6;
    l.holder = QRect(left, top, width, heightPx);

    const int coverTop =
        p.bottomCover ? (heightPx + 2) - coverHeight : (heightPx + 2) - coverHeight / 4;
    l.cover = QRect(0, coverTop, width - 1, coverHeight);
    // At holder width 1 the button sits 4 pixels from the strip's right end. Otherwise it is
    // centred.
    const int bx = p.holderWidth == 1 ? l.cover.width() - coverButtonSize.width() - 4
                                      : (l.cover.width() - coverButtonSize.width()) / 2;
    l.coverButton = QPoint(bx, (coverHeight - coverButtonSize.height()) / 2);
    return l;
}

std::array<QColor, 5> holderScheme(int scheme) {
    switch (scheme) {
        case 1:
            return {QColor(0, 192, 0), QColor(0, 255, 0), QColor(128, 255, 128),
                    QColor(192, 255, 192), QColor(0, 128, 0)};
        case 2:
            return {QColor(192, 0, 0), QColor(255, 0, 0), QColor(255, 128, 128),
                    QColor(255, 192, 192), QColor(128, 0, 0)};
        case 3:
            return {QColor(0, 0, 192), QColor(0, 0, 255), QColor(128, 128, 255),
                    QColor(192, 192, 255), QColor(0, 0, 128)};
        case 4:
            return {QColor(192, 0, 192), QColor(255, 0, 255), QColor(255, 128, 255),
                    QColor(255, 192, 255), QColor(128, 0, 128)};
        case 5:
            return {QColor(64, 64, 64), QColor(128, 128, 128), QColor(192, 192, 192),
                    QColor(224, 224, 224), QColor(0, 0, 0)};
        // Scheme numbers outside 1 to 5, including 0, fall back to this set.
        default:
            return {QColor(255, 128, 0), QColor(255, 192, 128), QColor(255, 224, 192),
                    QColor(255, 255, 192), QColor(192, 68, 0)};
    }
}

int roomsPageCount(int rooms) {
    // Fewer than five rooms give no pages. Otherwise rooms/4 truncates: 5 gives 1, and 8 or 9 give
    // 2.
    return rooms < 5 ? 0 : rooms / 4;
}

QPoint meldRowSlot(QRect holder, QSize card, int index, int groupGaps, double gapFraction) {
    // x starts at 140 and steps a third of a card per index, plus gapFraction of a card per group
    // gap.
    const int x = 140 + static_cast<int>(std::lround(index * card.width() / 3.0 +
                                                     groupGaps * card.width() * gapFraction));
    // The row ends a twentieth of a card height above the holder: 5 pixels for a 100-high card.
    const int y =
        holder.top() - card.height() - static_cast<int>(std::lround(card.height() / 20.0));
    return QPoint(x, y);
}

}  // namespace corvale::table
