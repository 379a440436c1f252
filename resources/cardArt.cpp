/*
 * Draws playing cards into images with QPainter, from vector shapes alone. drawFace paints the
 * ivory ground, then the ace, the pips or a court figure depending on rank. It then draws the rank
 * index in the top-left corner and again with the painter turned 180 degrees. drawBack fills an
 * inset area with one of several patterns. Suit shapes are built by unitSuit in a unit square and
 * mapped by suitPath into any box, and every measure is a fraction of the card's width or height,
 * so one drawing serves every size.
 */
#include "resources/cardArt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace corvale::cardart {

namespace {

// Pi is used for the angle steps of the ace's ring of dots and of the stars on one back.
constexpr double kPi = 3.14159265358979323846;

const QColor kRed(196, 20, 40);
const QColor kBlack(24, 24, 28);
const QColor kInk(30, 28, 34);
const QColor kIvory(254, 253, 248);
const QColor kGold(232, 184, 48);
const QColor kBlue(30, 72, 156);
const QColor kSkin(248, 218, 184);

// Suit shapes drawn in a unit square, mapped to the box afterwards.
QPainterPath unitSuit(int suit) {
    // Suits are numbered 0 clubs, 1 diamonds, 2 spades, and any other number gives hearts.
    // Coordinates run from 0 to 1 on both axes, with y pointing down.
    QPainterPath p;
    switch (suit) {
        case 0: {  // clubs: three leaves and a flared stem
            // The winding fill keeps overlapping leaves solid instead of cancelling where they
            // cross. simplified() then merges them into one outline.
            p.setFillRule(Qt::WindingFill);
            const double r = 0.235;
            p.addEllipse(QPointF(0.5, 0.25), r, r);
            p.addEllipse(QPointF(0.255, 0.585), r, r);
            p.addEllipse(QPointF(0.745, 0.585), r, r);
            // This small disc fills the gap where the three leaves meet.
            p.addEllipse(QPointF(0.5, 0.52), 0.14, 0.14);
            QPainterPath stem;
            stem.moveTo(0.465, 0.55);
            stem.cubicTo(0.46, 0.78, 0.41, 0.93, 0.28, 1.0);
            stem.lineTo(0.72, 1.0);
            stem.cubicTo(0.59, 0.93, 0.54, 0.78, 0.535, 0.55);
            stem.closeSubpath();
            p.addPath(stem);
            return p.simplified();
        }
        // Each control point lies inside the straight edge, so every side curves inward.
        case 1:  // diamonds: slightly hollow sides
            p.moveTo(0.5, 0.0);
            p.quadTo(0.68, 0.27, 0.9, 0.5);
            p.quadTo(0.68, 0.73, 0.5, 1.0);
            p.quadTo(0.32, 0.73, 0.1, 0.5);
            p.quadTo(0.32, 0.27, 0.5, 0.0);
            p.closeSubpath();
            return p;
        case 2:  // spades: an upturned heart on a flared stem
            // The outline runs from the top point round the right lobe, down the stem's right
            // side, across its foot, and back up the left.
            p.moveTo(0.5, 0.0);
            p.cubicTo(0.6, 0.17, 1.0, 0.35, 1.0, 0.6);
            p.cubicTo(1.0, 0.8, 0.78, 0.88, 0.62, 0.8);
            p.cubicTo(0.575, 0.777, 0.545, 0.745, 0.525, 0.705);
            p.cubicTo(0.54, 0.86, 0.6, 0.95, 0.72, 1.0);
            p.lineTo(0.28, 1.0);
            p.cubicTo(0.4, 0.95, 0.46, 0.86, 0.475, 0.705);
            p.cubicTo(0.455, 0.745, 0.425, 0.777, 0.38, 0.8);
            p.cubicTo(0.22, 0.88, 0.0, 0.8, 0.0, 0.6);
            p.cubicTo(0.0, 0.35, 0.4, 0.17, 0.5, 0.0);
            p.closeSubpath();
            return p;
        default:  // hearts
            // Starts at the bottom point; the two lobes meet at the dip at (0.5, 0.2).
            p.moveTo(0.5, 1.0);
            p.cubicTo(0.38, 0.8, 0.0, 0.62, 0.0, 0.3);
            p.cubicTo(0.0, 0.08, 0.16, 0.0, 0.28, 0.0);
            p.cubicTo(0.4, 0.0, 0.48, 0.08, 0.5, 0.2);
            p.cubicTo(0.52, 0.08, 0.6, 0.0, 0.72, 0.0);
            p.cubicTo(0.84, 0.0, 1.0, 0.08, 1.0, 0.3);
            p.cubicTo(1.0, 0.62, 0.62, 0.8, 0.5, 1.0);
            p.closeSubpath();
            return p;
    }
}

// Draws a pip of width w centred at c; upside-down pips stand in the lower half.
void drawPip(QPainter& p, int suit, QPointF c, double w, bool flipped, const QColor& ink) {
    // Pips are 10% taller than wide: w 20 gives a 20 by 22 box centred on c.
    const double h = w * 1.1;
    // save and restore undo the translation, rotation, pen and brush, so the caller's painter
    // state is kept.
    p.save();
    p.translate(c);
    // Rotating about the pip's centre turns it upside down without moving it.
    if (flipped) p.rotate(180);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(suitPath(suit, QRectF(-w / 2, -h / 2, w, h)));
    p.restore();
}

// Ace and court ranks show letters; ranks 2 to 10 show their number.
QString rankText(int rank) {
    switch (rank) {
        case 1:
            return QStringLiteral("A");
        case 11:
            return QStringLiteral("J");
        case 12:
            return QStringLiteral("Q");
        case 13:
            return QStringLiteral("K");
        default:
            return QString::number(rank);
    }
}

// The corner's measures: the rank's top and height, the gap under it and the
// pip's width (a pip stands 1.1 times as tall as it is wide).
struct IndexCorner {
    double top, rankHeight, gap, pipWidth;
};
// At 100 by 140 with small indices: the rank starts at y 5.6 and is 18.2 tall, the gap is 3.5, and
// the pip is 12.5 wide.
IndexCorner indexCorner(double w, double h, const FaceStyle& style) {
    // Large indices stand half as tall again and a little wider.
    return {h * 0.04, h * (style.largeIndex ? 0.19 : 0.13), h * 0.025,
            w * (style.largeIndex ? 0.16 : 0.125)};
}

// The rank and a small pip in the top-left corner; the caller turns the card
// round to draw the opposite corner.
void drawIndex(QPainter& p, int suit, int rank, double w, double h, const FaceStyle& style) {
    const IndexCorner corner = indexCorner(w, h, style);
    // The rank is turned into outlines instead of being drawn as text, so it can be scaled to an
    // exact height and width.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setStretch(QFont::Condensed);
    font.setPixelSize(100);  // outlines are scaled to the wanted height below
    const QString text = rankText(rank);
    QPainterPath glyphs;
    // The text is laid out on baseline 0, so its box lies mostly above zero. The box's top is used
    // below to put the glyphs at corner.top.
    glyphs.addText(0, 0, font, text);
    QRectF box = glyphs.boundingRect();
    const double wantH = corner.rankHeight;
    // The height fixes the vertical scale. The horizontal scale starts equal and only shrinks when
    // the rank would be too wide.
    double scale = wantH / box.height();
    double sx = scale;
    // The two-digit 10 gets more room: at w 100 with small indices, 10 may be 20 wide and the
    // other ranks 15.
    const double maxW =
        style.largeIndex ? w * (rank == 10 ? 0.27 : 0.2) : w * (rank == 10 ? 0.2 : 0.15);
    // Only the x scale shrinks, so a wide rank is condensed but keeps its full height.
    if (box.width() * sx > maxW) sx = maxW / box.width();
    // cx is the centre line shared by the rank and the pip under it.
    const double cx = w * (style.largeIndex ? 0.125 : 0.11);
    const double top = corner.top;
    QTransform t;
    // Points are scaled first and then translated, so x becomes cx + (x - box centre) * sx: the
    // rank is centred on cx and its top lands on top.
    t.translate(cx - box.center().x() * sx, top - box.top() * scale);
    t.scale(sx, scale);
    p.setPen(Qt::NoPen);
    p.setBrush(suitColor(suit, style));
    p.drawPath(t.map(glyphs));
    const double pipW = corner.pipWidth;
    // The pip's centre is the gap plus 0.55 of its width below the rank. That is half its 1.1
    // height, so the pip's top meets the gap.
    drawPip(p, suit, QPointF(cx, top + wantH + corner.gap + pipW * 0.55), pipW, false,
            suitColor(suit, style));
}

// A pip's place: one of three columns, and a fraction of the way from the top row to the bottom
// row.
struct PipPlace {
    int column;  // 0 left, 1 centre, 2 right
    double row;  // 0 top ... 1 bottom
};

// Ranks 2 to 9 have their own layouts; every other rank falls to the ten-pip layout.
std::vector<PipPlace> pipLayout(int rank) {
    const double third = 1.0 / 3.0;
    switch (rank) {
        case 2:
            return {{1, 0}, {1, 1}};
        case 3:
            return {{1, 0}, {1, 0.5}, {1, 1}};
        case 4:
            return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
        case 5:
            return {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}};
        case 6:
            return {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        case 7:
            return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
        case 8:
            return {{0, 0}, {2, 0}, {1, 0.25}, {0, 0.5}, {2, 0.5}, {1, 0.75}, {0, 1}, {2, 1}};
        case 9:
            return {{0, 0},         {2, 0},         {0, third}, {2, third}, {1, 0.5},
                    {0, 2 * third}, {2, 2 * third}, {0, 1},     {2, 1}};
        default:
            return {{0, 0},         {2, 0},         {1, 1.0 / 6}, {0, third}, {2, third},
                    {0, 2 * third}, {2, 2 * third}, {1, 5.0 / 6}, {0, 1},     {2, 1}};
    }
}

void drawPips(QPainter& p, int suit, int rank, double w, double h, const QColor& ink,
              bool largeIndex) {
    // Pips keep clear of the corner indices: narrower columns on small cards,
    // smaller pips closer together beside large indices.
    const double pipW = largeIndex ? w * 0.15 : w * (w < 60 ? 0.17 : 0.18);
    // On a card 100 wide without large indices, the columns sit at 32, 50 and 68 and pips are 18
    // wide. Below 60 pixels the side columns move out to 0.335.
    const double side = largeIndex ? 0.37 : (w < 60 ? 0.335 : 0.32);
    const std::array<double, 3> xs{w * side, w * 0.5, w * (1 - side)};
    // Pip rows span 20% to 80% of the height, 28 to 112 on a card 140 high. With large indices
    // they close in to 22% and 78%.
    const double top = h * (largeIndex ? 0.22 : 0.2);
    const double bottom = h * (largeIndex ? 0.78 : 0.8);
    for (const PipPlace& place : pipLayout(rank)) {
        // Rows map linearly: row 0.25 on a card 140 high lies at 28 + 84 * 0.25 = 49.
        const double y = top + (bottom - top) * place.row;
        // Only pips with a row above 0.5 are turned round; the centre row stays upright.
        drawPip(p, suit, QPointF(xs[place.column], y), pipW, place.row > 0.5, ink);
    }
}

// Every ace except spades is a single pip 0.4 of the width, in the centre.
void drawAce(QPainter& p, int suit, double w, double h, const QColor& ink) {
    const QPointF c(w / 2, h / 2);
    if (suit != 2) {
        drawPip(p, suit, c, w * 0.4, false, ink);
        return;
    }
    // The ace of spades gets its traditional flourish: a large spade in a
    // fine double ring.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlack, std::max(0.6, w * 0.012)));
    p.drawEllipse(c, w * 0.36, w * 0.36);
    p.setPen(QPen(kBlack, std::max(0.5, w * 0.008)));
    p.drawEllipse(c, w * 0.32, w * 0.32);
    // Sixteen dots, one every 22.5 degrees, sit on the 0.34 circle between the two rings.
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        const QPointF d(std::cos(a), std::sin(a));
        p.setPen(Qt::NoPen);
        p.setBrush(kBlack);
        p.drawEllipse(c + d * (w * 0.34), w * 0.011, w * 0.011);
    }
    drawPip(p, suit, c + QPointF(0, -w * 0.01), w * 0.46, false, ink);
    // A small ivory spade inside, the mark of the maker.
    p.setBrush(kIvory);
    // Drawn after the large spade, with the pen still off from the dot loop, so it shows as an
    // ivory shape on top of it.
    p.drawPath(suitPath(2, QRectF(c.x() - w * 0.07, c.y() - w * 0.12, w * 0.14, w * 0.15)));
}

