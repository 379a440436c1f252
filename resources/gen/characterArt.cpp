// The characters' pictures: body poses, animations, heads, faces and table
// objects, drawn with vector shapes on pure black (the transparent colour).
#include "characterArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "output.h"

namespace corvale::gen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const QColor kDark(22, 18, 24);  // darkest ink; pure black is reserved for "transparent"
// Horizontal centre of the body picture; the torso, neck, neckline and neckwear are all drawn
// symmetrically around it.
constexpr double kCx = kAreaWidth / 2.0;

// The density pictures are drawn at: 1 for the plain pictures, 2 for the
// double-density copies that sharp screens show. Every drawing is given in
// the plain pictures' pixels either way.
double gDensity = 1.0;

// Pictures are drawn on a clear canvas and laid on black at the end.
QImage blank(int w, int h) {
    // The canvas holds gDensity times as many physical pixels, and the device pixel ratio lets
    // QPainter keep taking plain-pixel coordinates. At density 2, a w by h picture becomes 2w by
    // 2h pixels, yet a point at (60, 26) still lands in the same place in the drawing.
    QImage img(QSize(w, h) * gDensity, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(gDensity);
    // Pixels that are never painted stay at alpha 0, and onBlack turns them into the pure black
    // that means transparent.
    img.fill(Qt::transparent);
    return img;
}

// Lays the drawing on pure black, the transparent colour. A pixel of the
// drawing that would come out pure black is lifted to near-black so the game
// does not punch a hole through the character there.
QImage onBlack(const QImage& drawing) {
    // The result is opaque RGB32, because the game keys on black and not on alpha.
    QImage out(drawing.size(), QImage::Format_RGB32);
    // Keeping the ratio means a double-density copy still reports its size in plain pixels, and
    // the face crop in picturesOf relies on that.
    out.setDevicePixelRatio(drawing.devicePixelRatio());
    for (int y = 0; y < drawing.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < drawing.width(); ++x) {
            // Because the drawing is premultiplied, its RGB channels already equal the colour
            // composited over black, so no blending step is needed.
            const QRgb px = in[x];  // premultiplied: the colour over black
            QRgb rgb = qRgb(qRed(px), qGreen(px), qBlue(px));
            // Only nearly opaque pixels (alpha above 160) are lifted. A faint antialiased edge of
            // kDark at alpha 10 premultiplies to about (0, 0, 0) and stays black, so it is keyed
            // out. A solid dark pixel keeps at least (8, 8, 8) and stays visible. qRgb sets alpha
            // 255, so the mask compares the colour only.
            if ((rgb & 0xFFFFFF) == 0 && qAlpha(px) > 160) rgb = qRgb(8, 8, 8);
            row[x] = rgb;
        }
    }
    return out;
}

// The outline is the fill colour darkened by 190%, so each shape gets an edge in its own hue.
// Round caps and joins avoid spiky corners on the curved paths.
QPen outlinePen(const QColor& fill, double width = 1.6) {
    return QPen(fill.darker(190), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// ---- Heads --------------------------------------------------------------------

struct HeadState {
    double yaw = 0;      // -1 .. 1, turning to the picture's left or right
    int eyes = 0;        // 0 open, 1 closed, 2 half
    double look = 0;     // pupils -1 .. 1
    int mouth = 0;       // 0 smile, 1 grin, 2 open, 3 wide, 4 "o", 5 "ee"
    bool brows = false;  // raised
};

// m is the centre of the mouth. Cases 0 to 4 follow the HeadState codes, and the default branch
// draws the "ee" shape for 5 and for any other value. Character 6 alone gets red lips, and
// everyone else gets a darker skin tone.
void drawMouth(QPainter& p, const Character& c, QPointF m, int mouth) {
    const QColor lips = c.number == 6 ? QColor(190, 30, 60) : c.look.skin.darker(150);
    const QColor inside(96, 24, 30);
    p.setPen(QPen(lips, 1.8, Qt::SolidLine, Qt::RoundCap));
    switch (mouth) {
        // Smile: an open curve with no brush, so only the lip line shows.
        case 0: {
            QPainterPath s;
            s.moveTo(m + QPointF(-8, -1));
            s.quadTo(m + QPointF(0, 5), m + QPointF(8, -1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(s);
            break;
        }
        // Grin: the curve is closed into a filled mouth, then a white bar across its top stands in
        // for the teeth.
        case 1: {
            QPainterPath s;
            s.moveTo(m + QPointF(-10, -2));
            s.quadTo(m + QPointF(0, 12), m + QPointF(10, -2));
            s.closeSubpath();
            p.setBrush(inside);
            p.drawPath(s);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 250, 246));
            p.drawRect(QRectF(m.x() - 7, m.y() - 1.5, 14, 3));
            break;
        }
        case 2:
            p.setBrush(inside);
            p.drawEllipse(m + QPointF(0, 1), 6, 4);
            break;
        case 3:
            p.setBrush(inside);
            p.drawEllipse(m + QPointF(0, 2), 8, 7);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 250, 246));
            // Chord angles are in sixteenths of a degree, so 0 to 180*16 is the upper half. That
            // places the teeth along the top and the tongue chord below them.
            p.drawChord(QRectF(m.x() - 7, m.y() - 5, 14, 6), 0, 180 * 16);
            p.setBrush(QColor(210, 90, 100));
            p.drawChord(QRectF(m.x() - 5, m.y() + 3, 10, 8), 0, 180 * 16);
            break;
        case 4:
            p.setBrush(inside);
            p.drawEllipse(m + QPointF(0, 1), 4, 5.5);
            break;
        default:
            p.setBrush(inside);
            p.drawRoundedRect(QRectF(m.x() - 9, m.y() - 2.5, 18, 5.5), 2.5, 2.5);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 250, 246));
            p.drawRect(QRectF(m.x() - 7, m.y() - 1.5, 14, 2.5));
            break;
    }
}

