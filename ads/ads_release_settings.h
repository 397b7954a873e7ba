#pragma once

#include <string>

#include "ads/ads_host.h"
#include "ads/sdk/stand_in_settings.h"

namespace hexapop {

// The ads part of the release settings (resource "settings", section "ads"): the backup
// network's built-in game ids and the stand-in networks' behaviour.
struct AdsReleaseSettings {
    std::string backupAppID_android;
    std::string backupAppID_iOS;
    sdk::StandInSettings standIn;

    static constexpr const char* ResourcePath = "settings";
    // Reads the settings through `host`; what is missing keeps its default (empty ids).
    static AdsReleaseSettings Load(const AdsHost& host);
};

}  // namespace hexapop
