/*
 * Turns card resource numbers into pictures. setOf finds the numbered range a resource belongs to.
 * render works out the back design, or the suit and rank, and hands them to the shared card
 * drawing. cardPicture keeps each unscaled result in one process-wide cache guarded by a mutex,
 * while scaled requests are drawn on every call.
 */
#include "resources/cardPictures.h"

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "resources/cardArt.h"

namespace corvale {

namespace {

struct CardSet {
    int first;
    int last;
    int width;
    int height;
    bool back;
};

// Resource number ranges and their sizes.
constexpr std::array<CardSet, 5> kSets{{
    {514, 552, 52, 72, false},
    {601, 652, 57, 80, false},
    {701, 752, 72, 100, false},
    {811, 820, 57, 80, true},
    {821, 830, 72, 100, true},
}};

// Scans the five ranges in turn; a number outside all of them, including gaps such as 553 to 600,
// gives null.
const CardSet* setOf(int id) {
    for (const CardSet& s : kSets)
        if (id >= s.first && id <= s.last) return &s;
    return nullptr;
}

QImage render(int id, const cardart::FaceStyle& style, double scale = 1.0) {
    const CardSet* set = setOf(id);
    if (!set) return {};
    if (set->back) {
        // Designs count from 1 within a set: 823 is design 3 of the large backs, which the next
        // test narrows to 71.
        const int design = id - set->first + 1;
        int width = set->width;
        // The large backs of these designs are one pixel narrower.
        if (set->first == 821 && (design == 1 || design == 3 || design == 4 || design == 5))
            width = 71;
        return cardart::drawBack(design, width, set->height, scale);
    }
    // Small faces start at 514 but are numbered from base 501.
    const int base = set->first == 514 ? 501 : set->first;
    // With base 501, resource 514 is card 14: suit (14-1)/13 = 1, diamonds, rank 1, an ace; 652 is
    // card 52 of base 601, suit 3, rank 13.
    const int card = id - base + 1;
    const int suit = (card - 1) / 13;  // 0 clubs, 1 diamonds, 2 spades, 3 hearts
    const int rank = (card - 1) % 13 + 1;
    return cardart::drawFace(suit, rank, set->width, set->height, style, scale);
}

}  // namespace

bool cardPictureExists(int id) {
    return setOf(id) != nullptr;
}

QImage cardPicture(int id) {
    return cardPicture(id, false, false);
}

QImage cardPicture(int id, bool fourColour, bool largeIndex) {
    static QMutex mutex;
    static QHash<int, QImage> cache;
    const cardart::FaceStyle style{fourColour, largeIndex};
    // One cache for every style: the style bits sit above the resource numbers.
    const int key = id + (fourColour ? 1 << 16 : 0) + (largeIndex ? 1 << 17 : 0);
    // The lock stays held while rendering, so two threads asking for the same uncached card draw
    // it once; the second finds it cached.
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    QImage picture = render(id, style);
    // Null pictures for unknown numbers are not stored, so each such call looks the number up
    // again.
    if (!picture.isNull()) cache.insert(key, picture);
    return picture;
}

QImage cardPicture(int id, double scale) {
    return cardPicture(id, false, false, scale);
}

QImage cardPicture(int id, bool fourColour, bool largeIndex, double scale) {
    // Scales of 1 or below, fractions included, fall back to the cached unscaled picture.
    if (scale <= 1.0) return cardPicture(id, fourColour, largeIndex);
    return render(id, cardart::FaceStyle{fourColour, largeIndex}, scale);
}

}  // namespace corvale
