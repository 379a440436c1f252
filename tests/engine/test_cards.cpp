/*
 * Checks the card helpers, the seeded random source and the deck shuffle against fixed cases.
 * Cards are numbered 1 to 52 in suit blocks of thirteen, and each has a code of suit times one
 * hundred plus rank. A value is the rank, with tens and court cards counting ten. The random tests
 * pin repeatability for a seed, the pickRandom range and its spread. The shuffle tests check that
 * a deck is a permutation and trace where the scan is allowed to place each card.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/cards.h"
#include "engine/random.h"

using namespace corvale::engine;

TEST(Cards, NumbersCodesAndValues) {
    struct Case {
        int card, suit, rank, code, value;
        const char* name;
    };
    // For example, card 37 is suit (37-1)/13+1 = 3 and rank 37-26 = 11, so its code is 311 and its
    // value 10.
    const Case cases[] = {
        {1, 1, 1, 101, 1, "AC"},    {10, 1, 10, 110, 10, "10C"}, {13, 1, 13, 113, 10, "KC"},
        {14, 2, 1, 201, 1, "AD"},   {26, 2, 13, 213, 10, "KD"},  {27, 3, 1, 301, 1, "AS"},
        {37, 3, 11, 311, 10, "JS"}, {40, 4, 1, 401, 1, "AH"},    {51, 4, 12, 412, 10, "QH"},
        {52, 4, 13, 413, 10, "KH"}, {5, 1, 5, 105, 5, "5C"},
    };
    const CardCodes codes = buildCardCodes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(cardSuit(c.card), c.suit);
        EXPECT_EQ(cardRank(c.card), c.rank);
        EXPECT_EQ(cardCode(c.card), c.code);
        EXPECT_EQ(codes[c.card], c.code);
        EXPECT_EQ(cardValue(c.card), c.value);
        EXPECT_EQ(cardFromCode(c.code), c.card);
        EXPECT_EQ(cardName(c.card), c.name);
        EXPECT_EQ(cardFromName(c.name), c.card);
    }
    // Code 114 asks for rank 14 and code 500 for suit 5; neither exists, so both map to 0.
    EXPECT_EQ(cardFromCode(114), 0);
    EXPECT_EQ(cardFromCode(500), 0);
    EXPECT_EQ(cardFromName("TD"), cardOf(suitDiamonds, 10));
    EXPECT_EQ(cardFromName("1C"), 0);
    EXPECT_EQ(cardFromName("KX"), 0);
}

TEST(Cards, HandPointsOfAceKingQueenTen) {
    const int hand[] = {cardFromName("AC"), cardFromName("KS"), cardFromName("QH"),
                        cardFromName("10D"), 0};
    // The values are 1 + 10 + 10 + 10 = 31, and the trailing 0 adds nothing.
    EXPECT_EQ(handPoints(hand), 31);
}

TEST(Cards, StockCaptionAndPictureSteps) {
    // The caption shows 52 minus the deck index, so index 21 reads 31 and index 22 reads 30.
    EXPECT_EQ(stockCaption(21), "       Cards in Stock 31");
    EXPECT_EQ(stockCaption(22), "       Cards in Stock 30");
    const int draws[] = {0, 4, 5, 9, 10, 24, 25, 31};
    // The stock picture drops one step per five draws from 5 and stops at 0, so 24 draws gives 5-4
    // = 1.
    const int pictures[] = {5, 5, 4, 4, 3, 1, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(stockPictureAfter(draws[i]), pictures[i]) << draws[i];
    const int discards[] = {0, 4, 5, 14, 25, 32};
    // Discard steps rise one per five discards and cap at 5, so 32 discards still gives 5.
    const int steps[] = {0, 0, 1, 2, 5, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(discardPictureStepAfter(discards[i]), steps[i]) << discards[i];
}

TEST(Random, SeededSequenceRepeatsAndCopiesCarryState) {
    Random a(42), b(42), c(43);
    std::vector<double> fromA, fromC;
    for (int i = 0; i < 5; ++i) fromA.push_back(a.uniform());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.uniform(), fromA[i]);
    for (int i = 0; i < 5; ++i) fromC.push_back(c.uniform());
    EXPECT_NE(fromA, fromC);
    Random copy = a;
    // The copy is taken after five draws, so it continues from the same point as the original.
    EXPECT_EQ(copy.uniform(), a.uniform());
    a.reseed(42);
    EXPECT_EQ(a.uniform(), fromA[0]);
}

TEST(Random, PickRandomCoversZeroToNMinusOneEvenly) {
    Random r(7);
    for (int n : {1, 2, 9, 52}) {
        std::vector<int> seen(n, 0);
        for (int i = 0; i < 2000 * n; ++i) {
            const int k = r.pickRandom(n);
            ASSERT_GE(k, 0);
            ASSERT_LT(k, n);
            ++seen[k];
        }
        // Each value should come up about 2000 times; 300 either way is the allowed spread.
        for (int k = 0; k < n; ++k) EXPECT_NEAR(seen[k], 2000, 300) << "n=" << n << " k=" << k;
    }
    // A count of zero or below yields 0 instead of failing.
    EXPECT_EQ(r.pickRandom(0), 0);
    EXPECT_EQ(r.pickRandom(-3), 0);
}

TEST(Shuffle, DeckIsAPermutationAndRepeatsForASeed) {
    Random a(99), b(99);
    const Deck d1 = shuffleDeck(a);
    const Deck d2 = shuffleDeck(b);
    EXPECT_EQ(d1, d2);
    // Entry 0 of a Deck is unused, so only entries 1 to 52 are sorted.
    std::vector<int> cards(d1.begin() + 1, d1.end());
    std::sort(cards.begin(), cards.end());
    for (int i = 0; i < 52; ++i) EXPECT_EQ(cards[i], i + 1);
}

// The scan puts card i into the r-th empty entry with r < number of empty
// entries (except for the very last card), so cards 1..51 never take the last
// empty entry and card 52 always fills the single one left.
TEST(Shuffle, OnlyTheLastCardTakesTheLastEmptyEntry) {
    Random r(2024);
    for (int round = 0; round < 300; ++round) {
        const Deck deck = shuffleDeck(r);
        // Reconstruct the scan: the entry a card went to must not be the last
        // entry still free after the earlier cards were placed.
        std::array<bool, 53> taken{};
        std::array<int, 53> where{};
        // where inverts the deck, giving the entry that holds each card.
        for (int k = 1; k <= 52; ++k) where[deck[k]] = k;
        for (int i = 1; i <= 52; ++i) {
            // lastFree is the highest entry not yet taken by cards 1 to i-1.
            int lastFree = 0;
            for (int k = 52; k >= 1; --k)
                if (!taken[k]) {
                    lastFree = k;
                    break;
                }
            if (i < 52)
                ASSERT_NE(where[i], lastFree) << "card " << i << " round " << round;
            else
                ASSERT_EQ(where[i], lastFree);
            taken[where[i]] = true;
        }
    }
}

TEST(Shuffle, MakePermutationOfSmallCounts) {
    Random r(5);
    std::array<int, 3> three{};
    makePermutation(r, three);
    // With three entries card 2 goes to the first of the two left, card 3 to the last.
    std::array<int, 3> sorted = three;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(three[2], 3);
    std::array<int, 1> one{};
    makePermutation(r, one);
    // With a single entry, the only card is 1.
    EXPECT_EQ(one[0], 1);
}
