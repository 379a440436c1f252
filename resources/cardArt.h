#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

// The drawing behind the card pictures, shared with the asset generator
// (icons, intro picture and contact sheets use the same suit shapes).
namespace corvale::cardart {

// Suits in card order: 0 clubs, 1 diamonds, 2 spades, 3 hearts.
QPainterPath suitPath(int suit, const QRectF& box);
QColor suitColor(int suit);

QImage drawFace(int suit, int rank, int width, int height);
QImage drawBack(int design, int width, int height);

}  // namespace corvale::cardart
