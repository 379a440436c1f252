// Smaller pictures, the pointer and the advertising text. The help file is
// copied by the build; the spoken prompts come from corvale-voicelist.
#include "extras.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "output.h"
#include "resources/cardArt.h"
#include "resources/cardPictures.h"

namespace corvale::gen {

namespace {

// Every picture starts here: a premultiplied ARGB image cleared to transparent. A new QImage holds
// uninitialised pixels, and whatever a picture leaves unpainted must show the background through.
QImage transparentImage(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A lamp of the traffic light: lit green, lit red, or dark.
QImage lamp(QColor lit, bool on) {
    // The lamp is drawn in three layers: a dark rim of radius 11, a disc of radius 8.5 whose
    // gradient is centred up and left at (10, 9) so it looks lit from that side, and a highlight
    // with alpha 150 when on or 50 when dark. A dark lamp ignores lit and uses fixed greys.
    QImage img = transparentImage(24, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 44), 2));
    p.setBrush(QColor(24, 24, 28));
    p.drawEllipse(QPointF(12, 12), 11, 11);
    QRadialGradient g(QPointF(10, 9), 11);
    if (on) {
        g.setColorAt(0, lit.lighter(170));
        g.setColorAt(0.5, lit);
        g.setColorAt(1, lit.darker(170));
    } else {
        g.setColorAt(0, QColor(90, 90, 96));
        g.setColorAt(1, QColor(40, 40, 46));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
    p.setBrush(QColor(255, 255, 255, on ? 150 : 50));
    p.drawEllipse(QPointF(9.5, 8.5), 2.6, 1.8);
    return img;
}

// question sets both colour and sign. True gives a blue disc with a question mark; false gives an
// amber disc with an exclamation mark, centred in the whole 32 x 32 box.
QImage dialogIcon(bool question) {
    QImage img = transparentImage(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(12, 10), 22);
    const QColor base = question ? QColor(40, 100, 200) : QColor(230, 160, 20);
    g.setColorAt(0, base.lighter(150));
    g.setColorAt(1, base.darker(120));
    p.setPen(QPen(base.darker(160), 1.5));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
    QFont f("DejaVu Serif");
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, question ? "?" : "!");
    return img;
}

// The speech bubble: its text box is 123 x 50 at (42, 28); the tail points
// down to the left, toward the speaker's mouth.
QImage talkBubble() {
    // The body (a rounded rectangle from x 30 to 204, y 12 to 92) and the tail (curves from (50,
    // 70) to the tip at (2, 96) and back to (70, 84)) are united, so one outline is drawn with no
    // seam where they meet.
    QImage img = transparentImage(210, 100);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(30, 12, 174, 80), 30, 30);
    QPainterPath tail;
    tail.moveTo(50, 70);
    tail.quadTo(30, 90, 2, 96);
    tail.quadTo(38, 96, 70, 84);
    tail.closeSubpath();
    const QPainterPath shape = bubble.united(tail);
    p.setPen(Qt::NoPen);
    // The shadow is the same shape shifted 2 right and 3 down at alpha 50. It is painted first so
    // the bubble covers all but its offset edge.
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawPath(shape.translated(2, 3));
    p.setPen(QPen(QColor(70, 70, 80), 2));
    p.setBrush(QColor(255, 255, 250));
    p.drawPath(shape);
    return img;
}

