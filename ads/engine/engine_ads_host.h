#pragma once

#include "ads/ads_host.h"

namespace hexapop {

// The ad modules' host on the engine: real time, network reachability, platform identity,
// run-in-background and focus from the application services, the preference store, resources,
// and the screen size.
class EngineAdsHost final : public AdsHost {
public:
    double RealTime() const override;
    bool IsNetworkReachable() const override;
    AdsPlatform Platform() const override;
    std::string ApplicationId() const override;
    bool RunInBackground() const override;
    void SetRunInBackground(bool run) override;
    bool HasPreference(std::string_view key) const override;
    void SetPreferenceInt(std::string_view key, int value) override;
    std::optional<std::string> LoadText(std::string_view path) const override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;
    void SendFocus(bool focused) override;

    // Installs the process's engine host as the current one (start-up).
    static void InstallAsCurrent();
};

}  // namespace hexapop
