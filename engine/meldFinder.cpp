#include "engine/meldFinder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/arrangement.h"
#include "engine/cardMasks.h"

namespace corvale::engine {

namespace {

using CardMask = std::uint64_t;  // bit n set: card n is in the hand

// Hand slot (1..11) of each card, 0 for none (entry 53 is scratch).
using SlotTable = std::array<std::uint8_t, 54>;

constexpr CardMask bit(int card) {
    return CardMask{1} << card;
}

using cardmask::bitCount;
using cardmask::cardsOfRanks;
using cardmask::setRanksOf;
using cardmask::suitRanks;
constexpr const auto& valueTable = cardmask::valueOf;
constexpr const auto& rankTable = cardmask::rankOf;

int maskValue(CardMask mask) {
    int total = 0;
    for (; mask; mask &= mask - 1) total += valueTable[std::countr_zero(mask)];
    return total;
}

// Bit i of a seven-bit pattern -> byte i (0 or 1): four suits' patterns
// added give the count of each rank, a byte per rank.
constexpr std::array<std::uint64_t, 128> byteSpread = [] {
    std::array<std::uint64_t, 128> t{};
    for (unsigned p = 0; p < 128; ++p)
        for (unsigned i = 0; i < 7; ++i)
            if (p >> i & 1) t[p] |= std::uint64_t{1} << (8 * i);
    return t;
}();

// A run the finder is working with: suit and rank range.
struct Column {
    int suit = 0;
    int low = 0;
    int high = 0;
    int id = 0;
    int cards() const { return high - low + 1; }
    bool holds(int rank) const { return low <= rank && rank <= high; }
};

// The run columns during the overlap rules. Dropping a column moves the later
// ones up, as the game's meld table does.
struct Columns {
    std::array<Column, 4> col{};
    int count = 0;
    int nextId = 0;

