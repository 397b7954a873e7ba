#pragma once

#include <cstdint>

namespace engine {

// The PCG32 generator (64-bit state, 32-bit output, XSH-RR), written out here so that a seed
// gives the same numbers with every compiler and standard library.
class Pcg32 {
public:
    // `stream` picks one of 2^63 independent sequences for the same seed.
    explicit Pcg32(std::uint64_t seed = 0, std::uint64_t stream = kDefaultStream) {
        Seed(seed, stream);
    }

    void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream) {
        state_ = 0;
        inc_ = (stream << 1u) | 1u;
        Next();
        state_ += seed;
        Next();
    }

    // Uniform over all 32-bit values.
    std::uint32_t Next() {
        std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        auto xorShifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
        auto rot = std::uint32_t(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((-rot) & 31u));
    }

    // Uniform in [0, bound) without modulo bias; bound 0 means the full 32-bit range.
    std::uint32_t Bounded(std::uint32_t bound) {
        if (bound == 0) return Next();
        std::uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            std::uint32_t r = Next();
            if (r >= threshold) return r % bound;
        }
    }

    static constexpr std::uint64_t kDefaultStream = 54;

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 1;
};

}  // namespace engine
