#pragma once

// Splits a hand of ten or eleven cards into melds and deadwood the way the
// game always has: runs are taken first, a fixed set of overlap rules decides
// whether a card shared by a run and a set of its rank stays in the run, and
// sets are formed from what is left. This is deliberately not an exhaustive
// search (the computer characters play with this finder, weaknesses and all),
// but every result is valid: at most three melds, no card in two melds, runs
// of three or more consecutive cards of one suit (ace low), sets of three or
// four cards of one rank.
//
// Where a run and a set rank meet and none of the rules speaks, the computer
// settles that one card by the lower deadwood and leaves every other rule
// standing; the player's own hand then takes the lowest deadwood of the whole
// hand (counted after his layoffs when he defends).
//
// The finder allocates nothing; a call takes well under a microsecond (a
// defending player's open hand is searched exhaustively, still a few
// microseconds at most).

#include <array>
#include <cstdint>
#include <span>

#include "engine/cards.h"

namespace corvale::engine {

// Whose finder runs (the numbers of handOwner). The two differ a little: only
// the computer lists gap cards, the human's finder has two extra overlap
// rules, and they mark a four-of-a-kind next to the knocker's run differently.
enum class MeldOwner { computer = 1, human = 2 };

struct Meld {
    int size = 0;                 // cards in the meld (3..4 for a set, 3..13 for a run)
    int setRank = 0;              // the rank of a set; 0 for a run
    std::array<int, 13> cards{};  // cards[0..size-1]: a run low to high, a set in suit order
    bool isRun() const { return setRank == 0; }
    int suit() const { return cardSuit(cards[0]); }  // a run's suit
    int low() const { return cardRank(cards[0]); }
    int high() const { return cardRank(cards[size - 1]); }
};

// A stretch of two or more cards of one suit in consecutive ranks.
struct Sequence {
    int suit = 0;
    int low = 0;   // lowest rank
    int high = 0;  // highest rank
    int cards() const { return high - low + 1; }
};

// A card that would extend a meld: the fourth of a set (suit 0 = any suit),
// or the rank just below / above a run in its suit (ranks 0 and 14 are not
// listed / match no card).
struct WantedCard {
    int rank = 0;
    int suit = 0;
};

// What the hand holds, before any meld is chosen (ranks and sequences).
struct HandCounts {
    std::array<int, 14> rankCount{};  // [1..13] cards of each rank
    int setRankCount = 0;             // ranks held three or four times
    int quadCount = 0;                // ranks held four times
    int sequenceCount = 0;
    std::array<Sequence, 8> sequences{};  // [0..count-1], suit then rank order
    std::array<int, 14> runRankCount{};   // [1..13] cards of each rank in sequences of 3+
    int runCardCount = 0;                 // cards in all sequences of three or more
    int gapCount = 0;                     // computer only
    std::array<int, 8> gapCards{};        // codes of cards that fill a one-rank gap
};

// The other side's layout when it has knocked, for the layoffs.
struct KnockerLayout {
    int meldCount = 0;
    std::array<Meld, 3> melds{};
    int deadwood = 0;  // no layoffs at all against gin (deadwood 0)
};

struct MeldResult {
    HandCounts counts;

    int meldCount = 0;
    int runMeldCount = 0;  // the first runMeldCount melds are runs, the rest sets
    std::array<Meld, 3> melds{};

    // Cards in no meld, in suit-and-rank order, with their hand slots (1-based
    // index into the hand given) and whether each was laid off (mark 7).
    int deadwoodCount = 0;
    std::array<int, 11> deadwoodCards{};
    std::array<int, 11> deadwoodSlots{};
    std::array<bool, 11> laidOff{};
    int laidOffCount = 0;

    // Cards of a four-of-a-kind meld just beside one of the knocker's runs in
    // that run's suit: shown with the layoff mark, but they stay in their meld
    // and change no count.
    int markedInMeldCount = 0;
    std::array<int, 2> markedInMeld{};

    // Sum of the values of the deadwood cards not laid off.
    int deadwood = 0;

    int wantedCount = 0;
    std::array<WantedCard, 9> wanted{};

    // Bit n set: card n lies in one of the melds.
    std::uint64_t meldMask = 0;

    bool isLaidOff(int card) const;
    bool inMeld(int card) const { return isCard(card) && (meldMask >> card & 1); }
};

// Counts ranks, sequences and (for the computer) gap cards of a hand.
// hand holds card numbers, 0 for an empty slot; at most 11 cards.
HandCounts countHand(std::span<const int> hand, MeldOwner owner);

// The whole finder. hand: card numbers by slot (slot k = hand[k - 1]; 0 for an
// empty slot), at most 11 cards. knocker: the other side's layout when it has
// knocked (layoffs are then made), else null.
MeldResult findMelds(std::span<const int> hand, MeldOwner owner,
                     const KnockerLayout* knocker = nullptr);

// Convenience for the 1-based hand arrays of the game state (entry 0 unused).
inline MeldResult findMelds(const std::array<int, 12>& slots, MeldOwner owner,
                            const KnockerLayout* knocker = nullptr) {
    return findMelds(std::span<const int>(slots).subspan(1), owner, knocker);
}

// The same answer without a knocker, without the copy: the players weigh the
// same hands again and again, and the finder keeps its last few answers. The
// reference stays valid until the finder runs again on this thread.
const MeldResult& findMeldsShared(std::span<const int> hand, MeldOwner owner);
inline const MeldResult& findMeldsShared(const std::array<int, 12>& slots, MeldOwner owner) {
    return findMeldsShared(std::span<const int>(slots).subspan(1), owner);
}

// Scores melds the player chose by hand, taking them as they are: each meld
// (cards in any order) becomes a set when its ranks are equal, else a run in
// rank order; a meld of fewer than three cards, or one naming a card that is
// not in the hand or already used, counts as deadwood. The rest of the hand is
// deadwood, laid off against the knocker as usual (human rules).
MeldResult scoreGivenMelds(std::span<const int> hand, std::span<const std::span<const int>> melds,
                           const KnockerLayout* knocker = nullptr);

// The layout a knocker shows, for the other side's layoffs.
KnockerLayout knockerLayoutOf(const MeldResult& result);

// True when the cards (any order) form one valid meld.
bool isValidMeld(std::span<const int> cards);

}  // namespace corvale::engine