// The word becomes a path rather than plain text so it can take both an outline and a gradient
// fill. Its bounding-box centre is moved onto the centre of box, so box only positions the word
// and never clips it.
void drawTitle(QPainter& p, const QRectF& box, int pixelSize, QColor fill) {
    QFont f("DejaVu Serif");
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(pixelSize);
    QPainterPath text;
    text.addText(0, 0, f, "Corvale");
    const QRectF b = text.boundingRect();
    text.translate(box.center() - b.center());
    // The shadow outline's width grows with the font, e.g. 64 / 12 = about 5.3 pixels for the
    // logo. It is drawn 2 right and 3 down, beneath the real text.
    p.setPen(QPen(QColor(60, 30, 10, 180), pixelSize / 12.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text.translated(2, 3));
    QLinearGradient g(0, box.top(), 0, box.bottom());
    g.setColorAt(0, fill.lighter(140));
    g.setColorAt(1, fill.darker(120));
    p.setPen(QPen(fill.darker(200), 1.2));
    p.setBrush(g);
    p.drawPath(text);
}

// The title fills a 300 x 80 box starting at x 40, which leaves the left 40 pixels for the suit
// mark drawn after it at (4, 18).
QImage logo() {
    QImage img = transparentImage(360, 90);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    drawTitle(p, QRectF(40, 0, 300, 80), 64, QColor(230, 180, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 24));
    p.drawPath(cardart::suitPath(2, QRectF(4, 18, 40, 44)));
    return img;
}

// The intro: a winning gin hand fanned on felt, under the title.
QImage intro() {
    // RGB32 without alpha is enough here because the felt gradient covers every pixel before
    // anything else is drawn.
    QImage img(480, 320, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QRadialGradient felt(QPointF(240, 200), 320);
    felt.setColorAt(0, QColor(30, 140, 80));
    felt.setColorAt(1, QColor(8, 60, 32));
    p.fillRect(img.rect(), felt);
    const int hand[] = {701 + 26 + 9, 701 + 26 + 10, 701 + 26 + 11, 701 + 26 + 12, 701 + 39 + 6,
                        701 + 13 + 6, 701 + 6,       701 + 39,      701 + 13,      701 + 26};
    const int count = 10;
    // Each card is rotated by -36 + 8i degrees about a pivot at (240, 400), below the bottom edge,
    // so the ten cards span -36 to +36. Translating by (-36, -260) centres the 72-wide card on the
    // pivot line with its top 260 above the pivot, and later cards overlap earlier ones.
    for (int i = 0; i < count; ++i) {
        p.save();
        p.translate(240, 400);
        p.rotate(-36 + i * 8);
        p.translate(-36, -260);
        p.setPen(Qt::NoPen);
        // A translucent rounded rectangle offset by (3, 3) under each card gives it a drop shadow.
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(QRectF(3, 3, 72, 100), 6, 6);
        p.drawImage(QRectF(0, 0, 72, 100), cardPicture(hand[i]));
        p.restore();
    }
    // The title and caption are drawn last so no card covers them.
    drawTitle(p, QRectF(0, 6, 480, 90), 72, QColor(236, 190, 70));
    QFont f("DejaVu Serif");
    f.setItalic(true);
    f.setPixelSize(18);
    p.setFont(f);
    p.setPen(QColor(250, 240, 210));
    p.drawText(QRect(0, 282, 480, 30), Qt::AlignCenter, "Gin Rummy at its finest");
    return img;
}

// The program's icon: three cards fanned, drawn at any size (the icon theme
// asks for 16 to 256 pixels; the cards are drawn at that size, not scaled up).
QImage programIcon(int size = 64) {
    QImage img = transparentImage(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // All drawing uses a 64-unit layout scaled by size / 64, e.g. 0.25 at 16 pixels and 4 at 256.
    const double s = size / 64.0;
    p.scale(s, s);
    for (int i = 0; i < 3; ++i) {
        p.save();
        // Three cards pivot about (32, 60) at -20, 0 and +20 degrees; the card at index 2 is drawn
        // last and sits on top.
        p.translate(32, 60);
        p.rotate(-20 + i * 20);
        p.translate(-17, -52);
        const int id = i == 2 ? 740 : (i == 1 ? 714 : 828);
        // Above 64 pixels the card is requested with the extra argument s * 0.5, e.g. 2 at 256
        // pixels. At 64 pixels or below the one-argument form is used.
        p.drawImage(QRectF(0, 0, 34, 47), s > 1 ? cardPicture(id, s * 0.5) : cardPicture(id));
        p.restore();
    }
    return img;
}

QImage quilletIcon() {
    QImage img = transparentImage(64, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A speaker with sound waves and a quill across it.
    p.setPen(QPen(QColor(40, 40, 50), 2));
    p.setBrush(QColor(70, 90, 130));
    QPainterPath spk;
    spk.moveTo(8, 24);
    spk.lineTo(18, 24);
    spk.lineTo(30, 12);
    spk.lineTo(30, 52);
    spk.lineTo(18, 40);
    spk.lineTo(8, 40);
    spk.closeSubpath();
    p.drawPath(spk);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 130, 200), 3, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree, so a start of -50 * 16 with a span of 100 * 16
    // is a 100-degree arc centred on the right. The two arcs of different size form the waves
    // leaving the speaker.
    p.drawArc(QRectF(26, 20, 16, 24), -50 * 16, 100 * 16);
    p.drawArc(QRectF(24, 12, 28, 40), -50 * 16, 100 * 16);
    QPainterPath quill;
    // The quill is a closed leaf from the tip at (62, 2) to the nib at (34, 40), made of two cubic
    // curves that bow on opposite sides. The line drawn after it extends the nib to (30, 48).
    quill.moveTo(62, 2);
    quill.cubicTo(50, 8, 38, 26, 34, 40);
    quill.cubicTo(44, 30, 56, 20, 62, 2);
    quill.closeSubpath();
    p.setPen(QPen(QColor(150, 120, 60), 1));
    p.setBrush(QColor(250, 240, 210));
    p.drawPath(quill);
    p.setPen(QPen(QColor(60, 40, 20), 1.5));
    p.drawLine(QPointF(34, 40), QPointF(30, 48));
    return img;
}

// A pointing hand; its hot spot is the fingertip at (6, 1).
QImage handPointer() {
    QImage img = transparentImage(32, 32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath h;
    h.moveTo(4, 4);
    h.cubicTo(4, 0, 9, 0, 9, 4);
    h.lineTo(9, 14);
    h.cubicTo(10, 11, 14, 11, 14, 14);
    h.cubicTo(15, 11, 19, 11, 19, 15);
    h.cubicTo(20, 12, 24, 12, 24, 16);
    h.lineTo(24, 23);
    h.cubicTo(24, 28, 21, 31, 16, 31);
    h.lineTo(12, 31);
    h.cubicTo(8, 31, 6, 28, 3, 23);
    h.lineTo(0, 18);
    h.cubicTo(-1, 15, 3, 14, 4, 17);
    h.closeSubpath();
    // The whole hand moves 2 pixels right so that the thumb's curve, whose control point lies at x
    // = -1, and its 1.4-pixel outline stay inside the image.
    p.translate(2, 0);
    p.setPen(QPen(QColor(16, 16, 16), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(h);
    p.setPen(QPen(QColor(16, 16, 16), 1));
    // These lines mark the finger gaps. They start where the path's knuckle curves meet, at (14,
    // 14) and (19, 15), and share the same 2-pixel shift.
    p.drawLine(QPointF(14, 14), QPointF(14, 19));
    p.drawLine(QPointF(19, 15), QPointF(19, 20));
    return img;
}

QImage smallSpade() {
    QImage img = transparentImage(16, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 24));
    p.drawPath(cardart::suitPath(2, QRectF(1.5, 1, 13, 14)));
    return img;
}

QImage minMax() {
    QImage img = transparentImage(14, 14);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(230, 230, 230));
    // The half-pixel offset puts the 1-pixel border on whole pixels so it stays sharp; the
    // triangle inside points down.
    p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2, 2);
    p.setBrush(QColor(40, 40, 40));
    QPainterPath tri;
    tri.moveTo(3.5, 5);
    tri.lineTo(10.5, 5);
    tri.lineTo(7, 10);
    tri.closeSubpath();
    p.drawPath(tri);
    return img;
}

// Round button pictures of the sign-in window: a soft disc with a symbol.
QImage buttonPicture(QColor base, const std::function<void(QPainter&)>& symbol) {
    // Each symbol callback runs after the disc on the same painter, with whatever pen and brush
    // the disc left set. Every symbol therefore sets its own pen and brush before drawing.
    QImage img = transparentImage(48, 48);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(18, 14), 36);
    g.setColorAt(0, base.lighter(160));
    g.setColorAt(1, base.darker(130));
    p.setPen(QPen(base.darker(170), 1.5));
    p.setBrush(g);
    p.drawEllipse(QPointF(24, 24), 22.5, 22.5);
    symbol(p);
    return img;
}

// The blue 20 x 13 screen at (14, 15) is where kindComputer and arrowPicture draw their marks.
// Both call this function first and then draw over it.
void monitor(QPainter& p) {
    p.setPen(QPen(QColor(30, 30, 36), 1.5));
    p.setBrush(QColor(230, 236, 245));
    p.drawRoundedRect(QRectF(11, 12, 26, 19), 2, 2);
    p.setBrush(QColor(40, 120, 200));
    p.drawRect(QRectF(14, 15, 20, 13));
    p.setBrush(QColor(200, 200, 206));
    p.drawRect(QRectF(21, 31, 6, 4));
    p.drawRoundedRect(QRectF(15, 35, 18, 3), 1, 1);
}

QImage kindComputer() {
    return buttonPicture(QColor(60, 150, 90), [](QPainter& p) {
        monitor(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 250));
        p.drawPath(cardart::suitPath(2, QRectF(19, 16, 10, 11)));
    });
}

QImage kindModem() {
    return buttonPicture(QColor(200, 140, 40), [](QPainter& p) {
        p.setPen(QPen(QColor(30, 30, 36), 1.5));
        p.setBrush(QColor(236, 236, 240));
        p.drawRoundedRect(QRectF(9, 20, 30, 12), 3, 3);
        p.setPen(Qt::NoPen);
        // Four lights sit 6 pixels apart from x 15 to 33; only the second one is green.
        for (int k = 0; k < 4; ++k) {
            p.setBrush(k == 1 ? QColor(60, 200, 80) : QColor(220, 60, 50));
            p.drawEllipse(QPointF(15 + k * 6, 26), 1.6, 1.6);
        }
        p.setPen(QPen(QColor(250, 250, 250), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(17, 8, 14, 14), 40 * 16, 100 * 16);
        p.drawArc(QRectF(13, 4, 22, 22), 40 * 16, 100 * 16);
    });
}

QImage kindInternet() {
    return buttonPicture(QColor(40, 100, 190), [](QPainter& p) {
        p.setPen(QPen(QColor(250, 250, 250), 1.6));
        p.setBrush(Qt::NoBrush);
        // The globe is an outline circle, one narrow ellipse as a meridian, and three horizontal
        // lines at y 17, 24 and 31.
        p.drawEllipse(QPointF(24, 24), 13, 13);
        p.drawEllipse(QRectF(18, 11, 12, 26));
        p.drawLine(QPointF(11, 24), QPointF(37, 24));
        p.drawLine(QPointF(13, 17), QPointF(35, 17));
        p.drawLine(QPointF(13, 31), QPointF(35, 31));
    });
}

QImage arrowPicture(QColor base, bool outward) {
    return buttonPicture(base, [outward](QPainter& p) {
        monitor(p);
        p.setPen(QPen(QColor(250, 250, 250), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // outward picks the direction: true runs from (19, 22) to a head at (31, 22), and false
        // runs the reverse. The head lines go 4 back and 4 up or down from b, so they always open
        // toward a.
        const QPointF a = outward ? QPointF(19, 22) : QPointF(31, 22);
        const QPointF b = outward ? QPointF(31, 22) : QPointF(19, 22);
        p.drawLine(a, b);
        p.drawLine(b, b + QPointF(outward ? -4 : 4, -4));
        p.drawLine(b, b + QPointF(outward ? -4 : 4, 4));
    });
}

QImage proxyPicture() {
    return buttonPicture(QColor(150, 80, 170), [](QPainter& p) {
        p.setPen(QPen(QColor(60, 30, 70), 1.2));
        p.setBrush(QColor(250, 220, 190));
        p.drawEllipse(QPointF(24, 18), 7, 8);
        p.setBrush(QColor(250, 250, 250));
        // A chord starting at 0 with a span of 180 degrees fills the top half of the ellipse,
        // which forms the shoulders under the head.
        p.drawChord(QRectF(12, 26, 24, 22), 0, 180 * 16);
    });
}

// The advertising window's sample product: a coffee tin with its own label.
QImage productPicture() {
    QImage img = transparentImage(160, 120);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The tin's gradient runs horizontally from x 40 to 120 and is brightest at 40 percent, so the
    // tin looks lit from left of centre.
    QLinearGradient tin(40, 0, 120, 0);
    tin.setColorAt(0, QColor(120, 20, 30));
    tin.setColorAt(0.4, QColor(200, 50, 60));
    tin.setColorAt(1, QColor(100, 16, 24));
    p.setPen(QPen(QColor(80, 10, 20), 1.5));
    p.setBrush(tin);
    p.drawRoundedRect(QRectF(44, 18, 72, 94), 6, 6);
    p.setBrush(QColor(200, 200, 206));
    p.drawEllipse(QRectF(44, 12, 72, 12));
    p.setBrush(QColor(250, 240, 210));
    p.drawRect(QRectF(48, 46, 64, 38));
    QFont f("DejaVu Serif");
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(120, 20, 30));
    p.drawText(QRectF(48, 48, 64, 18), Qt::AlignCenter, "YOUR");
    p.drawText(QRectF(48, 64, 64, 18), Qt::AlignCenter, "BRAND");
    return img;
}

QStringList advertisingText() {
    return {
        "* Advertising text shown by the Advertising window.",
        "* Lines starting with * are notes and are not shown.",
        "Put your product at the card table.",
        "",
        "Every evening thousands of players sit down at the Corvale table.",
        "They chat with the characters, listen to them, and look at the",
        "table for hours. A place at that table is a place in their evening.",
        "",
        "Background:",
        "Corvale began as a club game among friends who wanted a computer",
        "opponent with a personality: someone who talks, jokes, sulks and",
        "remembers. It grew into a full Gin Rummy game with eight characters,",
        "network play and score books that keep every game ever played.",
        "",
        "Game Description:",
        "Two-handed Gin Rummy with standard or Oklahoma knocking, standard or",
        "Hollywood scoring, bonuses, doubling and match records. Players",
        "face animated characters who speak their remarks aloud, or another",
        "person over the Internet or a local network, with chat.",
        "",
        "Distribution:",
        "Corvale is free to download and share. It runs on Linux desktops and",
        "is found in software collections and on club and community sites.",
        "",
        "Advertising Concept:",
        "Your product becomes part of the room: a coffee cup on the table, a",
        "sign on the wall, a line in a character's remarks, or an object",
        "that a character picks up and uses. It is seen, heard and",
        "remembered, without interrupting the game.",
        "",
        "Advertising Exposure:",
        "A player sees the table for a whole session, often an hour or more.",
        "Characters repeat their remarks across games, and advertiser text",
        "appears at the table whenever the sponsoring character plays.",
        "Contact the maker of Corvale to reserve a place.",
    };
}

}  // namespace

bool writeExtras(const QString& assetDir) {
    // Each entry pairs a path relative to assetDir with its picture. Every picture is drawn while
    // this list is built, before the first one is written.
    const QList<QPair<QString, QImage>> pictures{
        {"pics/go.png", lamp(QColor(40, 200, 70), true)},
        {"pics/stop.png", lamp(QColor(220, 40, 40), true)},
        {"pics/dark.png", lamp(Qt::gray, false)},
        {"pics/decision.png", dialogIcon(true)},
        {"pics/notice.png", dialogIcon(false)},
        {"pics/talkBubble.png", talkBubble()},
        {"pics/logo.png", logo()},
        {"pics/intro.png", intro()},
        {"pics/spade.png", smallSpade()},
        {"pics/minMax.png", minMax()},
        {"icons/corvale.png", programIcon()},
        {"icons/quillet.png", quilletIcon()},
        {"cursors/hand.png", handPointer()},
        {"pics/kindComputer.png", kindComputer()},
        {"pics/kindModem.png", kindModem()},
        {"pics/kindInternet.png", kindInternet()},
        {"pics/host.png", arrowPicture(QColor(40, 140, 120), true)},
        {"pics/join.png", arrowPicture(QColor(200, 110, 40), false)},
        {"pics/proxy.png", proxyPicture()},
        {"pics/product.png", productPicture()},
    };
    // Writing stops at the first failure and returns false, so the remaining pictures and the
    // advertising text are not written.
    for (const auto& [name, img] : pictures)
        if (!writeImage(assetDir, name, img)) return false;
    return writeText(assetDir, "Data/Adds1.dta", advertisingText());
}

bool writeThemeIcons(const QString& iconDir) {
    // Each theme size is drawn afresh by programIcon at that size rather than scaled from one
    // image. The first failed write stops the loop and returns false.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Both %1 markers take the same number, e.g. 48 gives hicolor/48x48/apps/corvale.png under
        // iconDir.
        const QString name = QStringLiteral("hicolor/%1x%1/apps/corvale.png").arg(size);
        if (!writeImage(iconDir, name, programIcon(size))) return false;
    }
    return true;
}

}  // namespace corvale::gen
