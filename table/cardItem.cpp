/*
 * Draws the three kinds of scene items the card table is built from: a card picture with an
 * optional frame and mouse and hover callbacks, a filled rectangle with an optional vertical
 * gradient, and a one-line caption. Each item keeps its bounds in its own members. It calls
 * prepareGeometryChange before a member that moves those bounds changes, then update to repaint.
 * Input reaches the table only through the callbacks the owner sets.
 */
#include "table/cardItem.h"

#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace corvale::table {

CardItem::CardItem(const QString& name, QGraphicsItem* parent) : QGraphicsObject(parent) {
    setObjectName(name);
    // Both buttons are taken so the press callback can tell a left press from a right one.
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
}

void CardItem::setPixmap(const QPixmap& pixmap) {
    // The picture's size is the item's bounds, so the scene must hear of the change before pixmap_
    // changes.
    prepareGeometryChange();
    pixmap_ = pixmap;
    update();
}

void CardItem::setFrame(const QColor& color, int width) {
    // Only the width moves the bounds; a new colour just repaints.
    if (width != frameWidth_) prepareGeometryChange();
    frameColor_ = color;
    frameWidth_ = width;
    update();
}

QRectF CardItem::boundingRect() const {
    const qreal f = frameWidth_;
    // The frame widens every side: a 71 by 96 picture with a 3 pixel frame gives a 77 by 102
    // rectangle starting at (-3, -3).
    return QRectF(-f, -f, pixmap_.width() + 2 * f, pixmap_.height() + 2 * f);
}

void CardItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (frameWidth_ > 0) {
        // The fill covers the picture's area too; the picture drawn over it leaves only the border
        // showing.
        painter->fillRect(boundingRect(), frameColor_);
    }
    if (sharpen) {
        const QPixmap fine = sharpen(pixmap_);
        if (!fine.isNull()) {
            // Whatever its own pixel size, the sharpened picture is drawn into the card's logical
            // rectangle; a null result falls back to the plain pixmap.
            painter->drawPixmap(QRectF(0, 0, pixmap_.width(), pixmap_.height()), fine,
                                QRectF(fine.rect()));
            return;
        }
    }
    painter->drawPixmap(0, 0, pixmap_);
}

void CardItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (onPress) {
        onPress(this, event->button());
        event->accept();
    } else {
        // Without a callback the press is ignored, so the item does not grab the mouse and items
        // beneath may take it.
        event->ignore();
    }
}

void CardItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    if (onDoubleClick)
        onDoubleClick(this);
    else
        QGraphicsObject::mouseDoubleClickEvent(event);
}

void CardItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    if (onHover) onHover(this, event->pos());
}

void CardItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
    if (onHover) onHover(this, event->pos());
}

void CardItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    if (onLeave) onLeave(this);
}

ShapeItem::ShapeItem(const QString& name, QGraphicsItem* parent) : QGraphicsObject(parent) {
    setObjectName(name);
    // No buttons, so clicks on bands and lines reach the items beneath.
    setAcceptedMouseButtons(Qt::NoButton);
}

void ShapeItem::setRect(const QRectF& r) {
    prepareGeometryChange();
    rect_ = r;
    update();
}

void ShapeItem::setColor(const QColor& c) {
    color_ = c;
    update();
}

void ShapeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (gradient_) {
        QLinearGradient g(rect_.topLeft(), rect_.bottomLeft());
        g.setColorAt(0, color_.lighter(118));
        g.setColorAt(1, color_.darker(112));
        painter->fillRect(rect_, g);
    } else {
        painter->fillRect(rect_, color_);
    }
}

TextItem::TextItem(const QString& name, const QString& text, const QFont& font,
                   QGraphicsItem* parent)
    : QGraphicsObject(parent), text_(text), font_(font) {
    setObjectName(name);
    // Sized once from the text and font given here; neither can change afterward.
    rect_ = QRectF(QPointF(0, 0), QFontMetricsF(font_).size(Qt::TextSingleLine, text_));
}

void TextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setFont(font_);
    painter->setPen(color_);
    painter->drawText(rect_, Qt::AlignLeft | Qt::AlignVCenter, text_);
}

}  // namespace corvale::table
