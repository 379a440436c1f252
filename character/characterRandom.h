#pragma once
// The character's uniform random numbers: Int(n * r) gives 0 .. n - 1.
// Seeded from the clock before every remark; tests seed it themselves.

#include <chrono>
#include <random>

namespace corvale::character {

class CharacterRandom {
  public:
    explicit CharacterRandom(unsigned seed = 1) : gen_(seed) {}
    void seed(unsigned s) { gen_.seed(s); }
    void seedFromClock() {
        if (fixed_) return;
        gen_.seed(
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    // Keeps the seed given by a test through later clock reseeds.
    void fix(unsigned s) {
        gen_.seed(s);
        fixed_ = true;
    }
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    // 0 .. n - 1 (0 when n <= 0).
    int below(int n) {
        if (n <= 0) return 0;
        const int v = static_cast<int>(n * uniform());
        return v >= n ? n - 1 : v;
    }
    // 1 .. n.
    int upTo(int n) { return below(n) + 1; }

  private:
    std::mt19937 gen_;
    bool fixed_ = false;
};

}  // namespace corvale::character
