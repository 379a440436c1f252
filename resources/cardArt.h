#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

// The drawing behind the card pictures, shared with the asset generator
// (icons, intro picture and contact sheets use the same suit shapes).
namespace corvale::cardart {

// How the faces are drawn: a four-colour deck (clubs green, diamonds blue,
// hearts red, spades black) and large corner indices, for players who read
// the cards at a glance or from afar.
struct FaceStyle {
    bool fourColour = false;
    bool largeIndex = false;
};

// How far down a face's top-left corner reaches (the rank and the small pip
// under it), in pixels of a card `height` high and `width` wide: the strip of
// a card that must show in the holder for the card to be read.
double indexCornerHeight(double width, double height, const FaceStyle& style = {});

// Suits in card order: 0 clubs, 1 diamonds, 2 spades, 3 hearts.
QPainterPath suitPath(int suit, const QRectF& box);
QColor suitColor(int suit, const FaceStyle& style = {});

// A card of width x height; with `scale` above 1 the same drawing at that
// many pixels per card pixel (device pixel ratio set), for scaled tables.
QImage drawFace(int suit, int rank, int width, int height, const FaceStyle& style = {},
                double scale = 1.0);
QImage drawBack(int design, int width, int height, double scale = 1.0);

}  // namespace corvale::cardart
