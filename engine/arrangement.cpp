#include "engine/arrangement.h"

#include <algorithm>
#include <bit>

#include "engine/cardMasks.h"
#include "engine/cards.h"

namespace corvale::engine {

namespace {
constexpr std::uint64_t bitOf(int card) {
    return std::uint64_t{1} << (card - 1);
}

int maskValue(std::uint64_t mask) {
    int total = 0;
    while (mask) {
        const int card = std::countr_zero(mask) + 1;
        total += cardValue(card);
        mask &= mask - 1;
    }
    return total;
}

// Value of ranks 1..r of one suit (cards valued as cardValue).
constexpr std::array<int, 14> valueUpTo = [] {
    std::array<int, 14> t{};
    for (int r = 1; r <= 13; ++r) t[static_cast<std::size_t>(r)] = t[r - 1] + (r < 10 ? r : 10);
    return t;
}();

// Every possible meld of a hand, in the order the search tries them. Only the
// first `count` entries are written.
struct Candidates {
    std::array<std::uint64_t, 64> masks;
    std::array<int, 64> values;
    int count = 0;
    void add(std::uint64_t m, int value) {
        if (count < 64) {
            masks[static_cast<std::size_t>(count)] = m;
            values[static_cast<std::size_t>(count)] = value;
            ++count;
        }
    }
};

// Runs by suit, lowest card, then length; then sets by rank: three or four of
// a kind, and for four each three of them leaving out one suit in suit order.
Candidates meldsIn(std::uint64_t hand) {
    Candidates c;
    for (int suit = 1; suit <= 4; ++suit) {
        const int base = (suit - 1) * 13;  // bit of the suit's ace
        const unsigned row = static_cast<unsigned>(hand >> base) & 0x1FFFu;
        // Bit low - 1: ranks low .. low + 2 all held.
        for (unsigned starts = row & row >> 1 & row >> 2; starts; starts &= starts - 1) {
            const int low = std::countr_zero(starts) + 1;
            for (int high = low + 2; high <= 13 && (row >> (high - 1) & 1u); ++high) {
                const std::uint64_t ranks = ((std::uint64_t{1} << (high - low + 1)) - 1)
                                            << (low - 1);
                c.add(ranks << base, valueUpTo[static_cast<std::size_t>(high)] -
                                         valueUpTo[static_cast<std::size_t>(low - 1)]);
            }
        }
    }
    const unsigned a = static_cast<unsigned>(hand) & 0x1FFFu;
    const unsigned b = static_cast<unsigned>(hand >> 13) & 0x1FFFu;
    const unsigned d = static_cast<unsigned>(hand >> 26) & 0x1FFFu;
    const unsigned e = static_cast<unsigned>(hand >> 39) & 0x1FFFu;
    // Ranks held three or four times (bit rank - 1); this mask has card n at
    // bit n - 1.
    for (unsigned sets = cardmask::setRanksOf(hand << 1); sets; sets &= sets - 1) {
        const int r = std::countr_zero(sets);  // rank - 1
        const std::uint64_t one = std::uint64_t{1} << r;
        const std::uint64_t all =
            (hand & one) | (hand & one << 13) | (hand & one << 26) | (hand & one << 39);
        const int value = r + 1 < 10 ? r + 1 : 10;
        const bool four = (a & b & d & e) >> r & 1u;
        c.add(all, value * (four ? 4 : 3));
        if (four)
            for (int suit = 0; suit < 4; ++suit) c.add(all & ~(one << (13 * suit)), value * 3);
    }
    return c;
}

struct Search {
    const Candidates* c;
    int best = -1;
    std::array<int, 3> chosen{};
    std::array<int, 3> bestChosen{};
    int bestCount = 0;

