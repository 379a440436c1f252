#pragma once

// A computer player whose every decision is timed: wraps another player's
// moves and records how long each took on the clock it is given.

#include <functional>
#include <vector>

#include "engine/gameState.h"

namespace corvale::engine {

class TimedMoves final : public SideMoves {
  public:
    // `clock` returns seconds; only differences are used.
    TimedMoves(const SideMoves& inner, std::function<double()> clock)
        : inner_(inner), clock_(std::move(clock)) {}

  private:
    template <class F>
    auto timed(F f) const {
        const double start = clock_();
        const auto result = f();
        times_.push_back(clock_() - start);
        return result;
    }

  public:
    bool takeDiscard(Game& game) const override {
        return timed([&] { return inner_.takeDiscard(game); });
    }
    int discardSlot(Game& game) const override {
        return timed([&] { return inner_.discardSlot(game); });
    }
    bool knock(Game& game) const override {
        return timed([&] { return inner_.knock(game); });
    }

    // Seconds per decision, in the order they were made.
    std::vector<double>& times() const { return times_; }

  private:
    const SideMoves& inner_;
    std::function<double()> clock_;
    mutable std::vector<double> times_;
};

}  // namespace corvale::engine
