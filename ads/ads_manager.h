#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "ads/ads_event.h"
#include "ads/ads_host.h"
#include "platform/core/handle.h"
#include "platform/core/one_instance.h"

namespace hexapop {

class AdsMain;
class AdsBackup;
class AdsStandIn;

// The one entry point through which the game reaches advertising: owns the remove-ads flag,
// picks the network for each show (main first, backup second), appends its own bookkeeping to
// every callback it passes on, and switches run-in-background while an ad covers the game.
// Main thread only.
class AdsManager {
public:
    using Action = std::function<void()>;
    static constexpr const char* RemoveAdsKey = "NO_ADS";

    // The facade, or none. It is made where the app installs its ad subsystem (StartAds) and
    // lives as long as its owner; nothing here makes one.
    static AdsManager* Instance() { return instance_.get(); }
    // True when the facade exists.
    static bool Initialized() { return Instance() != nullptr; }

    // The creation step. A second facade logs nothing, sets up nothing and stays inert.
    AdsManager(AdsHost& host, AdsStandIn& networks);
    ~AdsManager();
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Liveness for the one-instance handle.
    const engine::LifeToken& Life() const { return life_; }

    // Raised on the main thread each time either network finishes loading a rewarded video.
    AdsEvent onRewardVideoAvailable;

    bool IsRemovedAds() const;
    void SetRemovedAds();
    // Does nothing: the facade is set up when it is made.
    void Preload() {}
    void SetAdsBackup(bool enable);
    bool HasInterstitial();
    bool HasRewardVideo();
    // Runs `callback` once: at once when ads are removed or nothing is ready, otherwise on the
    // main thread after the ad has closed.
    void ShowInterstitial(Action callback = {});
    void ShowRewardVideo(Action onSuccess, Action onClosed = {});
    void ShowBanner();
    void HideBanner();
    float GetBannerHeight();
    void DestroyBanner();

    // Once per frame: the networks deliver what is due, then each adapter drains its queue.
    void Update();
    // The application gained or lost focus.
    void OnApplicationFocus(bool focus);

    bool useAdsMain() const { return useAdsMain_; }
    bool useAdsBackup() const { return useAdsBackup_; }
    bool isAdShowing() const { return isAdShowing_; }
    AdsStandIn& networks() { return networks_; }
    // The dump's "ads" section.
    nlohmann::json Dump() const;

private:
    static engine::OneInstance<AdsManager, engine::SecondInstance::StayInert> instance_;
    void EnableBackupAds();
    void OnRewardVideoAvailable();
    void OnShowAdFinished() { isAdShowing_ = false; }
    Action Then(Action first);

    AdsHost& host_;
    AdsStandIn& networks_;
    std::unique_ptr<AdsMain> main_;
    std::unique_ptr<AdsBackup> backup_;
    bool useAdsMain_ = true;
    bool useAdsBackup_ = false;
    bool isAdShowing_ = false;
    bool inert_ = false;
    engine::LifeToken life_ = std::make_shared<const bool>(true);
};

}  // namespace hexapop
