#pragma once
// The game's one random generator. Every random choice of the game draws from
// it, and its algorithm is fixed (xoshiro256** seeded through splitmix64, with
// an exact bounded draw), so one seed replays the same game on any machine and
// any standard library.

#include <cstdint>

namespace vantorex {

class Game_Random {
public:
    explicit Game_Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // Next raw 64-bit value.
    std::uint64_t Next();

    // Uniform whole number in 0 .. n-1; 0 when n is 0 or negative.
    std::int64_t Below(std::int64_t n);

    // Uniform double in [0, 1).
    double Unit();

private:
    std::uint64_t state_[4]{};
};

// The generator the whole game uses.
Game_Random& Random_Generator();

// Seeds the game's generator (the program seeds it once at start-up).
void Randomize(std::uint64_t seed);

// Uniform whole number in 0 .. n-1 from the game's generator; 0 when n <= 0.
std::int64_t Random(std::int64_t n);

}  // namespace vantorex
