// The gin rooms: table backgrounds of 801 x 640 with a felt table below and a
// room behind the opponent, and their option-panel thumbnails.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <random>

#include "extras.h"
#include "output.h"

namespace corvale::gen {

namespace {

// Size of every room picture in pixels. The hard-coded positions below, and the 801 that
// sheets.cpp uses for centring and card layout, all assume this size.
constexpr int kW = 801;
constexpr int kH = 640;
constexpr double kPi = 3.14159265358979323846;

// One room's look: the wall gradient runs from wallTop at the top to wallBottom at 340 px, and
// pattern picks a case in drawWall's switch. Pattern 8 has no case of its own and falls to the
// default stone-and-fireplace wall.
struct Room {
    const char* title;
    QColor wallTop, wallBottom;
    int pattern;  // what hangs on the wall
    QColor felt;
    QColor rail;
    // writeTablePreview reads pixel (0,0) of the saved JPEG; when it is pure black, the character
    // is drawn 8 px lower than in other rooms. The three rooms with a black wallTop set this.
    bool darkCorner;  // the top-left stays pure black: the character keeps its own heights
};

// Order matters: writeRooms numbers the files from 1 in this order and seeds each room's random
// details with 100 plus that number, so reordering renames the files and changes the books,
// buildings and stones.
const Room kRooms[] = {
    {"Club Room", QColor(96, 56, 36), QColor(60, 34, 22), 0, QColor(22, 110, 60),
     QColor(110, 62, 30), false},
    {"Midnight Lounge", QColor(0, 0, 0), QColor(20, 30, 70), 7, QColor(24, 60, 130),
     QColor(40, 40, 48), true},
    {"Velvet Parlour", QColor(120, 20, 40), QColor(70, 10, 24), 1, QColor(120, 24, 40),
     QColor(150, 110, 50), false},
    {"Deco Ballroom", QColor(0, 0, 0), QColor(30, 26, 20), 6, QColor(20, 20, 24),
     QColor(200, 160, 70), true},
    {"Beach Cabana", QColor(120, 190, 240), QColor(210, 236, 250), 4, QColor(20, 130, 130),
     QColor(210, 180, 130), false},
    {"Old Library", QColor(70, 50, 36), QColor(50, 36, 26), 3, QColor(30, 90, 50),
     QColor(90, 50, 24), false},
    {"Captain's Cabin", QColor(150, 110, 70), QColor(110, 76, 46), 5, QColor(30, 70, 110),
     QColor(130, 90, 50), false},
    {"Frontier Saloon", QColor(170, 110, 60), QColor(120, 74, 40), 2, QColor(140, 40, 30),
     QColor(90, 56, 30), false},
    {"Mountain Lodge", QColor(90, 96, 110), QColor(60, 64, 74), 8, QColor(40, 90, 70),
     QColor(120, 80, 40), false},
    {"Garden Terrace", QColor(250, 170, 90), QColor(120, 60, 110), 9, QColor(40, 110, 80),
     QColor(230, 230, 220), false},
    {"Jazz Cellar", QColor(0, 0, 0), QColor(60, 20, 70), 7, QColor(90, 30, 100), QColor(30, 30, 34),
     true},
    {"Grand Casino", QColor(40, 30, 20), QColor(20, 14, 10), 1, QColor(16, 100, 56),
     QColor(200, 160, 70), false},
};
// Twelve rooms: the options panel offers them in full pages of four.

void drawWall(QPainter& p, const Room& r, std::mt19937& rng) {
    // The rail drawn next has its top edge at y 290 at the sides and y 233 in the middle, so only
    // the part above that curve shows.
    const int wallH = 340;  // runs on behind the curve of the table
    QLinearGradient g(0, 0, 0, wallH);
    g.setColorAt(0, r.wallTop);
    g.setColorAt(1, r.wallBottom);
    p.fillRect(0, 0, kW, wallH, g);
    // Only pattern 3, pattern 7 and the default draw from rng; the other cases are fixed drawings.
    std::uniform_real_distribution<double> u(0, 1);
    switch (r.pattern) {
        case 0:  // wood wainscot panels and two brass sconces
            // Panels start at x 20 and repeat every 130 px, giving seven; the last one, at 800,
            // lies almost entirely off the picture.
            for (int x = 20; x < kW; x += 130) {
                p.setPen(QPen(r.wallTop.darker(150), 3));
                p.setBrush(r.wallTop.darker(115));
                p.drawRect(QRect(x, 70, 100, 150));
                p.setPen(QPen(r.wallTop.lighter(130), 1));
                p.drawLine(x + 2, 72, x + 98, 72);
            }
            for (int x : {150, 650}) {
                // Each sconce is a glow fading to transparent at radius 80, then a brass stem,
                // then a bright bulb drawn last so it sits on top.
                QRadialGradient glow(QPointF(x, 60), 80);
                glow.setColorAt(0, QColor(255, 220, 150, 160));
                glow.setColorAt(1, QColor(255, 220, 150, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(glow);
                p.drawEllipse(QPointF(x, 60), 80, 80);
                p.setBrush(QColor(220, 180, 90));
                p.drawRect(x - 4, 60, 8, 30);
                p.setBrush(QColor(255, 240, 200));
                p.drawEllipse(QPointF(x, 54), 10, 14);
            }
            break;
        case 1:  // damask stripes and a gilt frame
            for (int x = 0; x < kW; x += 40) p.fillRect(x, 0, 20, 240, QColor(255, 255, 255, 14));
            p.setPen(QPen(QColor(210, 170, 80), 8));
            p.setBrush(QColor(60, 50, 40));
            p.drawRect(60, 50, 140, 110);
            p.drawRect(600, 50, 140, 110);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(110, 130, 90));
            p.drawEllipse(QPointF(130, 105), 40, 30);
            p.setBrush(QColor(150, 110, 80));
            p.drawEllipse(QPointF(670, 110), 30, 36);
            break;
        case 2:  // saloon planks, a mirror and bottles
            for (int x = 0; x < kW; x += 36) {
                p.setPen(QPen(r.wallTop.darker(140), 2));
                p.drawLine(x, 0, x, 340);
            }
            p.setPen(QPen(QColor(120, 80, 40), 10));
            p.setBrush(QColor(170, 190, 200));
            p.drawRect(40, 40, 170, 110);
            p.setPen(QPen(QColor(90, 60, 30), 6));
            p.drawLine(560, 150, 780, 150);
            for (int k = 0; k < 7; ++k) {
                p.setPen(Qt::NoPen);
                // Hues step by 50 degrees, 0 up to 300, across the seven bottles.
                p.setBrush(QColor::fromHsv((k * 50) % 360, 160, 150));
                p.drawRoundedRect(QRect(570 + k * 30, 100, 16, 50), 4, 4);
                p.drawRect(575 + k * 30, 88, 6, 14);
            }
            break;
        case 3:  // bookshelves
            for (int shelf = 0; shelf < 3; ++shelf) {
                const int y = 20 + shelf * 75;
                // Books are packed left to right, one pixel apart, until within 10 px of the right
                // edge. Widths run 8 to 17 and heights 44 to 61, with bottoms on the shelf line
                // y+62, and each book takes four rng draws.
                for (int x = 10; x < kW - 10;) {
                    const int bw = 8 + static_cast<int>(u(rng) * 10);
                    const int bh = 44 + static_cast<int>(u(rng) * 18);
                    p.fillRect(x, y + 62 - bh, bw, bh,
                               QColor::fromHsv(static_cast<int>(u(rng) * 360), 120,
                                               90 + static_cast<int>(u(rng) * 70)));
                    // A 2 px gilt band sits 4 px below each book's top.
                    p.fillRect(x + 1, y + 66 - bh, bw - 2, 2, QColor(220, 190, 110));
                    x += bw + 1;
                }
                // The board is drawn after the books, so it covers their bottom edge.
                p.fillRect(0, y + 62, kW, 10, QColor(60, 36, 20));
            }
            break;
        case 4: {  // sea, sand and a striped awning
            p.fillRect(0, 150, kW, 190, QColor(30, 120, 180));
            p.fillRect(0, 150, kW, 4, QColor(230, 245, 255));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 240, 160));
            p.drawEllipse(QPointF(680, 60), 34, 34);
            for (int x = 0; x < kW; x += 60) {
                // The parity of x/60 alternates red and white scallops.
                p.setBrush(x / 60 % 2 ? QColor(240, 240, 240) : QColor(220, 60, 60));
                QPainterPath scallop;
                scallop.moveTo(x, 0);
                scallop.lineTo(x + 60, 0);
                scallop.lineTo(x + 60, 34);
                // The control point at y 56 sags each scallop's lower edge below its straight 34
                // px sides.
                scallop.quadTo(x + 30, 56, x, 34);
                scallop.closeSubpath();
                p.drawPath(scallop);
            }
            break;
        }
        case 5:  // ship's cabin: planks and portholes
            for (int y = 0; y < 340; y += 26) {
                p.setPen(QPen(r.wallTop.darker(140), 2));
                p.drawLine(0, y, kW, y);
            }
            for (int x : {110, 690}) {
                p.setPen(QPen(QColor(200, 160, 70), 10));
                QLinearGradient sea(0, 50, 0, 150);
                sea.setColorAt(0, QColor(140, 190, 230));
                sea.setColorAt(0.6, QColor(60, 110, 170));
                sea.setColorAt(1, QColor(30, 70, 120));
                p.setBrush(sea);
                p.drawEllipse(QPointF(x, 100), 50, 50);
            }
            break;
        case 6: {  // deco sunbursts in gold, on black
            p.setPen(QPen(QColor(200, 160, 70), 2));
            for (int cx : {120, 680}) {
                // Thirteen rays, k 0 to 12, sweep the upper half circle: a = 0 ends at (cx-110,
                // 220) and a = pi/2 ends at (cx, 110).
                for (int k = 0; k <= 12; ++k) {
                    const double a = kPi * k / 12;
                    p.drawLine(QPointF(cx, 220),
                               QPointF(cx - 110 * std::cos(a), 220 - 110 * std::sin(a)));
                }
                p.setBrush(Qt::NoBrush);
                // Qt arc angles are in sixteenths of a degree, so 0 to 180*16 is the upper half.
                // It matches the rays' radius of 110, and an inner ring of radius 70 follows.
                p.drawArc(QRectF(cx - 110, 110, 220, 220), 0, 180 * 16);
                p.drawArc(QRectF(cx - 70, 150, 140, 140), 0, 180 * 16);
            }
            break;
        }
        case 7:  // a window on the night city
            p.setPen(Qt::NoPen);
            for (int k = 0; k < 120; ++k) {
                const double x = 300 + u(rng) * 200;
                if (x > 230 && x < 570) continue;
                p.setBrush(QColor(255, 255, 230, 120 + static_cast<int>(u(rng) * 120)));
                p.drawEllipse(QPointF(u(rng) * kW, 60 + u(rng) * 100), 1.2, 1.2);
            }
            // Buildings stand every 34 px, but columns b 7 to 16 (x 238 to 544) stay empty. Each
            // building takes one draw for its height and one per window slot.
            for (int b = 0; b < 24; ++b) {
                const int x = b * 34;
                if (x > 220 && x < 560) continue;
                const int h = 40 + static_cast<int>(u(rng) * 80);
                p.fillRect(x, 250 - h, 30, h, QColor(14, 18, 40));
                for (int wy = 250 - h + 6; wy < 240; wy += 10)
                    for (int wx = x + 4; wx < x + 26; wx += 8)
                        if (u(rng) < 0.4) p.fillRect(wx, wy, 4, 5, QColor(250, 210, 120));
            }
            break;
        case 9: {  // sunset over a hedge, with paper lanterns on a string
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 230, 150));
            p.drawEllipse(QPointF(620, 190), 46, 46);
            p.setBrush(QColor(40, 90, 50));
            // Circles every 36 px from x -20 make the hedge's bumpy top, and the rectangle below
            // fills it down to y 342.
            for (int x = -20; x < kW + 40; x += 36) p.drawEllipse(QPointF(x, 232), 34, 30);
            p.fillRect(0, 232, kW, 110, QColor(40, 90, 50));
            p.setPen(QPen(QColor(60, 50, 50), 1.5));
            p.setBrush(Qt::NoBrush);
            QPainterPath wire;
            wire.moveTo(0, 40);
            wire.quadTo(kW / 2.0, 120, kW, 40);
            p.drawPath(wire);
            for (int k = 1; k < 12; ++k) {
                const double t = k / 12.0;
                const double x = kW * t;
                // This is the wire's quadratic Bézier (ends at y 40, control at 120), so each
                // lantern hangs from it. For example, at t 0.5, y = 0.25*40 + 0.5*120 + 0.25*40 =
                // 80.
                const double y = (1 - t) * (1 - t) * 40 + 2 * (1 - t) * t * 120 + t * t * 40;
                // x runs from 66.75 to 734.25. Lanterns k 4 to 8 fall between 240 and 560 and are
                // skipped, leaving three at each side.
                if (x > 240 && x < 560) continue;
                QRadialGradient glow(QPointF(x, y + 14), 22);
                glow.setColorAt(0, QColor(255, 220, 140, 200));
                glow.setColorAt(1, QColor(255, 220, 140, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(glow);
                p.drawEllipse(QPointF(x, y + 14), 22, 22);
                p.setBrush(QColor::fromHsv((k * 40) % 360, 160, 240));
                p.drawEllipse(QPointF(x, y + 14), 8, 10);
            }
            break;
        }
        default: {  // stone fireplace and a mounted pair of skis
            for (int y = 0; y < 340; y += 24)
                for (int x = (y / 24 % 2) * 30; x < kW; x += 60) {
                    p.setPen(QPen(r.wallBottom.darker(130), 2));
                    p.setBrush(r.wallTop.lighter(100 + static_cast<int>(u(rng) * 20)));
                    p.drawRoundedRect(QRect(x, y, 56, 20), 6, 6);
                }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 20, 16));
            p.drawRoundedRect(QRect(40, 110, 160, 140), 60, 60);
            QRadialGradient fire(QPointF(120, 230), 60);
            fire.setColorAt(0, QColor(255, 220, 120));
            fire.setColorAt(0.5, QColor(240, 120, 40));
            fire.setColorAt(1, QColor(120, 30, 10, 0));
            p.setBrush(fire);
            p.drawEllipse(QPointF(120, 220), 60, 40);
            p.setPen(QPen(QColor(180, 40, 40), 8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(620, 40, 760, 180);
            p.drawLine(640, 30, 780, 170);
            break;
        }
    }
    // Filled after the pattern so no decoration covers the corner.
    if (r.darkCorner) {
        // Keep the corner truly black so the game sees a dark room.
        p.fillRect(0, 0, 40, 40, Qt::black);
    }
}

void drawTable(QPainter& p, const Room& r) {
    // The felt sweeps from edge to edge below the opponent, under a warm light.
    QPainterPath table;
    // Both paths start 40 px outside the picture on three sides, so their outlines fall off the
    // canvas and only the curved top edge shows.
    table.moveTo(-40, kH + 40);
    table.lineTo(-40, 290);
    // The control points pull the rail's top from y 290 at the sides up to y 233 at the centre
    // (0.25*290 + 0.75*214).
    table.cubicTo(100, 214, 700, 214, kW + 40, 290);
    table.lineTo(kW + 40, kH + 40);
    table.closeSubpath();
    p.setPen(QPen(r.rail.darker(130), 4));
    p.setBrush(r.rail);
    p.drawPath(table);
    QPainterPath felt;
    felt.moveTo(-40, kH + 40);
    // The felt follows the same curve 22 px lower, leaving a band of rail colour above it.
    felt.lineTo(-40, 312);
    felt.cubicTo(100, 236, 700, 236, kW + 40, 312);
    felt.lineTo(kW + 40, kH + 40);
    felt.closeSubpath();
    QRadialGradient light(QPointF(kW / 2.0, 400), 520);
    light.setColorAt(0, r.felt.lighter(125));
    light.setColorAt(0.7, r.felt);
    light.setColorAt(1, r.felt.darker(160));
    p.setPen(QPen(r.rail.lighter(140), 2));
    p.setBrush(light);
    p.drawPath(felt);
    // A faint weave in the cloth.
    p.setPen(QPen(QColor(255, 255, 255, 6), 1));
    // The lines are drawn across the full width from y 260 without clipping to the felt; at alpha
    // 6 they barely show.
    for (int y = 260; y < kH; y += 3) p.drawLine(0, y, kW, y);
}

QImage roomImage(const Room& r, unsigned seed) {
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A fresh generator per room makes each picture depend only on its own seed, not on the rooms
    // drawn before it.
    std::mt19937 rng(seed);
    drawWall(p, r, rng);
    drawTable(p, r);
    // Darken the edges a touch, as a lamp over the table would.
    QRadialGradient vignette(QPointF(kW / 2.0, kH / 2.0), 560);
    // Transparent out to 60 percent of radius 560 (336 px), darkening to alpha 110 at 560 px. The
    // corners, about 513 px from the centre, get roughly alpha 87.
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillRect(QRect(0, 0, kW, kH), vignette);
    // Refilled after the vignette so the corner ends up pure black.
    if (r.darkCorner) p.fillRect(0, 0, 40, 40, Qt::black);
    return img;
}

}  // namespace

