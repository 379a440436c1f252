#pragma once

// What one side may know at the table, and nothing more: its own cards, the
// discard pile, every discard and who made it, the cards the other side took
// from the pile, the stock count, the knock value and the scores. The masters'
// player decides on this view alone, so it cannot look at hidden cards.

#include <array>
#include <cstdint>

#include "engine/gameState.h"

namespace corvale::engine {

struct MasterView {
    std::uint64_t hand = 0;  // own cards (bit card - 1)
    std::uint64_t pile = 0;  // the cards lying in the discard pile
    int top = 0;             // the top discard, 0 for none
    // The pile from the bottom up, for a memory that forgets the oldest cards.
    std::array<int, discardPileSize + 1> pileOrder{};
    int pileCount = 0;
    std::uint64_t opponentHolds = 0;     // taken from the pile by the other side, still held
    std::uint64_t opponentThrew = 0;     // discarded by the other side this hand
    std::uint64_t opponentDeclined = 0;  // own discards the other side let lie
    int justTaken = 0;                   // the card taken from the pile this turn
    int stockLeft = 0;                   // stock draws left before the hand is drawn
    int knockValue = 10;
    int discardsMade = 0;
    bool upcardPhase = false;
    int ownScore = 0;
    int opponentScore = 0;
    // The side's knock is laid out by the meld finder (the computer), not by
    // the player's own melds.
    bool laidOutByFinder = false;
    // The deadwood the finder gives the hand as it is (laidOutByFinder only).
    int finderDeadwood = 0;
};

// When the view is taken in the computer's turn.
enum class MasterMoment { draw, discard, knock };

// The computer's view of the table (Game::computerHand is its hand).
MasterView masterViewOfComputer(const Game& game, MasterMoment moment);

// The human's view, for the hint: its own cards and the computer's pickups.
MasterView masterViewOfHuman(const Game& game);

}  // namespace corvale::engine
