/*
 * Paints the character onto three scaled images: the captured room background, a saved body layer
 * (background plus body) and the shown area. compose() rebuilds the saved body and then the area
 * from it; headOnly() and copyOpaque() patch the area in place. Each records what it changed for
 * takeDirty().
 */
#include "character/characterCanvas.h"

#include <QPainter>

#include "character/characterSprites.h"

namespace corvale::character {

namespace {

QImage surface(int w, int h, double scale) {
    // The pixel size is scaled while devicePixelRatio keeps painters in table pixels: scale 2
    // gives 596 x 484 pixels for a 298 x 242 surface.
    QImage img(QSize(w, h) * scale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::black);
    return img;
}

// Draws the part `from` (in table pixels) of a picture at `at`, whatever the
// densities of the picture and the surface.
void drawPart(QPainter& p, QPoint at, const QImage& picture, const QRect& from) {
    // from is cut to the picture's size in table pixels; the source is scaled by the picture's own
    // ratio, and the destination shifts by whatever the cut removed at the top-left.
    const QRect part = from.intersected(QRect(QPoint(0, 0), CharacterSprites::sizeOf(picture)));
    if (part.isEmpty()) return;
    const double d = picture.devicePixelRatio();
    const QRectF source(QPointF(part.topLeft()) * d, QSizeF(part.size()) * d);
    p.drawImage(QRectF(at + (part.topLeft() - from.topLeft()), QSizeF(part.size())), picture,
                source);
}

}  // namespace

CharacterCanvas::CharacterCanvas() {
    setScale(1.0);
}

void CharacterCanvas::setScale(double scale) {
    scale_ = scale;
    background_ = surface(300, 244, scale);
    savedBody_ = surface(width, height, scale);
    // The shown surface keeps its place, so whoever shows it keeps pointing at it.
    area_ = surface(width, height, scale);
    // The new surfaces are black, so the room must be captured again.
    backgroundCurrent_ = false;
}

void CharacterCanvas::captureBackground(const QImage& room, int tableWidth) {
    background_.fill(Qt::black);
    QPainter p(&background_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Source mode replaces pixels instead of blending them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (!room.isNull())
        drawPart(p, QPoint(0, 0), room, QRect((tableWidth - width) / 2, 0, 300, 244));
    backgroundCurrent_ = true;
}

void CharacterCanvas::compose(const QImage* body, int bodyTop, const QImage* object,
                              QPoint objectPos, const QImage* head, QPoint headPos) {
    {
        // This painter ends with the block, before savedBody_ is read below.
        QPainter p(&savedBody_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        drawPart(p, QPoint(0, 0), background_, QRect(0, 0, width, height));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (body) drawPart(p, QPoint(0, bodyTop), *body, QRect(0, 0, width, height));
    }
    QPainter p(&area_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    drawPart(p, QPoint(0, 0), savedBody_, QRect(0, 0, width, height));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Object and head are drawn whole at their points, without the clipping the body gets.
    if (object) p.drawImage(objectPos, *object);
    if (head) p.drawImage(headPos, *head);
    dirty_ = QRect(0, 0, width, height);
}

void CharacterCanvas::headOnly(const QImage* head, const QRect& headRect) {
    const QRect r = headRect.intersected(QRect(0, 0, width, height));
    if (r.isEmpty()) return;
    QPainter p(&area_);
    // The clip keeps the head inside the restored, canvas-bounded rectangle.
    p.setClipRect(r);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    drawPart(p, r.topLeft(), savedBody_, r);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (head) p.drawImage(headRect.topLeft(), *head);
    dirty_ |= r;
}

void CharacterCanvas::copyOpaque(const QImage& picture, QPoint pos) {
    QPainter p(&area_);
    // Source mode copies the face's pixels, transparency included, over what lies beneath.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(pos, picture);
    dirty_ |= QRect(pos, CharacterSprites::sizeOf(picture)).intersected(QRect(0, 0, width, height));
}

}  // namespace corvale::character
