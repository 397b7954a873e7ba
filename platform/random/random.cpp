#include "platform/random/random.h"

namespace engine {

Pcg32& Random::Generator() {
    static Pcg32 generator(0);
    return generator;
}

void Random::Seed(std::uint64_t seed) {
    Generator().Seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = std::uint32_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    return int(std::int64_t(minInclusive) + std::int64_t(Generator().Bounded(span)));
}

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly, so 1.0 can never come out.
    return float(Generator().Next() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace engine