// Closed eyes return early with a single curved lash line, so no iris, lid or half-lid is drawn
// for them.
void drawEye(QPainter& p, const Character& c, QPointF e, const HeadState& h) {
    const QColor lid = c.look.skin.darker(125);
    if (h.eyes == 1) {
        p.setPen(QPen(kDark, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath l;
        l.moveTo(e + QPointF(-6, 0));
        l.quadTo(e + QPointF(0, 3), e + QPointF(6, 0));
        p.drawPath(l);
        return;
    }
    p.setPen(QPen(kDark, 1.2));
    p.setBrush(QColor(252, 252, 250));
    p.drawEllipse(e, 6.2, 4.6);
    // The iris shifts with both the gaze and the head turn. For example, look 1 with yaw 0.2 moves
    // it 2.6 + 0.3 = 2.9 px to the right of the eye centre.
    const QPointF iris = e + QPointF(h.look * 2.6 + h.yaw * 1.5, 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(c.look.eyes);
    p.drawEllipse(iris, 3.3, 3.3);
    p.setBrush(kDark);
    p.drawEllipse(iris, 1.6, 1.6);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(iris + QPointF(-1, -1.1), 0.8, 0.8);
    // The upper lid: a heavier line that gives the eye its shape.
    p.setPen(QPen(kDark, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc runs from 20 to 160 degrees, only the top of the eye outline, to make the heavier
    // upper lid.
    p.drawArc(QRectF(e.x() - 6.4, e.y() - 4.8, 12.8, 9.6), 20 * 16, 140 * 16);
    p.setPen(QPen(lid, 1.0, Qt::SolidLine, Qt::RoundCap));
    // A fainter skin-toned crease sits a little above the lid.
    p.drawArc(QRectF(e.x() - 7.5, e.y() - 7.5, 15, 12), 40 * 16, 100 * 16);
    // The half-closed lid is drawn after the iris, so its upper-half chord hides the top of the
    // eye, and a dark line marks the lid edge.
    if (h.eyes == 2) {
        p.setBrush(lid);
        p.drawChord(QRectF(e.x() - 7, e.y() - 5.2, 14, 10), 0, 180 * 16);
        p.setPen(QPen(kDark, 1.2));
        p.drawLine(e + QPointF(-6.5, 0), e + QPointF(6.5, 0));
    }
}

// Drawn first in drawHead, so the face covers it and only the part around the skull shows. Only
// styles 0, 1 and 5 have back hair, and sx shifts it with the head's small turn.
void drawHairBack(QPainter& p, const Character& c, double sx) {
    const QColor hair = c.look.hair;
    p.setPen(outlinePen(hair, 1.4));
    p.setBrush(hair);
    switch (c.look.hairStyle) {
        case 0:
            p.drawEllipse(QPointF(60 + sx, 54), 36, 34);
            break;
        case 1:
            p.drawEllipse(QPointF(60 + sx, 56), 38, 36);
            // Style 1's top knot moves 1.5 times the skull shift, so it swings slightly further
            // when the head turns.
            p.drawEllipse(QPointF(60 + sx * 1.5, 19), 17, 14);
            break;
        case 5: {
            QPainterPath h;
            h.moveTo(24 + sx, 60);
            h.cubicTo(10 + sx, 20, 110 + sx, 20, 96 + sx, 60);
            h.cubicTo(104 + sx, 84, 100 + sx, 110, 110 + sx, 118);
            h.lineTo(10 + sx, 118);
            h.cubicTo(20 + sx, 110, 16 + sx, 84, 24 + sx, 60);
            h.closeSubpath();
            p.drawPath(h);
            break;
        }
        default:
            break;
    }
}

void drawHairFront(QPainter& p, const Character& c, double sx) {
    const QColor hair = c.look.hair;
    // Hair catches the light from the upper left.
    QLinearGradient sheen(QPointF(30 + sx, 20), QPointF(90 + sx, 60));
    // The gradient runs lighter to darker, but hats in styles 2, 4 and 7 replace this brush with
    // their own colours.
    sheen.setColorAt(0, hair.lighter(125));
    sheen.setColorAt(1, hair.darker(110));
    p.setPen(outlinePen(hair, 1.4));
    p.setBrush(sheen);
    switch (c.look.hairStyle) {
        case 0: {  // slicked back, a touch of silver at the temples
            QPainterPath h;
            h.moveTo(27 + sx, 62);
            h.cubicTo(24 + sx, 28, 50 + sx, 18, 64 + sx, 20);
            h.cubicTo(84 + sx, 21, 98 + sx, 34, 93 + sx, 62);
            h.cubicTo(90 + sx, 48, 84 + sx, 40, 74 + sx, 38);
            h.cubicTo(60 + sx, 34, 44 + sx, 36, 36 + sx, 44);
            h.cubicTo(32 + sx, 48, 30 + sx, 54, 27 + sx, 62);
            h.closeSubpath();
            p.drawPath(h);
            // The clip keeps the comb lines inside the hair shape. save/restore removes the clip
            // and pen again, so later drawing is not clipped.
            p.save();
            p.setClipPath(h);
            p.setPen(QPen(hair.lighter(130), 1.2));
            for (int i = 0; i < 4; ++i) {
                QPainterPath comb;
                comb.moveTo(40 + i * 10 + sx, 38 - i * 0.5);
                comb.quadTo(50 + i * 10 + sx, 26, 66 + i * 8 + sx, 24 + i * 2);
                p.setBrush(Qt::NoBrush);
                p.drawPath(comb);
            }
            p.restore();
            break;
        }
        case 1: {  // soft waves parted at the side
            QPainterPath h;
            h.moveTo(25 + sx, 66);
            h.cubicTo(20 + sx, 30, 46 + sx, 22, 62 + sx, 24);
            h.cubicTo(82 + sx, 24, 100 + sx, 36, 95 + sx, 66);
            h.cubicTo(90 + sx, 50, 80 + sx, 40, 70 + sx, 42);
            h.cubicTo(62 + sx, 36, 52 + sx, 44, 44 + sx, 42);
            h.cubicTo(34 + sx, 44, 30 + sx, 52, 25 + sx, 66);
            h.closeSubpath();
            p.drawPath(h);
            break;
        }
        case 2: {  // fedora with a band and a clover
            p.setBrush(QColor(96, 76, 58));
            p.setPen(outlinePen(QColor(96, 76, 58)));
            QPainterPath crown;
            crown.moveTo(32 + sx, 40);
            crown.cubicTo(30 + sx, 14, 40 + sx, 6, 60 + sx, 10);
            crown.cubicTo(80 + sx, 6, 90 + sx, 14, 88 + sx, 40);
            crown.closeSubpath();
            p.drawPath(crown);
            p.setBrush(QColor(40, 30, 24));
            p.drawRect(QRectF(31 + sx, 31, 58, 8));
            p.setBrush(QColor(60, 170, 70));
            p.setPen(Qt::NoPen);
            // Four clover leaves around (78, 33) on the hat band. k 0 and 1 sit 3 px left and
            // right, and k 2 and 3 sit 3 px above and below. For example, k = 1 gives (81, 33) and
            // k = 3 gives (78, 36).
            for (int k = 0; k < 4; ++k)
                p.drawEllipse(QPointF(78 + sx + (k % 2 ? 3 : -3) * (k < 2 ? 1 : 0),
                                      33 + (k >= 2 ? (k == 2 ? -3 : 3) : 0)),
                              2.6, 2.6);
            p.setBrush(QColor(110, 90, 70));
            p.setPen(outlinePen(QColor(110, 90, 70)));
            // The brim ellipse is drawn after the crown and band, so it covers their lower edges.
            p.drawEllipse(QPointF(60 + sx, 41), 52, 8);
            // Trim sideburns following the cheek.
            p.setBrush(hair);
            p.setPen(Qt::NoPen);
            // The side factor mirrors one sideburn shape to both cheeks.
            for (double side : {-1.0, 1.0}) {
                QPainterPath burn;
                burn.moveTo(60 + sx + side * 32, 46);
                burn.lineTo(60 + sx + side * 26, 46);
                burn.quadTo(60 + sx + side * 27, 58, 60 + sx + side * 29, 68);
                burn.quadTo(60 + sx + side * 32, 60, 60 + sx + side * 32, 46);
                burn.closeSubpath();
                p.drawPath(burn);
            }
            break;
        }
        case 3:  // white tufts above the ears
            // On each side, three overlapping ellipses step 2 px outward and 7 px down to build
            // the tuft.
            for (double side : {-1.0, 1.0}) {
                for (int k = 0; k < 3; ++k)
                    p.drawEllipse(QPointF(60 + sx + side * (31 + k * 2), 48 + k * 7), 8, 7);
            }
            break;
        case 4: {  // captain's cap
            p.setBrush(QColor(250, 250, 248));
            p.setPen(outlinePen(QColor(200, 200, 200)));
            p.drawEllipse(QRectF(22 + sx, 12, 76, 22));
            p.setBrush(c.look.jacket);
            p.setPen(outlinePen(c.look.jacket));
            p.drawRect(QRectF(28 + sx, 24, 64, 14));
            p.setBrush(QColor(30, 30, 36));
            QPainterPath visor;
            visor.moveTo(28 + sx, 38);
            visor.quadTo(60 + sx, 50, 92 + sx, 38);
            visor.closeSubpath();
            p.drawPath(visor);
            p.setBrush(c.look.accent);
            p.setPen(outlinePen(c.look.accent, 1));
            p.drawEllipse(QPointF(60 + sx, 28), 6, 5);
            p.setBrush(hair);
            p.setPen(outlinePen(hair));
            p.drawEllipse(QPointF(29 + sx, 52), 6, 10);
            p.drawEllipse(QPointF(91 + sx, 52), 6, 10);
            break;
        }
        case 5: {  // sweeping fringe
            QPainterPath h;
            h.moveTo(26 + sx, 64);
            h.cubicTo(22 + sx, 28, 50 + sx, 20, 64 + sx, 22);
            h.cubicTo(86 + sx, 24, 100 + sx, 40, 94 + sx, 66);
            h.cubicTo(88 + sx, 46, 70 + sx, 36, 52 + sx, 46);
            h.cubicTo(40 + sx, 52, 32 + sx, 56, 26 + sx, 64);
            h.closeSubpath();
            p.drawPath(h);
            break;
        }
        case 6: {  // spikes and headphones
            QPainterPath h;
            h.moveTo(26 + sx, 56);
            // The path zigzags through these points to make the spikes, then a curve back along
            // the forehead closes it.
            const double tips[][2] = {{30, 22}, {42, 34}, {48, 12}, {58, 30}, {66, 8},
                                      {72, 30}, {84, 14}, {84, 36}, {96, 30}};
            for (auto& t : tips) h.lineTo(t[0] + sx, t[1]);
            h.lineTo(94 + sx, 56);
            h.cubicTo(80 + sx, 40, 40 + sx, 40, 26 + sx, 56);
            h.closeSubpath();
            p.drawPath(h);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(50, 50, 60), 5, Qt::SolidLine, Qt::RoundCap));
            // The headband arc spans the top of the head from 20 to 160 degrees, and the ear cups
            // sit at its ends.
            p.drawArc(QRectF(22 + sx, 14, 76, 90), 20 * 16, 140 * 16);
            p.setPen(outlinePen(c.look.accent));
            p.setBrush(c.look.accent);
            p.drawRoundedRect(QRectF(16 + sx, 54, 14, 26), 5, 5);
            p.drawRoundedRect(QRectF(90 + sx, 54, 14, 26), 5, 5);
            break;
        }
        case 7: {  // cowboy hat
            const QColor felt(150, 110, 70);
            p.setBrush(felt);
            p.setPen(outlinePen(felt));
            QPainterPath crown;
            crown.moveTo(34 + sx, 40);
            crown.cubicTo(30 + sx, 14, 46 + sx, 4, 60 + sx, 12);
            crown.cubicTo(74 + sx, 4, 90 + sx, 14, 86 + sx, 40);
            crown.closeSubpath();
            p.drawPath(crown);
            p.setBrush(QColor(70, 50, 30));
            p.drawRect(QRectF(33 + sx, 32, 54, 6));
            p.setBrush(felt.lighter(110));
            p.setPen(outlinePen(felt));
            QPainterPath brim;
            brim.moveTo(3 + sx, 34);
            brim.cubicTo(20 + sx, 52, 100 + sx, 52, 117 + sx, 34);
            brim.cubicTo(100 + sx, 42, 20 + sx, 42, 3 + sx, 34);
            brim.closeSubpath();
            p.drawPath(brim);
            break;
        }
        default:
            break;
    }
}

// The drawing order sets what covers what: back hair, ears, face, cheeks, beard, eyes, brows,
// nose, shade, moustache, mouth, glasses, and front hair or hat last. Features shift 11 px per
// unit of yaw and the skull only 3 px, so yaw 0.6 moves the eyes 6.6 px but the outline 1.8 px,
// which suggests a turn.
void drawHead(QPainter& p, const Character& c, const HeadState& h) {
    const Look& l = c.look;
    const double fx = h.yaw * 11;  // features move with the turn
    const double sx = h.yaw * 3;   // the skull barely does
    p.setRenderHint(QPainter::Antialiasing);
    drawHairBack(p, c, sx);
    // Ears (the far one hides when the head turns).
    p.setPen(outlinePen(l.skin, 1.3));
    p.setBrush(l.skin.darker(104));
    // The ear on the side the head turns away from is skipped. For example, at yaw 0.8 only the
    // ear at x 93 is drawn, and at yaw -0.8 only the one at x 27.
    if (h.yaw < 0.6) p.drawEllipse(QPointF(27 + sx + h.yaw * 4, 68), 6, 10);
    if (h.yaw > -0.6) p.drawEllipse(QPointF(93 + sx + h.yaw * 4, 68), 6, 10);
    // Face with soft light from the upper left.
    QRadialGradient g(QPointF(50 + fx, 54), 52);
    g.setColorAt(0, l.skin.lighter(108));
    g.setColorAt(1, l.skin.darker(112));
    p.setBrush(g);
    p.setPen(outlinePen(l.skin, 1.6));
    QPainterPath face;
    face.moveTo(60 + sx, 26);
    face.cubicTo(84 + sx + fx * 0.3, 26, 94 + sx, 46, 93 + sx, 68);
    // The chin moves 0.6 of the feature shift while the sides of the face follow the skull, so a
    // turned head gets an offset chin.
    face.cubicTo(92 + sx, 92, 76 + sx + fx * 0.5, 108, 60 + sx + fx * 0.6, 108);
    face.cubicTo(44 + sx + fx * 0.5, 108, 28 + sx, 92, 27 + sx, 68);
    face.cubicTo(26 + sx, 46, 36 + sx + fx * 0.3, 26, 60 + sx, 26);
    p.drawPath(face);
    // Cheeks.
    if (c.number == 2 || c.number == 6) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 120, 120, 70));
        p.drawEllipse(QPointF(42 + fx, 80), 7, 5);
        p.drawEllipse(QPointF(78 + fx, 80), 7, 5);
    }
    // Beard first, so the mouth sits on it.
    if (l.beard) {
        p.setPen(outlinePen(l.hair, 1.2));
        p.setBrush(l.hair);
        QPainterPath b;
        b.moveTo(28 + sx, 70);
        // The beard runs from the cheeks at y 70 down to y 117, below the face outline's chin at
        // 108, and its upper edge curves under the mouth.
        b.cubicTo(30 + sx, 100, 48 + fx, 116, 60 + fx, 117);
        b.cubicTo(72 + fx, 116, 90 + sx, 100, 92 + sx, 70);
        b.cubicTo(86 + sx, 84, 76 + fx, 80, 60 + fx, 82);
        b.cubicTo(44 + fx, 80, 34 + sx, 84, 28 + sx, 70);
        b.closeSubpath();
        p.drawPath(b);
    }
    // Eyes and brows.
    const QPointF le(47 + fx, 64);
    const QPointF re(73 + fx, 64);
    drawEye(p, c, le, h);
    drawEye(p, c, re, h);
    // Raised brows sit 4 px higher.
    const double browY = h.brows ? 51 : 55;
    // Hair styles 3 and 4 get a deeper brow shade (darker 130 instead of 110).
    p.setPen(QPen(l.hairStyle == 3 || l.hairStyle == 4 ? l.hair.darker(130) : l.hair.darker(110),
                  2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (QPointF e : {le, re}) {
        QPainterPath brow;
        brow.moveTo(e.x() - 7, browY + 2);
        brow.quadTo(e.x(), browY - 3, e.x() + 7, browY + 1);
        p.drawPath(brow);
    }
    // Nose.
    p.setPen(QPen(l.skin.darker(150), 1.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath nose;
    // The nose moves 1.2 to 1.4 times the eye shift, so it leads the turn and reads as nearer the
    // viewer.
    nose.moveTo(60 + fx * 1.3, 66);
    nose.quadTo(64 + fx * 1.4, 76, 60 + fx * 1.4, 79);
    nose.quadTo(57 + fx * 1.3, 80, 55 + fx * 1.2, 78);
    p.drawPath(nose);
    // A little shade under the lower lip and along the jaw.
    p.setPen(Qt::NoPen);
    // The chin shade is the darker skin tone at alpha 70.
    p.setBrush(QColor(l.skin.darker(125).red(), l.skin.darker(125).green(),
                      l.skin.darker(125).blue(), 70));
    p.drawEllipse(QPointF(60 + fx, 100), 6, 2.5);
    // Moustache.
    if (l.moustache) {
        p.setPen(outlinePen(l.hair, 1));
        p.setBrush(l.hair);
        QPainterPath m;
        m.moveTo(60 + fx, 82);
        m.cubicTo(54 + fx, 79, 46 + fx, 82, 44 + fx, 88);
        m.cubicTo(50 + fx, 86, 56 + fx, 86, 60 + fx, 85);
        m.cubicTo(64 + fx, 86, 70 + fx, 86, 76 + fx, 88);
        m.cubicTo(74 + fx, 82, 66 + fx, 79, 60 + fx, 82);
        m.closeSubpath();
        p.drawPath(m);
    }
    // The mouth goes on after the moustache and beard, so it always shows on top of them.
    drawMouth(p, c, QPointF(60 + fx, 91), h.mouth);
    if (l.glasses) {
        // The lenses are an almost clear blue tint (alpha 40) over eyes that are already drawn.
        p.setBrush(QColor(220, 230, 255, 40));
        p.setPen(QPen(QColor(60, 50, 40), 1.8));
        p.drawEllipse(le, 10, 8.5);
        p.drawEllipse(re, 10, 8.5);
        p.drawLine(le + QPointF(10, -1), re + QPointF(-10, -1));
    }
    // The front hair or hat goes last, so fringes, brims and caps overlap the forehead.
    drawHairFront(p, c, sx);
}

// The painter must end before onBlack reads the pixels.
QImage headImage(const Character& c, const HeadState& h) {
    QImage img = blank(kHeadWidth, kHeadHeight);
    QPainter p(&img);
    drawHead(p, c, h);
    p.end();
    return onBlack(img);
}

// ---- Bodies -------------------------------------------------------------------

struct Pose {
    // The default pose has both hands resting near the middle of the table, with elbows well
    // outside the shoulders.
    QPointF leftElbow{52, 222}, leftHand{118, 232};
    QPointF rightElbow{246, 222}, rightHand{180, 232};
    int prop = 0;  // 0 none, 1 card fan, 2 two half decks, 3 teacup, 4 fists
    double propAngle = 0;
};

// The arm is a quadratic curve from shoulder to hand, with the elbow as its control point, so the
// sleeve bends toward the elbow without passing through it. A stroke 3 px wider in a darker shade
// goes down first, and the sleeve stroke on top leaves an outline. Character 6 gets thinner arms
// and no shirt cuff.
void drawArm(QPainter& p, const Character& c, QPointF shoulder, QPointF elbow, QPointF hand,
             bool fist) {
    const QColor sleeve = c.number == 6 ? c.look.jacket.darker(125)
                                        : c.look.jacket;  // Rosa wears long evening gloves
    QPainterPath arm;
    arm.moveTo(shoulder);
    arm.quadTo(elbow, hand);
    const double width = c.number == 6 ? 18 : 27;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(sleeve.darker(190), width + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arm);
    p.setPen(QPen(sleeve, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arm);
    // Cuff and hand.
    const QPointF dir = hand - elbow;
    const double len = std::hypot(dir.x(), dir.y());
    // The forearm direction sets where the cuff sits. When hand and elbow coincide, straight down
    // is used instead of dividing by zero.
    const QPointF unit = len > 0 ? dir / len : QPointF(0, 1);
    if (c.number != 6) {
        p.setPen(QPen(c.look.shirt.darker(130), 1));
        p.setBrush(c.look.shirt);
        // The cuff sits 10 px back from the hand along the forearm.
        p.drawEllipse(hand - unit * 10, 11, 11);
    }
    p.setPen(outlinePen(c.look.skin, 1.4));
    p.setBrush(c.look.skin);
    // A fist is round and has no finger lines, while an open hand is wider and gets three finger
    // creases.
    p.drawEllipse(hand, fist ? 11 : 12.5, fist ? 11 : 10.5);
    if (!fist) {
        p.setPen(QPen(c.look.skin.darker(140), 1));
        for (int k = -1; k <= 1; ++k)
            p.drawLine(hand + QPointF(k * 4, 2), hand + QPointF(k * 4, 8));
    }
}

// Each card is rotated about a pivot 18 px below at, with the card rectangle above the pivot, so
// the cards fan out. Angles are centred on tilt. For example, 7 cards with spread 9 span tilt - 27
// to tilt + 27 degrees, and 3 with spread 2 span ±2.
void drawCardFan(QPainter& p, QPointF at, int count, double spread, double tilt) {
    for (int i = 0; i < count; ++i) {
        p.save();
        p.translate(at + QPointF(0, 18));
        p.rotate(tilt + (i - (count - 1) / 2.0) * spread);
        QRectF card(-11, -44, 22, 32);
        p.setPen(QPen(QColor(120, 120, 120), 1));
        p.setBrush(QColor(250, 250, 246));
        p.drawRoundedRect(card, 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 22, 36));
        p.drawRoundedRect(card.adjusted(2.5, 2.5, -2.5, -2.5), 1.5, 1.5);
        p.restore();
    }
}

void drawTorso(QPainter& p, const Character& c) {
    const Look& l = c.look;
    // sw is half the shoulder width, scaled by build. For example, build 1.2 gives 100.8 px either
    // side of kCx.
    const double sw = 84 * l.build;
    // Long hair falls over the shoulders.
    if (l.hairStyle == 5) {
        p.setPen(outlinePen(l.hair, 1.4));
        p.setBrush(l.hair);
        p.drawRoundedRect(QRectF(kCx - 52, 100, 104, 80), 30, 30);
    }
    QPainterPath torso;
    torso.moveTo(kCx - sw - 8, 250);
    torso.lineTo(kCx - sw - 4, 168);
    torso.cubicTo(kCx - sw, 140, kCx - sw + 22, 128, kCx - 24, 122);
    torso.lineTo(kCx + 24, 122);
    torso.cubicTo(kCx + sw - 22, 128, kCx + sw, 140, kCx + sw + 4, 168);
    torso.lineTo(kCx + sw + 8, 250);
    torso.closeSubpath();
    QLinearGradient g(0, 120, 0, 242);
    g.setColorAt(0, l.jacket.lighter(115));
    g.setColorAt(1, l.jacket.darker(115));
    p.setPen(outlinePen(l.jacket, 1.8));
    p.setBrush(g);
    // Neck under the collar.
    p.save();
    p.setPen(outlinePen(l.skin, 1.4));
    p.setBrush(l.skin.darker(108));
    p.drawRect(QRectF(kCx - 13, 96, 26, 34));
    p.restore();
    p.drawPath(torso);
    // Opening at the neck.
    QPainterPath vee;
    // Characters 6 and 7 have their own necklines, and everyone else gets a shirt V with lapels.
    if (c.number == 6) {  // the gown's neckline
        vee.moveTo(kCx - 40, 124);
        vee.cubicTo(kCx - 20, 150, kCx + 20, 150, kCx + 40, 124);
        vee.closeSubpath();
        p.setPen(outlinePen(l.skin, 1.2));
        p.setBrush(l.skin);
        p.drawPath(vee);
    } else if (c.number == 7) {  // hoodie: round neckline and strings
        p.setPen(outlinePen(l.shirt, 1.2));
        p.setBrush(l.shirt);
        p.drawChord(QRectF(kCx - 24, 106, 48, 36), 180 * 16, 180 * 16);
        p.setPen(QPen(QColor(240, 240, 240), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx - 12, 134), QPointF(kCx - 14, 170));
        p.drawLine(QPointF(kCx + 12, 134), QPointF(kCx + 14, 170));
        p.setPen(QPen(l.jacket.darker(130), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(kCx - 40, 196, 80, 40), 8, 8);  // the front pocket
    } else {
        vee.moveTo(kCx - 24, 122);
        vee.lineTo(kCx + 24, 122);
        vee.lineTo(kCx, 196);
        vee.closeSubpath();
        p.setPen(outlinePen(l.shirt, 1.2));
        p.setBrush(l.shirt);
        p.drawPath(vee);
        // Lapels.
        p.setPen(outlinePen(l.jacket, 1.4));
        p.setBrush(l.jacket.darker(112));
        for (double side : {-1.0, 1.0}) {
            QPainterPath lapel;
            lapel.moveTo(kCx + side * 24, 122);
            lapel.lineTo(kCx + side * 40, 150);
            lapel.lineTo(kCx + side * 26, 156);
            lapel.lineTo(kCx + side * 2, 200);
            lapel.lineTo(kCx + side * 8, 190);
            lapel.closeSubpath();
            p.drawPath(lapel);
        }
        // Character 1 gets pinstripes every 9 px across the jacket, skipping within 30 px of the
        // centre where the shirt and lapels are. Each stripe leans outward by 5% of its distance
        // from the centre.
        if (c.number == 1) {  // pinstripes
            p.setPen(QPen(l.jacket.lighter(150), 0.8));
            for (double x = kCx - sw; x < kCx + sw; x += 9) {
                if (std::abs(x - kCx) < 30) continue;
                p.drawLine(QPointF(x, 140), QPointF(x + (x - kCx) * 0.05, 250));
            }
        }
    }
    // Neckwear.
    switch (l.neckwear) {
        case 1: {
            p.setPen(outlinePen(l.accent, 1.2));
            p.setBrush(l.accent);
            QPainterPath tie;
            tie.moveTo(kCx - 6, 126);
            tie.lineTo(kCx + 6, 126);
            tie.lineTo(kCx + 4, 134);
            tie.lineTo(kCx + 9, 184);
            tie.lineTo(kCx, 196);
            tie.lineTo(kCx - 9, 184);
            tie.lineTo(kCx - 4, 134);
            tie.closeSubpath();
            p.drawPath(tie);
            break;
        }
        case 2: {
            p.setPen(outlinePen(l.accent, 1.2));
            p.setBrush(l.accent);
            QPainterPath bow;
            bow.moveTo(kCx, 130);
            bow.lineTo(kCx - 16, 122);
            bow.lineTo(kCx - 16, 140);
            bow.closeSubpath();
            bow.moveTo(kCx, 130);
            bow.lineTo(kCx + 16, 122);
            bow.lineTo(kCx + 16, 140);
            bow.closeSubpath();
            p.drawPath(bow);
            p.drawEllipse(QPointF(kCx, 131), 4, 5);
            break;
        }
        case 3:
            p.setPen(QPen(QColor(180, 170, 150), 0.8));
            p.setBrush(l.accent);
            for (int k = 0; k <= 12; ++k) {
                // Thirteen beads lie along the lower part of an ellipse, from 0.15π to 0.85π.
                // Since y grows downward, positive sines put them below y 118, around the collar.
                const double a = kPi * (0.15 + 0.7 * k / 12.0);
                p.drawEllipse(QPointF(kCx + 30 * std::cos(a), 118 + 22 * std::sin(a)), 3, 3);
            }
            break;
        case 4:
            p.setPen(outlinePen(l.shirt, 1.2));
            p.setBrush(l.shirt);
            p.drawRoundedRect(QRectF(kCx - 26, 116, 52, 18), 8, 8);
            break;
        case 5: {  // a tin star on the vest
            QPainterPath star;
            const QPointF c0(kCx - 44, 170);
            for (int k = 0; k < 10; ++k) {
                // Ten points start straight up and step 36 degrees apart, alternating radius 14
                // and 6 to make a five-pointed star, placed left of centre on the chest.
                const double a = -kPi / 2 + k * kPi / 5;
                const double r = k % 2 ? 6 : 14;
                const QPointF pt = c0 + QPointF(r * std::cos(a), r * std::sin(a));
                if (k == 0)
                    star.moveTo(pt);
                else
                    star.lineTo(pt);
            }
            star.closeSubpath();
            p.setPen(outlinePen(l.accent, 1.2));
            p.setBrush(l.accent);
            p.drawPath(star);
            break;
        }
        default:
            break;
    }
}

// The card fan is drawn before the arms so the hands hold it in front. The half decks and teacup
// come after the arms so they sit in the hands. The shoulders sit 10 px inside the torso edge.
void drawBody(QPainter& p, const Character& c, const Pose& pose) {
    p.setRenderHint(QPainter::Antialiasing);
    drawTorso(p, c);
    const double sw = 84 * c.look.build;
    const QPointF ls(kCx - sw + 10, 150);
    const QPointF rs(kCx + sw - 10, 150);
    if (pose.prop == 1)
        drawCardFan(p, (pose.leftHand + pose.rightHand) / 2 + QPointF(0, -8), 7, 9, pose.propAngle);
    drawArm(p, c, ls, pose.leftElbow, pose.leftHand, pose.prop == 4);
    drawArm(p, c, rs, pose.rightElbow, pose.rightHand, pose.prop == 4);
    if (pose.prop == 2) {  // a deck split in two, riffled by the thumbs
        drawCardFan(p, pose.leftHand + QPointF(6, -4), 3, 2, -pose.propAngle);
        drawCardFan(p, pose.rightHand + QPointF(-6, -4), 3, 2, pose.propAngle);
    }
    if (pose.prop == 3) {  // teacup in the right hand
        const QPointF cup = pose.rightHand + QPointF(-4, -16);
        p.setPen(outlinePen(QColor(250, 250, 250)));
        p.setBrush(QColor(250, 250, 250));
        p.drawRoundedRect(QRectF(cup.x() - 12, cup.y() - 10, 24, 18), 4, 8);
        p.setBrush(QColor(120, 170, 220));
        p.drawRect(QRectF(cup.x() - 12, cup.y() - 3, 24, 4));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 200, 200), 3));
        p.drawEllipse(cup + QPointF(14, 0), 5, 5);
    }
}

// A null head gives a body-only frame, which the idle poses use. Otherwise the head is drawn over
// the body at the head offset, in the same plain-pixel coordinates.
QImage frame(const Character& c, const Pose& pose, const HeadState* head) {
    QImage img = blank(kAreaWidth, kAreaHeight);
    QPainter p(&img);
    drawBody(p, c, pose);
    if (head) {
        p.translate(kHeadLeft, kHeadTopInBody);
        drawHead(p, c, *head);
    }
    p.end();
    return onBlack(img);
}

// Four idle poses. The first keeps the defaults, the second holds a card fan, the third slides
// both hands left, and the fourth swaps the hands across so the arms cross.
std::vector<Pose> idlePoses() {
    std::vector<Pose> poses(4);
    poses[1].leftHand = {128, 196};
    poses[1].rightHand = {170, 198};
    poses[1].leftElbow = {58, 226};
    poses[1].rightElbow = {240, 226};
    poses[1].prop = 1;
    poses[2].leftHand = {96, 230};
    poses[2].rightHand = {142, 226};
    poses[2].rightElbow = {236, 230};
    poses[3].leftElbow = {60, 214};
    poses[3].leftHand = {188, 204};
    poses[3].rightElbow = {238, 214};
    poses[3].rightHand = {110, 204};
    return poses;
}

// Six frames with t going 0, 0.2, … 1. The wave swings the right hand by 24·sin(2πt): x is 236,
// about 258.8, 250.1, 221.9, 213.2 and back to 236. The shuffle tilts the half decks from -18 to
// +18 degrees. bodyAnimation values other than 0 to 2 all touch the hat.
std::vector<Pose> bodyAnimation(const Character& c) {
    std::vector<Pose> frames;
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0;
        Pose f;
        switch (c.bodyAnimation) {
            case 0:  // shuffle
                f.leftHand = {122, 206};
                f.rightHand = {176, 206};
                f.leftElbow = {58, 226};
                f.rightElbow = {240, 226};
                f.prop = 2;
                f.propAngle = -18 + 36 * t;
                break;
            case 1:  // a friendly wave
                f.rightElbow = {246, 176};
                f.rightHand = {236 + 24 * std::sin(t * 2 * kPi), 96};
                break;
            case 2:  // a sip of tea
                f.rightElbow = {236, 220 - 40 * t};
                // The sip lifts the hand from (184, 228) to (172, 120), near the mouth, while the
                // elbow rises 40 px.
                f.rightHand = {184 - 12 * t, 228 - 108 * t};
                f.prop = 3;
                break;
            default:  // a touch of the hat brim
                f.rightElbow = {246, 200 - 50 * t};
                f.rightHand = {200 - 4 * t, 228 - 180 * t};
                break;
        }
        frames.push_back(f);
    }
    return frames;
}

// Six frames as in bodyAnimation. Cheering raises both hands from waist height to (38, 46) and
// (260, 46). Applause alternates with i % 2, hands apart at x 120 and 178 on even frames and
// together at 142 and 156 on odd ones.
std::vector<Pose> winLoseAnimation(const Character& c) {
    std::vector<Pose> frames;
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0;
        Pose f;
        switch (c.winLoseAnimation) {
            case 0:  // both arms up
                f.leftElbow = {40, 220 - 110 * t};
                f.leftHand = {118 - 80 * t, 232 - 186 * t};
                f.rightElbow = {258, 220 - 110 * t};
                f.rightHand = {180 + 80 * t, 232 - 186 * t};
                break;
            case 1:  // fist pump
                f.rightElbow = {250, 200 - 40 * t};
                f.rightHand = {200 + 40 * t, 200 - 130 * t};
                f.prop = 4;
                break;
            default:  // applause
                f.leftElbow = {62, 214};
                f.rightElbow = {236, 214};
                f.leftHand = {120.0 + 22.0 * (i % 2), 184};
                f.rightHand = {178.0 - 22.0 * (i % 2), 184};
                break;
        }
        frames.push_back(f);
    }
    return frames;
}