// ---- Court cards ----------------------------------------------------------

struct CourtColors {
    QColor robe;
    QColor panel;
    QColor trim;
};

// suit must be 0 to 3 to index the table. Queens swap robe and panel, and a robe that ends up gold
// trades with the trim. For the hearts queen, robe red and panel gold become robe gold and panel
// red, then robe blue and trim gold.
CourtColors courtColors(int suit, int rank) {
    // Each suit wears its own livery; the ranks shuffle it a little.
    const std::array<CourtColors, 4> base{{
        {kBlue, kRed, kGold},
        {kRed, kBlue, kGold},
        {QColor(36, 40, 52), kRed, kGold},
        {kRed, kGold, kBlue},
    }};
    CourtColors c = base[suit];
    if (rank == 12) std::swap(c.robe, c.panel);
    if (c.robe == kGold) std::swap(c.robe, c.trim);
    return c;
}

// Draws the upper half of a court figure into the rectangle r (the lower half
// is the same drawing turned round).
void drawCourtHalf(QPainter& p, int suit, int rank, const QRectF& r) {
    // P maps fractions of r to points and L scales a length by r's width. Values of v above 1
    // reach past the half and are cut off by the caller's clip.
    auto P = [&](double u, double v) {
        return QPointF(r.left() + u * r.width(), r.top() + v * r.height());
    };
    auto L = [&](double d) { return d * r.width(); };
    const CourtColors col = courtColors(suit, rank);
    // Line widths have a floor, 0.45 for the outline, so strokes stay visible on small cards.
    const QPen outline(kInk, std::max(0.45, L(0.018)), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(outline);

    // Weapon or flower behind the figure.
    if (rank == 13) {  // sword held upright behind the right shoulder
        p.setBrush(QColor(214, 222, 232));
        QPainterPath blade;
        blade.moveTo(P(0.83, 0.04));
        blade.lineTo(P(0.87, 0.1));
        blade.lineTo(P(0.87, 0.66));
        blade.lineTo(P(0.81, 0.66));
        blade.lineTo(P(0.81, 0.1));
        blade.closeSubpath();
        p.drawPath(blade);
        p.setBrush(col.trim);
        p.drawRect(QRectF(P(0.74, 0.62), P(0.94, 0.68)));
    } else if (rank == 11) {  // a halberd on the left
        p.setBrush(QColor(150, 100, 50));
        p.drawRect(QRectF(P(0.14, 0.1), P(0.18, 1.15)));
        p.setBrush(QColor(214, 222, 232));
        QPainterPath head;
        head.moveTo(P(0.16, 0.02));
        head.lineTo(P(0.2, 0.12));
        head.quadTo(P(0.3, 0.16), P(0.3, 0.26));
        head.quadTo(P(0.22, 0.22), P(0.18, 0.24));
        head.lineTo(P(0.14, 0.24));
        head.quadTo(P(0.08, 0.2), P(0.04, 0.26));
        head.quadTo(P(0.04, 0.16), P(0.12, 0.12));
        head.closeSubpath();
        p.drawPath(head);
    }

    // Robe over the shoulders.
    QPainterPath robe;
    robe.moveTo(P(0.02, 1.15));
    robe.lineTo(P(0.02, 0.86));
    robe.cubicTo(P(0.04, 0.7), P(0.18, 0.64), P(0.36, 0.6));
    robe.lineTo(P(0.64, 0.6));
    robe.cubicTo(P(0.82, 0.64), P(0.96, 0.7), P(0.98, 0.86));
    robe.lineTo(P(0.98, 1.15));
    robe.closeSubpath();
    p.setBrush(col.robe);
    p.drawPath(robe);
    // Centre panel and its trim.
    QPainterPath panel;
    panel.moveTo(P(0.36, 0.6));
    panel.lineTo(P(0.64, 0.6));
    panel.lineTo(P(0.6, 1.15));
    panel.lineTo(P(0.4, 1.15));
    panel.closeSubpath();
    p.setBrush(col.panel);
    p.drawPath(panel);
    p.setBrush(col.trim);
    p.drawRect(QRectF(P(0.47, 0.6), P(0.53, 1.15)));
    // Embroidery on the robe: small rings and folds.
    p.save();
    // The rings and folds are clipped to the robe's outline. The restore below lifts the clip and
    // brings back the pen.
    p.setClipPath(robe);
    p.setPen(QPen(col.trim, std::max(0.4, L(0.012))));
    p.setBrush(Qt::NoBrush);
    for (double u : {0.2, 0.3, 0.7, 0.8})
        for (double v : {0.8, 0.92}) p.drawEllipse(P(u, v), L(0.025), L(0.025));
    p.setPen(QPen(col.robe.darker(140), std::max(0.4, L(0.012))));
    for (double u : {0.25, 0.75}) p.drawLine(P(u, 0.7), P(u + (u < 0.5 ? -0.04 : 0.04), 1.0));
    p.restore();
    p.setPen(outline);
    p.setBrush(kGold);
    p.drawEllipse(P(0.5, 0.66), L(0.035), L(0.035));
    // Stripes of the sleeves.
    p.setBrush(col.trim);
    for (double u : {0.12, 0.82}) {
        QPainterPath band;
        band.moveTo(P(u, 0.74));
        band.lineTo(P(u + 0.06, 0.7));
        band.lineTo(P(u + 0.06, 1.0));
        band.lineTo(P(u, 1.0));
        band.closeSubpath();
        p.drawPath(band);
    }
    if (rank == 13) {  // ermine collar
        p.setBrush(QColor(250, 250, 246));
        QPainterPath collar;
        collar.moveTo(P(0.14, 0.7));
        collar.cubicTo(P(0.26, 0.6), P(0.74, 0.6), P(0.86, 0.7));
        collar.lineTo(P(0.82, 0.78));
        collar.cubicTo(P(0.7, 0.7), P(0.3, 0.7), P(0.18, 0.78));
        collar.closeSubpath();
        p.drawPath(collar);
        // The ermine spots are drawn without an outline; the outline pen is set again after them.
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        for (double u : {0.26, 0.4, 0.6, 0.74}) p.drawEllipse(P(u, 0.695), L(0.014), L(0.014));
        p.setPen(outline);
    }

    // The head is drawn a little larger than the frame of the robe would
    // suggest, so the faces read at the small card size.
    p.save();
    // Scaling by 1.15 about the head's centre enlarges the hair, face, features and headwear
    // together without moving them. The restore at the end undoes it.
    const QPointF headCentre = P(0.5, 0.45);
    p.translate(headCentre);
    p.scale(1.15, 1.15);
    p.translate(-headCentre);
    // Hair behind the face.
    if (rank == 12) {
        // The hair goes down before the face, which then covers its middle.
        p.setBrush(QColor(222, 170, 60));
        QPainterPath hair;
        hair.moveTo(P(0.32, 0.3));
        hair.cubicTo(P(0.22, 0.44), P(0.24, 0.6), P(0.3, 0.7));
        hair.lineTo(P(0.7, 0.7));
        hair.cubicTo(P(0.76, 0.6), P(0.78, 0.44), P(0.68, 0.3));
        hair.closeSubpath();
        p.drawPath(hair);
    } else if (rank == 11) {
        p.setBrush(QColor(140, 84, 40));
        p.drawEllipse(P(0.36, 0.5), L(0.08), L(0.11));
        p.drawEllipse(P(0.64, 0.5), L(0.08), L(0.11));
    }

    // Face.
    p.setBrush(kSkin);
    p.drawEllipse(P(0.5, 0.45), L(0.165), L(0.185));
    if (rank == 13) {  // white beard
        p.setBrush(QColor(244, 242, 236));
        QPainterPath beard;
        beard.moveTo(P(0.35, 0.44));
        beard.cubicTo(P(0.36, 0.6), P(0.44, 0.68), P(0.5, 0.7));
        beard.cubicTo(P(0.56, 0.68), P(0.64, 0.6), P(0.65, 0.44));
        beard.cubicTo(P(0.6, 0.52), P(0.4, 0.52), P(0.35, 0.44));
        beard.closeSubpath();
        p.drawPath(beard);
    }
    // Eyes, brows and mouth.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(P(0.445, 0.43), L(0.02), L(0.02));
    p.drawEllipse(P(0.555, 0.43), L(0.02), L(0.02));
    p.setPen(QPen(kRed.darker(110), std::max(0.5, L(0.02)), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(P(0.47, 0.51), P(0.53, 0.51));
    // Queens get no brows.
    if (rank != 12) {
        p.setPen(QPen(kInk, std::max(0.4, L(0.012)), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(P(0.42, 0.395), P(0.47, 0.39));
        p.drawLine(P(0.53, 0.39), P(0.58, 0.395));
    }
    p.setPen(outline);

    // Headwear.
    if (rank == 13) {
        QPainterPath crown;
        crown.moveTo(P(0.33, 0.32));
        crown.lineTo(P(0.31, 0.12));
        crown.lineTo(P(0.41, 0.22));
        crown.lineTo(P(0.5, 0.07));
        crown.lineTo(P(0.59, 0.22));
        crown.lineTo(P(0.69, 0.12));
        crown.lineTo(P(0.67, 0.32));
        crown.closeSubpath();
        p.setBrush(kGold);
        p.drawPath(crown);
        p.setBrush(kRed);
        p.drawEllipse(P(0.5, 0.25), L(0.03), L(0.03));
    } else if (rank == 12) {
        QPainterPath crown;
        crown.moveTo(P(0.36, 0.31));
        crown.lineTo(P(0.36, 0.2));
        crown.quadTo(P(0.43, 0.25), P(0.5, 0.15));
        crown.quadTo(P(0.57, 0.25), P(0.64, 0.2));
        crown.lineTo(P(0.64, 0.31));
        crown.closeSubpath();
        p.setBrush(kGold);
        p.drawPath(crown);
        p.setBrush(kBlue);
        p.drawEllipse(P(0.5, 0.19), L(0.025), L(0.025));
        // A rose held at the shoulder.
        p.setBrush(QColor(40, 130, 60));
        p.drawEllipse(P(0.2, 0.86), L(0.05), L(0.025));
        p.setBrush(QColor(214, 40, 70));
        p.drawEllipse(P(0.22, 0.78), L(0.065), L(0.065));
        p.setBrush(QColor(240, 110, 130));
        p.drawEllipse(P(0.22, 0.78), L(0.025), L(0.025));
    } else {
        // Jack: a soft cap with a feather.
        p.setBrush(col.panel == kGold ? kRed : col.panel);
        QPainterPath cap;
        cap.moveTo(P(0.3, 0.33));
        cap.cubicTo(P(0.28, 0.18), P(0.56, 0.12), P(0.72, 0.24));
        cap.lineTo(P(0.7, 0.33));
        cap.closeSubpath();
        p.drawPath(cap);
        p.setBrush(col.trim);
        p.drawRect(QRectF(P(0.3, 0.3), P(0.7, 0.35)));
        p.setBrush(QColor(250, 250, 246));
        QPainterPath feather;
        feather.moveTo(P(0.62, 0.24));
        feather.cubicTo(P(0.72, 0.06), P(0.86, 0.04), P(0.94, 0.08));
        feather.cubicTo(P(0.86, 0.14), P(0.76, 0.2), P(0.62, 0.24));
        feather.closeSubpath();
        p.drawPath(feather);
    }
    p.restore();
}

// The upper half is drawn once, then again with the painter turned 180 degrees about the card's
// centre, so the figure reads the same either way up.
void drawCourt(QPainter& p, int suit, int rank, double w, double h, const QColor& ink,
               bool largeIndex) {
    // A narrower frame leaves room for large indices.
    const QRectF frame = largeIndex ? QRectF(w * 0.25, h * 0.1, w * 0.5, h * 0.8)
                                    : QRectF(w * 0.215, h * 0.1, w * 0.57, h * 0.8);
    // At w 100 with small indices, the frame runs from x 21.5 to 78.5 and over the middle 80% of
    // the height; upper is its top half.
    const QRectF upper(frame.left(), frame.top(), frame.width(), frame.height() / 2);
    // On a card 140 high the frame is 112 high, so the seam's ends lie 4.48 above and below h/2.
    const double slant = frame.height() * 0.04;
    // Background wash of the frame.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 232));
    p.drawRect(frame);
    for (int half = 0; half < 2; ++half) {
        p.save();
        if (half == 1) {
            p.translate(w, h);
            p.rotate(180);
        }
        // The halves meet on a slight diagonal, as on the old cards.
        QPainterPath region;
        // The clip ends on the slanted seam. Turned 180 degrees, the same path covers the other
        // side of that seam, so the two halves meet without overlapping.
        region.moveTo(frame.topLeft());
        region.lineTo(frame.topRight());
        region.lineTo(frame.right(), h / 2 - slant);
        region.lineTo(frame.left(), h / 2 + slant);
        region.closeSubpath();
        p.setClipPath(region);
        // drawCourtHalf reaches v 1.15, past the half's bottom edge, so the figure runs on until
        // the clip cuts it at the seam.
        drawCourtHalf(p, suit, rank, upper);
        // The clip is lifted before the suit mark, which is drawn in the turned coordinates: the
        // second mark lands upside down in the opposite corner.
        p.setClipping(false);
        // The suit mark in the frame's corner.
        drawPip(p, suit, QPointF(frame.left() + w * 0.08, frame.top() + w * 0.085), w * 0.11, false,
                ink);
        p.restore();
    }
    // A thin rule between the halves and the frame itself.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, std::max(0.5, w * 0.01)));
    p.drawLine(QPointF(frame.left(), h / 2 + slant), QPointF(frame.right(), h / 2 - slant));
    // The frame's colour follows the suit's parity: red for odd suits, blue for even.
    p.setPen(QPen(suit % 2 ? kRed : kBlue, std::max(0.7, w * 0.014)));
    p.drawRect(frame);
}

// ---- Backs ------------------------------------------------------------------

void latticeBack(QPainter& p, const QRectF& r, QColor base, QColor line) {
    // Diagonals both ways every ninth of the width. d starts at minus the height, so lines that
    // start left of r still cross its lower-left part.
    p.fillRect(r, base);
    const double step = r.width() / 9.0;
    p.setPen(QPen(line, std::max(0.6, r.width() * 0.014)));
    for (double d = -r.height(); d < r.width() + r.height(); d += step) {
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d + r.height(), r.bottom()));
        p.drawLine(QPointF(r.left() + d, r.bottom()), QPointF(r.left() + d + r.height(), r.top()));
    }
    // Central medallion with a spade, the deck's mark.
    const QPointF c = r.center();
    const double rx = r.width() * 0.27;
    const double ry = r.height() * 0.2;
    p.setPen(QPen(line, std::max(0.8, r.width() * 0.02)));
    p.setBrush(base);
    p.drawEllipse(c, rx, ry);
    p.setPen(QPen(line, std::max(0.5, r.width() * 0.01)));
    p.drawEllipse(c, rx * 0.82, ry * 0.82);
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    // The spade is 0.8 of the medallion's horizontal radius wide and 10% taller, centred on c.
    const double s = rx * 0.8;
    p.drawPath(suitPath(2, QRectF(c.x() - s / 2, c.y() - s * 0.55, s, s * 1.1)));
}

// Designs 1 to 9 have their own cases, and any other number gets tartan. The loops run past r's
// edges and rely on the caller's clip.
void drawBackPattern(QPainter& p, int design, const QRectF& r) {
    const double w = r.width();
    // The pen width has a floor of 0.6, so lines stay visible on small cards.
    const double line = std::max(0.6, w * 0.014);
    switch (design) {
        case 1:
            latticeBack(p, r, QColor(170, 22, 36), QColor(250, 220, 210));
            break;
        case 2:
            latticeBack(p, r, QColor(26, 62, 140), QColor(214, 228, 250));
            break;
        case 3: {  // green with interlaced rings
            p.fillRect(r, QColor(18, 104, 64));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(196, 234, 200), line));
            const double step = w / 5.0;
            // Rows come every half step. The fmod of the row count by 2 picks out odd rows, which
            // shift by half a step so the rings interlace.
            for (double y = r.top(); y <= r.bottom() + step; y += step / 2)
                for (double x = r.left(); x <= r.right() + step; x += step)
                    p.drawEllipse(
                        QPointF(
                            x + (std::fmod((y - r.top()) / (step / 2), 2.0) >= 1 ? step / 2 : 0),
                            y),
                        step * 0.42, step * 0.42);
            break;
        }
        case 4: {  // burgundy with gold diamonds on a fine grid
            p.fillRect(r, QColor(120, 20, 44));
            const double step = w / 5.0;
            p.setPen(QPen(QColor(170, 60, 80), line * 0.7));
            // The fine grid runs at half-step spacing in both directions.
            for (double x = r.left(); x <= r.right(); x += step / 2)
                p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
            for (double y = r.top(); y <= r.bottom(); y += step / 2)
                p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(236, 196, 90));
            // Gold diamonds sit on every second grid crossing, drawn with the diamond suit shape.
            for (double y = r.top(); y <= r.bottom() + step; y += step)
                for (double x = r.left(); x <= r.right() + step; x += step)
                    p.drawPath(suitPath(
                        1, QRectF(x - step * 0.22, y - step * 0.3, step * 0.44, step * 0.6)));
            break;
        }
        case 5: {  // midnight blue with golden stars
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0, QColor(16, 30, 80));
            g.setColorAt(1, QColor(8, 16, 48));
            p.fillRect(r, g);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(246, 210, 96));
            const double step = w / 4.0;
            int row = 0;
            // Rows are 0.8 of a step apart, and every other row starts half a step further in.
            for (double y = r.top() + step / 2; y < r.bottom(); y += step * 0.8, ++row)
                for (double x = r.left() + (row % 2 ? step : step / 2); x < r.right(); x += step) {
                    QPainterPath star;
                    const double ro = step * 0.24;
                    const double ri = ro * 0.42;
                    // The ten points alternate between the outer radius ro and the inner ri, 36
                    // degrees apart, starting straight up, which gives a five-pointed star.
                    for (int k = 0; k < 10; ++k) {
                        const double a = -kPi / 2 + k * kPi / 5;
                        const double rr = k % 2 ? ri : ro;
                        const QPointF pt(x + rr * std::cos(a), y + rr * std::sin(a));
                        if (k == 0)
                            star.moveTo(pt);
                        else
                            star.lineTo(pt);
                    }
                    star.closeSubpath();
                    p.drawPath(star);
                }
            break;
        }
        case 6: {  // argyle in two reds
            p.fillRect(r, QColor(150, 30, 40));
            // Each diamond is a third of the width wide and 1.4 times as tall: w 80 gives 26.7 by
            // 37.3.
            const double dw = w / 3.0;
            const double dh = dw * 1.4;
            p.setPen(Qt::NoPen);
            int row = 0;
            // Half-height rows, shifted half a width on odd rows, tile the diamonds edge to edge.
            // The row's parity also picks the lighter or darker red.
            for (double y = r.top(); y < r.bottom() + dh; y += dh / 2, ++row)
                for (double x = r.left() + (row % 2 ? dw / 2 : 0); x < r.right() + dw; x += dw) {
                    QPainterPath d;
                    d.moveTo(x, y - dh / 2);
                    d.lineTo(x + dw / 2, y);
                    d.lineTo(x, y + dh / 2);
                    d.lineTo(x - dw / 2, y);
                    d.closeSubpath();
                    p.setBrush(row % 2 ? QColor(196, 58, 60) : QColor(110, 16, 30));
                    p.drawPath(d);
                }
            p.setPen(QPen(QColor(240, 220, 190), line * 0.7, Qt::DashLine));
            // The dashed lines rise dw across per dh down, the same slope as the diamonds' edges,
            // so they follow those edges across the card.
            for (double d = -r.height(); d < w + r.height(); d += dw) {
                p.drawLine(QPointF(r.left() + d, r.top()),
                           QPointF(r.left() + d + r.height() * dw / dh, r.bottom()));
                p.drawLine(QPointF(r.left() + d, r.bottom()),
                           QPointF(r.left() + d + r.height() * dw / dh, r.top()));
            }
            break;
        }
        case 7: {  // teal with rolling waves
            p.fillRect(r, QColor(14, 110, 120));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(200, 240, 236), line));
            const double step = w / 7.0;
            for (double y = r.top(); y < r.bottom() + step; y += step) {
                QPainterPath wave;
                wave.moveTo(r.left() - step, y);
                // Adding ten steps keeps the fmod argument positive for the first x, which lies
                // left of r. Its result swings the control point above or below y step by step,
                // giving crest then trough.
                for (double x = r.left() - step; x < r.right() + step; x += step)
                    wave.quadTo(
                        x + step / 2,
                        y + (std::fmod(x - r.left() + 10 * step, 2 * step) < step ? -step / 2
                                                                                  : step / 2),
                        x + step, y);
                p.drawPath(wave);
            }
            break;
        }
        case 8: {  // plum with polka dots
            p.fillRect(r, QColor(92, 36, 120));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 200, 240));
            const double step = w / 5.0;
            int row = 0;
            for (double y = r.top(); y < r.bottom() + step; y += step / 2, ++row)
                for (double x = r.left() + (row % 2 ? step / 2 : 0); x < r.right() + step;
                     x += step)
                    p.drawEllipse(QPointF(x, y), step * 0.16, step * 0.16);
            break;
        }
        case 9: {  // black and gold fan scales
            p.fillRect(r, QColor(22, 22, 26));
            const double step = w / 4.0;
            int row = 0;
            // Rows are a 2.5th of a step apart, so the scales overlap. Each lower row, drawn
            // later, covers the bottom of the row above.
            for (double y = r.top(); y < r.bottom() + step; y += step / 2.5, ++row)
                for (double x = r.left() + (row % 2 ? step / 2 : 0) - step; x < r.right() + step;
                     x += step) {
                    p.setPen(QPen(QColor(214, 172, 70), line));
                    p.setBrush(QColor(22, 22, 26));
                    // Qt measures angles in sixteenths of a degree: 0 to 180 * 16 is the upper
                    // half circle.
                    p.drawPie(QRectF(x - step / 2, y - step / 2, step, step), 0, 180 * 16);
                    p.setPen(QPen(QColor(160, 124, 44), line * 0.7));
                    p.drawArc(QRectF(x - step / 3.4, y - step / 3.4, step / 1.7, step / 1.7), 0,
                              180 * 16);
                }
            break;
        }
        default: {  // tartan
            p.fillRect(r, QColor(20, 80, 50));
            const double step = w / 3.0;
            // Each band is laid as both vertical and horizontal stripes every step. The
            // translucent colours deepen where the stripes cross.
            auto band = [&](QColor c, double offset, double width) {
                for (double x = r.left() + offset; x < r.right(); x += step)
                    p.fillRect(QRectF(x, r.top(), width, r.height()), c);
                for (double y = r.top() + offset; y < r.bottom(); y += step)
                    p.fillRect(QRectF(r.left(), y, r.width(), width), c);
            };
            band(QColor(20, 40, 110, 140), 0, step * 0.45);
            band(QColor(200, 30, 40, 170), step * 0.62, step * 0.08);
            band(QColor(240, 220, 120, 170), step * 0.82, step * 0.03);
            break;
        }
    }
}