    void add(int suit, int low, int high) {
        if (count < 4) col[count++] = Column{suit, low, high, nextId++};
    }
    void insert(int at, int suit, int low, int high) {
        if (count >= 4) return;
        for (int i = count; i > at; --i) col[i] = col[i - 1];
        col[at] = Column{suit, low, high, nextId++};
        ++count;
    }
    void drop(int at) {
        for (int i = at; i + 1 < count; ++i) col[i] = col[i + 1];
        --count;
    }
    int indexOf(int id) const {
        for (int i = 0; i < count; ++i)
            if (col[i].id == id) return i;
        return -1;
    }
    bool anyLongerThanThree() const {
        for (int i = 0; i < count; ++i)
            if (col[i].cards() >= 4) return true;
        return false;
    }
    bool twoEndTogether() const { return count == 2 && col[0].high == col[1].high; }
};

// The bit of each card number, none for 0 and 53 (what is no card).
constexpr std::array<CardMask, 54> slotBit = [] {
    std::array<CardMask, 54> t{};
    for (int c = 1; c <= 52; ++c) t[c] = bit(c);
    return t;
}();

// The hand as a card mask; slotOf (when given) gets the first slot of each
// card (the slots are walked from the last, so the first one written last).
CardMask maskOf(std::span<const int> hand, SlotTable* slotOf) {
    CardMask mask = 0;
    const int n = static_cast<int>(std::min<std::size_t>(hand.size(), 11));
    if (!slotOf) {
        for (int i = 0; i < n; ++i)
            if (isCard(hand[i])) mask |= bit(hand[i]);
        return mask;
    }
    // What is no card goes to entry 53, which has no bit.
    auto take = [&](int i) {
        const unsigned at = std::min(static_cast<unsigned>(hand[i]), 53u);
        mask |= slotBit[at];
        (*slotOf)[at] = static_cast<std::uint8_t>(i + 1);
    };
    if (n == 11) {  // the game's hands
#pragma GCC unroll 11
        for (int i = 10; i >= 0; --i) take(i);
    } else {
        for (int i = n - 1; i >= 0; --i) take(i);
    }
    (*slotOf)[0] = 0;
    (*slotOf)[53] = 0;
    return mask;
}

// Card number -> suit * 100 + rank.
constexpr std::array<std::uint16_t, 64> codeTable = [] {
    std::array<std::uint16_t, 64> t{};
    for (int c = 1; c <= 52; ++c) t[c] = static_cast<std::uint16_t>(cardCode(c));
    return t;
}();

// Card number -> suit and rank.
constexpr std::array<std::uint8_t, 64> suitTable = [] {
    std::array<std::uint8_t, 64> t{};
    for (int c = 1; c <= 52; ++c) t[c] = static_cast<std::uint8_t>(cardSuit(c));
    return t;
}();

// The computer's gap cards: a missing rank between two held ones of a suit,
// unless the rank above the gap is held three or four times or is the
// eleventh card (the highest card number of an eleven-card hand). Found over
// the whole card mask at once: its bits run in suit-then-rank order. Entries
// past the count are left zero.
void listGaps(CardMask mask, MeldOwner owner, HandCounts& h) {
    const int before = h.gapCount;
    int count = 0;
    if (owner == MeldOwner::computer) {
        constexpr CardMask inside = cardsOfRanks(0x1FFCu);  // ranks 2..12
        CardMask gaps = (mask << 1) & (mask >> 1) & ~mask & inside;
        gaps &= ~(cardsOfRanks(setRanksOf(mask) << 1) >> 1);
        if (bitCount(mask) >= 11) gaps &= ~(bit(63 - std::countl_zero(mask)) >> 1);
        for (; gaps && count < 8; gaps &= gaps - 1)
            h.gapCards[count++] = codeTable[std::countr_zero(gaps)];
    }
    h.gapCount = count;
    for (int g = count; g < before; ++g) h.gapCards[g] = 0;
}

// The stretches of two or more, suit by suit in rank order, found over the
// whole card mask at once. Entries past the count are left zero.
void listSequences(CardMask mask, HandCounts& h) {
    const int before = h.sequenceCount;
    int count = 0;
    constexpr CardMask belowKing = cardsOfRanks(0x1FFEu);   // ranks 1..12
    const CardMask pairs = mask & (mask >> 1) & belowKing;  // bit c: c and c + 1 held
    const CardMask ends = (pairs << 1) & ~pairs;            // the last card of each
    for (CardMask starts = pairs & ~(pairs << 1); starts && count < 8; starts &= starts - 1) {
        const int low = std::countr_zero(starts);
        const int high = std::countr_zero(ends & ~(bit(low) - 1));
        h.sequences[count++] = Sequence{suitTable[low], rankTable[low], rankTable[high]};
    }
    h.sequenceCount = count;
    for (int q = count; q < before; ++q) h.sequences[q] = Sequence{};
}

// Fills `h`, which must be freshly made (all counts zero).
void countMask(CardMask mask, MeldOwner owner, HandCounts& h) {
    const unsigned held[5] = {0, suitRanks(mask, 1), suitRanks(mask, 2), suitRanks(mask, 3),
                              suitRanks(mask, 4)};
    // Ranks held three and four times, bit-sliced over the four suits.
    const unsigned a1 = held[1] ^ held[2], c1 = held[1] & held[2];
    const unsigned a2 = held[3] ^ held[4], c2 = held[3] & held[4];
    const unsigned twos = (c1 ^ c2) ^ (a1 & a2);  // bit 1 of the count
    const unsigned ones = a1 ^ a2;                // bit 0 of the count
    const unsigned fours = c1 & c2;
    const unsigned threes = twos & ones;
    h.setRankCount = bitCount(threes | fours);
    h.quadCount = bitCount(fours);
    // Ranks 1..7 and 8..13, a byte per rank.
    std::uint64_t low = 0, high = 0;
    for (int s = 1; s <= 4; ++s) {
        low += byteSpread[held[s] & 0x7Fu];
        high += byteSpread[held[s] >> 7];
    }
#pragma GCC unroll 7
    for (int r = 1; r <= 7; ++r) h.rankCount[r] = static_cast<int>(low >> (8 * (r - 1)) & 0xFF);
#pragma GCC unroll 6
    for (int r = 8; r <= 13; ++r) h.rankCount[r] = static_cast<int>(high >> (8 * (r - 8)) & 0xFF);

    listSequences(mask, h);
    listGaps(mask, owner, h);
    for (int q = 0; q < h.sequenceCount; ++q) {
        const Sequence& seq = h.sequences[q];
        if (seq.cards() < 3) continue;
        h.runCardCount += seq.cards();
        for (int r = seq.low; r <= seq.high; ++r) ++h.runRankCount[r];
    }
}

// Run `at` gives up its card of rank r: an end card is simply dropped, a card
// inside splits the run around it. Whatever is left shorter than three cards
// is no run any more.
void giveUpCard(Columns& cols, int at, int r) {
    const Column whole = cols.col[at];
    cols.drop(at);
    int place = at;
    if (r - whole.low >= 3) cols.insert(place++, whole.suit, whole.low, r - 1);
    if (whole.high - r >= 3) cols.insert(place, whole.suit, r + 1, whole.high);
}

// Where a run and a set rank meet and no rule speaks, the computer decides
// that one card alone: the run keeps it or gives it up, whichever leaves the
// lower deadwood were the melds made from the runs as they stand now (after
// layoffs when the other side has knocked). Every other decision stays with
// the rules, so the characters keep playing the way their rules make them.
struct OpenPointJudge {
    CardMask hand = 0;
    const HandCounts* counts = nullptr;
    const KnockerLayout* knocker = nullptr;

