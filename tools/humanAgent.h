#pragma once

// Plays the human side of the table through the same inputs a person uses:
// the main button, the piles, pointing at and pressing holder cards and the
// layout window's buttons, all through the game session the program uses.
// Its choices come from the computer player (with traits of its own, looking
// at the table from the human's seat) or from the simple baseline.

#include <array>
#include <cstdint>
#include <functional>

#include "engine/seatPlayer.h"
#include "play/gameSession.h"

namespace corvale::sim {

enum class AgentKind { traits, simple, master };

class HumanAgent {
  public:
    HumanAgent(AgentKind kind, engine::Traits traits, std::uint64_t seed);

    // Makes the next move the table waits for.
    // `onEffects` also receives every list (to watch or print them).
    void act(play::GameSession& session,
             const std::function<void(const engine::Effects&)>& onEffects);

    int knocksMade() const { return knocks_; }
    // The kinds of effect the agent reads (the others need not be made).
    static constexpr std::uint64_t readKinds =
        engine::effectKindBit(engine::EffectKind::tableClear) |
        engine::effectKindBit(engine::EffectKind::move) |
        engine::effectKindBit(engine::EffectKind::score);
    // The kinds (effectKindBit) of the effects in the list last handed on.
    std::uint64_t effectKinds() const { return kinds_; }

  private:
    using Out = std::function<void(const engine::Effects&)>;
    void observe(const engine::Game& game, const engine::Effects& fx);
    void send(play::GameSession& session, engine::Effects fx, const Out& out);
    bool decideTake(const engine::Game& game);
    void drawPhase(play::GameSession& session, const Out& out);
    void discardPhase(play::GameSession& session, const Out& out);
    void layOutOwnMelds(play::GameSession& session, const std::array<int, 11>& hand,
                        const Out& out);

    AgentKind kind_;
    engine::Traits traits_;  // the master agent's own traits
    engine::SeatPlayer seat_;
    int drawnCard_ = 0;  // the card drawn this turn
    int takenCard_ = 0;  // the card taken from the pile this turn (0 = stock)
    int knocks_ = 0;
    std::uint64_t kinds_ = 0;
};

}  // namespace corvale::sim