QPainterPath cardOutline(double w, double h) {
    QPainterPath path;
    // Corners are rounded by 7.5% of the width. The half-pixel inset keeps the one-pixel outline
    // inside the image.
    const double radius = w * 0.075;
    path.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), radius, radius);
    return path;
}

// With a device pixel ratio the painter works in card pixels all the same.
QImage blankCard(int width, int height, double scale) {
    // Scales up to 1 count as 1. At 71 by 96 and scale 1.5, the image is 107 by 144 pixels.
    if (scale <= 1.0) scale = 1.0;
    QImage img(static_cast<int>(std::ceil(width * scale)),
               static_cast<int>(std::ceil(height * scale)), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    // The transparent fill leaves the area outside the rounded outline clear.
    img.fill(Qt::transparent);
    return img;
}

}  // namespace

// In four colours the suit is wrapped into 0 to 3, so -1 becomes 3. In two colours, odd suits are
// red and even ones black.
QColor suitColor(int suit, const FaceStyle& style) {
    if (style.fourColour) {
        static const QColor four[] = {QColor(0, 128, 48), QColor(20, 72, 200), kBlack, kRed};
        return four[((suit % 4) + 4) % 4];
    }
    return suit % 2 ? kRed : kBlack;
}

// Points are scaled first and then translated: a unit point (u, v) lands at box.left + u * width,
// box.top + v * height.
QPainterPath suitPath(int suit, const QRectF& box) {
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width(), box.height());
    return t.map(unitSuit(suit));
}

