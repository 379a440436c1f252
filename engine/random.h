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
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Int(n × r): a whole number 0 .. n - 1 (0 when n <= 0).
    int pickRandom(int n) {
        if (n <= 0) return 0;
        // n × r can round up to n itself for r just below 1; keep the result in range.
        const int k = static_cast<int>(static_cast<double>(n) * uniform());
        return k < n ? k : n - 1;
    }

    bool operator==(const Random&) const = default;

  private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    // xoshiro256**: fast, small state, good statistical quality. Kept in the
    // header: every shuffle draws 52 numbers.
    std::uint64_t next() {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }
    std::uint64_t state_[4]{};
};

}  // namespace corvale::engine
