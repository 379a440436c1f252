/*
 * Seeds the xoshiro state: reseed spreads one 64-bit seed over all four state words by successive
 * splitMix steps, and reseedFromClock uses the local time of day as that seed.
 */
#include "engine/random.h"

#include <chrono>
#include <ctime>

namespace corvale::engine {

namespace {
std::uint64_t splitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
    std::uint64_t x = seed;
    for (auto& s : state_) s = splitMix(x);
}

void Random::reseedFromClock() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // Seeds run from 0 to 86400 (tm_sec may be 60), so clock seeding gives only that many distinct
    // sequences.
    reseed(static_cast<std::uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec));
}

}  // namespace corvale::engine
