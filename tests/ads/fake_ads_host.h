#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_host.h"

namespace hexapop::testing {

// A host for ad tests: a clock the test moves, a network switch, a platform, preferences and
// text resources in memory, and a record of focus changes and run-in-background writes.
class FakeAdsHost : public AdsHost {
public:
    double now = 0.0;
    bool network = true;
    AdsPlatform platform = AdsPlatform::Android;
    bool runInBackground = false;
    std::vector<bool> runInBackgroundWrites;
    std::map<std::string, int, std::less<>> prefs;
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<bool> focusSent;
    std::function<void(bool)> onFocus;  // where focus changes go (the facade's handler)
    int width = 1080;
    int height = 1920;

    double RealTime() const override { return now; }
    bool IsNetworkReachable() const override { return network; }
    AdsPlatform Platform() const override { return platform; }
    std::string ApplicationId() const override { return "com.hexapop.test"; }
    bool RunInBackground() const override { return runInBackground; }
    void SetRunInBackground(bool run) override {
        runInBackground = run;
        runInBackgroundWrites.push_back(run);
    }
    bool HasPreference(std::string_view key) const override { return prefs.count(key) != 0; }
    void SetPreferenceInt(std::string_view key, int value) override {
        prefs[std::string(key)] = value;
    }
    std::optional<std::string> LoadText(std::string_view path) const override {
        auto it = texts.find(path);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    void SendFocus(bool focused) override {
        focusSent.push_back(focused);
        if (onFocus) onFocus(focused);
    }
};

}  // namespace hexapop::testing
