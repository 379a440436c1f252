#pragma once

// The one uniform random source of the game. Every shuffle, random discard and
// random knock threshold draws from it, so a seeded generator replays a game
// exactly. It is a small value type: copying it copies its whole state.

#include <cstdint>

namespace corvale::engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    // Seconds since local midnight, as the table does at every hand start.
    void reseedFromClock();

    // A uniform real in [0, 1).
    double uniform();
    // Int(n × r): a whole number 0 .. n - 1 (0 when n <= 0).
    int pickRandom(int n);

    bool operator==(const Random&) const = default;

  private:
    std::uint64_t next();
    std::uint64_t state_[4]{};
};

}  // namespace corvale::engine
