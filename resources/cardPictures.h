#pragma once

#include <QImage>

namespace corvale {

// The picture of a numbered card resource, drawn in memory on first use and
// kept for the rest of the run:
//   601-652 Medium faces (57 x 80), 701-752 Large faces (72 x 100),
//   514-552 Small faces (52 x 72, no clubs),
//   811-820 Medium backs (57 x 80), 821-830 Large backs (72 x 100; designs
//   1, 3, 4 and 5 are 71 wide).
// Card n (1-52: clubs, diamonds, spades, hearts, ace to king) is face base + n - 1.
// Unknown numbers give a null image. The corners outside the rounded card are
// transparent. Needs a QGuiApplication (fonts); call it from the GUI thread or
// any other, the cache is locked.
QImage cardPicture(int id);
// The same faces drawn as a four-colour deck (clubs green, diamonds blue,
// hearts red, spades black) and/or with large corner indices; the backs are
// the same in every style.
QImage cardPicture(int id, bool fourColour, bool largeIndex);

// The same picture drawn at `scale` pixels per card pixel (device pixel ratio
// set), for a table shown larger than its own size; not kept.
QImage cardPicture(int id, double scale);
QImage cardPicture(int id, bool fourColour, bool largeIndex, double scale);

// True for every number cardPicture() draws.
bool cardPictureExists(int id);

}  // namespace corvale
