// The deck both sides make: a whole deck, the same from the same seeds, and a
// different one when either side's seed changes, with every card equally
// likely at every place.

#include <gtest/gtest.h>

#include <algorithm>

#include "network/fairShuffle.h"

namespace corvale::network {
namespace {

QByteArray seedOf(int n, char fill = '\0') {
    QByteArray seed(shuffleSeedBytes, fill);
    seed[0] = static_cast<char>(n & 0xFF);
    seed[1] = static_cast<char>((n >> 8) & 0xFF);
    return seed;
}

TEST(FairShuffle, CommitmentIsSha256) {
    EXPECT_EQ(seedCommitment("abc").toHex(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(systemSeed().size(), shuffleSeedBytes);
    EXPECT_NE(systemSeed(), systemSeed());
}

TEST(FairShuffle, BothSeedsMakeTheDeck) {
    const ShuffledDeck deck = deckFromSeeds(seedOf(1), seedOf(2));
    ShuffledDeck sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < 52; ++k) EXPECT_EQ(sorted[k], k + 1);
    EXPECT_EQ(deckFromSeeds(seedOf(1), seedOf(2)), deck);
    EXPECT_NE(deckFromSeeds(seedOf(3), seedOf(2)), deck);
    EXPECT_NE(deckFromSeeds(seedOf(1), seedOf(3)), deck);
    EXPECT_NE(deckFromSeeds(seedOf(2), seedOf(1)), deck);  // the two parts are not swappable
}

TEST(FairShuffle, EveryCardEquallyLikelyEverywhere) {
    // 10,400 decks: each card should sit at a place about 200 times. The seeds
    // are fixed, so the counts are too; the bounds are five standard
    // deviations wide.
    std::array<std::array<int, 52>, 52> at{};
    for (int n = 0; n < 10400; ++n) {
        const ShuffledDeck deck = deckFromSeeds(seedOf(n, 'h'), seedOf(n, 'c'));
        for (int p = 0; p < 52; ++p) ++at[deck[p] - 1][p];
    }
    int lowest = 1 << 30, highest = 0;
    for (const auto& card : at)
        for (int count : card) {
            lowest = std::min(lowest, count);
            highest = std::max(highest, count);
        }
    EXPECT_GE(lowest, 200 - 70);
    EXPECT_LE(highest, 200 + 70);
}

}  // namespace
}  // namespace corvale::network