    int deadwoodWith(const Columns& cols) const;
    bool runShouldGiveUp(const Columns& cols, int at, int r) const {
        Columns without = cols;
        giveUpCard(without, at, r);
        return deadwoodWith(without) < deadwoodWith(cols);  // a tie keeps the card
    }
};

// The overlap rules between the runs taken and the ranks held three or four
// times. Works on `cols`; cards a run gives up become free for the sets.
// With a judge (the computer) an open meeting is settled on the spot; without
// one (the human) the function returns true when some run and set rank met
// in a way none of the rules speaks of, and the caller settles the whole hand.
bool resolveOverlaps(CardMask mask, const HandCounts& h, MeldOwner owner, Columns& cols,
                     const OpenPointJudge* judge) {
    bool open = false;
    // An open meeting of the run at `at` with rank r.
    auto openPoint = [&](int at, int r) {
        if (!judge) {
            open = true;
        } else if (judge->runShouldGiveUp(cols, at, r)) {
            giveUpCard(cols, at, r);
        }
    };
    std::array<int, 14> rc = h.rankCount;  // rule d lowers a count "from then on"
    const std::array<int, 14>& inRuns = h.runRankCount;

    // Ranks held three or four times (bit rank - 1): the only ranks any rule
    // looks at, as counts are only ever lowered.
    const unsigned setRanks = setRanksOf(mask);
    if (cols.count == 1 && cols.col[0].cards() == 3) {
        int shared = 0;
        for (unsigned ranks = setRanks; ranks; ranks &= ranks - 1)
            if (inRuns[std::countr_zero(ranks) + 1] >= 1) ++shared;
        if (shared >= 2) cols.drop(0);
    }

    const unsigned quads =
        suitRanks(mask, 1) & suitRanks(mask, 2) & suitRanks(mask, 3) & suitRanks(mask, 4);
    const int higherQuad = quads ? 32 - std::countl_zero(quads) : 0;

    const int passes = owner == MeldOwner::human ? 2 : 1;
    for (int pass = 1; pass <= passes; ++pass) {
        for (unsigned ranks = setRanks; ranks; ranks &= ranks - 1) {
            const int r = std::countr_zero(ranks) + 1;
            if (rc[r] < 3 || cols.count == 0) continue;

            if (pass == 1) {
                // a. two three-card runs ending together: leave them.
                if (cols.count == 2 && cols.col[0].cards() == 3 && cols.col[1].cards() == 3 &&
                    cols.twoEndTogether() && h.quadCount == 0)
                    continue;
                // b. two fours of a kind against two runs.
                if (h.quadCount == 2 && cols.count == 2) {
                    if (cols.twoEndTogether() && cols.col[0].high == higherQuad) {
                        cols.count = 0;
                        continue;
                    }
                    cols.drop(cols.col[0].high < cols.col[1].high ? 0 : 1);
                }
            }
            // c. only test r when it is not shared by two runs, unless a long run
            // or a four of a kind is involved.
            if (!(inRuns[r] <= 1 || cols.anyLongerThanThree() || rc[r] == 4)) continue;

            std::array<int, 4> ids{};
            const int idCount = cols.count;
            for (int i = 0; i < idCount; ++i) ids[i] = cols.col[i].id;

            for (int k = 0; k < idCount; ++k) {
                const int at = cols.indexOf(ids[k]);
                if (at < 0) continue;
                Column& run = cols.col[at];
                if (!run.holds(r)) continue;
                const int len = run.cards();

                if (owner == MeldOwner::human) {
                    // Two neighbouring ranks both held as sets: take the sets.
                    if (r < 13 && rc[r + 1] >= 3 && len < 5) {
                        const bool pair34 =
                            (rc[r] == 3 && rc[r + 1] == 4) || (rc[r] == 4 && rc[r + 1] == 3);
                        const bool both3 = rc[r] == 3 && rc[r + 1] == 3 &&
                                           (pass == 2 || (cols.count == 1 && run.high == r + 1));
                        const bool nextLong = at + 1 < cols.count && cols.col[at + 1].cards() >= 4;
                        const bool skip = (nextLong && len > 3) || (run.high == r && len > 3);
                        if ((pair34 || both3) && !skip) {
                            for (int i = cols.count - 1; i >= 0; --i)
                                if (cols.col[i].holds(r) || cols.col[i].holds(r + 1)) cols.drop(i);
                            continue;
                        }
                    }
                    // A long single run reaching well above r: cut it around r.
                    if (pass == 1 && cols.count == 1 && len >= 6 && run.high - r > 3 &&
                        rc[r] == 3) {
                        const Column whole = run;
                        cols.drop(at);
                        cols.add(whole.suit, r + 1, whole.high);
                        if (r - whole.low >= 3) cols.add(whole.suit, whole.low, r - 1);
                        continue;
                    }
                }
                if (pass == 2) continue;

                // d. a four of a kind against two runs, the run longer than three.
                if (rc[r] == 4 && cols.count == 2 && len > 3) {
                    if (r == run.high)
                        --run.high;
                    else
                        --rc[r];
                    continue;
                }
                // e. a four of a kind against a three-card run.
                if (rc[r] == 4 && len == 3) {
                    if (r == run.high && inRuns[r] > 1)
                        cols.drop(at);
                    else
                        openPoint(at, r);
                    continue;
                }
                if (len == 3) {
                    // f. the middle card goes to the set.
                    if (r == run.low + 1) {
                        if (inRuns[r] <= 1)
                            cols.drop(at);
                        else
                            openPoint(at, r);
                        continue;
                    }
                    // g. 10-J-Q and J-Q-K keep their end cards.
                    if (run.low >= 10) continue;
                }
                // h. r at the high end of a run of three or four.
                if (r == run.high && len <= 4) {
                    if (inRuns[r] < 2 || cols.twoEndTogether()) {
                        if (len == 3) {
                            cols.drop(at);
                        } else {
                            --run.high;
                            const int below = r - 1;
                            if (rc[below] >= 3 && (inRuns[below] < 2 || cols.twoEndTogether()))
                                cols.drop(at);
                        }
                    } else {
                        openPoint(at, r);
                    }
                    continue;
                }
                // i. long runs give up their end cards.
                if (len > 4) {
                    if (r == run.high) {
                        --run.high;
                        continue;
                    }
                    if (r == run.high - 1 && inRuns[r] <= 1) {
                        run.high -= 2;
                        continue;
                    }
                }
                if (len >= 4 && r == run.low) {
                    if (inRuns[r] <= 1)
                        ++run.low;
                    else
                        openPoint(at, r);
                    continue;
                }
                if (r == run.low) continue;  // a run of three keeps its low card
                // j. very long runs holding r near their low end are split around it.
                if ((len == 7 && r <= run.low + 3) || (len == 8 && r <= run.low + 4)) {
                    const Column whole = run;
                    cols.drop(at);
                    cols.insert(0, whole.suit, r + 1, whole.high);
                    if (r - whole.low >= 3) cols.insert(1, whole.suit, whole.low, r - 1);
                    continue;
                }
                openPoint(at, r);  // a set rank inside a run where no rule applies
            }
        }
    }
    return open;
}

void addWanted(MeldResult& m, int rank, int suit) {
    if (m.wantedCount < 9) m.wanted[m.wantedCount++] = WantedCard{rank, suit};
}

// Lays the deadwood off onto the knocker's melds and marks a four of a kind
// beside one of its runs.
void layOff(MeldResult& m, const KnockerLayout& knocker, MeldOwner owner) {
    if (knocker.deadwood == 0) return;
    std::array<int, 3> highLaid{};
    auto indexOfDeadwood = [&](int card) {
        for (int i = 0; i < m.deadwoodCount; ++i)
            if (m.deadwoodCards[i] == card) return i;
        return -1;
    };
    for (int i = 0; i < m.deadwoodCount; ++i) {
        if (m.laidOff[i]) continue;
        const int card = m.deadwoodCards[i];
        const int suit = cardSuit(card);
        const int rank = cardRank(card);
        for (int k = 0; k < knocker.meldCount && !m.laidOff[i]; ++k) {
            const Meld& meld = knocker.melds[k];
            if (meld.size == 0) continue;
            if (!meld.isRun()) {
                if (rank == meld.setRank) m.laidOff[i] = true;
                continue;
            }
            if (suit != meld.suit()) continue;
            if (rank == meld.low() - 1) {
                m.laidOff[i] = true;
                if (rank >= 2) {
                    const int two = indexOfDeadwood(cardOf(suit, rank - 1));
                    if (two >= 0) m.laidOff[two] = true;
                }
                continue;
            }
            if (highLaid[k] == 2) highLaid[k] = 0;
            if (rank == meld.high() + highLaid[k] + 1) {
                m.laidOff[i] = true;
                ++highLaid[k];
            }
        }
    }
    for (int i = 0; i < m.deadwoodCount; ++i)
        if (m.laidOff[i]) ++m.laidOffCount;

    // A four of a kind right beside a knocker's run: its card of the run's suit
    // shows the mark, the meld stays whole.
    for (int k = 0; k < knocker.meldCount; ++k) {
        const Meld& run = knocker.melds[k];
        if (run.size == 0 || !run.isRun()) continue;
        const int beside[2] = {run.low() - 1, owner == MeldOwner::human ? run.high() + 1 : 0};
        for (int rank : beside) {
            if (rank < 1 || rank > 13) continue;
            for (int j = 0; j < m.meldCount; ++j) {
                const Meld& own = m.melds[j];
                if (own.setRank == rank && own.size == 4 && m.markedInMeldCount < 2)
                    m.markedInMeld[m.markedInMeldCount++] = cardOf(run.suit(), rank);
            }
        }
    }
}

// Deadwood, wanted cards, layoffs and the total, once the melds are fixed.
void finish(MeldResult& m, CardMask hand, CardMask melded, const SlotTable& slotOf, MeldOwner owner,
            const KnockerLayout* knocker) {
    m.meldMask = melded;
    int count = 0;
    int total = 0;  // the deadwood before any layoff
    // Every hand mask comes from at most eleven slots: the list cannot overflow.
    for (CardMask rest = hand & ~melded; rest; rest &= rest - 1) {
        const int c = std::countr_zero(rest);
        m.deadwoodSlots[count] = slotOf[c];
        m.deadwoodCards[count++] = c;
        total += valueTable[c];
    }
    m.deadwoodCount = count;
    m.wantedCount = 0;
    for (int j = 0; j < m.meldCount; ++j) {
        const Meld& meld = m.melds[j];
        if (!meld.isRun()) {
            if (meld.size == 3) addWanted(m, meld.setRank, 0);
        } else {
            if (meld.low() > 1) addWanted(m, meld.low() - 1, meld.suit());
            addWanted(m, meld.high() + 1, meld.suit());
        }
    }
    m.deadwood = total;  // a fresh answer has nothing laid off
    if (!knocker) return;
    layOff(m, *knocker, owner);
    m.deadwood = 0;
    for (int i = 0; i < m.deadwoodCount; ++i)
        if (!m.laidOff[i]) m.deadwood += valueTable[m.deadwoodCards[i]];
}

// Melds from the run columns as they stand, then sets from the cards no run
// holds. Returns the cards melded.
CardMask takeRunsAndSets(MeldResult& m, CardMask mask, const HandCounts& h, const Columns& cols) {
    CardMask melded = 0;
    for (int i = 0; i < cols.count && m.meldCount < 3; ++i) {
        const Column& c = cols.col[i];
        if (c.cards() < 3) continue;
        Meld& meld = m.melds[m.meldCount++];
        meld.setRank = 0;
        meld.size = 0;
        for (int r = c.low; r <= c.high; ++r) {
            const int card = cardOf(c.suit, r);
            meld.cards[meld.size++] = card;
            melded |= bit(card);
        }
    }
    m.runMeldCount = m.meldCount;

    const CardMask loose = mask & ~melded;
    for (unsigned ranks = h.setRankCount ? setRanksOf(mask) : 0u; ranks && m.meldCount < 3;
         ranks &= ranks - 1) {
        const int r = std::countr_zero(ranks) + 1;
        const int free = ((loose >> r) & 1) + ((loose >> (r + 13)) & 1) +
                         ((loose >> (r + 26)) & 1) + ((loose >> (r + 39)) & 1);
        if (free < 3) continue;
        Meld& meld = m.melds[m.meldCount++];
        meld.setRank = r;
        meld.size = 0;
        for (int s = 1; s <= 4; ++s) {
            const int card = cardOf(s, r);
            if ((mask & bit(card)) && !(melded & bit(card))) {
                meld.cards[meld.size++] = card;
                melded |= bit(card);
            }
        }
    }
    return melded;
}

bool isRunMask(CardMask meld) {
    const int first = std::countr_zero(meld);
    const int second = std::countr_zero(meld & (meld - 1));
    return cardRank(first) != cardRank(second);
}

// Melds given as card masks, reported as the rules report them: runs first in
// suit-and-rank order, then sets by rank. Returns the cards melded.
CardMask takeMelds(MeldResult& m, std::span<const CardMask> melds) {
    std::array<CardMask, 3> runs{}, sets{};
    int runCount = 0, setCount = 0;
    for (CardMask meld : melds) {
        if (isRunMask(meld))
            runs[runCount++] = meld;
        else
            sets[setCount++] = meld;
    }
    // At most three of each: a plain insertion sort on the lowest card puts
    // runs in suit-and-rank order; sets go by rank.
    auto sortBy = [](std::array<CardMask, 3>& list, int n, auto key) {
        for (int i = 1; i < n; ++i)
            for (int j = i; j > 0 && key(list[j]) < key(list[j - 1]); --j)
                std::swap(list[j], list[j - 1]);
    };
    sortBy(runs, runCount, [](CardMask x) { return std::countr_zero(x); });
    sortBy(sets, setCount, [](CardMask x) { return cardRank(std::countr_zero(x)); });
    CardMask melded = 0;
    m.meldCount = 0;
    for (int i = 0; i < runCount + setCount; ++i) {
        const CardMask cards = i < runCount ? runs[i] : sets[i - runCount];
        Meld& meld = m.melds[m.meldCount++];
        meld.size = 0;
        meld.setRank = i < runCount ? 0 : cardRank(std::countr_zero(cards));
        for (CardMask rest = cards; rest; rest &= rest - 1)  // ascending card number
            meld.cards[meld.size++] = std::countr_zero(rest);
        melded |= cards;
    }
    m.runMeldCount = runCount;
    return melded;
}

// Trial layouts need no hand slots.
constexpr SlotTable noSlots{};

// The cards takeRunsAndSets would meld, without building the melds.
CardMask meldedBy(CardMask mask, const HandCounts& h, const Columns& cols) {
    CardMask melded = 0;
    int melds = 0;
    for (int i = 0; i < cols.count && melds < 3; ++i) {
        const Column& c = cols.col[i];
        if (c.cards() < 3) continue;
        ++melds;
        melded |= ((CardMask{1} << c.cards()) - 1) << cardOf(c.suit, c.low);
    }
    const CardMask loose = mask & ~melded;
    for (unsigned ranks = h.setRankCount ? setRanksOf(mask) : 0u; ranks && melds < 3;
         ranks &= ranks - 1) {
        const int r = std::countr_zero(ranks) + 1;
        const CardMask ofRank = (bit(r) | bit(r + 13) | bit(r + 26) | bit(r + 39)) & loose;
        if (ofRank == 0 || (ofRank & (ofRank - 1)) == 0 ||
            ((ofRank & (ofRank - 1)) & ((ofRank & (ofRank - 1)) - 1)) == 0)
            continue;  // fewer than three free
        ++melds;
        melded |= ofRank;
    }
    return melded;
}

int OpenPointJudge::deadwoodWith(const Columns& cols) const {
    if (!knocker) return maskValue(hand & ~meldedBy(hand, *counts, cols));
    MeldResult m;
    const CardMask melded = takeRunsAndSets(m, hand, *counts, cols);
    finish(m, hand, melded, noSlots, MeldOwner::computer, knocker);
    return m.deadwood;
}

// Every meld the hand could show: runs of three or more (each stretch of
// them) and sets of three or four.
struct MeldCandidates {
    std::array<CardMask, 64> masks{};
    int count = 0;
    void add(CardMask m) {
        if (count < 64) masks[count++] = m;
    }
};

MeldCandidates meldCandidates(CardMask hand) {
    MeldCandidates c;
    for (int suit = 1; suit <= 4; ++suit)
        for (int low = 1; low <= 11; ++low) {
            CardMask run = 0;
            for (int rank = low; rank <= 13 && (hand & bit(cardOf(suit, rank))); ++rank) {
                run |= bit(cardOf(suit, rank));
                if (rank - low >= 2) c.add(run);
            }
        }
    for (int rank = 1; rank <= 13; ++rank) {
        CardMask all = 0;
        for (int suit = 1; suit <= 4; ++suit) all |= hand & bit(cardOf(suit, rank));
        const int n = std::popcount(all);
        if (n >= 3) c.add(all);
        if (n == 4)
            for (int suit = 1; suit <= 4; ++suit) c.add(all & ~bit(cardOf(suit, rank)));
    }
    return c;
}

struct BestAfterLayoffs {
    int deadwood = 1 << 30;
    std::array<CardMask, 3> melds{};
    int count = 0;
};

// The defender's arrangement with the lowest deadwood once its layoffs are
// made. Searched exhaustively: it runs once per defended hand.
BestAfterLayoffs bestAfterLayoffs(CardMask hand, const KnockerLayout& knocker) {
    const MeldCandidates c = meldCandidates(hand);
    BestAfterLayoffs best;
    std::array<CardMask, 3> chosen{};
    auto search = [&](auto& self, int from, CardMask used, int depth) -> void {
        MeldResult m;
        const CardMask melded = takeMelds(m, std::span<const CardMask>(chosen.data(), depth));
        finish(m, hand, melded, noSlots, MeldOwner::human, &knocker);
        if (m.deadwood < best.deadwood) {
            best.deadwood = m.deadwood;
            best.melds = chosen;
            best.count = depth;
        }
        if (depth == 3) return;
        for (int i = from; i < c.count; ++i) {
            if (c.masks[i] & used) continue;
            chosen[depth] = c.masks[i];
            self(self, i + 1, used | c.masks[i], depth + 1);
        }
    };
    search(search, 0, 0, 0);
    return best;
}

}  // namespace

bool MeldResult::isLaidOff(int card) const {
    for (int i = 0; i < deadwoodCount; ++i)
        if (deadwoodCards[i] == card) return laidOff[i];
    return false;
}

HandCounts countHand(std::span<const int> hand, MeldOwner owner) {
    HandCounts h;
    countMask(maskOf(hand, nullptr), owner, h);
    return h;
}

namespace {

// Fills `m`, which must be freshly made.
void findMeldsInto(MeldResult& m, CardMask mask, const SlotTable& slotOf, MeldOwner owner,
                   const KnockerLayout* knocker) {
    countMask(mask, owner, m.counts);
    const HandCounts& h = m.counts;
    const OpenPointJudge judge{mask, &h, knocker};

    // Runs first, unless the hand is plainly one of sets.
    Columns cols;
    bool open = false;
    // No run at all: no card in a stretch of three or more.
    const bool setsOnly =
        (h.setRankCount >= 3 && h.runCardCount <= 9) || (h.quadCount == 2 && h.runCardCount == 0);
    if (!setsOnly) {
        for (int s = 0; s < h.sequenceCount && cols.count < 3; ++s) {
            const Sequence& q = h.sequences[s];
            if (q.cards() >= 3) cols.add(q.suit, q.low, q.high);
        }
        // Without a rank held three times no overlap rule has anything to do.
        if (h.setRankCount > 0 && h.runCardCount < 10 && !(h.quadCount == 2 && cols.count == 1))
            open = resolveOverlaps(mask, h, owner, cols,
                                   owner == MeldOwner::computer ? &judge : nullptr);
    }

    CardMask melded = takeRunsAndSets(m, mask, h, cols);
    if (!open) {
        finish(m, mask, melded, slotOf, owner, knocker);
        return;
    }

    // The player's own hand where the rules leave a meeting open: he expects
    // his cards laid out at their best, so the lowest deadwood of the whole
    // hand is taken; when he defends, counted after his layoffs.
    if (knocker && knocker->deadwood != 0) {
        finish(m, mask, melded, slotOf, owner, knocker);
        const BestAfterLayoffs best = bestAfterLayoffs(mask, *knocker);
        if (best.deadwood < m.deadwood) {
            const HandCounts counts = h;
            m = MeldResult{};
            m.counts = counts;
            melded = takeMelds(m, std::span<const CardMask>(best.melds.data(), best.count));
            finish(m, mask, melded, slotOf, owner, knocker);
        }
        return;
    }
    if (lowestDeadwood(mask >> 1) < maskValue(mask & ~melded)) {
        const Arrangement best = bestArrangement(mask >> 1);
        std::array<CardMask, 3> melds{};
        for (int j = 0; j < best.meldCount; ++j)
            for (int k = 0; k < best.meldSize[j]; ++k) melds[j] |= bit(best.melds[j][k]);
        const HandCounts counts = h;
        m = MeldResult{};
        m.counts = counts;
        melded = takeMelds(m, std::span<const CardMask>(melds.data(), best.meldCount));
    }
    finish(m, mask, melded, slotOf, owner, knocker);
}

void findMeldsInto(MeldResult& m, std::span<const int> hand, MeldOwner owner,
                   const KnockerLayout* knocker) {
    SlotTable slotOf{};
    const CardMask mask = maskOf(hand, &slotOf);
    findMeldsInto(m, mask, slotOf, owner, knocker);
}

// A card no meld of the hand can hold: fewer than three of its rank and no
// stretch of three in its suit through it. Such a card is deadwood whatever
// the finder does, and no rule looks at it: the overlap rules only weigh
// ranks held three times and runs of three, the judge and the lowest-deadwood
// search count it on both sides of every comparison. So the hand without it
// (or with it) keeps the same melds; only the counts and the deadwood differ.
bool isLoneCard(CardMask mask, int card) {
    const int r = cardRank(card);
    const int ofRank =
        static_cast<int>((mask >> r) & 1) + static_cast<int>((mask >> (r + 13)) & 1) +
        static_cast<int>((mask >> (r + 26)) & 1) + static_cast<int>((mask >> (r + 39)) & 1);
    const unsigned p = suitRanks(mask, cardSuit(card));
    const unsigned threes = p & (p >> 1) & (p >> 2);  // bit i: ranks i+1..i+3 held
    const unsigned inThree = threes | (threes << 1) | (threes << 2);
    return ofRank < 3 && !(inThree >> (r - 1) & 1);
}

// The players ask about the same hand more than once: the hand a knock was
// weighed on is the hand the next draw is weighed on, and the layout shown
// after a knock is the one weighed. The last few answers without a knocker
// are kept. An answer depends on the cards held and the owner only, apart from
// the slots of the deadwood cards, which are written afresh for the slots as
// given. A hand one lone card away from a kept one (the card just drawn or
// thrown) is answered from it: the melds stay, the counts follow the card.
class RecentAnswers {
  public:
    const MeldResult& answer(std::span<const int> hand, MeldOwner owner) {
        SlotTable slotOf;  // maskOf writes every entry read: those of the cards held
        const CardMask mask = maskOf(hand, &slotOf);
        const std::uint64_t key = mask | static_cast<std::uint64_t>(owner) << ownerShift;
        // Every entry compared without a jump: a key is kept once at most.
        std::size_t found = keys_.size();
#pragma GCC unroll 8
        for (std::size_t i = 0; i < keys_.size(); ++i) found = keys_[i] == key ? i : found;
        if (found < keys_.size()) {
            MeldResult& m = results_[found];
            for (int k = 0; k < m.deadwoodCount; ++k)
                m.deadwoodSlots[k] = slotOf[m.deadwoodCards[k]];
            return m;
        }

        // A kept answer of the same owner one lone card away: it becomes
        // this answer (asked again, it is as cheaply made back from this one).
        for (std::size_t j = 0; j < keys_.size(); ++j) {
            const std::uint64_t diff = keys_[j] ^ key;
            // Exactly one card bit differs (no owner bit, not none).
            if (((diff & (diff - 1)) | ((diff - 1) >> ownerShift)) != 0) continue;
            const int card = std::countr_zero(diff);
            if (!isLoneCard(keys_[j] | mask, card)) continue;
            keys_[j] = key;
            withLoneCard(results_[j], mask, slotOf, owner, card);
            return results_[j];
        }

        const std::size_t i = next_;
        next_ = (next_ + 1) % keys_.size();
        keys_[i] = key;
        MeldResult& m = results_[i];
        clear(m);
        findMeldsInto(m, mask, slotOf, owner, nullptr);
        return m;
    }

