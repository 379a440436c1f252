#pragma once

// The computer side's decisions as the engine asks for them, and the simple
// baseline player the simulator measures the computer player against.

#include <span>

#include "engine/gameState.h"

namespace corvale::engine {

// The game's computer player (the character's traits steer it).
const SideMoves& builtinComputerPlayer();

// The simple baseline on the computer side.
const SideMoves& simpleComputerPlayer();

// Baseline decisions on any hand (cards 0 = empty skipped):
// take the offered card only when it would join a meld of the hand;
bool simpleTakes(std::span<const int> hand, int offered);
// throw the card that leaves the lowest deadwood, ties to the highest rank,
// never `justTaken` (while another card is possible);
int simpleDiscard(std::span<const int> hand, int justTaken);
// knock as soon as the lowest deadwood allows.
bool simpleKnocks(std::span<const int> hand, int knockValue);

}  // namespace corvale::engine
