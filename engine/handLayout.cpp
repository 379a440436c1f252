/*
 * Lays a hand out as melds, deadwood and cards laid off by running a meld finder, or by scoring
 * melds the player chose, then copying the finder's MeldResult into HandLayout's fixed arrays.
 * When a knocker's HandLayout is given, it is first reduced to a KnockerLayout so that the finder
 * can lay deadwood off onto its melds. Results against a knocker are cached per thread, keyed on
 * hand, owner and knocker, so repeating the same request skips the search. layoutDeadwood then
 * counts only the deadwood that was not laid off.
 */
#include "engine/handLayout.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/cards.h"
#include "engine/meldFinder.h"

namespace corvale::engine {

namespace {
// Copies meld by meld, keeping at most 14 cards of each meld; the deadwood cards and their
// laid-off flags are copied as pairs at the same index.
HandLayout fromResult(const MeldResult& r) {
    HandLayout l;
    l.meldCount = r.meldCount;
    for (int m = 0; m < r.meldCount; ++m) {
        l.meldSize[m] = r.melds[m].size;
        l.meldSetRank[m] = r.melds[m].setRank;
        for (int k = 0; k < r.melds[m].size && k < 14; ++k) l.melds[m][k] = r.melds[m].cards[k];
    }
    l.deadwoodCount = r.deadwoodCount;
    for (int k = 0; k < r.deadwoodCount; ++k) {
        l.deadwoodCards[k] = r.deadwoodCards[k];
        l.laidOff[k] = r.laidOff[k];
    }
    l.deadwood = r.deadwood;
    l.markedInMeldCount = r.markedInMeldCount;
    l.markedInMeld = r.markedInMeld;
    return l;
}

// Runs the other way and keeps only the melds and the deadwood total; the knocker's deadwood cards
// and layoff flags are dropped, and at most 13 cards of each meld are copied.
KnockerLayout knockerOf(const HandLayout& l) {
    KnockerLayout k;
    k.meldCount = l.meldCount;
    for (int m = 0; m < l.meldCount; ++m) {
        k.melds[m].size = l.meldSize[m];
        k.melds[m].setRank = l.meldSetRank[m];
        for (int c = 0; c < l.meldSize[m] && c < 13; ++c) k.melds[m].cards[c] = l.melds[m][c];
    }
    k.deadwood = l.deadwood;
    return k;
}

// The last hand laid out against a knocker, and its layout. When the
// computer knocks, the player's open hand is laid out for the table and again
// for the score, and the layoffs are searched through every arrangement.
struct LastLayoff {
    bool kept = false;
    HandSlots hand{};
    MeldOwner owner = MeldOwner::human;
    KnockerLayout knocker;
    HandLayout layout;
};
thread_local LastLayoff lastLayoff;

HandLayout layoutOf(const HandSlots& hand, MeldOwner owner, const HandLayout* knocker) {
    if (knocker) {
        // The cache compares and copies KnockerLayout as raw bytes, which needs a trivially
        // copyable type.
        static_assert(std::is_trivially_copyable_v<KnockerLayout>);
        const KnockerLayout k = knockerOf(*knocker);
        LastLayoff& last = lastLayoff;
        // A cached layout is reused only when all three keys match; kept starts false, so the
        // first call always searches.
        if (last.kept && last.owner == owner && last.hand == hand &&
            std::memcmp(&last.knocker, &k, sizeof k) == 0)
            return last.layout;
        // The layout is stored along with its three keys, so the next call with the same arguments
        // returns it without searching.
        last.layout = fromResult(findMelds(hand, owner, &k));
        last.kept = true;
        last.hand = hand;
        last.owner = owner;
        last.knocker = k;
        return last.layout;
    }
    // With no knocker there are no layoffs to search, and nothing is cached here.
    return fromResult(findMeldsShared(hand, owner));
}
}  // namespace

// Deadwood of K and 3 with the K laid off counts only cardValue of the 3.
int layoutDeadwood(const HandLayout& layout) {
    int total = 0;
    for (int k = 0; k < layout.deadwoodCount; ++k)
        if (!layout.laidOff[k]) total += cardValue(layout.deadwoodCards[k]);
    return total;
}

HandLayout layoutComputerHand(const Game& game, const HandLayout* knocker) {
    return layoutOf(game.computerHand, MeldOwner::computer, knocker);
}

HandLayout layoutHumanHand(const Game& game, const HandLayout* knocker) {
    return layoutOf(game.humanHand, MeldOwner::human, knocker);
}

// Manual melds sit at indices 1 to 3 with their cards from index 1; a group of fewer than 3 cards
// is not passed on as a meld.
HandLayout layoutOwnMelds(const ManualMelds& manual, std::span<const int> hand,
                          const HandLayout* knocker) {
    std::vector<std::span<const int>> melds;
    for (int m = 1; m <= 3; ++m)
        if (manual.size[m] >= 3)
            melds.emplace_back(manual.cards[m].data() + 1,
                               static_cast<std::size_t>(manual.size[m]));
    if (knocker) {
        const KnockerLayout k = knockerOf(*knocker);
        return fromResult(scoreGivenMelds(hand, melds, &k));
    }
    return fromResult(scoreGivenMelds(hand, melds));
}

}  // namespace corvale::engine
