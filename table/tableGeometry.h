// Where everything stands on the card table. Plain arithmetic on pixel and
// 1/1440-inch values, kept apart from the window so it can be checked alone.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <functional>

namespace corvale::table {

// 1/1440 inch per pixel; read from the display at run time, 15 on common ones.
int twipsPerPixel();

// Rounds to the nearest integer, halves to even (the table's own rounding).
int roundEven(double v);

struct ScreenMode {
    int tableWidth = 801;
    int tableHeight = 640;
    QRect window;         // the window's client area on the screen
    bool narrow = false;  // screen narrower than 800: Medium cards, Min Width holder
};

// Window sizing for the three screen cases (wider than, exactly, narrower
// than 800 pixels).
ScreenMode screenModeFor(QSize screen);

// Card sizes: 2 Medium 57 x 80, 3 Large 72 x 100 (backs 1, 3, 4, 5 are 71
// wide in Large).
QSize faceSize(int cardSize);
QSize backSize(int cardSize, int design);

// The discard pile anchor: (544, 318) on the 801 table; fixed at (480, 380)
// on a narrow screen.
QPoint discardAnchor(const ScreenMode& mode);
// The stock stands 76 pixels right of the discard anchor.
QPoint stockAnchor(const ScreenMode& mode);
// Layer k (1..5) of a pile sits 2k pixels right and 2k higher.
QPoint pileLayer(QPoint anchor, int k);

// Hand slots laid out by tableCardsLayout.
struct HandSlots {
    std::array<QPoint, 11> player{};    // 0..10
    std::array<QPoint, 12> computer{};  // 0 is the anchor, 1..10 jittered slots
};

// `random` gives a uniform value in [0, 1).
HandSlots tableCardsLayout(int tableWidth, QSize back, const std::function<double()>& random);

// The opponent's anchor: top 242, left tableWidth/2 - 1.5 x back width.
QPoint computerAnchor(int tableWidth, QSize back);

// The opponent's tight fan after the deal: card k (1..11) at anchor left +
// k x round(back width / 6), anchor top.
QPoint computerFanSlot(QPoint anchor, QSize back, int k);

// Where the opponent's laid-out hand starts: at its anchor, unless the
// widest row it can show (eleven cards, a quarter card apart, three group
// gaps of a third) would reach the discard pile; then as far left as keeps
// that row clear of the pile.
QPoint computerLayoutOrigin(const ScreenMode& mode, QPoint anchor, QSize face);
// The laid-out card `index` (0-based) after `groupGaps` group starts, a
// laid-off card 15 pixels lower.
QPoint computerLayoutSlot(QPoint origin, QSize face, int index, int groupGaps, bool laidOff);

// Holder (setCardHolder) inputs and results. Positions inside the holder are
// in holder pixels; `holder` is in window pixels.
struct HolderParams {
    int holderWidth = 3;   // 1..3
    int holderHeight = 1;  // 1..3 (0 counts as 1)
    bool bottomCover = true;
    bool adjustVertical = false;
    int cardSize = 2;
    QSize card{57, 80};
    int tableWidth = 801;
    QSize window{800, 635};
    int twips = 15;
    // How far down a face's corner (rank and pip) reaches: every row shows
    // at least that much of its cards, or the pips hide under the next row.
    double cornerHeight = 0;
};

struct HolderLayout {
    QRect holder;                    // ssp_cardHolder in the window
    std::array<QPoint, 53> cards{};  // 1..52, inside the holder
    std::array<QRect, 4> lines{};    // Line1(0..3)
    std::array<QRect, 5> bands{};    // shp_cardHolder(0..4)
    QRect cover;                     // ssp_cardCover, inside the holder
    QPoint coverButton;              // ssc_buttons(5), inside the cover
    double rowStep = 0;
    double columnStep = 0;
};

// Size of the cover's action button (for its placement in the cover).
inline constexpr QSize coverButtonSize{90, 18};
inline constexpr int coverHeight = 22;
// The status panel at its smallest (three lines of the longer messages).
inline constexpr int statusPanelHeight = 50;
// The frame round the card just drawn into the holder.
inline const QColor drawnMarkColour{255, 140, 0};

HolderLayout setCardHolder(const HolderParams& p);

// Holder colour schemes 0..5 (Oranges, Greens, Reds, Blues, Lavenders, Grays).
std::array<QColor, 5> holderScheme(int scheme);

// Rooms: thumbnails four to a page; page count 0 below five rooms, else
// rooms / 4.
int roomsPageCount(int rooms);

// Meld row above the holder: card `index` (0-based) of the human's layout.
// `groupGaps` is how many group starts (new meld or deadwood) came before
// or at this card.
QPoint meldRowSlot(QRect holder, QSize card, int index, int groupGaps, double gapFraction);

}  // namespace corvale::table
