#pragma once

// Plays the human side of the table through the same inputs a person uses:
// the main button, the piles, pointing at and pressing holder cards and the
// layout window's buttons. Its choices come from the computer player (with
// traits of its own, looking at the table from the human's seat) or from the
// simple baseline.

#include <array>
#include <functional>

#include "engine/game.h"

namespace corvale::sim {

enum class AgentKind { traits, simple, master };

class HumanAgent {
  public:
    HumanAgent(AgentKind kind, engine::Traits traits, std::uint64_t seed);

    // Makes the next move the table waits for and returns its effects.
    // `onEffects` also receives every list (to watch or print them).
    void act(engine::Game& game, const std::function<void(const engine::Effects&)>& onEffects);

    // Whether the last act took the card from the pile or the stock, etc.
    int knocksMade() const { return knocks_; }

  private:
    using Out = std::function<void(const engine::Effects&)>;
    void observe(const engine::Game& game, const engine::Effects& fx);
    void send(engine::Game& game, engine::Effects fx, const Out& out);
    void syncMirror(const engine::Game& game, int drawnCard);
    bool decideTake(const engine::Game& game);
    void drawPhase(engine::Game& game, const Out& out);
    void discardPhase(engine::Game& game, const Out& out);
    void layOutOwnMelds(engine::Game& game, const std::array<int, 11>& hand, const Out& out);

    AgentKind kind_;
    engine::Game mirror_;  // the table seen from the human's seat (sides swapped)
    std::array<int, 21> computerPickups_{};
    int computerPickupCount_ = 0;
    int drawnCard_ = 0;  // the card drawn this turn
    int takenCard_ = 0;  // the card taken from the pile this turn (0 = stock)
    int knocks_ = 0;
};

}  // namespace corvale::sim
