/*
 * Supplies the 52 face pictures and one back picture for the table's current card size, plus
 * optional high-resolution copies of them. cardResource takes each picture from the card pictures
 * library when that is built in and returns a non-null image; otherwise drawnCard paints a plain
 * one. FaceStore::load fills the faces and back from cardResource, and sharpRender then rebuilds
 * the sharp copies, keyed by the plain pixmaps' cache keys. setRenderScale also triggers
 * sharpRender, so the sharp copies always follow the latest size, design, style and scale.
 */
#include "table/faceStore.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "table/tableGeometry.h"

#ifdef CORVALE_HAVE_CARD_PICTURES
#include "resources/cardPictures.h"
#endif

namespace corvale::table {

namespace {

// A plain but legible picture for builds without the card pictures library.
QImage drawnCard(int id, CardFaceStyle style) {
    // Large faces are ids 701..752 and large backs 821..830; every other id gets the medium size.
    const bool large = (id >= 701 && id <= 752) || (id >= 821 && id <= 830);
    const bool isBack = id >= 811;
    QSize size = large ? QSize(72, 100) : QSize(57, 80);
    // Large backs take their size from backSize(3, design) rather than the fixed large face size.
    if (isBack && large) size = backSize(3, id - 820);
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);
    if (isBack) {
        // The design number is 1-based: id 823 gives design 3, and so does id 813.
        const int design = large ? id - 820 : id - 810;
        const QColor colours[] = {QColor(150, 20, 30),  QColor(20, 60, 150), QColor(20, 110, 60),
                                  QColor(100, 30, 120), QColor(180, 90, 10), QColor(20, 20, 20),
                                  QColor(0, 110, 120),  QColor(120, 80, 40), QColor(70, 70, 150),
                                  QColor(160, 40, 100)};
        p.fillPath(path, Qt::white);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawPath(path);
        QRectF inner(4, 4, size.width() - 8, size.height() - 8);
        // Design 1 picks colours[0]; the added 10 keeps the index non-negative for design 0.
        p.fillRect(inner, colours[(design - 1 + 10) % 10]);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1));
        // Starting at minus the height lets the 45-degree stripes, 6 pixels apart, also reach the
        // lower-left corner of the inner panel.
        for (int x = -size.height(); x < size.width(); x += 6)
            p.drawLine(QPointF(inner.left() + x, inner.top()),
                       QPointF(inner.left() + x + inner.height(), inner.bottom()));
        return img;
    }
    // Faces are numbered suit by suit, 13 to a suit: id 727 gives n 27, suit 2 (spades) and rank
    // 1, the ace.
    const int n = id % 100;
    const int suit = (n - 1) / 13, rank = (n - 1) % 13 + 1;
    static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const QString suits[] = {QStringLiteral("\u2663"), QStringLiteral("\u2666"),
                                    QStringLiteral("\u2660"), QStringLiteral("\u2665")};
    // Diamonds (suit 1) and hearts (suit 3) are red by default; the four-colour style then
    // recolours clubs green and diamonds blue.
    QColor ink = (suit == 1 || suit == 3) ? QColor(200, 0, 0) : QColor(0, 0, 0);
    if (style.fourColour && suit == 0) ink = QColor(0, 128, 48);
    if (style.fourColour && suit == 1) ink = QColor(20, 72, 200);
    p.fillPath(path, Qt::white);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawPath(path);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // The index size is 17 or 14 pixels, or half again with largeIndex: the integer result for
    // large cards is 25.
    f.setPixelSize((large ? 17 : 14) * (style.largeIndex ? 3 : 2) / 2);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRectF(3, 1, 24, 18), Qt::AlignLeft | Qt::AlignTop,
               QString::fromLatin1(ranks[rank - 1]));
    p.drawText(QRectF(3, large ? 17 : 14, 24, 18), Qt::AlignLeft | Qt::AlignTop, suits[suit]);
    f.setPixelSize(large ? 40 : 32);
    p.setFont(f);
    p.drawText(QRectF(0, size.height() / 3.0, size.width(), size.height() * 2 / 3.0),
               Qt::AlignCenter, suits[suit]);
    return img;
}

}  // namespace

QImage cardResource(int id, CardFaceStyle style, double scale) {
#ifdef CORVALE_HAVE_CARD_PICTURES
    QImage img = corvale::cardPicture(id, style.fourColour, style.largeIndex, scale);
    if (!img.isNull()) return img;
#endif
    QImage plain = drawnCard(id, style);
    // Scales at or below 1 return the drawn picture at its own size.
    if (scale <= 1.0) return plain;
    QImage big =
        plain.scaled(plain.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // With the device pixel ratio set, the enlarged image keeps the logical size of the plain card
    // while carrying `scale` times the pixels.
    big.setDevicePixelRatio(scale);
    return big;
}

void FaceStore::load(int cardSize, int design, CardFaceStyle style) {
    // Any size other than 3 is treated as 2 (medium), and a design outside 1..10 becomes 1.
    if (cardSize != 3) cardSize = 2;
    if (design < 1 || design > 10) design = 1;
    if (cardSize == cardSize_ && design == design_ && style == style_) return;
    // Faces are redrawn only when the size or style changes; a change of design alone only
    // replaces the back. faces_[0] is never filled, so face() returns a null pixmap for an
    // out-of-range card.
    if (cardSize != cardSize_ || style != style_) {
        const int base = cardSize == 3 ? 700 : 600;
        for (int n = 1; n <= 52; ++n) faces_[n] = QPixmap::fromImage(cardResource(base + n, style));
    }
    back_ = backOf(cardSize, design);
    cardSize_ = cardSize;
    design_ = design;
    style_ = style;
    // This must come after the members are updated, because sharpRender reads cardSize_, design_
    // and style_.
    sharpRender();
}

void FaceStore::setRenderScale(double scale) {
    // Scales up to 1.01 count as 1, and a change smaller than 0.01 is ignored, so small jitter
    // does not redraw all 53 pictures.
    scale = scale > 1.01 ? scale : 1.0;
    if (std::abs(scale - scale_) < 0.01) return;
    scale_ = scale;
    sharpRender();
}

void FaceStore::sharpRender() {
    // Clearing first drops the entries keyed to pixmaps that load has just replaced.
    sharp_.clear();
    // A cardSize_ of 0 means load has not run yet, so there is nothing to sharpen.
    if (scale_ <= 1.0 || cardSize_ == 0) return;
    const int base = cardSize_ == 3 ? 700 : 600;
    for (int n = 1; n <= 52; ++n)
        sharp_.insert(faces_[n].cacheKey(),
                      QPixmap::fromImage(cardResource(base + n, style_, scale_)));
    // Backs are always drawn in the default style, the same as in backOf.
    sharp_.insert(back_.cacheKey(), QPixmap::fromImage(cardResource(
                                        (cardSize_ == 3 ? 820 : 810) + design_, {}, scale_)));
}

// This builds the back for any size and design without changing the store's own back or state.
QPixmap FaceStore::backOf(int cardSize, int design) const {
    return QPixmap::fromImage(cardResource((cardSize == 3 ? 820 : 810) + design));
}

}  // namespace corvale::table
