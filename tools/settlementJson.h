// What a finished game settles to, as one JSON line each: the standard
// game's settlement (boxes, box / game / skunk bonuses, the shutout, the
// doubling, totals and net) and the three Hollywood columns.
#pragma once

#include <string>

#include "engine/gameState.h"

namespace corvale::sim {

// The standard game that has just ended (its hand records are still in `g`).
std::string settlementJson(const engine::Game& g);

// The Hollywood columns as they stand after the hands played; `closedColumns`
// gets how many of the three are closed.
std::string hollywoodJson(const engine::Game& g, int& closedColumns);

}  // namespace corvale::sim
