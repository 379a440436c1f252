#include "engine/masterView.h"

#include <algorithm>

#include "engine/cards.h"
#include "engine/meldFinder.h"

namespace corvale::engine {

namespace {
constexpr std::uint64_t bitOf(int card) {
    return isCard(card) ? std::uint64_t{1} << (card - 1) : 0;
}

// `opponentParity`: discard number i (1-based) was the other side's when
// i % 2 == opponentParity; turns alternate from the first discard on.
MasterView commonView(const Game& g, const HandSlots& own, int opponentParity) {
    MasterView v;
    for (int s = 1; s <= handSlots; ++s) v.hand |= bitOf(own[s]);
    const int count = std::min(g.discardCount, discardPileSize);
    for (int i = 1; i <= count; ++i) {
        if (!isCard(g.discardPile[i])) continue;
        v.pile |= bitOf(g.discardPile[i]);
        v.pileOrder[++v.pileCount] = g.discardPile[i];
    }
    v.top = count > 0 ? g.discardPile[count] : 0;
    // Every card that ever lay face up: the upcard and each discard. One that
    // is neither in the pile nor in our hand was taken by the other side.
    std::uint64_t shown = g.handInProgress ? bitOf(g.deck[21]) : 0;
    const int made = std::min(g.discardsMade, discardPileSize);
    for (int i = 1; i <= made; ++i) {
        const std::uint64_t b = bitOf(g.discardHistory[i]);
        shown |= b;
        if (i % 2 == opponentParity)
            v.opponentThrew |= b;
        else if (v.pile & b)
            v.opponentDeclined |= b;
    }
    v.opponentHolds = shown & ~v.pile & ~v.hand;
    v.opponentThrew &= ~v.opponentHolds;
    v.stockLeft = std::max(0, g.drawLimit - g.cardsDealt);
    v.knockValue = g.knockValue;
    v.discardsMade = g.discardsMade;
    v.upcardPhase = g.upcardPhase;
    return v;
}
}  // namespace

MasterView masterViewOfComputer(const Game& g, MasterMoment moment) {
    // In the draw and discard the last discard was the human's; by the knock
    // decision the computer's own discard lies on top.
    const int lastOpponent = moment == MasterMoment::knock ? g.discardsMade - 1 : g.discardsMade;
    MasterView v = commonView(g, g.computerHand, ((lastOpponent % 2) + 2) % 2);
    // The cards it took from the pile were ours once: the top one the
    // computer has just taken is not something the human holds.
    v.justTaken = moment == MasterMoment::discard ? g.lastTakenCard : 0;
    v.ownScore = g.computerGameTotal;
    v.opponentScore = g.humanGameTotal;
    v.laidOutByFinder = true;
    if (moment == MasterMoment::knock)
        v.finderDeadwood = findMeldsShared(g.computerHand, MeldOwner::computer).deadwood;
    return v;
}

MasterView masterViewOfHuman(const Game& g) {
    MasterView v = commonView(g, g.humanHand, g.discardsMade % 2);
    // The card the player took from the pile this turn is the last pickup
    // while eleven cards are held after a pile draw.
    if (g.humanCardCount >= 11 && g.humanPickupCount > 0) {
        const int last = g.humanPickups[g.humanPickupCount];
        if (v.hand & bitOf(last) && !(v.pile & bitOf(last))) v.justTaken = last;
    }
    v.ownScore = g.humanGameTotal;
    v.opponentScore = g.computerGameTotal;
    return v;
}

}  // namespace corvale::engine
