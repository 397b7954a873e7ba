#pragma once

#include <string>

#include "ads/ads_host.h"
#include "ads/sdk/stand_in_settings.h"

namespace hexapop {

// The ads part of the release settings (resource "settings", section "ads"): the backup
// network's built-in game ids and the stand-in networks' behaviour ("standIn"). A desktop run,
// which has no ad network, applies "desktop" over "standIn" (shipped with no fill, so that the
// panels pass through the facade, which calls back at once); headless runs and a desktop run
// showing the stand-in ads (--ads-demo) do not.
struct AdsReleaseSettings {
    std::string backupAppID_android;
    std::string backupAppID_iOS;
    sdk::StandInSettings standIn;

    static constexpr const char* ResourcePath = "settings";
    // Reads the settings through `host`; what is missing keeps its default (empty ids).
    static AdsReleaseSettings Load(const AdsHost& host);
    // Whether Load applies the "desktop" section (set once at start-up, before the first ad).
    static void SetDesktopRun(bool desktop);
};

}  // namespace hexapop
