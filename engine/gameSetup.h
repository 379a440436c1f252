#pragma once

// A game prepared before its first deal: rules, the computer's traits, the
// random source's seed and scripted decks. The simulator and tests start a
// game session from one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/gameState.h"

namespace corvale::engine {

struct GameSetup {
    GameOptions options;
    Traits computerTraits;
    const SideMoves* computerMoves = nullptr;  // null: the built-in computer player
    std::optional<std::uint64_t> seed;         // none: the source's own start
    bool reseedEachHand = true;                // from the clock at every deal (the program does)
    bool firstHandOfTable = true;              // the greeting remark at the first deal
    bool humanDealsFirst = false;
    std::string playerName;
    std::string opponentName;
    std::vector<DeckCards> presetDecks;  // dealt in order before any shuffle
};

Game preparedGame(const GameSetup& setup);

}  // namespace corvale::engine