// ---- Table objects ------------------------------------------------------------

QImage objectImage(const QString& kind) {
    struct Size {
        int w, h;
    };
    // Each kind has a fixed canvas size. An unknown kind makes at() throw std::out_of_range, so
    // every string in Character::objects must be one of these keys.
    const std::map<QString, Size> sizes{
        {"glass", {36, 46}},     {"lamp", {64, 112}}, {"teapot", {76, 58}},
        {"cookies", {72, 34}},   {"cup", {50, 38}},   {"dice", {56, 32}},
        {"horseshoe", {46, 50}}, {"ship", {94, 52}},  {"microphone", {40, 100}},
        {"roses", {48, 96}},     {"soda", {30, 50}},  {"coffee", {46, 48}}};
    const Size s = sizes.at(kind);
    QImage img = blank(s.w, s.h);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = s.w, h = s.h;
    if (kind == "glass") {
        p.setPen(QPen(QColor(200, 210, 220), 1.5));
        p.setBrush(QColor(200, 140, 50));
        p.drawRect(QRectF(5, 18, w - 10, h - 22));
        p.setBrush(QColor(220, 240, 250, 200));
        p.drawRect(QRectF(9, 20, 10, 9));
        p.drawRect(QRectF(17, 24, 10, 9));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 4, w - 8, h - 6));
        p.setPen(QPen(QColor(255, 255, 255), 2));
        p.drawLine(QPointF(8, 8), QPointF(8, h - 8));
    } else if (kind == "lamp") {
        p.setPen(outlinePen(QColor(200, 160, 60)));
        p.setBrush(QColor(200, 160, 60));
        p.drawRoundedRect(QRectF(8, h - 14, w - 16, 12), 4, 4);
        p.drawRect(QRectF(w / 2 - 3, 40, 6, h - 52));
        QLinearGradient g(0, 8, 0, 42);
        g.setColorAt(0, QColor(40, 140, 80));
        g.setColorAt(1, QColor(16, 90, 50));
        p.setBrush(g);
        p.setPen(outlinePen(QColor(30, 110, 60)));
        QPainterPath shade;
        shade.moveTo(14, 8);
        shade.lineTo(w - 14, 8);
        shade.lineTo(w - 2, 40);
        shade.lineTo(2, 40);
        shade.closeSubpath();
        p.drawPath(shade);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 170));
        p.drawEllipse(QPointF(w / 2, 42), w / 2 - 8, 3);
    } else if (kind == "teapot") {
        const QColor china(240, 244, 250);
        p.setPen(outlinePen(china));
        p.setBrush(china);
        p.drawEllipse(QRectF(14, 12, 48, 44));
        QPainterPath spout;
        spout.moveTo(58, 34);
        spout.quadTo(70, 30, 74, 14);
        spout.lineTo(70, 14);
        spout.quadTo(66, 26, 56, 26);
        spout.closeSubpath();
        p.drawPath(spout);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(china.darker(120), 5));
        p.drawArc(QRectF(2, 20, 20, 22), 60 * 16, 240 * 16);
        p.setPen(outlinePen(china));
        p.setBrush(china);
        p.drawEllipse(QPointF(38, 10), 6, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 120, 200));
        for (int k = 0; k < 5; ++k) p.drawEllipse(QPointF(22 + k * 8, 36 + (k % 2) * 4), 3, 3);
    } else if (kind == "cookies") {
        p.setPen(outlinePen(QColor(236, 236, 240)));
        p.setBrush(QColor(236, 236, 240));
        p.drawEllipse(QRectF(2, 20, w - 4, 12));
        p.setBrush(QColor(200, 150, 80));
        p.setPen(outlinePen(QColor(200, 150, 80)));
        for (int k = 0; k < 4; ++k) p.drawEllipse(QPointF(16 + k * 13, 20 - (k % 2) * 6), 10, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 50, 30));
        for (int k = 0; k < 8; ++k) p.drawEllipse(QPointF(12 + k * 7, 18 - (k % 3) * 3), 1.4, 1.4);
    } else if (kind == "cup" || kind == "coffee") {
        // "cup" and "coffee" share one mug shape. Coffee is a blue enamel mug with steam rising
        // above it, while the cup is white and stands on a saucer.
        const bool enamel = kind == "coffee";
        const QColor cup = enamel ? QColor(70, 110, 160) : QColor(246, 246, 250);
        if (enamel) {
            p.setPen(QPen(QColor(200, 200, 200, 160), 2));
            p.setBrush(Qt::NoBrush);
            QPainterPath steam;
            steam.moveTo(18, 16);
            steam.cubicTo(12, 10, 24, 6, 18, 0);
            steam.moveTo(28, 16);
            steam.cubicTo(22, 10, 34, 6, 28, 0);
            p.drawPath(steam);
        } else {
            p.setPen(outlinePen(cup));
            p.setBrush(cup);
            p.drawEllipse(QRectF(2, h - 10, w - 4, 8));
        }
        p.setPen(outlinePen(cup));
        p.setBrush(cup);
        p.drawRoundedRect(QRectF(8, 16, 28, h - 22), 4, 4);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(cup.darker(115), 4));
        p.drawEllipse(QPointF(38, 28), 7, 7);
        p.setPen(QPen(enamel ? QColor(240, 240, 240) : QColor(200, 120, 140), 2));
        p.drawLine(QPointF(10, 20), QPointF(34, 20));
    } else if (kind == "dice") {
        // A pip layout that composes faces: an odd count adds the centre, 2 or more add one
        // diagonal, 4 or more the other diagonal, and 6 adds the middle pair. For example, 5 gives
        // the centre plus four corners. Pips are spaced 27% of the die width from the centre.
        auto die = [&](QRectF r, int pips) {
            p.setPen(outlinePen(QColor(250, 250, 246)));
            p.setBrush(QColor(250, 250, 246));
            p.drawRoundedRect(r, 4, 4);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(180, 20, 30));
            const QPointF c = r.center();
            const double d = r.width() * 0.27;
            auto pip = [&](double x, double y) {
                p.drawEllipse(c + QPointF(x * d, y * d), 2.4, 2.4);
            };
            if (pips % 2) pip(0, 0);
            if (pips >= 2) {
                pip(-1, -1);
                pip(1, 1);
            }
            if (pips >= 4) {
                pip(1, -1);
                pip(-1, 1);
            }
            if (pips == 6) {
                pip(-1, 0);
                pip(1, 0);
            }
        };
        die(QRectF(2, 6, 24, 24), 5);
        die(QRectF(30, 8, 22, 22), 6);
    } else if (kind == "horseshoe") {
        p.setPen(QPen(QColor(160, 160, 170), 10, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // The arc starts at 200 degrees and sweeps 220 degrees clockwise, leaving the opening at
        // the bottom. A wide grey stroke is followed by a thin dark line along its middle.
        p.drawArc(QRectF(6, 4, 34, 40), 200 * 16, -220 * 16);
        p.setPen(QPen(QColor(90, 90, 100), 1.2));
        p.drawArc(QRectF(6, 4, 34, 40), 200 * 16, -220 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 70));
        for (int k = 0; k < 6; ++k) {
            // The six nail holes sit at 200, 156, 112, 68, 24 and -20 degrees, on the arc's centre
            // line. The sine is subtracted because y grows downward.
            const double a = (200 - k * 44) * kPi / 180;
            p.drawEllipse(QPointF(23 + 17 * std::cos(a), 24 - 20 * std::sin(a)), 1.3, 1.3);
        }
    } else if (kind == "ship") {
        p.setPen(QPen(QColor(180, 220, 210), 1.5));
        p.setBrush(QColor(120, 190, 180, 90));
        p.drawRoundedRect(QRectF(4, 6, 74, 42), 18, 18);
        p.setBrush(QColor(150, 100, 50));
        p.drawRect(QRectF(76, 18, 14, 16));
        p.setPen(outlinePen(QColor(130, 80, 40)));
        p.setBrush(QColor(130, 80, 40));
        QPainterPath hull;
        hull.moveTo(16, 34);
        hull.lineTo(66, 34);
        hull.lineTo(60, 42);
        hull.lineTo(22, 42);
        hull.closeSubpath();
        p.drawPath(hull);
        p.setPen(QPen(QColor(80, 50, 30), 1.5));
        p.drawLine(QPointF(32, 34), QPointF(32, 12));
        p.drawLine(QPointF(48, 34), QPointF(48, 10));
        p.setPen(outlinePen(QColor(250, 250, 240)));
        p.setBrush(QColor(250, 250, 240));
        p.drawRect(QRectF(25, 14, 14, 16));
        p.drawRect(QRectF(41, 12, 14, 18));
        p.setPen(QPen(QColor(240, 250, 250, 200), 2));
        p.drawLine(QPointF(14, 10), QPointF(60, 10));
    } else if (kind == "microphone") {
        p.setPen(outlinePen(QColor(170, 170, 180)));
        p.setBrush(QColor(170, 170, 180));
        p.drawRect(QRectF(w / 2 - 2, 40, 4, h - 50));
        p.drawEllipse(QRectF(6, h - 12, w - 12, 10));
        QLinearGradient g(6, 0, w - 6, 0);
        g.setColorAt(0, QColor(150, 150, 160));
        g.setColorAt(0.4, QColor(240, 240, 250));
        g.setColorAt(1, QColor(120, 120, 130));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(8, 2, w - 16, 42), 12, 12);
        p.setPen(QPen(QColor(110, 110, 120), 1));
        for (int k = 0; k < 6; ++k) p.drawLine(QPointF(10, 8 + k * 6), QPointF(w - 10, 8 + k * 6));
    } else if (kind == "roses") {
        p.setPen(QPen(QColor(40, 120, 50), 2));
        for (int k = 0; k < 3; ++k)
            p.drawLine(QPointF(24, 56), QPointF(12 + k * 12, 16 + (k % 2) * 8));
        p.setPen(outlinePen(QColor(200, 30, 50)));
        p.setBrush(QColor(200, 30, 50));
        for (int k = 0; k < 3; ++k) p.drawEllipse(QPointF(12 + k * 12, 14 + (k % 2) * 8), 7, 7);
        p.setPen(outlinePen(QColor(150, 200, 230)));
        p.setBrush(QColor(150, 200, 230, 220));
        QPainterPath vase;
        vase.moveTo(14, 50);
        vase.lineTo(34, 50);
        vase.cubicTo(44, 70, 40, 90, 34, 94);
        vase.lineTo(14, 94);
        vase.cubicTo(8, 90, 4, 70, 14, 50);
        vase.closeSubpath();
        p.drawPath(vase);
    } else if (kind == "soda") {
        QLinearGradient g(2, 0, w - 2, 0);
        g.setColorAt(0, QColor(160, 20, 30));
        g.setColorAt(0.4, QColor(230, 60, 60));
        g.setColorAt(1, QColor(130, 10, 20));
        p.setPen(outlinePen(QColor(180, 30, 40)));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(3, 4, w - 6, h - 6), 4, 4);
        p.setBrush(QColor(200, 200, 210));
        p.drawEllipse(QRectF(3, 2, w - 6, 6));
        p.setPen(QPen(QColor(250, 250, 250), 2));
        p.drawLine(QPointF(8, 22), QPointF(w - 8, 30));
    }
    p.end();
    return onBlack(img);
}

