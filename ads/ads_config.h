#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace hexapop {

// The banner sizes the configuration can ask for; the main adapter maps them to network sizes.
enum class BannerSize {
    SmartBanner = 0,
    Banner_320x50 = 1,
    MediumRectangle_300x250 = 2,
    IABBanner_468x60 = 3,
    Leaderboard_728x90 = 4,
};

// The advertising settings record, read once from the asset "Ads/AdsConfig": formats in use,
// unit ids per platform side, banner size and position, log / test / retry switches and the
// backup network. The accessors pick the running platform's side and the test ids.
class AdsConfig {
public:
    static constexpr const char* ResourcePath = "Ads/AdsConfig";

    // The loaded record; loads it on first use. None (and an error line) while the asset is
    // missing; every access tries again.
    static AdsConfig* Instance();
    // What the ad modules use when there is no asset: every format and the backup switched off.
    static const AdsConfig& SwitchedOff();
    // The loaded record, or SwitchedOff() when the asset is missing.
    static const AdsConfig& InstanceOrOff();
    // Forgets the loaded record (tests).
    static void Unload();
    // A record with the defaults, overwritten by the fields present in `asset`.
    static AdsConfig FromJson(const nlohmann::json& asset);

    bool EnableLog = false;
    bool UseTestID = false;
    bool RequestOnLoadFailed = true;
    hexapop::BannerSize BannerSize = hexapop::BannerSize::SmartBanner;
    bool UseAdsBackup = true;

    bool IsAndroid() const;
    std::string AppID_Android() const;
    std::string AppID_iOS() const;
    std::string AppID() const;
    bool UseBannerAd() const { return useBannerAd; }
    bool UseInterstitialAd() const { return useInterstitialAd; }
    bool UseRewardAd() const { return useRewardVideoAd; }
    bool ShowBannerOnBottom() const { return showBannerOnBottom; }
    bool AutoShowBanner() const { return autoShowBanner; }
    std::string BannerID() const;
    std::string InterstitialID() const;
    std::string RewardID() const;
    std::string BackupAppID() const;

private:
    std::string appID_android;
    std::string appID_iOS;
    bool useBannerAd = true;
    std::string bannerID_android;
    std::string bannerID_iOS;
    bool autoShowBanner = true;
    bool showBannerOnBottom = true;
    bool useInterstitialAd = true;
    std::string interstitialID_android;
    std::string interstitialID_iOS;
    bool useRewardVideoAd = true;
    std::string rewardID_android;
    std::string rewardID_iOS;
    std::string backupAppID_android;
    std::string backupAppID_iOS;

    std::string UnitID(bool inUse, const std::string& android, const std::string& iOS,
                       const char* testAndroid, const char* testIOS) const;
};

}  // namespace hexapop
