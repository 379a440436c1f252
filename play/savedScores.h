#pragma once
// What the score files bring back into a game: the hands played so far and
// the score panel's numbers.

#include <array>

#include "engine/gameState.h"

namespace corvale::play {

// One side's column of the score panel.
struct SideTotals {
    int previous = 0;
    int last = 0;
    int bonus = 0;
    int total = 0;
    int won = 0;  // hands won (boxes)
    bool operator==(const SideTotals&) const = default;
};

struct SavedScores {
    int handsPlayed = 0;
    std::array<engine::HandRecord, engine::maxHandsPerGame + 1> human{};  // entries 1..handsPlayed
    std::array<engine::HandRecord, engine::maxHandsPerGame + 1> computer{};
    SideTotals player;
    SideTotals opponent;
};

}  // namespace corvale::play
