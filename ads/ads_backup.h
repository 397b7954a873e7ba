#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "ads/ads_adapter_base.h"
#include "ads/ads_event.h"
#include "ads/sdk/backup_network_sdk.h"
#include "platform/core/one_instance.h"

namespace hexapop {

// The adapter over the backup network's placements: "video" serves as the interstitial and
// "rewardedVideo" as the rewarded video. It keeps both loading, shows them on demand and maps
// the four listener calls onto load, open and close handling, each run whole on the main thread
// through the callback queue. Its game id, log and test switches come from the facade.
class AdsBackup : public AdsAdapterBase, public sdk::BackupListener {
public:
    static constexpr const char* kNetworkTag = "BackupNet";
    static constexpr const char* InterstitialPlacementID = "video";
    static constexpr const char* RewardVideoPlacementID = "rewardedVideo";

    // The creation step, with the built-in game ids of the release settings.
    AdsBackup(AdsHost& host, sdk::BackupNetworkSdk& sdk, std::string builtInAndroid,
              std::string builtInIOS);
    ~AdsBackup() override;

    // The single adapter, or none.
    static AdsBackup* Instance() { return instance_.get(); }
    bool inert() const { return inert_; }

    AdsEvent OnRewardVideoAdLoaded;

    void Preload(const std::string& appID, bool enableLog = false, bool useTestMode = false);
    void SetRequestOnLoadFailed(bool enable) { RequestOnLoadFailed = enable; }
    void SetEnableLog(bool enable) { enableLog = enable; }
    std::string AppID() const;
    bool HasInterstitial();
    bool HasRewardVideo();
    void ShowInterstitial(Action callback);
    void ShowRewardVideo(Action onSuccess, Action onClose);

    // Listener calls, from the SDK's thread: each queues its handling for the main thread.
    void OnPlacementReady(const std::string& placementId) override;
    void OnSdkError(const std::string& message) override;
    void OnPlacementStarted(const std::string& placementId) override;
    void OnPlacementFinished(const std::string& placementId, sdk::ShowResult result) override;

    bool initialized() const { return initialized_; }
    bool isRequestingInterstitial() const { return interstitial_.isRequesting; }
    bool isRequestingRewardVideo() const { return reward_.isRequesting; }
    int retryInterstial() const { return interstitial_.retry; }
    int retryRewardVideo() const { return reward_.retry; }
    bool getRewardSuccess() const { return getRewardSuccess_; }
    nlohmann::json Dump() const;
    // Loads started per format since creation: {"Interstitial": n, ...}.
    nlohmann::json Requests() const;

private:
    static engine::OneInstance<AdsBackup, engine::SecondInstance::StayInert> instance_;
    bool LogEnabled() const override { return enableLog; }
    bool IsAndroidSide() const;
    void Init();
    void RequestInterstitial();
    void RequestRewardVideo();
    void DoRequestInterstitial();
    void DoRequestRewardedVideo();

    void HandlePlacementReady(const std::string& placementId);
    void HandleSdkError(const std::string& message);
    void HandlePlacementStarted(const std::string& placementId);
    void HandlePlacementFinished(const std::string& placementId, sdk::ShowResult result);

    void OnInterstitialAdLoaded();
    void OnInterstitialAdFailedToLoad(const std::string& msg);
    void OnInterstitialAdOpened();
    void OnInterstitialAdClosed();
    void OnRewardVideoLoaded();
    void OnRewardVideoFailedToLoad(const std::string& msg);
    void OnRewardVideoOpening();
    void OnRewardVideoEarnedReward();
    void OnRewardVideoClosed();

    sdk::BackupNetworkSdk& sdk_;
    bool enableLog = false;
    bool useTestMode = false;
    std::string appID_android;
    std::string appID_iOS;
    bool useInterstitialAd = true;
    bool useRewardVideoAd = true;
    bool RequestOnLoadFailed = true;
    Action onRewardSuccess;
    Action onRewardFailed;
    Action onInterSuccess;
    AdFormatState interstitial_{"Interstitial", "Request after {0}s, retry={1}"};
    AdFormatState reward_{"RewardedVideo", "Request after {0}s, retry={1}"};
    bool getRewardSuccess_ = false;
    bool initialized_ = false;
    bool inert_ = false;
};

}  // namespace hexapop
