/*
 * Implements the game's xoshiro256** generator. Seed fills the four state words from successive
 * splitmix64 steps, Next returns a scrambled output and advances the state, and Below and Unit
 * shape that output into bounded integers and doubles. A single function-local instance serves the
 * whole game through Random_Generator, Randomize and Random.
 */
#include "foundation/game_random.h"

namespace vantorex {

namespace {

std::uint64_t Splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t Rotate_Left(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Game_Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // The four words come from four distinct splitmix64 steps, so they cannot all be zero, a state
    // xoshiro256** could never leave.
    for (auto& word : state_) word = Splitmix64(x);
}

std::uint64_t Game_Random::Next() {
    const std::uint64_t result = Rotate_Left(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotate_Left(state_[3], 45);
    return result;
}

std::int64_t Game_Random::Below(std::int64_t n) {
    if (n <= 0) return 0;
    const auto bound = static_cast<std::uint64_t>(n);
    // Rejection keeps the draw exactly uniform: values in the short last
    // stripe of the 64-bit range are drawn again.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
    std::uint64_t value;
    do {
        value = Next();
    } while (value >= limit);
    return static_cast<std::int64_t>(value % bound);
}

// The top 53 bits scaled by 2^-53 give each multiple of 2^-53 in [0, 1) with equal chance.
double Game_Random::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

Game_Random& Random_Generator() {
    // Built on first use with the default seed 1, so draws made before Randomize are still
    // repeatable.
    static Game_Random generator;
    return generator;
}

void Randomize(std::uint64_t seed) { Random_Generator().Seed(seed); }

std::int64_t Random(std::int64_t n) { return Random_Generator().Below(n); }

}  // namespace vantorex