// Measures from the card's top to the bottom of the index pip. At 100 by 140 with small indices:
// 5.6 + 18.2 + 3.5 + 13.75 = 41.05.
double indexCornerHeight(double width, double height, const FaceStyle& style) {
    const IndexCorner c = indexCorner(width, height, style);
    return c.top + c.rankHeight + c.gap + c.pipWidth * 1.1;
}

QImage drawFace(int suit, int rank, int width, int height, const FaceStyle& style, double scale) {
    QImage img = blankCard(width, height, scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width;
    const double h = height;
    const QPainterPath outline = cardOutline(w, h);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.setBrush(kIvory);
    p.drawPath(outline);
    // Everything after this is clipped to the rounded outline, so pips and court frames cannot
    // paint over the corners.
    p.setClipPath(outline);
    const QColor ink = suitColor(suit, style);
    // Rank 1 is the ace, 2 to 10 have pips, and any higher rank is a court card.
    if (rank == 1)
        drawAce(p, suit, w, h, ink);
    else if (rank <= 10)
        drawPips(p, suit, rank, w, h, ink, style.largeIndex);
    else
        drawCourt(p, suit, rank, w, h, ink, style.largeIndex);
    // The second pass turns the painter 180 degrees about the card's centre, so the same top-left
    // index lands in the bottom-right corner.
    for (int corner = 0; corner < 2; ++corner) {
        p.save();
        if (corner == 1) {
            p.translate(w, h);
            p.rotate(180);
        }
        drawIndex(p, suit, rank, w, h, style);
        p.restore();
    }
    // The outline is drawn again with the clip lifted, so the border shows over anything painted
    // up to the edge.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawPath(outline);
    return img;
}

QImage drawBack(int design, int width, int height, double scale) {
    QImage img = blankCard(width, height, scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width;
    const double h = height;
    const QPainterPath outline = cardOutline(w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 252, 250));
    p.drawPath(outline);
    // The margin is rounded to a whole pixel: w 71 gives 5.
    const double margin = std::round(w * 0.075);
    const QRectF inner(margin, margin, w - 2 * margin, h - 2 * margin);
    p.save();
    QPainterPath innerPath;
    innerPath.addRoundedRect(inner, w * 0.04, w * 0.04);
    // Patterns draw past inner, and this clip trims them to its rounded rectangle.
    p.setClipPath(innerPath);
    drawBackPattern(p, design, inner);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 190), std::max(0.6, w * 0.012)));
    // A translucent white rule is inset 3% of the width inside the pattern.
    p.drawRoundedRect(inner.adjusted(w * 0.03, w * 0.03, -w * 0.03, -w * 0.03), w * 0.03, w * 0.03);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawPath(outline);
    return img;
}

}  // namespace corvale::cardart