// ---- Contact sheet ------------------------------------------------------------

// Black keyed out over a felt-green backdrop, as on a table.
void drawKeyed(QPainter& p, QPoint at, const QImage& img) {
    // Converting the opaque RGB32 image gives every pixel alpha 255. Only pixels whose colour is
    // exactly black are then cleared. onBlack lifted drawn black to near-black, so only the
    // background turns transparent.
    QImage keyed = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((row[x] & 0xFFFFFF) == 0) row[x] = 0;
    }
    p.drawImage(at, keyed);
}

// Every picture of a character, in file order, at the density of gDensity.
QList<QPair<QString, QImage>> picturesOf(const Character& c) {
    const QString n = QString::number(c.number);
    const QString pics = "P" + n + "/Pics/P" + n;
    QList<QPair<QString, QImage>> out;
    const HeadState smile;
    const QImage full = frame(c, Pose{}, &smile);
    out.append({pics + "bFull.bmp", full});
    // The opponent window asks for the same picture in lower case.
    out.append({pics + "bfull.bmp", full});
    const std::vector<Pose> poses = idlePoses();
    for (size_t k = 0; k < poses.size(); ++k)
        out.append({pics + "b" + QString::number(k + 1) + ".bmp", frame(c, poses[k], nullptr)});
    HeadState happy;
    happy.mouth = 1;
    happy.brows = true;
    const std::vector<Pose> ba = bodyAnimation(c);
    for (size_t k = 0; k < ba.size(); ++k) {
        HeadState h = smile;
        // During the tea sip the eyes close from the fourth frame on.
        if (c.bodyAnimation == 2) h.eyes = k >= 3 ? 1 : 0;
        out.append({pics + "ba" + QString::number(k + 1) + ".bmp", frame(c, ba[k], &h)});
    }
    const std::vector<Pose> bwl = winLoseAnimation(c);
    for (size_t k = 0; k < bwl.size(); ++k) {
        HeadState h = happy;
        // The win/lose mouth alternates between grin and wide open frame by frame.
        h.mouth = k % 2 ? 3 : 1;
        out.append({pics + "bwl" + QString::number(k + 1) + ".bmp", frame(c, bwl[k], &h)});
    }
    // Idle heads; the third is the plain face that face-only talking starts from.
    std::vector<HeadState> idle(5);
    // Of the five idle heads, the first is plain, the second blinks, the third stays plain, the
    // fourth looks left and the fifth looks right with raised brows.
    idle[1].eyes = 1;
    idle[3].look = -1;
    idle[4].look = 1;
    idle[4].brows = true;
    for (size_t k = 0; k < idle.size(); ++k)
        out.append({pics + "hr" + QString::number(k + 1) + ".bmp", headImage(c, idle[k])});
    for (int k = 1; k <= 5; ++k) {
        HeadState h;
        // The turn grows from 0.2 to 1.0. Odd-numbered characters turn toward positive yaw and
        // even-numbered ones toward negative, and the gaze follows the turn.
        h.yaw = 0.2 * k * (c.number % 2 ? 1 : -1);
        h.look = h.yaw;
        out.append({pics + "hs" + QString::number(k) + ".bmp", headImage(c, h)});
    }
    // The talking mouths cycle open, wide, "o", "ee", grin and open, with the brows raised on the
    // second and fifth frames.
    const int mouths[] = {2, 3, 4, 5, 1, 2};
    for (int k = 0; k < 6; ++k) {
        HeadState h;
        h.mouth = mouths[k];
        h.brows = k % 3 == 1;
        QImage talk = headImage(c, h);
        if (c.faceOnlyTalk) {
            // kFaceRect is given in plain pixels, so it is scaled by gDensity to crop the same
            // face area from a double-density head.
            const QRect face(kFaceRect.topLeft() * gDensity, kFaceRect.size() * gDensity);
            talk = talk.copy(face);
        }
        out.append({pics + "ht" + QString::number(k + 1) + ".bmp", talk});
    }
    for (int k = 0; k < c.objects.size(); ++k)
        out.append({pics + "o" + QString::number(k + 1) + ".bmp", objectImage(c.objects[k])});
    return out;
}

}  // namespace

