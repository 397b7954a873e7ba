#include "ads/sdk/stand_in_settings.h"

#include <charconv>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace hexapop::sdk {
namespace {

bool ParseNumber(std::string_view text, double& out) {
    // from_chars for double is in libstdc++ 11+.
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at trailing text and still reports success, so the end check is what
    // refuses "0.5s". It also accepts "inf" and "nan", which isfinite keeps out.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

bool SetChance(std::string_view value, double& field) {
    double v;
    // The parse comes first in the condition because v holds nothing until it succeeds.
    if (!ParseNumber(value, v) || v < 0.0 || v > 1.0) return false;
    field = v;
    return true;
}

// Up to a day, like any other time a script gives.
constexpr double kMaxSeconds = 24.0 * 60 * 60;

bool SetSeconds(std::string_view value, double& field) {
    double v;
    if (!ParseNumber(value, v) || v < 0.0 || v > kMaxSeconds) return false;
    field = v;
    return true;
}

void ReadChance(const nlohmann::json& s, const char* key, double& field) {
    auto it = s.find(key);
    if (it != s.end() && it->is_number()) {
        double v = it->get<double>();
        if (v >= 0.0 && v <= 1.0) field = v;
    }
}

void ReadSeconds(const nlohmann::json& s, const char* key, double& field) {
    auto it = s.find(key);
    if (it != s.end() && it->is_number()) {
        double v = it->get<double>();
        if (v >= 0.0) field = v;
    }
}

}  // namespace

const char* ShowOutcomeName(ShowOutcome outcome) {
    switch (outcome) {
        case ShowOutcome::Failed:
            return "Failed";
        case ShowOutcome::Skipped:
            return "Skipped";
        case ShowOutcome::Finished:
            return "Finished";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Failed";
}

// Matching is exact and lower-case, so a name from ShowOutcomeName, such as "Finished", does not
// parse back. On no match `out` is untouched, which lets Apply ignore the returned flag.
bool ParseShowOutcome(std::string_view text, ShowOutcome& out) {
    if (text == "finished")
        out = ShowOutcome::Finished;
    else if (text == "skipped")
        out = ShowOutcome::Skipped;
    else if (text == "failed")
        out = ShowOutcome::Failed;
    else
        return false;
    return true;
}

void StandInSettings::Apply(const nlohmann::json& section) {
    if (!section.is_object()) return;
    ReadChance(section, "mainFill", mainFill);
    ReadChance(section, "backupFill", backupFill);
    ReadChance(section, "failureRate", failureRate);
    ReadSeconds(section, "latency", latency);
    ReadSeconds(section, "showLength", showLength);
    if (auto it = section.find("result"); it != section.end() && it->is_string())
        ParseShowOutcome(it->get<std::string>(), result);
}

bool StandInSettings::SetOption(std::string_view name, std::string_view value) {
    if (name == "ads.main.fill") return SetChance(value, mainFill);
    if (name == "ads.backup.fill") return SetChance(value, backupFill);
    if (name == "ads.failureRate") return SetChance(value, failureRate);
    if (name == "ads.latency") return SetSeconds(value, latency);
    if (name == "ads.showLength") return SetSeconds(value, showLength);
    if (name == "ads.result") return ParseShowOutcome(value, result);
    return false;
}

}  // namespace hexapop::sdk
