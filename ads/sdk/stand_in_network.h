#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ads/ads_host.h"
#include "ads/sdk/ad_screen.h"
#include "ads/sdk/sdk_worker.h"
#include "ads/sdk/stand_in_settings.h"

namespace hexapop::sdk {

// What both stand-in network SDKs share: their own worker thread, the host's clock, the shared
// screen and settings, and a seeded draw that decides each load's outcome on the main thread.
class StandInNetwork {
public:
    StandInNetwork(std::string tag, std::uint64_t seed, AdsHost& host, AdScreen& screen,
                   StandInSettings& settings);
    virtual ~StandInNetwork() = default;

    const std::string& tag() const { return tag_; }
    // Main thread: lets the worker deliver everything due by now.
    void Advance() { worker_.Advance(host_.RealTime()); }
    std::size_t PendingWork() const { return worker_.Pending(); }

protected:
    double Now() const { return host_.RealTime(); }
    // Draws one load outcome: none when it fills, otherwise the failure message.
    std::optional<std::string> DrawLoad(double fill);
    void PostAfterLatency(std::function<void()> task) {
        worker_.Post(Now() + settings_.latency, std::move(task));
    }
    void PostNow(std::function<void()> task) { worker_.Post(Now(), std::move(task)); }

    AdsHost& host_;
    AdScreen& screen_;
    StandInSettings& settings_;

private:
    double Uniform();

    std::string tag_;
    std::uint64_t state_;
    SdkWorker worker_;
};

}  // namespace hexapop::sdk
