#pragma once
// A laid-out hand between the engine and the "C_HandPassedCards" message:
// the engine's layout announcement becomes the 92-character layout, and a
// received layout becomes the engine's HandLayout (which the engine then
// checks against the rules of the hand).

#include <optional>
#include <vector>

#include "engine/gameState.h"
#include "protocol/protocol.h"

namespace corvale::network {

// From the cards of an Announce::layout effect (card, group, mark triples)
// and the layout it came from (for the set ranks and last meld cards).
PassedCards passedCardsFrom(const std::vector<int>& announced, const engine::HandLayout& layout);

// The engine's layout of a received message; nothing when an entry cannot be
// a layout entry at all (group not 1..3 or 9, card not 1..52, unknown mark,
// melds out of order).
std::optional<engine::HandLayout> handLayoutFrom(const PassedCards& passed);

}  // namespace corvale::network
