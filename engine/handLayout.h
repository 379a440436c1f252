#pragma once

// Splitting a side's hand into the layout that is shown and scored at the end
// of a hand: melds, deadwood, cards laid off onto the knocker's melds.

#include <span>

#include "engine/gameState.h"

namespace corvale::engine {

// The computer's hand (slots 1..11) laid out by its meld finder; with a
// knocker's layout (not gin) its deadwood is laid off onto it.
HandLayout layoutComputerHand(const Game& game, const HandLayout* knocker);
// The human's hand likewise with the human's finder.
HandLayout layoutHumanHand(const Game& game, const HandLayout* knocker);
// The human's own melds taken as they are: the rest of `hand` is deadwood,
// laid off onto the knocker's melds when one is given.
HandLayout layoutOwnMelds(const ManualMelds& manual, std::span<const int> hand,
                          const HandLayout* knocker);

// Deadwood value of the layout's deadwood cards that are not laid off.
int layoutDeadwood(const HandLayout& layout);

}  // namespace corvale::engine
