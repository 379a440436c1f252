#pragma once

// Cards as bits of a 64-bit mask, bit n for card n (1..52): the suit rows lie
// at bits 1..13, 14..26, 27..39 and 40..52. The players and the meld finder
// count ranks and values on such masks often enough that tables and bitwise
// sums pay.

#include <array>
#include <cstdint>

#include "engine/cards.h"

namespace corvale::engine::cardmask {

// Rank and value of each card number (0 for entries that are no card).
inline constexpr std::array<std::uint8_t, 64> rankOf = [] {
    std::array<std::uint8_t, 64> t{};
    for (int c = 1; c <= 52; ++c) t[c] = static_cast<std::uint8_t>(cardRank(c));
    return t;
}();
inline constexpr std::array<std::uint8_t, 64> valueOf = [] {
    std::array<std::uint8_t, 64> t{};
    for (int c = 1; c <= 52; ++c) t[c] = static_cast<std::uint8_t>(cardValue(c));
    return t;
}();

// Bit r (1..13) of a rank mask -> the four cards of those ranks.
constexpr std::uint64_t cardsOfRanks(unsigned ranks) {
    const std::uint64_t r = ranks;
    return r | r << 13 | r << 26 | r << 39;
}

// Number of bits set, without relying on a popcount instruction (the
// baseline instruction set has none): the usual sideways addition.
constexpr int bitCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// Ranks held in one suit (1..4): bit (rank - 1).
constexpr unsigned suitRanks(std::uint64_t mask, int suit) {
    return static_cast<unsigned>(mask >> ((suit - 1) * 13 + 1)) & 0x1FFFu;
}

// Ranks held three or four times: bit (rank - 1).
constexpr unsigned setRanksOf(std::uint64_t mask) {
    const unsigned a = suitRanks(mask, 1), b = suitRanks(mask, 2), c = suitRanks(mask, 3),
                   d = suitRanks(mask, 4);
    return (a & b & (c | d)) | (c & d & (a | b));
}

}  // namespace corvale::engine::cardmask