  private:
    // Card masks use bits 1..52; the owner goes above them. Key 0 (no owner)
    // is never a real key, so unused entries match nothing.
    static constexpr int ownerShift = 60;

    // A fresh answer is all zeros; memset beats the compiler's string store
    // for the six hundred bytes.
    static void clear(MeldResult& m) {
        static_assert(std::is_trivially_copyable_v<MeldResult>);
        std::memset(static_cast<void*>(&m), 0, sizeof m);
    }

    // `m` holds the answer for the hand with `card` added or taken away;
    // makes it the answer for `mask`.
    static void withLoneCard(MeldResult& m, CardMask mask, const SlotTable& slotOf, MeldOwner owner,
                             int card) {
        // Only its rank's count, the stretches and the gaps can differ: the
        // card's rank is held fewer than three times either way and the card
        // is in no run of three, so neither the set ranks nor the runs change.
        const bool drawn = (mask & bit(card)) != 0;
        HandCounts& h = m.counts;
        const int suit = cardSuit(card);
        const int rank = cardRank(card);
        h.rankCount[rank] += drawn ? 1 : -1;
        // With its one neighbour, if any, the card makes a stretch of two.
        const unsigned held = suitRanks(mask | bit(card), suit);
        const bool below = rank > 1 && (held >> (rank - 2) & 1);
        const bool above = rank < 13 && (held >> rank & 1);
        if (below || above) {
            const Sequence two{suit, below ? rank - 1 : rank, below ? rank : rank + 1};
            auto before = [&](const Sequence& q) {  // suit-then-rank order
                return q.suit < two.suit || (q.suit == two.suit && q.low < two.low);
            };
            int at = 0;
            while (at < h.sequenceCount && before(h.sequences[at])) ++at;
            if (drawn) {  // eleven cards make five stretches at most: no cap is met
                for (int q = h.sequenceCount; q > at; --q) h.sequences[q] = h.sequences[q - 1];
                h.sequences[at] = two;
                ++h.sequenceCount;
            } else {
                --h.sequenceCount;
                for (int q = at; q < h.sequenceCount; ++q) h.sequences[q] = h.sequences[q + 1];
                h.sequences[h.sequenceCount] = Sequence{};
            }
        }
        listGaps(mask, owner, h);
        int n = m.deadwoodCount;
        if (drawn) {  // it joins the deadwood in card order
            int at = n;
            while (at > 0 && m.deadwoodCards[at - 1] > card) {
                m.deadwoodCards[at] = m.deadwoodCards[at - 1];
                --at;
            }
            m.deadwoodCards[at] = card;
            ++n;
            m.deadwood += valueTable[card];
        } else {  // thrown
            int at = 0;
            while (m.deadwoodCards[at] != card) ++at;
            for (; at + 1 < n; ++at) m.deadwoodCards[at] = m.deadwoodCards[at + 1];
            --n;
            m.deadwoodCards[n] = 0;
            m.deadwoodSlots[n] = 0;
            m.deadwood -= valueTable[card];
        }
        m.deadwoodCount = n;
        for (int k = 0; k < n; ++k) m.deadwoodSlots[k] = slotOf[m.deadwoodCards[k]];
    }

