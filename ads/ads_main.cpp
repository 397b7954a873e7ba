/*
 * Runs the banner, interstitial and rewarded video of one ad network through a shared cycle. A
 * Request method hands the format's state and a Do method to Request; the Do method creates the
 * ad, hooks its events and starts the load. SDK events come back through OnMain and SafeCallback
 * to the handlers, which end the load and in many cases ask for the next ad. Callbacks given to a
 * show method wait in members until the matching event, so one set per format is held at a time.
 * The first automatic requests come from OnSdkInitialized.
 */
#include "ads/ads_main.h"

#include <nlohmann/json.hpp>

#include "ads/ads_config.h"
#include "ads/ads_text.h"

namespace hexapop {
namespace {

const AdsConfig& Config() {
    return AdsConfig::InstanceOrOff();
}

}  // namespace

engine::OneInstance<AdsMain, engine::SecondInstance::StayInert> AdsMain::instance_;

AdsMain::AdsMain(AdsHost& host, sdk::MainNetworkSdk& sdk)
    : AdsAdapterBase(host, kNetworkTag), sdk_(sdk) {
    // A failed claim returns before the SDK is touched, so an inert adapter hooks no events and
    // starts no load from here.
    if (!instance_.Claim(this, "AdsMain")) {
        LogError("", "Initialize multiple times!");
        inert_ = true;
        return;
    }

    const AdsConfig& config = Config();
    // An enabled format with an empty id is only reported; initialisation still goes on for all
    // three formats.
    if (config.UseRewardAd() && config.RewardID().empty())
        LogError("RewardedVideo", "slot id was not config!");
    if (config.UseInterstitialAd() && config.InterstitialID().empty())
        LogError("Interstitial", "slot id was not config!");
    if (config.UseBannerAd() && config.BannerID().empty())
        LogError("Banner", "slot id was not config!");

    LogShort("SDK Initializing");
    Log("", FormatAdText("Start Initializing: appID = {0}, useBanner={1}, useInterstitial={2}, "
                         "useRewardVideo={3}",
                         {config.AppID(), BoolText(config.UseBannerAd()),
                          BoolText(config.UseInterstitialAd()), BoolText(config.UseRewardAd())}));
    // The status is copied into the inner lambda because that lambda may run after the SDK's
    // callback has returned, when the reference could be dangling.
    sdk_.Initialize([this](const sdk::InitializationStatus& status) {
        SafeCallback([this, status] { OnSdkInitialized(status); });
    });
    sdk_.SetiOSAppPauseOnBackground(true);
}

AdsMain::~AdsMain() {
    instance_.Release(this);
}

bool AdsMain::LogEnabled() const {
    return Config().EnableLog;
}

void AdsMain::OnSdkInitialized(const sdk::InitializationStatus& status) {
    for (const auto& [name, ready] : status) {
        // Readiness only changes the log line. The requests below start even when some adapters
        // report not ready.
        if (ready)
            LogShort("Adapter: " + name + " initialized.");
        else
            LogShort("Adapter: " + name + " not ready.", true);
    }
    // The banner is loaded up front only when it is shown automatically; otherwise the first
    // ShowBanner asks for it. The other two formats are requested here so that they can be ready
    // before the first show.
    if (Config().AutoShowBanner()) RequestBanner();
    RequestInterstitial();
    RequestRewardVideo();
}

sdk::AdRequest AdsMain::CreateAdRequest() const {
    return sdk::AdRequest{{"SIMULATOR"}};
}

// Maps the configured size to the SDK's. SmartBanner, MediumRectangle_300x250 and any value
// outside the enum all leave the switch and come out as the SDK's SmartBanner.
sdk::AdSize AdsMain::GetAdsize() const {
    switch (Config().BannerSize) {
        case BannerSize::Banner_320x50:
            return sdk::AdSize::Banner();
        case BannerSize::IABBanner_468x60:
            return sdk::AdSize::IABBanner();
        case BannerSize::Leaderboard_728x90:
            return sdk::AdSize::Leaderboard();
        case BannerSize::SmartBanner:
        case BannerSize::MediumRectangle_300x250:
            break;
    }
    return sdk::AdSize::SmartBanner();
}

// Builds the function stored in an SDK event. The outer lambda runs wherever the SDK raises the
// event and does nothing but pass the inner one to SafeCallback; the inner one calls the handler
// on this adapter. Handlers can therefore change the adapter's state without locking.
AdsAdapterBase::Action AdsMain::OnMain(void (AdsMain::*handler)()) {
    return [this, handler] { SafeCallback([this, handler] { (this->*handler)(); }); };
}

std::function<void(const std::string&)> AdsMain::OnMain(
    void (AdsMain::*handler)(const std::string&)) {
    return [this, handler](const std::string& message) {
        // The message is captured by value: the SDK's string need only live as long as the outer
        // call, while the handler runs later.
        SafeCallback([this, handler, message] { (this->*handler)(message); });
    };
}

// --- requests

void AdsMain::RequestBanner() {
    // The load itself is passed as a step, so Request decides whether and when it runs. A caller
    // must not expect a new view to exist when this returns.
    Request(banner_, Config().UseBannerAd(), [this] { DoRequestBanner(); });
}

void AdsMain::RequestInterstitial() {
    Request(interstitial_, Config().UseInterstitialAd(), [this] { DoRequestInterstitial(); });
}

void AdsMain::RequestRewardVideo() {
    Request(reward_, Config().UseRewardAd(), [this] { DoRequestRewardVideo(); });
}

void AdsMain::DoRequestBanner() {
    Log("Banner", "Request starting...");
    // The old view goes first. This also clears isBannerShowing_, without which ShowBanner would
    // return early and never show the new view.
    DestroyBanner();
    const AdsConfig& config = Config();
    bannerView = sdk_.CreateBannerView(
        config.BannerID(), GetAdsize(),
        config.ShowBannerOnBottom() ? sdk::AdPosition::Bottom : sdk::AdPosition::Top);
    // The handlers are attached before LoadAd, so an event raised while the load starts is not
    // lost. The other two formats keep the same order.
    bannerView->events.OnAdLoaded = OnMain(&AdsMain::OnBannerAdLoaded);
    bannerView->events.OnAdFailedToLoad = OnMain(&AdsMain::OnBannerAdFailedToLoad);
    bannerView->events.OnAdOpening = OnMain(&AdsMain::OnBannerAdOpened);
    bannerView->events.OnAdClosed = OnMain(&AdsMain::OnBannerAdClosed);
    bannerView->events.OnAdLeavingApplication = OnMain(&AdsMain::OnBannerAdLeftApplication);
    bannerView->LoadAd(CreateAdRequest());
}

void AdsMain::DoRequestInterstitial() {
    Log("Interstitial", "Request starting...");
    DestroyInterstitial();
    interstitial = sdk_.CreateInterstitial(Config().InterstitialID());
    interstitial->events.OnAdLoaded = OnMain(&AdsMain::OnInterstitialAdLoaded);
    interstitial->events.OnAdFailedToLoad = OnMain(&AdsMain::OnInterstitialAdFailedToLoad);
    interstitial->events.OnAdOpening = OnMain(&AdsMain::OnInterstitialAdOpened);
    interstitial->events.OnAdClosed = OnMain(&AdsMain::OnInterstitialAdClosed);
    interstitial->events.OnAdLeavingApplication = OnMain(&AdsMain::OnInterstitialAdLeftApplication);
    interstitial->LoadAd(CreateAdRequest());
}

void AdsMain::DoRequestRewardVideo() {
    Log("RewardedVideo", "Request starting...");
    // There is no separate destroy step for this format; the assignment drops the adapter's hold
    // on the previous video.
    rewardVideo = sdk_.CreateRewardedAd(Config().RewardID());
    rewardVideo->events.OnAdLoaded = OnMain(&AdsMain::OnRewardVideoLoaded);
    rewardVideo->events.OnAdFailedToLoad = OnMain(&AdsMain::OnRewardVideoFailedToLoad);
    rewardVideo->events.OnAdOpening = OnMain(&AdsMain::OnRewardVideoOpening);
    rewardVideo->events.OnAdFailedToShow = OnMain(&AdsMain::OnRewardVideoFailedToShow);
    rewardVideo->events.OnAdClosed = OnMain(&AdsMain::OnRewardVideoClosed);
    rewardVideo->events.OnUserEarnedReward = OnMain(&AdsMain::OnRewardVideoEarnedReward);
    rewardVideo->LoadAd(CreateAdRequest());
}

// --- banner

void AdsMain::ShowBanner() {
    if (isBannerShowing_) return;
    // Without a view this call only asks for one and returns, leaving isBannerShowing_ false.
    if (!bannerView) {
        RequestBanner();
        return;
    }
    isBannerShowing_ = true;
    bannerView->Show();
    Log("Banner", "Show Start.");
}

// Keeps the view, so a later ShowBanner can show it again without a new load. DestroyBanner gives
// the view up, and the next show has to request one.
void AdsMain::HideBanner() {
    if (!bannerView) return;
    isBannerShowing_ = false;
    bannerView->Hide();
}

void AdsMain::DestroyBanner() {
    if (!bannerView) return;
    isBannerShowing_ = false;
    // The view is shared, so dropping this pointer alone might not end it; Destroy is called
    // explicitly before the reset.
    bannerView->Destroy();
    bannerView.reset();
}

float AdsMain::BannerHeight() const {
    return bannerView ? bannerView->GetHeightInPixels() : 0.0f;
}

// --- interstitial

bool AdsMain::HasInterstitial() {
    // Not a plain query: a missing or unloaded ad also triggers a request, so asking again later
    // can give a different answer.
    if (interstitial && interstitial->IsLoaded()) return true;
    RequestInterstitial();
    return false;
}

void AdsMain::ShowInterstitial(Action callback) {
    if (HasInterstitial()) {
        // Stored before Show, so that a close event finds the callback in place. It runs from
        // OnInterstitialAdClosed, not from this call.
        onInterSuccess = std::move(callback);
        Log("Interstitial", "Show start..");
        interstitial->Show();
        return;
    }
    Log("Interstitial", "Show failed: ad not ready. Invoke callback.");
    // With no ad ready the callback runs inside this call, so callers must cope with it running
    // before ShowInterstitial returns.
    if (callback) callback();
    RequestInterstitial();
}

void AdsMain::DestroyInterstitial() {
    if (!interstitial) return;
    interstitial->Destroy();
    interstitial.reset();
}

// --- rewarded video

bool AdsMain::HasRewardVideo() {
    if (rewardVideo && rewardVideo->IsLoaded()) return true;
    RequestRewardVideo();
    return false;
}

// A ready video keeps both callbacks for later: onSuccess runs when the reward is earned, onClosed
// when the video closes or fails to show. With no video ready only onClosed runs, at once, and
// onSuccess is dropped, so no reward is given for an ad that was not seen.
void AdsMain::ShowRewardVideo(Action onSuccess, Action onClosed) {
    if (HasRewardVideo()) {
        onRewardSuccess = std::move(onSuccess);
        onRewardClose = std::move(onClosed);
        Log("RewardedVideo", "Show start...");
        rewardVideo->Show();
        return;
    }
    Log("RewardedVideo", "Show failed: ad not ready. Invoke onClosed callback.");
    if (onClosed) onClosed();
    RequestRewardVideo();
}

// --- event handlers (main thread)

void AdsMain::OnBannerAdLoaded() {
    Log("Banner", "OnAdLoaded.");
    LoadSucceeded(banner_);
}

void AdsMain::OnBannerAdFailedToLoad(const std::string& message) {
    if (!EndLoad(banner_)) return;  // no load of this format is running
    LogError("Banner", "OnAdFailedToLoad: " + message + ".");
    // The count goes up before the request, which receives the same state: a first failure takes
    // retry from 0 to 1, and Request is then called with 1. The banner retries without consulting
    // RequestOnLoadFailed, unlike the other formats.
    banner_.retry += 1;
    RequestBanner();
}

void AdsMain::OnBannerAdOpened() {
    Log("Banner", "OnAdOpened...");
}

void AdsMain::OnBannerAdClosed() {
    Log("Banner", "OnAdClosed.");
    // Clearing the flag lets ShowBanner act again. A new load follows only when the banner is
    // shown automatically.
    isBannerShowing_ = false;
    if (Config().AutoShowBanner()) RequestBanner();
}

void AdsMain::OnBannerAdLeftApplication() {
    Log("Banner", "OnAdLeftApplication.");
}

void AdsMain::OnInterstitialAdLoaded() {
    Log("Interstitial", "OnAdLoaded.");
    LoadSucceeded(interstitial_);
}

void AdsMain::OnInterstitialAdFailedToLoad(const std::string& message) {
    if (!EndLoad(interstitial_)) return;  // no load of this format is running
    LogError("Interstitial", "OnAdFailedToLoad: " + message + ".");
    // With RequestOnLoadFailed off, the retry count stays as it is and the next load waits for
    // another trigger, such as a HasInterstitial call.
    if (Config().RequestOnLoadFailed) {
        interstitial_.retry += 1;
        RequestInterstitial();
    }
}

void AdsMain::OnInterstitialAdOpened() {
    Log("Interstitial", "OnAdOpened...");
}

void AdsMain::OnInterstitialAdClosed() {
    Log("Interstitial", "OnAdClosed.");
    // The caller's callback is handed over first, then the next ad is requested so that it can
    // load ahead of the next show.
    SafeCallback(onInterSuccess);
    RequestInterstitial();
}

void AdsMain::OnInterstitialAdLeftApplication() {
    Log("Interstitial", "OnAdLeftApplication.");
}

void AdsMain::OnRewardVideoLoaded() {
    Log("RewardedVideo", "OnAdLoaded.");
    LoadSucceeded(reward_);
    // Raised after LoadSucceeded, so subscribers see the load already finished. AdsManager
    // subscribes to this event and passes it on to the game.
    SafeCallback([this] { OnRewardVideoAdLoaded.Raise(); });
}

void AdsMain::OnRewardVideoFailedToLoad(const std::string& message) {
    if (!EndLoad(reward_)) return;  // no load of this format is running
    LogError("RewardedVideo", "OnAdFailedToLoad: " + message);
    if (Config().RequestOnLoadFailed) {
        reward_.retry += 1;
        RequestRewardVideo();
    }
}

void AdsMain::OnRewardVideoOpening() {
    Log("RewardedVideo", "OnAdOpening...");
}

void AdsMain::OnRewardVideoFailedToShow(const std::string& message) {
    LogError("RewardedVideo", "OnAdFailedToShow: " + message + ".");
    // A failed show ends like a closed one: the close callback runs, so the caller is not left
    // waiting and AdsManager can clear its showing flag.
    SafeCallback(onRewardClose);
    RequestRewardVideo();
}

void AdsMain::OnRewardVideoClosed() {
    Log("RewardedVideo", "OnAdClosed.");
    SafeCallback(onRewardClose);
    RequestRewardVideo();
}

// Only the success callback runs here. The close callback and the next request are left to
// OnRewardVideoClosed.
void AdsMain::OnRewardVideoEarnedReward() {
    Log("RewardedVideo", "OnEarnedReward successfully.");
    SafeCallback(onRewardSuccess);
}

nlohmann::json AdsMain::Dump() const {
    // The nested braces form a JSON object, because every inner pair starts with a string key.
    return {{"isRequestingBanner", banner_.isRequesting},
            {"isRequestingInterstitial", interstitial_.isRequesting},
            {"isRequestingRewardVideo", reward_.isRequesting},
            {"retryBanner", banner_.retry},
            {"retryInterstial", interstitial_.retry},
            {"retryRewardVideo", reward_.retry},
            {"queueLength", QueueLength()},
            {"isBannerShowing", isBannerShowing_}};
}

nlohmann::json AdsMain::Requests() const {
    return {{"Banner", banner_.requests},
            {"Interstitial", interstitial_.requests},
            {"RewardedVideo", reward_.requests}};
}

}  // namespace hexapop
