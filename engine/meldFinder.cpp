#include "engine/meldFinder.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/arrangement.h"

namespace corvale::engine {

namespace {

using CardMask = std::uint64_t;  // bit n set: card n is in the hand

constexpr CardMask bit(int card) {
    return CardMask{1} << card;
}

int maskValue(CardMask mask) {
    int total = 0;
    for (; mask; mask &= mask - 1) total += cardValue(std::countr_zero(mask));
    return total;
}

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

CardMask maskOf(std::span<const int> hand, std::array<int, 53>* slotOf) {
    CardMask mask = 0;
    const int n = static_cast<int>(std::min<std::size_t>(hand.size(), 11));
    for (int i = 0; i < n; ++i) {
        const int c = hand[i];
        if (!isCard(c) || (mask & bit(c))) continue;
        mask |= bit(c);
        if (slotOf) (*slotOf)[c] = i + 1;
    }
    return mask;
}

// Ranks held in one suit: bit (rank - 1).
inline unsigned suitRanks(CardMask mask, int suit) {
    return static_cast<unsigned>(mask >> ((suit - 1) * 13 + 1)) & 0x1FFFu;
}

HandCounts countMask(CardMask mask, MeldOwner owner) {
    HandCounts h;
    unsigned held[5] = {0, suitRanks(mask, 1), suitRanks(mask, 2), suitRanks(mask, 3),
                        suitRanks(mask, 4)};
    // Ranks held three and four times, bit-sliced over the four suits.
    const unsigned a1 = held[1] ^ held[2], c1 = held[1] & held[2];
    const unsigned a2 = held[3] ^ held[4], c2 = held[3] & held[4];
    const unsigned twos = (c1 ^ c2) ^ (a1 & a2);  // bit 1 of the count
    const unsigned ones = a1 ^ a2;                // bit 0 of the count
    const unsigned fours = c1 & c2;
    const unsigned threes = twos & ones;
    h.setRankCount = std::popcount(threes | fours);
    h.quadCount = std::popcount(fours);
    for (int r = 1; r <= 13; ++r) {
        const int sh = r - 1;
        h.rankCount[r] =
            fours >> sh & 1 ? 4 : static_cast<int>((twos >> sh & 1) * 2 + (ones >> sh & 1));
    }

    // Walk the hand in suit-and-rank order (ascending card number).
    int position = 0;  // position of the current card in that order
    for (int s = 1; s <= 4; ++s) {
        unsigned rest = held[s];
        int prevRank = 0;
        bool open = false;  // the current stretch already has a sequence entry
        while (rest) {
            const int rank = std::countr_zero(rest) + 1;
            rest &= rest - 1;
            ++position;
            if (prevRank != 0 && rank == prevRank + 1) {
                if (!open) {
                    if (h.sequenceCount < 8) {
                        h.sequences[h.sequenceCount++] = Sequence{s, prevRank, rank};
                        open = true;
                    }
                } else {
                    h.sequences[h.sequenceCount - 1].high = rank;
                }
            } else {
                if (owner == MeldOwner::computer && prevRank != 0 && position <= 10 &&
                    rank == prevRank + 2 && h.rankCount[rank] < 3 && h.gapCount < 8)
                    h.gapCards[h.gapCount++] = s * 100 + prevRank + 1;
                open = false;
            }
            prevRank = rank;
        }
    }
    for (int q = 0; q < h.sequenceCount; ++q) {
        const Sequence& seq = h.sequences[q];
        if (seq.cards() < 3) continue;
        h.runCardCount += seq.cards();
        for (int r = seq.low; r <= seq.high; ++r) ++h.runRankCount[r];
    }
    return h;
}

// The overlap rules between the runs taken and the ranks held three or four
// times. Works on `cols`; cards a run gives up become free for the sets.
// Returns true when some run and set rank met in a way none of the rules
// speaks of; the caller then settles for the lowest deadwood.
bool resolveOverlaps(const HandCounts& h, MeldOwner owner, Columns& cols) {
    bool open = false;
    std::array<int, 14> rc = h.rankCount;  // rule d lowers a count "from then on"
    const std::array<int, 14>& inRuns = h.runRankCount;

    if (cols.count == 1 && cols.col[0].cards() == 3) {
        int shared = 0;
        for (int r = 1; r <= 13; ++r)
            if (h.rankCount[r] >= 3 && inRuns[r] >= 1) ++shared;
        if (shared >= 2) cols.drop(0);
    }

    int higherQuad = 0;
    for (int r = 1; r <= 13; ++r)
        if (h.rankCount[r] == 4) higherQuad = r;

    const int passes = owner == MeldOwner::human ? 2 : 1;
    for (int pass = 1; pass <= passes; ++pass) {
        for (int r = 1; r <= 13; ++r) {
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
                        open = true;
                    continue;
                }
                if (len == 3) {
                    // f. the middle card goes to the set.
                    if (r == run.low + 1) {
                        if (inRuns[r] <= 1)
                            cols.drop(at);
                        else
                            open = true;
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
                        open = true;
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
                        open = true;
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
                open = true;  // a set rank inside a run where no rule applies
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
void finish(MeldResult& m, CardMask hand, CardMask melded, const std::array<int, 53>& slotOf,
            MeldOwner owner, const KnockerLayout* knocker) {
    m.meldMask = melded;
    m.deadwoodCount = 0;
    for (CardMask rest = hand & ~melded; rest; rest &= rest - 1) {
        const int c = std::countr_zero(rest);
        m.deadwoodSlots[m.deadwoodCount] = slotOf[c];
        m.deadwoodCards[m.deadwoodCount++] = c;
    }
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
    if (knocker) layOff(m, *knocker, owner);
    m.deadwood = 0;
    for (int i = 0; i < m.deadwoodCount; ++i)
        if (!m.laidOff[i]) m.deadwood += cardValue(m.deadwoodCards[i]);
}

}  // namespace

bool MeldResult::isLaidOff(int card) const {
    for (int i = 0; i < deadwoodCount; ++i)
        if (deadwoodCards[i] == card) return laidOff[i];
    return false;
}

bool MeldResult::inMeld(int card) const {
    return isCard(card) && (meldMask & bit(card));
}

HandCounts countHand(std::span<const int> hand, MeldOwner owner) {
    return countMask(maskOf(hand, nullptr), owner);
}

MeldResult findMelds(std::span<const int> hand, MeldOwner owner, const KnockerLayout* knocker) {
    std::array<int, 53> slotOf{};
    const CardMask mask = maskOf(hand, &slotOf);
    MeldResult m;
    m.counts = countMask(mask, owner);
    const HandCounts& h = m.counts;

    // Runs first, unless the hand is plainly one of sets.
    Columns cols;
    bool open = false;
    int runsFound = 0;
    for (int s = 0; s < h.sequenceCount; ++s)
        if (h.sequences[s].cards() >= 3) ++runsFound;
    const bool setsOnly =
        (h.setRankCount >= 3 && h.runCardCount <= 9) || (h.quadCount == 2 && runsFound == 0);
    if (!setsOnly) {
        for (int s = 0; s < h.sequenceCount && cols.count < 3; ++s) {
            const Sequence& q = h.sequences[s];
            if (q.cards() >= 3) cols.add(q.suit, q.low, q.high);
        }
        if (h.runCardCount < 10 && !(h.quadCount == 2 && cols.count == 1))
            open = resolveOverlaps(h, owner, cols);
    }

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

    // Sets from the cards no run holds.
    const CardMask loose = mask & ~melded;
    for (int r = 1; r <= 13 && m.meldCount < 3; ++r) {
        if (h.rankCount[r] < 3) continue;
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

    if (open && lowestDeadwood(mask >> 1) < maskValue(mask & ~melded)) {
        // The rules left this combination open: take the lowest deadwood.
        const Arrangement best = bestArrangement(mask >> 1);
        m.meldCount = 0;
        melded = 0;
        for (int wantRun = 1; wantRun >= 0; --wantRun) {
            for (int j = 0; j < best.meldCount; ++j) {
                const int size = best.meldSize[j];
                const bool run = cardRank(best.melds[j][0]) != cardRank(best.melds[j][1]);
                if (run != (wantRun == 1) || m.meldCount >= 3) continue;
                Meld& meld = m.melds[m.meldCount++];
                meld.size = size;
                meld.setRank = run ? 0 : cardRank(best.melds[j][0]);
                std::copy(best.melds[j].begin(), best.melds[j].begin() + size, meld.cards.begin());
                std::sort(meld.cards.begin(), meld.cards.begin() + size);
                for (int k = 0; k < size; ++k) melded |= bit(meld.cards[k]);
            }
            if (wantRun == 1) m.runMeldCount = m.meldCount;
        }
        // Runs in suit-and-rank order, sets by rank, as the rules report them.
        auto byFirstCard = [](const Meld& x, const Meld& y) {
            return x.isRun() ? x.cards[0] < y.cards[0] : x.setRank < y.setRank;
        };
        std::sort(m.melds.begin(), m.melds.begin() + m.runMeldCount, byFirstCard);
        std::sort(m.melds.begin() + m.runMeldCount, m.melds.begin() + m.meldCount, byFirstCard);
    }

    finish(m, mask, melded, slotOf, owner, knocker);
    return m;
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
    std::array<int, 53> slotOf{};
    const CardMask mask = maskOf(hand, &slotOf);
    MeldResult m;
    m.counts = countMask(mask, MeldOwner::human);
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
