/*
 * Decides load outcomes from a seeded sequence: each DrawLoad takes two Uniform values from
 * state_, so an equal seed, settings and order of loads give equal outcomes.
 */
#include "ads/sdk/stand_in_network.h"

namespace hexapop::sdk {

StandInNetwork::StandInNetwork(std::string tag, std::uint64_t seed, AdsHost& host, AdScreen& screen,
                               StandInSettings& settings)
    : host_(host),
      screen_(screen),
      settings_(settings),
      tag_(tag),
      state_(seed),
      worker_(std::move(tag)) {}

double StandInNetwork::Uniform() {
    // splitmix64: small, seeded, the same on every platform.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits scaled by 2^-53 lie in [0, 1), so a fill of 1.0 never misses and a failure
    // rate of 0.0 never fails.
    return double(z >> 11) * 0x1.0p-53;
}

std::optional<std::string> StandInNetwork::DrawLoad(double fill) {
    // Both numbers are drawn before either is tested, so a load takes two steps of the sequence
    // whatever its outcome.
    double error = Uniform();
    double served = Uniform();
    if (error < settings_.failureRate) return std::string("Internal error");
    if (served >= fill) return std::string("No fill");
    return std::nullopt;
}

}  // namespace hexapop::sdk