bool writeRooms(const QString& assetDir, const QString& sheetDir) {
    // Contact sheet of three columns by four rows, 270 by 226 per cell plus a 10 px margin: 820 by
    // 914 in all.
    QImage sheet(3 * 270 + 10, 4 * 226 + 10, QImage::Format_RGB32);
    sheet.fill(QColor(40, 40, 40));
    QPainter sp(&sheet);
    int r = 1;
    for (const Room& room : kRooms) {
        const QImage img = roomImage(room, 100 + r);
        const QString n = QString::number(r);
        // Full-size background saved as JPEG at quality 92; writeImage converts it to RGB888
        // first.
        if (!writeImage(assetDir, "Croom" + n + ".jpg", img, 92)) return false;
        // 801 by 640 and 100 by 80 differ in ratio by about 0.1 percent, so ignoring the ratio
        // barely distorts the thumbnail.
        const QImage thumb = img.scaled(100, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!writeImage(assetDir, "CRoom" + n + "T.bmp", thumb)) return false;
        // Room r goes to column (r-1)%3 and row (r-1)/3, scaled to 260 by 208. For example, room 5
        // lands at (280, 236).
        sp.drawImage(QRect(10 + ((r - 1) % 3) * 270, 10 + ((r - 1) / 3) * 226, 260, 208), img);
        ++r;
    }
    // Ends painting before the sheet is saved.
    sp.end();
    // An empty sheetDir skips the contact sheet. Any failure returns false at once, leaving the
    // files already written in place.
    if (!sheetDir.isEmpty() && !writeImage(sheetDir, "rooms.png", sheet)) return false;
    return true;
}

}  // namespace corvale::gen
