/*
 * Puts one interface over a main and a backup ad network. Each show asks the main adapter first
 * and the backup second, and calls the completion itself when neither has an ad. Callbacks pass
 * through Then, which clears isAdShowing_ after the caller's own code, and that flag decides
 * whether focus changes affect run-in-background. Update has to be called regularly, since the
 * adapters deliver their events from it.
 */
#include "ads/ads_manager.h"

#include <nlohmann/json.hpp>

#include "ads/ads_backup.h"
#include "ads/ads_config.h"
#include "ads/ads_main.h"
#include "ads/ads_release_settings.h"
#include "ads/ads_text.h"
#include "ads/sdk/ads_stand_in.h"
#include "platform/core/log.h"

namespace hexapop {
namespace {

// The networks share one on-screen record. It is returned only when its network matches the tag;
// with nothing shown, or the other network's ad showing, the result is JSON null.
nlohmann::json OnScreenOf(const AdsStandIn& networks, const char* tag) {
    const auto& shown = networks.OnScreen();
    if (!shown || shown->network != tag) return nullptr;
    return sdk::ToJson(*shown);
}

}  // namespace

engine::OneInstance<AdsManager, engine::SecondInstance::StayInert> AdsManager::instance_;

AdsManager::AdsManager(AdsHost& host, AdsStandIn& networks) : host_(host), networks_(networks) {
    // An inert facade leaves both adapters null, so its queries answer false and its shows go
    // straight to the completion.
    if (!instance_.Claim(this, "AdsManager")) {
        inert_ = true;
        return;
    }
    if (!useAdsMain_) return;

    const AdsConfig& config = AdsConfig::InstanceOrOff();
    useAdsBackup_ = config.UseAdsBackup;
    engine::Log::Info(FormatAdText(
        std::string("[Ads] Initializing... use") + AdsBackup::kNetworkTag +
            "={0}, log={1}, test={2}",
        {BoolText(useAdsBackup_), BoolText(config.EnableLog), BoolText(config.UseTestID)}));
    main_ = std::make_unique<AdsMain>(host_, networks_.Main());
    main_->OnRewardVideoAdLoaded.Subscribe([this] { OnRewardVideoAvailable(); });
    if (useAdsBackup_) EnableBackupAds();
}

AdsManager::~AdsManager() {
    // An inert facade never held the claim, so it must not release it. Otherwise the adapters are
    // destroyed before the claim is given up.
    if (inert_) return;
    backup_.reset();
    main_.reset();
    instance_.Release(this);
}

bool AdsManager::IsRemovedAds() const {
    // Only the presence of the key counts, not its value: a stored 0 would also mean that ads are
    // removed.
    return host_.HasPreference(RemoveAdsKey);
}

void AdsManager::SetRemovedAds() {
    host_.SetPreferenceInt(RemoveAdsKey, 1);
    // DestroyBanner does not look at the removed flag, whereas HideBanner would return early now
    // that the key is set and leave the banner up.
    DestroyBanner();
}

void AdsManager::SetAdsBackup(bool enable) {
    if (AdsConfig* config = AdsConfig::Instance()) config->UseAdsBackup = enable;
    // Turning the backup off does not destroy it. It is skipped when a network is chosen but still
    // updated, and turning it on again reuses the same adapter.
    useAdsBackup_ = enable;
    if (enable) EnableBackupAds();
}

void AdsManager::EnableBackupAds() {
    // Returning when a backup exists keeps this to one adapter and one subscription; a second
    // subscription would announce each loaded video twice.
    if (backup_ || inert_) return;
    AdsReleaseSettings release = AdsReleaseSettings::Load(host_);
    backup_ = std::make_unique<AdsBackup>(host_, networks_.Backup(), release.backupAppID_android,
                                          release.backupAppID_iOS);
    const AdsConfig& config = AdsConfig::InstanceOrOff();
    backup_->Preload(config.BackupAppID(), config.EnableLog, config.UseTestID);
    backup_->OnRewardVideoAdLoaded.Subscribe([this] { OnRewardVideoAvailable(); });
}

void AdsManager::OnRewardVideoAvailable() {
    if (onRewardVideoAvailable.HasSubscribers()) onRewardVideoAvailable.Raise();
}

bool AdsManager::HasInterstitial() {
    if (IsRemovedAds()) return false;
    // The main adapter requests a load when it has no ad, so this check also helps to refill it.
    // The backup is asked only after the main one has answered no.
    if (useAdsMain_ && main_ && main_->HasInterstitial()) return true;
    if (useAdsBackup_ && backup_) return backup_->HasInterstitial();
    return false;
}

bool AdsManager::HasRewardVideo() {
    // There is no removed-ads check here or in ShowRewardVideo: rewarded videos stay available
    // after ads are removed.
    if (useAdsMain_ && main_ && main_->HasRewardVideo()) return true;
    if (useAdsBackup_ && backup_) return backup_->HasRewardVideo();
    return false;
}

// Wraps a callback so that isAdShowing_ is cleared after it has run. An empty callback is
// accepted, so the result can be called in every case and the flag is cleared even when the caller
// passed nothing.
AdsManager::Action AdsManager::Then(Action first) {
    return [this, first = std::move(first)] {
        if (first) first();
        OnShowAdFinished();
    };
}

void AdsManager::ShowInterstitial(Action callback) {
    if (IsRemovedAds()) {
        if (callback) callback();
        return;
    }
    // Set before a network is chosen, and each path below gives the completion to exactly one
    // taker. If the main network has no ad and the backup has one, the backup gets it; if neither
    // has, it runs here and the flag is false again on return.
    isAdShowing_ = true;
    Action completion = Then(std::move(callback));
    if (useAdsMain_ && main_ && main_->HasInterstitial()) {
        main_->ShowInterstitial(std::move(completion));
        return;
    }
    if (useAdsBackup_ && backup_ && backup_->HasInterstitial()) {
        backup_->ShowInterstitial(std::move(completion));
        return;
    }
    completion();
}

void AdsManager::ShowRewardVideo(Action onSuccess, Action onClosed) {
    isAdShowing_ = true;
    Action success = Then(std::move(onSuccess));
    Action closed = Then(std::move(onClosed));
    if (useAdsMain_ && main_ && main_->HasRewardVideo()) {
        main_->ShowRewardVideo(std::move(success), std::move(closed));
        return;
    }
    if (useAdsBackup_ && backup_ && backup_->HasRewardVideo()) {
        backup_->ShowRewardVideo(std::move(success), std::move(closed));
        return;
    }
    // With no video anywhere only the closed callback runs; the success one is discarded.
    closed();
}

void AdsManager::ShowBanner() {
    if (IsRemovedAds() || !useAdsMain_ || !main_) return;
    main_->ShowBanner();
}

void AdsManager::HideBanner() {
    // Banners come from the main network alone, so the backup is not consulted in any banner
    // method.
    if (IsRemovedAds() || !useAdsMain_ || !main_ || !main_->HasBanner()) return;
    main_->HideBanner();
}

float AdsManager::GetBannerHeight() {
    if (IsRemovedAds() || !useAdsMain_ || !main_ || !main_->HasBanner()) return 0.0f;
    return main_->BannerHeight();
}

void AdsManager::DestroyBanner() {
    if (useAdsMain_ && main_) main_->DestroyBanner();
}

void AdsManager::Update() {
    if (inert_) return;
    // The networks go first so that events they deliver now can be handled by the adapters in the
    // same frame; the reverse order would hold them back until the next one.
    networks_.Update();
    if (main_) main_->Update();
    if (backup_) backup_->Update();
}

void AdsManager::OnApplicationFocus(bool focus) {
    if (!isAdShowing_) return;
    engine::Log::Info(FormatAdText("OnApplicationFocus: focus={0}, isAdShowing={1}",
                                   {BoolText(focus), BoolText(isAdShowing_)}));
    // The setting is the opposite of the focus: losing focus to an ad (focus=false) turns running
    // in the background on, and regaining it turns that off. Focus changes without an ad leave it
    // alone.
    host_.SetRunInBackground(!focus);
}

nlohmann::json AdsManager::Dump() const {
    nlohmann::json out;
    out["isAdShowing"] = isAdShowing_;
    out["useAdsMain"] = useAdsMain_;
    out["useAdsBackup"] = useAdsBackup_;
    out["removedAds"] = IsRemovedAds();
    out["runInBackground"] = host_.RunInBackground();
    if (main_) {
        out["main"] = main_->Dump();
        // Added after the adapter's own dump is stored, because that assignment replaces the whole
        // "main" value.
        out["main"]["onScreen"] = OnScreenOf(networks_, AdsMain::kNetworkTag);
        auto banner = networks_.Banner();
        out["main"]["banner"] = banner ? sdk::ToJson(*banner) : nlohmann::json();
    } else {
        out["main"] = nullptr;
    }
    if (backup_) {
        out["backup"] = backup_->Dump();
        out["backup"]["onScreen"] = OnScreenOf(networks_, AdsBackup::kNetworkTag);
    } else {
        out["backup"] = nullptr;
    }
    // A missing adapter shows as an empty object here, but as null in its own section above.
    out["requests"] = {{"main", main_ ? main_->Requests() : nlohmann::json::object()},
                       {"backup", backup_ ? backup_->Requests() : nlohmann::json::object()}};
    out["standIn"] = networks_.Dump();
    return out;
}

}  // namespace hexapop
