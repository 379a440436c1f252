#pragma once
// Checks of the engine's state that must hold after every input: used by the
// soak run of corvale-sim and by the engine's fuzz target.

#include <string>

#include "engine/gameState.h"

namespace corvale::tools {

// Every card 1..52 is in exactly one place (a hand, the discard pile or the
// undealt stock), the card counts agree with the hands, and the discard top
// is the pile's last card. Empty when all holds, else what broke.
std::string cardInvariantFault(const engine::Game& game);

// The score arithmetic of the hands played in the current game: each side's
// running total is the previous total plus the hand's points, the hand's
// points are never negative, and the game totals match the last records.
std::string scoreArithmeticFault(const engine::Game& game);

}  // namespace corvale::tools
