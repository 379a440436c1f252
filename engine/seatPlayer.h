#pragma once

// The computer player seated on the human's side: the simulator's stand-in
// for a person. The computer player reads the computer's side of a game, so
// this keeps a game of its own with the sides swapped (the human's cards in
// the computer's hand, the computer's pickups as the ones it watches) and
// brings it up to date from the real game before each decision.

#include <array>
#include <cstdint>

#include "engine/gameState.h"

namespace corvale::engine {

class SeatPlayer {
  public:
    SeatPlayer(Traits traits, std::uint64_t seed);

    // What the seat sees happen at the table.
    void handStarted();
    void computerTookDiscard(int card);
    void handScored(int handsPlayed);

    // Take the top discard?
    bool takeDiscard(const Game& game);
    // The card to throw from the human's eleven; `drawnCard` was drawn this
    // turn, `takenCard` taken from the pile (0: from the stock).
    int discard(const Game& game, int drawnCard, int takenCard);
    // Knock with the ten cards left?
    bool knock(const std::array<int, 11>& after, int count);

  private:
    void sync(const Game& game, int drawnCard);

    Game mirror_;
    std::array<int, maxPickups + 1> computerPickups_{};
    int computerPickupCount_ = 0;
};

}  // namespace corvale::engine
