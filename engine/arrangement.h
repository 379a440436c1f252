#pragma once

// The lowest-deadwood arrangement of a hand over every possible choice of
// melds. Used by the simple baseline player of corvale-sim, by the masters'
// player and to check the rule-driven meld finder; the game itself lays out
// hands with the meld finder.

#include <array>
#include <cstdint>
#include <span>

namespace corvale::engine {

struct Arrangement {
    int meldCount = 0;
    std::array<std::array<int, 11>, 3> melds{};  // cards of each meld, low to high
    std::array<int, 3> meldSize{};
    std::array<int, 11> deadwoodCards{};
    int deadwoodCount = 0;
    int deadwood = 0;
};

// Bit (card - 1) set for every card given (0 entries skipped).
std::uint64_t cardMask(std::span<const int> cards);

// The arrangement of the cards in `hand` (0 entries skipped) with the lowest
// deadwood; among equal ones the first found.
Arrangement bestArrangement(std::uint64_t hand);
// Only the lowest deadwood value, from precomputed run tables per suit and
// the few possible choices of sets (tens of millions of calls a second). Meant
// for hands of up to eleven cards, where it equals the exhaustive search.
int lowestDeadwood(std::uint64_t hand);

}  // namespace corvale::engine
