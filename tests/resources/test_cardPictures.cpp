#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSet>
#include <cstdlib>

#include "resources/cardPictures.h"

using corvale::cardPicture;

namespace {

struct Range {
    int first, last, width, height;
};

// Resource numbers the table asks for, with their sizes.
const Range kRanges[] = {
    {601, 652, 57, 80},   // Medium faces
    {701, 752, 72, 100},  // Large faces
    {514, 552, 52, 72},   // Small faces (no clubs)
    {811, 820, 57, 80},   // Medium backs
};

// Average colour of the pixels that are clearly inked (not paper, not clear).
// Black ink averages to a neutral grey, red ink stays red.
QColor inkColour(const QImage& img) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 2; y < img.height() - 2; ++y)  // the grey edge of the card is not ink
        for (int x = 2; x < img.width() - 2; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() < 255 || c.lightness() > 200) continue;
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

}  // namespace

TEST(CardPictures, EveryNumberHasItsSize) {
    for (const Range& r : kRanges)
        for (int id = r.first; id <= r.last; ++id) {
            const QImage img = cardPicture(id);
            ASSERT_FALSE(img.isNull()) << id;
            EXPECT_EQ(img.size(), QSize(r.width, r.height)) << id;
        }
}

TEST(CardPictures, LargeBacksOneToFiveExceptTwoAreNarrower) {
    for (int design = 1; design <= 10; ++design) {
        const bool narrow = design == 1 || design == 3 || design == 4 || design == 5;
        EXPECT_EQ(cardPicture(820 + design).size(), QSize(narrow ? 71 : 72, 100)) << design;
    }
}

TEST(CardPictures, NumbersOutsideTheSetsGiveNothing) {
    for (int id : {0, 501, 513, 553, 600, 653, 700, 753, 801, 810, 831, 9999}) {
        EXPECT_TRUE(cardPicture(id).isNull()) << id;
        EXPECT_FALSE(corvale::cardPictureExists(id)) << id;
    }
}

TEST(CardPictures, AllFacesAndBacksDiffer) {
    QSet<QByteArray> seen;
    for (int id = 601; id <= 652; ++id) {
        const QImage img = cardPicture(id);
        const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << "face " << id << " repeats another";
        seen.insert(bytes);
    }
    for (int id = 811; id <= 820; ++id) {
        const QImage img = cardPicture(id);
        const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        EXPECT_FALSE(seen.contains(bytes)) << "back " << id << " repeats another";
        seen.insert(bytes);
    }
}

TEST(CardPictures, DiamondsAndHeartsAreRedClubsAndSpadesBlack) {
    // Number cards only: the court figures wear every colour.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 1; rank <= 10; ++rank) {
            const QColor ink = inkColour(cardPicture(601 + suit * 13 + rank - 1));
            const bool red = suit == 1 || suit == 3;
            if (red)
                EXPECT_GT(ink.red(), ink.green() + 80) << "suit " << suit << " rank " << rank;
            else
                EXPECT_LT(std::abs(ink.red() - ink.green()), 20)
                    << "suit " << suit << " rank " << rank;
        }
}

TEST(CardPictures, CornersOutsideTheCardAreClearAndTheMiddleIsNot) {
    for (int id : {601, 652, 701, 811, 830}) {
        const QImage img = cardPicture(id);
        EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0) << id;
        EXPECT_EQ(img.pixelColor(img.width() - 1, img.height() - 1).alpha(), 0) << id;
        EXPECT_EQ(img.pixelColor(img.width() / 2, img.height() / 2).alpha(), 255) << id;
    }
}

TEST(CardPictures, RepeatedCallsGiveTheCachedPicture) {
    const QImage a = cardPicture(740);
    const QImage b = cardPicture(740);
    EXPECT_EQ(a.cacheKey(), b.cacheKey());
}

TEST(CardPictures, FourColourDeckGivesEachSuitItsOwnInk) {
    // Number cards of both sizes: clubs green, diamonds blue, spades black,
    // hearts red; the plain deck stays as it was.
    for (int base : {601, 701})
        for (int rank : {1, 2, 7, 10}) {
            const QColor clubs = inkColour(cardPicture(base + rank - 1, true, false));
            const QColor diamonds = inkColour(cardPicture(base + 13 + rank - 1, true, false));
            const QColor spades = inkColour(cardPicture(base + 26 + rank - 1, true, false));
            const QColor hearts = inkColour(cardPicture(base + 39 + rank - 1, true, false));
            EXPECT_GT(clubs.green(), clubs.red() + 60) << base << " " << rank;
            EXPECT_GT(clubs.green(), clubs.blue() + 30) << base << " " << rank;
            EXPECT_GT(diamonds.blue(), diamonds.red() + 80) << base << " " << rank;
            EXPECT_LT(std::abs(spades.red() - spades.green()), 20) << base << " " << rank;
            EXPECT_GT(hearts.red(), hearts.green() + 80) << base << " " << rank;
            EXPECT_EQ(cardPicture(base + rank - 1, false, false), cardPicture(base + rank - 1));
        }
    // Backs are the same in every style.
    EXPECT_EQ(cardPicture(815, true, true), cardPicture(815));
}

TEST(CardPictures, LargeIndexInksMoreOfTheCorner) {
    // The top-left corner holds the index: a large one covers more of it.
    auto cornerInk = [](const QImage& img) {
        int n = 0;
        for (int y = 2; y < img.height() * 0.34; ++y)
            for (int x = 2; x < img.width() * 0.24; ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.alpha() == 255 && c.lightness() < 160) ++n;
            }
        return n;
    };
    // Number cards: the court cards' frames step aside for large indices.
    for (int id : {601, 607, 610, 620, 636, 701, 707, 710, 720, 736}) {
        const int plain = cornerInk(cardPicture(id));
        const int large = cornerInk(cardPicture(id, false, true));
        EXPECT_GT(large, plain * 13 / 10) << id;
        EXPECT_EQ(cardPicture(id, true, true).size(), cardPicture(id).size()) << id;
    }
}
