#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "engine/arrangement.h"
#include "engine/cards.h"
#include "engine/random.h"
#include "tests/engine/test_cardsText.h"

using namespace corvale::engine;
using corvale::engine::cardText::cards;

namespace {

std::uint64_t bitOf(int card) {
    return std::uint64_t{1} << (card - 1);
}

// The plain search: the lowest card left is deadwood, or the lowest card of a
// run in its suit, or in a set with two or three of the cards of its rank left.
int plainLowest(std::uint64_t hand) {
    if (hand == 0) return 0;
    const int card = std::countr_zero(hand) + 1;
    const std::uint64_t rest = hand & ~bitOf(card);
    int best = cardValue(card) + plainLowest(rest);
    std::uint64_t run = bitOf(card);
    for (int rank = cardRank(card) + 1; rank <= 13; ++rank) {
        const int next = cardOf(cardSuit(card), rank);
        if (!(hand & bitOf(next))) break;
        run |= bitOf(next);
        if (std::popcount(run) >= 3) best = std::min(best, plainLowest(hand & ~run));
    }
    std::vector<int> mates;
    for (int suit = cardSuit(card) + 1; suit <= 4; ++suit)
        if (hand & bitOf(cardOf(suit, cardRank(card))))
            mates.push_back(cardOf(suit, cardRank(card)));
    const int n = static_cast<int>(mates.size());
    for (int pick = 1; pick < (1 << n); ++pick) {
        if (std::popcount(static_cast<unsigned>(pick)) < 2) continue;
        std::uint64_t set = bitOf(card);
        for (int k = 0; k < n; ++k)
            if (pick >> k & 1) set |= bitOf(mates[k]);
        best = std::min(best, plainLowest(hand & ~set));
    }
    return best;
}

std::uint64_t maskOf(const char* text) {
    const std::vector<int> cs = cards(text);
    return cardMask(cs);
}

// Hands dealt from a narrow pool of ranks are full of sets, four of a kinds
// and runs sharing cards; whole-deck hands cover the ordinary case.
std::uint64_t randomHand(Random& random, int size, bool narrow) {
    std::vector<int> pool;
    const int low = 1 + random.pickRandom(8);
    for (int card = 1; card <= 52; ++card)
        if (!narrow || (cardRank(card) >= low && cardRank(card) < low + 5)) pool.push_back(card);
    std::uint64_t hand = 0;
    for (int k = 0; k < size; ++k) {
        const int i = random.pickRandom(static_cast<int>(pool.size()));
        hand |= bitOf(pool[i]);
        pool.erase(pool.begin() + i);
    }
    return hand;
}

}  // namespace

TEST(LowestDeadwood, EqualsThePlainSearchOnHundredThousandHands) {
    Random random(2026);
    int differences = 0;
    for (int h = 0; h < 100000; ++h) {
        const std::uint64_t hand = randomHand(random, 10 + (h & 1), (h & 2) != 0);
        const int fast = lowestDeadwood(hand);
        const int plain = plainLowest(hand);
        if (fast != plain && ++differences <= 5)
            ADD_FAILURE() << "hand " << std::hex << hand << std::dec << ": fast " << fast
                          << ", plain " << plain;
        // The arrangement search agrees too, and its deadwood is what it lists.
        if (h % 10 == 0) {
            const Arrangement a = bestArrangement(hand);
            ASSERT_EQ(a.deadwood, plain);
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(LowestDeadwood, KnownHands) {
    struct Case {
        const char* hand;
        int deadwood;
    };
    const Case cases[] = {
        {"", 0},
        {"KH", 10},
        {"AC 2C 3C 4C 5C 6C 7C 8C 9C 10C", 0},
        // The four sevens: a set of three and the fourth seven in the run.
        {"7C 7D 7S 7H 5H 6H 2D 3S 9C KD", 24},
        {"7C 7D 7S 7H 8H 9H 2D 3S 9C KD", 24},
        // Runs that overlap: 4-5-6-7 of clubs with the set of sevens.
        {"4C 5C 6C 7C 7D 7S QH QD QS 2H", 2},
        {"AC AD AS AH 2C 3C 2D 3D KH QH", 22},
        // A whole suit of eleven.
        {"AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lowestDeadwood(maskOf(c.hand)), c.deadwood) << c.hand;
        EXPECT_EQ(plainLowest(maskOf(c.hand)), c.deadwood) << c.hand;
    }
}

TEST(BestArrangement, AmongEqualArrangementsTheFirstFoundIsKept) {
    // Jack to king of clubs as a run or the three kings as a set leave the
    // same deadwood; runs are tried first, so the run is kept. The simple
    // baseline takes and throws by this choice.
    const Arrangement a = bestArrangement(maskOf("JC QC KC KD KH 2S 4D 6H 8S 9D"));
    ASSERT_EQ(a.meldCount, 1);
    EXPECT_EQ(a.meldSize[0], 3);
    EXPECT_EQ(std::vector<int>(a.melds[0].begin(), a.melds[0].begin() + 3), cards("JC QC KC"));
    EXPECT_EQ(a.deadwood, 49);
    std::vector<int> deadwood(a.deadwoodCards.begin(), a.deadwoodCards.begin() + a.deadwoodCount);
    std::sort(deadwood.begin(), deadwood.end());
    std::vector<int> expected = cards("KD KH 2S 4D 6H 8S 9D");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(deadwood, expected);
}