// For each character the pictures are drawn twice: first at density 2, written as "@2x.png"
// copies, then at density 1 under their own names. gDensity is shared state that blank and
// picturesOf read, so it must be set before each picturesOf call. The first failed write stops
// everything and returns false.
bool writeCharacterPictures(const QList<Character>& characters, const QString& assetDir,
                            const QString& sheetDir) {
    for (const Character& c : characters) {
        const QString n = QString::number(c.number);
        // The double-density copies first, "<name>@2x.png" beside each picture.
        gDensity = 2.0;
        for (const auto& [name, img] : picturesOf(c)) {
            const QString sharp = name.left(name.size() - 4) + "@2x.png";
            if (!writeImage(assetDir, sharp, img)) return false;
        }
        gDensity = 1.0;
        const QList<QPair<QString, QImage>> out = picturesOf(c);
        for (const auto& [name, img] : out)
            if (!writeImage(assetDir, name, img)) return false;

        // With no sheet folder, only the game pictures are written.
        if (sheetDir.isEmpty()) continue;
        // Contact sheet: every picture in file order, five to a row.
        const int cell = 306;
        const int cols = 5;
        // The lowercase duplicate is left out and the remainder is divided by five, rounding up.
        // For example, 36 pictures give (36 - 1 + 4) / 5 = 7 rows.
        const int rows = (static_cast<int>(out.size()) - 1 + cols - 1) / cols;
        QImage sheet(cols * cell, rows * (kAreaHeight + 8) + 8, QImage::Format_ARGB32);
        sheet.fill(QColor(30, 100, 64));
        QPainter p(&sheet);
        int i = 0;
        for (const auto& [name, img] : out) {
            // The duplicate is skipped before i advances, so it takes no cell.
            if (name.endsWith("bfull.bmp")) continue;
            const QPoint at((i % cols) * cell + 4, (i / cols) * (kAreaHeight + 8) + 4);
            // Pictures narrower than the body area, such as heads and objects, get a lighter green
            // panel that shows their bounds.
            if (img.width() < kAreaWidth) p.fillRect(QRect(at, img.size()), QColor(60, 130, 90));
            drawKeyed(p, at, img);
            ++i;
        }
        p.end();
        if (!writeImage(sheetDir, "character" + n + ".png", sheet)) return false;
    }
    return true;
}

}  // namespace corvale::gen
