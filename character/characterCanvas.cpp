#include "character/characterCanvas.h"

#include <QPainter>

namespace corvale::character {

CharacterCanvas::CharacterCanvas()
    : background_(300, 244, QImage::Format_ARGB32_Premultiplied),
      savedBody_(width, height, QImage::Format_ARGB32_Premultiplied),
      area_(width, height, QImage::Format_ARGB32_Premultiplied) {
    background_.fill(Qt::black);
    savedBody_.fill(Qt::black);
    area_.fill(Qt::black);
}

void CharacterCanvas::captureBackground(const QImage& room, int tableWidth) {
    background_.fill(Qt::black);
    QPainter p(&background_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), room, QRect((tableWidth - width) / 2, 0, 300, 244));
    backgroundCurrent_ = true;
}

void CharacterCanvas::compose(const QImage* body, int bodyTop, const QImage* object,
                              QPoint objectPos, const QImage* head, QPoint headPos) {
    {
        QPainter p(&savedBody_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), background_, QRect(0, 0, width, height));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (body) p.drawImage(QPoint(0, bodyTop), *body, QRect(0, 0, width, height));
    }
    QPainter p(&area_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), savedBody_);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (object) p.drawImage(objectPos, *object);
    if (head) p.drawImage(headPos, *head);
    dirty_ = area_.rect();
}

void CharacterCanvas::headOnly(const QImage* head, const QRect& headRect) {
    const QRect r = headRect.intersected(area_.rect());
    if (r.isEmpty()) return;
    QPainter p(&area_);
    p.setClipRect(r);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(r.topLeft(), savedBody_, r);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (head) p.drawImage(headRect.topLeft(), *head);
    dirty_ |= r;
}

void CharacterCanvas::copyOpaque(const QImage& picture, QPoint pos) {
    QPainter p(&area_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(pos, picture);
    dirty_ |= QRect(pos, picture.size()).intersected(area_.rect());
}

}  // namespace corvale::character
