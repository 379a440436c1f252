/*
 * Gives the computer side two move sets. The simple baseline judges hands as bit masks through
 * bestArrangement and lowestDeadwood. The trait-driven player forwards each decision to the
 * computer player's own deciders. SimplePlayer reads the computer hand from slot 1 through
 * handSlots. Each player is one file-level constant, returned by reference.
 */
#include "engine/builtinPlayer.h"

#include "engine/arrangement.h"
#include "engine/cards.h"
#include "engine/computerPlayer.h"

namespace corvale::engine {

bool simpleTakes(std::span<const int> hand, int offered) {
    if (!isCard(offered)) return false;
    // If the offered card is already in the hand, the OR leaves the mask unchanged.
    const std::uint64_t with = cardMask(hand) | (std::uint64_t{1} << (offered - 1));
    const Arrangement a = bestArrangement(with);
    // The card is taken only when the best arrangement melds it, that is, when it is not left as
    // deadwood.
    for (int k = 0; k < a.deadwoodCount; ++k)
        if (a.deadwoodCards[k] == offered) return false;
    return true;
}

int simpleDiscard(std::span<const int> hand, int justTaken) {
    const std::uint64_t all = cardMask(hand);
    int best = 0;
    // Any real deadwood is below this start value, so the first eligible card always wins and best
    // is never ranked as card 0.
    int bestDeadwood = 1 << 20;
    for (int card : hand) {
        if (!isCard(card) || card == justTaken) continue;
        const int d = lowestDeadwood(all & ~(std::uint64_t{1} << (card - 1)));
        if (d < bestDeadwood || (d == bestDeadwood && cardRank(card) > cardRank(best))) {
            best = card;
            bestDeadwood = d;
        }
    }
    // Reached only when every card is empty or equals justTaken. The last real card is then
    // thrown, even justTaken; with no cards at all, 0 is returned.
    if (best == 0)
        for (int card : hand)
            if (isCard(card)) best = card;
    return best;
}

bool simpleKnocks(std::span<const int> hand, int knockValue) {
    return lowestDeadwood(cardMask(hand)) <= knockValue;
}

namespace {
std::span<const int> computerCards(const Game& g) {
    // computerHand is indexed from 1, so slot 0 is skipped.
    return {g.computerHand.data() + 1, handSlots};
}

class SimplePlayer final : public SideMoves {
  public:
    bool takeDiscard(Game& g) const override { return simpleTakes(computerCards(g), g.discardTop); }
    int discardSlot(Game& g) const override {
        const int card = simpleDiscard(computerCards(g), g.lastTakenCard);
        for (int s = 1; s <= handSlots; ++s)
            if (g.computerHand[s] == card) return s;
        // Reached when the chosen card is in no slot, for example 0 from an empty hand.
        return handSlots;
    }
    bool knock(Game& g) const override { return simpleKnocks(computerCards(g), g.knockValue); }
};

const SimplePlayer simple;

class TraitPlayer final : public SideMoves {
  public:
    bool takeDiscard(Game& g) const override { return decideTakeDiscard(g).take; }
    int discardSlot(Game& g) const override { return chooseDiscard(g).slot; }
    bool knock(Game& g) const override { return decideKnock(g); }
};

const TraitPlayer traitPlayer;
}  // namespace

const SideMoves& simpleComputerPlayer() {
    return simple;
}

const SideMoves& builtinComputerPlayer() {
    return traitPlayer;
}

}  // namespace corvale::engine