    void run(int from, std::uint64_t used, int depth, int melded) {
        if (melded > best) {
            best = melded;
            bestCount = depth;
            bestChosen = chosen;
        }
        if (depth == 3) return;
        for (int i = from; i < c->count; ++i) {
            if (c->masks[i] & used) continue;
            chosen[depth] = i;
            run(i + 1, used | c->masks[i], depth + 1, melded + c->values[i]);
        }
    }
};

void listCards(std::uint64_t mask, std::array<int, 11>& out, int& count) {
    count = 0;
    // Runs low to high; sets in suit order: both follow from card-number
    // order within a suit or rank.
    while (mask && count < 11) {
        out[count++] = std::countr_zero(mask) + 1;
        mask &= mask - 1;
    }
}
}  // namespace

std::uint64_t cardMask(std::span<const int> cards) {
    std::uint64_t m = 0;
    for (int card : cards)
        if (isCard(card)) m |= bitOf(card);
    return m;
}

Arrangement bestArrangement(std::uint64_t hand) {
    const Candidates c = meldsIn(hand);
    Search s{&c};
    s.run(0, 0, 0, 0);
    Arrangement a;
    std::uint64_t melded = 0;
    a.meldCount = s.bestCount;
    for (int m = 0; m < s.bestCount; ++m) {
        const std::uint64_t mask = c.masks[s.bestChosen[m]];
        melded |= mask;
        listCards(mask, a.melds[m], a.meldSize[m]);
    }
    listCards(hand & ~melded, a.deadwoodCards, a.deadwoodCount);
    a.deadwood = maskValue(hand & ~melded);
    return a;
}

namespace {
constexpr int suitBits = 13;
constexpr std::uint32_t suitMask = (1u << suitBits) - 1;

// Lowest deadwood of the cards of one suit (bit rank - 1) using runs only:
// the lowest card is either deadwood or starts a run of three or more.
// Removing the lowest card or a run above it leaves a smaller mask, so one
// pass upwards fills the table.
constexpr std::array<std::uint8_t, 1u << suitBits> makeRunDeadwood() {
    std::array<std::uint8_t, 1u << suitBits> t{};
    for (std::uint32_t mask = 1; mask < (1u << suitBits); ++mask) {
        const int low = std::countr_zero(mask);
        int best = rankValue(low + 1) + t[mask & (mask - 1)];
        std::uint32_t run = 0;
        for (int r = low; r < suitBits && (mask >> r & 1u); ++r) {
            run |= 1u << r;
            if (r - low >= 2) best = std::min<int>(best, t[mask & ~run]);
        }
        t[mask] = static_cast<std::uint8_t>(best);
    }
    return t;
}

constexpr std::array<std::uint8_t, 1u << suitBits> runDeadwood = makeRunDeadwood();

// Sets only couple the suits: try every choice of sets on the ranks holding
// three or four cards (no set, all of them, or three of four) and score the
// rest of each suit by its run table.
int lowestWithSets(std::uint32_t s0, std::uint32_t s1, std::uint32_t s2, std::uint32_t s3,
                   std::uint32_t setRanks) {
    if (setRanks == 0) return runDeadwood[s0] + runDeadwood[s1] + runDeadwood[s2] + runDeadwood[s3];
    const std::uint32_t b = setRanks & (0u - setRanks);
    setRanks &= setRanks - 1;
    int best = lowestWithSets(s0, s1, s2, s3, setRanks);
    best = std::min(best, lowestWithSets(s0 & ~b, s1 & ~b, s2 & ~b, s3 & ~b, setRanks));
    if (s0 & s1 & s2 & s3 & b) {
        // Four of a kind: leave one card out of the set for a run.
        best = std::min(best, lowestWithSets(s0, s1 & ~b, s2 & ~b, s3 & ~b, setRanks));
        best = std::min(best, lowestWithSets(s0 & ~b, s1, s2 & ~b, s3 & ~b, setRanks));
        best = std::min(best, lowestWithSets(s0 & ~b, s1 & ~b, s2, s3 & ~b, setRanks));
        best = std::min(best, lowestWithSets(s0 & ~b, s1 & ~b, s2 & ~b, s3, setRanks));
    }
    return best;
}
}  // namespace

int lowestDeadwood(std::uint64_t hand) {
    const auto s0 = static_cast<std::uint32_t>(hand) & suitMask;
    const auto s1 = static_cast<std::uint32_t>(hand >> suitBits) & suitMask;
    const auto s2 = static_cast<std::uint32_t>(hand >> (2 * suitBits)) & suitMask;
    const auto s3 = static_cast<std::uint32_t>(hand >> (3 * suitBits)) & suitMask;
    // Ranks held in at least three suits.
    const std::uint32_t setRanks = (s0 & s1 & (s2 | s3)) | (s2 & s3 & (s0 | s1));
    return lowestWithSets(s0, s1, s2, s3, setRanks);
}

}  // namespace corvale::engine
