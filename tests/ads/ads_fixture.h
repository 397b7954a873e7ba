#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ads_config.h"
#include "ads/ads_manager.h"
#include "ads/ads_release_settings.h"
#include "ads/sdk/ads_stand_in.h"
#include "platform/core/log.h"
#include "tests/ads/fake_ads_host.h"

namespace hexapop::testing {

// Common ground of the ad tests: a fake host installed, a configuration and release settings
// in its resources, the log cleared, and everything process-wide dropped afterwards.
class AdsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    FakeAdsHost host;
    std::unique_ptr<AdsStandIn> networks_;
    std::unique_ptr<AdsManager> facade_;

    void SetUp() override {
        engine::Log::SetEchoToStderr(false);
        engine::Log::Clear();
        AdsHost::Install(&host);
        SetConfig({});
        SetRelease("1234567", "7654321", {{"latency", 0.5}, {"showLength", 5.0}});
    }
    void TearDown() override {
        DropAds();
        AdsConfig::Unload();
        AdsHost::Install(nullptr);
    }

    // The stand-in networks and the facade, made on first use here as the app makes them at
    // start-up: with the host, its release settings and its configuration as they are then.
    AdsStandIn& Networks() {
        if (!networks_)
            networks_ = std::make_unique<AdsStandIn>(host, AdsReleaseSettings::Load(host).standIn);
        return *networks_;
    }
    AdsManager& Facade() {
        if (!facade_) facade_ = std::make_unique<AdsManager>(host, Networks());
        return *facade_;
    }
    // A stand-in setting, through the script commands' way in.
    bool SetOption(std::string_view name, std::string_view value) {
        Networks();
        return AdsStandIn::SetOption(name, value);
    }
    // Drops the facade, then the networks it uses (as the app does at quit).
    void DropAds() {
        facade_.reset();
        networks_.reset();
    }

    // The configuration asset: test ids and logging on, then `overrides`.
    void SetConfig(const nlohmann::json& overrides) {
        nlohmann::json config = {{"EnableLog", true}, {"UseTestID", true}};
        for (auto& [k, v] : overrides.items()) config[k] = v;
        host.texts["Ads/AdsConfig"] = config.dump();
        AdsConfig::Unload();
    }
    void SetRelease(const std::string& android, const std::string& iOS,
                    const nlohmann::json& standIn) {
        nlohmann::json settings = {
            {"ads",
             {{"adsBackup", {{"appID_android", android}, {"appID_iOS", iOS}}},
              {"standIn", standIn}}}};
        host.texts["settings"] = settings.dump();
    }

    // Moves real time on frame by frame for `seconds`, calling `frame` after each step.
    void Run(double seconds, const std::function<void()>& frame) {
        int frames = int(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            host.now += kFrame;
            frame();
        }
    }

    // Log lines as "[level] text", oldest first.
    static std::vector<std::string> Lines() { return engine::Log::Recent(engine::Log::kRingSize); }
    static bool Logged(std::string_view line) {
        auto lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Lines that start with `prefix`, in order.
    static std::vector<std::string> LinesWith(std::string_view prefix) {
        std::vector<std::string> out;
        for (auto& l : Lines())
            if (l.find(prefix) != std::string::npos) out.push_back(l);
        return out;
    }
};

}  // namespace hexapop::testing
