#pragma once

#include <cstdint>

#include "platform/random/pcg32.h"

namespace engine {

// The game's one random generator: every random choice of the game draws from it, so a run
// seeded with the same number (--seed N) and fed the same input plays out the same. Starts as
// if seeded with 0. Main thread only.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max] (max itself can come out through rounding).
    static float Range(float min, float max);
    // Uniform float in [0, 1).
    static float Value();
    // The generator itself, for code that needs raw 32-bit draws.
    static Pcg32& Generator();
};

}  // namespace engine
