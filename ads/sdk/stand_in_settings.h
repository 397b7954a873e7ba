#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace hexapop::sdk {

// How a full-screen ad ends: the values and order of the backup network's show result.
enum class ShowOutcome { Failed = 0, Skipped = 1, Finished = 2 };
const char* ShowOutcomeName(ShowOutcome outcome);
bool ParseShowOutcome(std::string_view text, ShowOutcome& out);

// How the stand-in ad networks behave: chance that a load fills, load latency, chance of a
// load error, how long a full-screen ad runs before it can be closed, and how a show ends when
// the ad on screen is closed by command. Main thread only.
struct StandInSettings {
    double mainFill = 1.0;
    double backupFill = 1.0;
    double latency = 0.5;      // seconds of real time from load to its outcome
    double failureRate = 0.0;  // chance that a load fails with an error instead of filling
    double showLength = 5.0;   // countdown seconds before the close control appears
    ShowOutcome result = ShowOutcome::Finished;

    // Overwrites the fields present in `section` (the release settings' "ads.standIn").
    void Apply(const nlohmann::json& section);
    // A script option: "ads.main.fill", "ads.backup.fill", "ads.latency", "ads.failureRate",
    // "ads.showLength", "ads.result". False for an unknown name or a value out of range.
    bool SetOption(std::string_view name, std::string_view value);
};

}  // namespace hexapop::sdk
