/*
 * Loads the advertising settings from a JSON text resource and answers which ids apply on the
 * running platform. Instance asks the current host for the text, parses it and keeps the record
 * that FromJson builds; InstanceOrOff puts a switched-off record in its place when that fails. The
 * id accessors ask the host for its platform on each call, so the host should be installed before
 * they or Instance are used. The loaded record is shared by its callers until Unload.
 */
#include "ads/ads_config.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "ads/ads_host.h"
#include "ads/sdk/main_network_test_ids.h"
#include "platform/core/log.h"

namespace hexapop {
namespace {

// The one owner of the loaded record. As a function-local static it is created on first use, so it
// does not depend on the initialization order of other globals.
std::unique_ptr<AdsConfig>& Held() {
    static std::unique_ptr<AdsConfig> held;
    return held;
}

// Copies `asset[key]` into `field` when it is there with the field's type; a value of another
// type is reported and the default kept.
template <class T>
void Read(const nlohmann::json& asset, const char* key, T& field) {
    // An absent key is normal and leaves the default silently. A key holding null is present with
    // the wrong type, so it gets the warning.
    auto it = asset.find(key);
    if (it == asset.end()) return;
    bool fits;
    // No conversion is tried: a switch written as 1 or "true" is rejected and keeps its default.
    if constexpr (std::is_same_v<T, bool>)
        fits = it->is_boolean();
    else
        fits = it->is_string();
    if (!fits) {
        engine::Log::Warning(std::string("[Ads] AdsConfig field ") + key +
                             " has the wrong type; its default is used");
        return;
    }
    field = it->template get<T>();
}

}  // namespace

// A failure stores nothing, so the next call reads the asset again and logs again if it still
// fails. After a success the asset is not read until Unload.
AdsConfig* AdsConfig::Instance() {
    auto& held = Held();
    if (held) return held.get();
    std::optional<std::string> text = AdsHost::Current().LoadText(ResourcePath);
    if (!text) {
        engine::Log::Error("[Ads] AdsConfig file not found at Resources/Ads/AdsConfig");
        return nullptr;
    }
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value, tested next. An array or a bare number parses but is refused too, as fields are
    // looked up by key.
    nlohmann::json asset = nlohmann::json::parse(*text, nullptr, false);
    if (asset.is_discarded() || !asset.is_object()) {
        engine::Log::Error("[Ads] AdsConfig at Resources/Ads/AdsConfig is not a JSON object");
        return nullptr;
    }
    held = std::make_unique<AdsConfig>(FromJson(asset));
    return held.get();
}

// Built once, on the first call. Fields not set here keep their defaults, so logging is off and
// the ids are empty.
const AdsConfig& AdsConfig::SwitchedOff() {
    static const AdsConfig off = [] {
        AdsConfig c;
        c.useBannerAd = false;
        c.useInterstitialAd = false;
        c.useRewardVideoAd = false;
        c.autoShowBanner = false;
        c.UseAdsBackup = false;
        c.RequestOnLoadFailed = false;
        return c;
    }();
    return off;
}

// Lets callers read settings without a null check. The two possible results differ in lifetime:
// the switched-off record stays, while a loaded one ends with Unload.
const AdsConfig& AdsConfig::InstanceOrOff() {
    AdsConfig* config = Instance();
    return config ? *config : SwitchedOff();
}

// Destroys the record, so pointers and references obtained from Instance or InstanceOrOff must not
// be used afterwards.
void AdsConfig::Unload() {
    Held().reset();
}

// Each field is read on its own, so one bad value costs only that field its setting. An empty
// object gives a record of pure defaults, with all three formats on.
AdsConfig AdsConfig::FromJson(const nlohmann::json& asset) {
    AdsConfig c;
    Read(asset, "EnableLog", c.EnableLog);
    Read(asset, "UseTestID", c.UseTestID);
    Read(asset, "RequestOnLoadFailed", c.RequestOnLoadFailed);
    Read(asset, "appID_android", c.appID_android);
    Read(asset, "appID_iOS", c.appID_iOS);
    Read(asset, "useBannerAd", c.useBannerAd);
    Read(asset, "bannerID_android", c.bannerID_android);
    Read(asset, "bannerID_iOS", c.bannerID_iOS);
    // Handled apart from Read, which knows only booleans and strings. The file gives the size as
    // the enumerator's number, so 3 selects IABBanner_468x60; 3.0 is not an integer to the parser
    // and keeps SmartBanner.
    if (auto it = asset.find("BannerSize"); it != asset.end()) {
        if (it->is_number_integer())
            c.BannerSize = hexapop::BannerSize(it->get<int>());
        else
            engine::Log::Warning(
                "[Ads] AdsConfig field BannerSize has the wrong type; its default is used");
    }
    Read(asset, "autoShowBanner", c.autoShowBanner);
    Read(asset, "showBannerOnBottom", c.showBannerOnBottom);
    Read(asset, "useInterstitialAd", c.useInterstitialAd);
    Read(asset, "interstitialID_android", c.interstitialID_android);
    Read(asset, "interstitialID_iOS", c.interstitialID_iOS);
    Read(asset, "useRewardVideoAd", c.useRewardVideoAd);
    Read(asset, "rewardID_android", c.rewardID_android);
    Read(asset, "rewardID_iOS", c.rewardID_iOS);
    Read(asset, "UseAdsBackup", c.UseAdsBackup);
    Read(asset, "backupAppID_android", c.backupAppID_android);
    Read(asset, "backupAppID_iOS", c.backupAppID_iOS);
    return c;
}

// Must agree with AdsBackup's choice of side, since BackupAppID picks an id here that the adapter
// files under its own side.
bool AdsConfig::IsAndroid() const {
    AdsPlatform p = AdsHost::Current().Platform();
    return p == AdsPlatform::Android || p == AdsPlatform::WindowsEditor;
}

std::string AdsConfig::AppID_Android() const {
    return UseTestID ? sdk::MainNetworkTestIds::AppAndroid : appID_android;
}

std::string AdsConfig::AppID_iOS() const {
    return UseTestID ? sdk::MainNetworkTestIds::AppIOS : appID_iOS;
}

std::string AdsConfig::AppID() const {
    return IsAndroid() ? AppID_Android() : AppID_iOS();
}

// The format switch is tested first, so an unused format gives an empty id even with test ids on.
// For a format in use the platform picks the side, then UseTestID picks between the test id and
// the configured one.
std::string AdsConfig::UnitID(bool inUse, const std::string& android, const std::string& iOS,
                              const char* testAndroid, const char* testIOS) const {
    if (!inUse) return {};
    if (IsAndroid()) return UseTestID ? testAndroid : android;
    return UseTestID ? testIOS : iOS;
}

std::string AdsConfig::BannerID() const {
    return UnitID(useBannerAd, bannerID_android, bannerID_iOS,
                  sdk::MainNetworkTestIds::BannerAndroid, sdk::MainNetworkTestIds::BannerIOS);
}

std::string AdsConfig::InterstitialID() const {
    return UnitID(useInterstitialAd, interstitialID_android, interstitialID_iOS,
                  sdk::MainNetworkTestIds::InterstitialAndroid,
                  sdk::MainNetworkTestIds::InterstitialIOS);
}

std::string AdsConfig::RewardID() const {
    return UnitID(useRewardVideoAd, rewardID_android, rewardID_iOS,
                  sdk::MainNetworkTestIds::RewardedAndroid, sdk::MainNetworkTestIds::RewardedIOS);
}

// UseTestID has no effect here: the backup network takes its test mode as a separate flag and
// keeps the configured id.
std::string AdsConfig::BackupAppID() const {
    return IsAndroid() ? backupAppID_android : backupAppID_iOS;
}

}  // namespace hexapop