    std::array<std::uint64_t, 8> keys_{};  // apart from the answers: a lookup reads one line
    std::array<MeldResult, 8> results_{};
    std::size_t next_ = 0;
};

thread_local RecentAnswers recentAnswers;

}  // namespace

MeldResult findMelds(std::span<const int> hand, MeldOwner owner, const KnockerLayout* knocker) {
    if (!knocker) return recentAnswers.answer(hand, owner);
    MeldResult m;
    findMeldsInto(m, hand, owner, knocker);
    return m;
}

const MeldResult& findMeldsShared(std::span<const int> hand, MeldOwner owner) {
    return recentAnswers.answer(hand, owner);
}

bool isValidMeld(std::span<const int> cards) {
    const int n = static_cast<int>(cards.size());
    if (n < 3 || n > 13) return false;
    CardMask seen = 0;
    for (int c : cards) {
        if (!isCard(c) || (seen & bit(c))) return false;
        seen |= bit(c);
    }
    bool sameRank = true, sameSuit = true;
    int low = 14, high = 0;
    for (int c : cards) {
        sameRank = sameRank && cardRank(c) == cardRank(cards[0]);
        sameSuit = sameSuit && cardSuit(c) == cardSuit(cards[0]);
        low = std::min(low, cardRank(c));
        high = std::max(high, cardRank(c));
    }
    if (sameRank) return n <= 4;
    return sameSuit && high - low + 1 == n;
}

MeldResult scoreGivenMelds(std::span<const int> hand, std::span<const std::span<const int>> melds,
                           const KnockerLayout* knocker) {
    SlotTable slotOf{};
    const CardMask mask = maskOf(hand, &slotOf);
    MeldResult m;
    countMask(mask, MeldOwner::human, m.counts);
    CardMask melded = 0;
    // Runs first, then sets, as the automatic layout reports them.
    for (int wantRun = 1; wantRun >= 0; --wantRun) {
        for (std::span<const int> given : melds) {
            if (m.meldCount >= 3) break;
            if (!isValidMeld(given)) continue;
            bool usable = true;
            for (int c : given) usable = usable && (mask & bit(c)) && !(melded & bit(c));
            if (!usable) continue;
            const bool run = cardRank(given[0]) != cardRank(given[1]);
            if (run != (wantRun == 1)) continue;
            Meld& meld = m.melds[m.meldCount++];
            meld.size = 0;
            meld.setRank = run ? 0 : cardRank(given[0]);
            for (int c = 1; c <= 52; ++c)  // runs low to high, sets in suit order
                if (std::find(given.begin(), given.end(), c) != given.end()) {
                    meld.cards[meld.size++] = c;
                    melded |= bit(c);
                }
            if (run) std::sort(meld.cards.begin(), meld.cards.begin() + meld.size);
        }
        if (wantRun == 1) m.runMeldCount = m.meldCount;
    }
    finish(m, mask, melded, slotOf, MeldOwner::human, knocker);
    return m;
}

KnockerLayout knockerLayoutOf(const MeldResult& result) {
    KnockerLayout k;
    k.meldCount = result.meldCount;
    k.melds = result.melds;
    k.deadwood = result.deadwood;
    return k;
}

}  // namespace corvale::engine
