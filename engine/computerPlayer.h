#pragma once

// The computer character's decisions: take the top discard or draw from the
// stock (in the upcard phase: take or pass), which card to throw, and whether
// to knock. Every decision is a fixed rule whose thresholds come from the
// character's five traits (Game::computerTraits); the meld finder supplies
// what the hand holds.
//
// The turn sequence calls, in order:
//   1. at the start of the computer's turn: game.lastTakenCard = 0;
//   2. decideTakeDiscard(game) for the top discard;
//   3. when taking it: game.lastTakenCard = game.noThrowBack = card, the card
//      goes into computerHand slot 11 and the pile is popped;
//      when drawing: the stock card goes into slot 11;
//   4. chooseDiscard(game) with eleven cards held; the caller moves slot 11
//      into the freed slot and pushes the card on the pile;
//   5. decideKnock(game) with ten cards held.
// The functions read and update only the computer's memory in Game
// (collecting, noThrowBack, computerDeadwood) and draw from Game::rng.

#include "engine/gameState.h"
#include "engine/meldFinder.h"

namespace corvale::engine {

// Half of a trait, rounded to the nearest whole number with an exact half
// going to the even one: 5 -> 2, 7 -> 4, 9 -> 4.
constexpr int halfOf(int trait) {
    const int q = trait / 2;
    return (trait % 2 != 0 && q % 2 != 0) ? q + 1 : q;
}

struct TakeDecision {
    bool take = false;
    bool pass = true;
    int rank = 0;  // of the top discard
    int suit = 0;
};

// The draw decision for the current top discard (game.discardTop). Also
// recomputes collecting mode.
TakeDecision decideTakeDiscard(Game& game);

struct DiscardChoice {
    int card = 0;
    int slot = 0;  // in computerHand, 1..11
};

// The card to throw from the eleven the computer holds.
DiscardChoice chooseDiscard(Game& game);

// Whether to knock, after the discard (ten cards held). A knock with
// deadwood 0 is gin. Sets game.computerDeadwood.
bool decideKnock(Game& game);

// ---- the pieces, for the simulator and tests

// The cards the computer may throw, highest rank first.
struct DiscardCandidates {
    int count = 0;
    std::array<int, 11> cards{};
    std::array<int, 11> slots{};
};

// From the computer's hand and a meld finder result for it. Skips melded cards
// and the noThrowBack card; protects pairs on a first pass as the traits say.
DiscardCandidates discardCandidatesBuild(const Game& game, const MeldResult& melds);

// The feeding filter: the 1-based index of the candidate to throw, or 0 for
// no preference.
int avoidFeeding(const Game& game, const MeldResult& melds, const DiscardCandidates& candidates);

// Whether a card of this rank may break up a pair now.
bool pairMayGo(const Game& game, const MeldResult& melds, int candidateCount, int suit, int rank);

// Collecting mode from the wanted cards still alive; stores it in game.collecting.
bool updateCollecting(Game& game, const MeldResult& melds);

// The human's rate of taking face cards from the pile; call whenever the human
// takes a discard, after recording it in humanPickups.
void updateFacePickupRate(Game& game);

// Cards of this rank in the discard pile.
int discardPileRankCount(const Game& game, int rank);

}  // namespace corvale::engine
