#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/stand_in_network.h"

namespace hexapop::sdk {

class MainNetworkSdk;

// A banner size: a fixed size in density-independent pixels, or the smart banner (full width,
// height chosen by the network).
struct AdSize {
    int width = 0;
    int height = 0;
    bool smart = false;
    static AdSize SmartBanner() { return {0, 0, true}; }
    static AdSize Banner() { return {320, 50, false}; }
    static AdSize IABBanner() { return {468, 60, false}; }
    static AdSize Leaderboard() { return {728, 90, false}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

// One ad request; the test-device markers make the network serve test ads to those devices.
struct AdRequest {
    std::vector<std::string> testDevices;
};

// Adapter class name -> ready, in name order.
using InitializationStatus = std::map<std::string, bool>;

// Events of every main-network ad object; each may be called on the SDK's thread.
struct MainAdEvents {
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;              // banner, interstitial
    std::function<void(const std::string&)> OnAdFailedToShow;  // rewarded
    std::function<void()> OnUserEarnedReward;                  // rewarded
};

// Base of the main network's ad objects. Subscribe to `events` before loading.
class MainAd : public std::enable_shared_from_this<MainAd> {
public:
    MainAd(MainNetworkSdk& sdk, std::string unitId) : sdk_(sdk), unitId_(std::move(unitId)) {}
    virtual ~MainAd() = default;

    MainAdEvents events;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    void Destroy();
    const std::string& unitId() const { return unitId_; }

protected:
    friend class MainNetworkSdk;
    // Fires `event` on the SDK's thread unless the object was destroyed by then.
    void Fire(std::function<void(MainAdEvents&)> event, bool now);
    // The ad's closed event, delivered at once (every format ends with it).
    void FireClosed();

    MainNetworkSdk& sdk_;
    std::string unitId_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
};

// A banner view at the top or bottom edge; displayed by the network once loaded.
class BannerView final : public MainAd {
public:
    BannerView(MainNetworkSdk& sdk, std::string unitId, AdSize size, AdPosition position)
        : MainAd(sdk, std::move(unitId)), size_(size), position_(position) {}
    void Show() { hidden_ = false; }
    void Hide() { hidden_ = true; }
    float GetHeightInPixels() const;
    float GetWidthInPixels() const;
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool hidden() const { return hidden_; }

private:
    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
};

// A full-screen interstitial.
class InterstitialAd final : public MainAd {
public:
    using MainAd::MainAd;
    void Show();
};

// A full-screen rewarded video that can be closed early (no reward then).
class RewardedAd final : public MainAd {
public:
    using MainAd::MainAd;
    void Show();
};

// Our stand-in for the main ad network's SDK: initialisation with an adapter status map,
// banner views, interstitials and rewarded ads, loading after a latency with a fill rate on a
// thread of its own, and full-screen house ads on the shared ad screen.
class MainNetworkSdk final : public StandInNetwork {
public:
    MainNetworkSdk(AdsHost& host, AdScreen& screen, StandInSettings& settings);

    // Completes on the SDK's thread after the latency; no application id is taken.
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    void SetiOSAppPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
    bool iOSAppPauseOnBackground() const { return pauseOnBackground_; }
    void SetAdapterStatus(InitializationStatus status) { adapterStatus_ = std::move(status); }

    std::shared_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size, AdPosition pos);
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string unitId);
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string unitId);

    // The banner the network displays now, if any.
    std::optional<BannerStrip> VisibleBanner() const;
    // The viewer taps the banner (opening, leaving the application) and comes back (closed).
    bool ClickBanner();
    bool ReturnFromBanner();
    // The viewer taps the interstitial on screen: leaving the application.
    bool ClickInterstitial();

    // Every load so far: unit id and the request's test devices (inspection for tests).
    struct LoadRecord {
        std::string kind;
        std::string unitId;
        std::vector<std::string> testDevices;
    };
    std::vector<LoadRecord> Loads() const;
    int initializeCalls() const { return initializeCalls_; }

private:
    friend class MainAd;
    friend class InterstitialAd;
    friend class RewardedAd;
    friend class BannerView;
    void RecordLoad(const MainAd& ad, const AdRequest& request);
    void PostFor(std::function<void()> task, bool now) {
        if (now)
            PostNow(std::move(task));
        else
            PostAfterLatency(std::move(task));
    }
    std::optional<std::string> DrawMainLoad() { return DrawLoad(settings_.mainFill); }
    int ScreenWidth() const { return host_.ScreenWidth(); }
    int ScreenHeight() const { return host_.ScreenHeight(); }
    AdScreen& screen() { return screen_; }
    double now() const { return Now(); }
    const StandInSettings& settings() const { return settings_; }

    bool pauseOnBackground_ = false;
    int initializeCalls_ = 0;
    InitializationStatus adapterStatus_{{"StandInMediationAdapter", true}};
    std::weak_ptr<BannerView> banner_;
    std::weak_ptr<InterstitialAd> showingInterstitial_;
    bool bannerClicked_ = false;
    std::vector<LoadRecord> loads_;
};

}  // namespace hexapop::sdk
