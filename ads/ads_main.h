#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "ads/ads_adapter_base.h"
#include "ads/ads_event.h"
#include "ads/sdk/main_network_sdk.h"
#include "platform/core/one_instance.h"

namespace hexapop {

// The adapter over the main ad network: initialises its SDK, keeps one banner, interstitial and
// rewarded video loading, shows them on demand and turns the SDK's events into state changes,
// re-requests and callbacks. Every SDK event is handled whole on the main thread through the
// callback queue.
class AdsMain : public AdsAdapterBase {
public:
    static constexpr const char* kNetworkTag = "MainNet";

    // The creation step: initialises the SDK (see Instance for a second one).
    AdsMain(AdsHost& host, sdk::MainNetworkSdk& sdk);
    ~AdsMain() override;

    // The single adapter, or none.
    static AdsMain* Instance() { return instance_.get(); }
    // A second adapter logs "Initialize multiple times!" and stays inert.
    bool inert() const { return inert_; }

    AdsEvent OnRewardVideoAdLoaded;

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    bool HasBanner() const { return bannerView != nullptr; }
    // Pixels, from the SDK; 0 without a banner.
    float BannerHeight() const;
    bool HasInterstitial();
    void ShowInterstitial(Action callback);
    void DestroyInterstitial();
    bool HasRewardVideo();
    void ShowRewardVideo(Action onSuccess, Action onClosed);

    bool isBannerShowing() const { return isBannerShowing_; }
    bool isRequestingBanner() const { return banner_.isRequesting; }
    bool isRequestingInterstitial() const { return interstitial_.isRequesting; }
    bool isRequestingRewardVideo() const { return reward_.isRequesting; }
    int retryBanner() const { return banner_.retry; }
    int retryInterstial() const { return interstitial_.retry; }
    int retryRewardVideo() const { return reward_.retry; }
    nlohmann::json Dump() const;
    // Loads started per format since creation: {"Interstitial": n, ...}.
    nlohmann::json Requests() const;

private:
    static engine::OneInstance<AdsMain, engine::SecondInstance::StayInert> instance_;
    bool LogEnabled() const override;
    void OnSdkInitialized(const sdk::InitializationStatus& status);
    sdk::AdRequest CreateAdRequest() const;
    sdk::AdSize GetAdsize() const;

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardVideo();
    void DoRequestBanner();
    void DoRequestInterstitial();
    void DoRequestRewardVideo();

    void OnBannerAdLoaded();
    void OnBannerAdFailedToLoad(const std::string& message);
    void OnBannerAdOpened();
    void OnBannerAdClosed();
    void OnBannerAdLeftApplication();
    void OnInterstitialAdLoaded();
    void OnInterstitialAdFailedToLoad(const std::string& message);
    void OnInterstitialAdOpened();
    void OnInterstitialAdClosed();
    void OnInterstitialAdLeftApplication();
    void OnRewardVideoLoaded();
    void OnRewardVideoFailedToLoad(const std::string& message);
    void OnRewardVideoOpening();
    void OnRewardVideoFailedToShow(const std::string& message);
    void OnRewardVideoClosed();
    void OnRewardVideoEarnedReward();

    // An SDK event handler, queued whole for the main thread.
    Action OnMain(void (AdsMain::*handler)());
    std::function<void(const std::string&)> OnMain(void (AdsMain::*handler)(const std::string&));

    sdk::MainNetworkSdk& sdk_;
    std::shared_ptr<sdk::BannerView> bannerView;
    std::shared_ptr<sdk::InterstitialAd> interstitial;
    std::shared_ptr<sdk::RewardedAd> rewardVideo;
    Action onRewardSuccess;
    Action onRewardClose;
    Action onInterSuccess;
    AdFormatState banner_{"Banner", "Will Request after {0}s, retry={1}"};
    AdFormatState interstitial_{"Interstitial", "Will Request after {0}s, retry={1}"};
    AdFormatState reward_{"RewardedVideo", "Request after {0}s, retry={1}"};
    bool isBannerShowing_ = false;
    bool inert_ = false;
};

}  // namespace hexapop
