/*
 * Keeps an interstitial and a rewarded video loaded on the backup network and shows them on
 * request. Init registers the listener, starts the SDK and requests both formats; from then on
 * each close or failed load leads to the next request. SDK reports go through the callback queue
 * to the Handle methods, which sort them by placement and pass them to the per-format handlers.
 * Those handlers update the request state shared with the base class and queue the game's
 * callbacks, so Update must keep running for anything to load or be answered.
 */
#include "ads/ads_backup.h"

#include <nlohmann/json.hpp>

#include "ads/ads_text.h"

namespace hexapop {
engine::OneInstance<AdsBackup, engine::SecondInstance::StayInert> AdsBackup::instance_;

AdsBackup::AdsBackup(AdsHost& host, sdk::BackupNetworkSdk& sdk, std::string builtInAndroid,
                     std::string builtInIOS)
    : AdsAdapterBase(host, kNetworkTag),
      sdk_(sdk),
      appID_android(std::move(builtInAndroid)),
      appID_iOS(std::move(builtInIOS)) {
    // The instance handle admits one adapter. A later one is marked inert and leaves before it can
    // start the SDK or register as a listener.
    if (!instance_.Claim(this, "AdsBackup")) {
        LogError("", "Initialize multiple times!");
        inert_ = true;
        return;
    }
    // When the id for this platform's side is empty nothing starts here, and a later Preload with
    // an id does the work.
    if (useTestMode || !AppID().empty()) {
        LogShort("Initializing from the creation step with the built-in game id");
        Init();
    }
}

AdsBackup::~AdsBackup() {
    instance_.Release(this);
}

// The Windows editor uses the Android id; iPhone and plain desktop both fall to the iOS one.
bool AdsBackup::IsAndroidSide() const {
    AdsPlatform p = host_.Platform();
    return p == AdsPlatform::Android || p == AdsPlatform::WindowsEditor;
}

std::string AdsBackup::AppID() const {
    return IsAndroidSide() ? appID_android : appID_iOS;
}

// Replaces the id of the running side only. The switches are set before Init because it logs and
// passes the test mode to the SDK. Once initialized, a further call still changes these fields but
// does not start the SDK again.
void AdsBackup::Preload(const std::string& appID, bool enableLogSwitch, bool useTestModeSwitch) {
    if (IsAndroidSide())
        appID_android = appID;
    else
        appID_iOS = appID;
    enableLog = enableLogSwitch;
    useTestMode = useTestModeSwitch;
    Init();
}

void AdsBackup::Init() {
    if (initialized_) return;
    // Returns without setting initialized_, so Init can be tried again once an id is known.
    if (AppID().empty()) {
        LogShort("AppID is empty!", true);
        return;
    }
    LogShort(std::string("Initialized SDK version=") + sdk::BackupNetworkSdk::Version());
    Log("",
        FormatAdText("Start initializing appID={0}, test={1}", {AppID(), BoolText(useTestMode)}));
    // The listener is registered before the SDK starts, so that no report from the start-up is
    // missed.
    sdk_.AddListener(this);
    sdk_.Initialize(AppID(), useTestMode, true);
    // With retry at 0 the table gives a delay of 0, so both loads are queued and start from
    // Update, not inside this call.
    RequestInterstitial();
    RequestRewardVideo();
    initialized_ = true;
}

void AdsBackup::RequestInterstitial() {
    Request(interstitial_, useInterstitialAd, [this] { DoRequestInterstitial(); });
}

void AdsBackup::RequestRewardVideo() {
    Request(reward_, useRewardVideoAd, [this] { DoRequestRewardedVideo(); });
}

void AdsBackup::DoRequestInterstitial() {
    Log("Interstitial", "Request starting..");
    sdk_.Load(InterstitialPlacementID);
}

void AdsBackup::DoRequestRewardedVideo() {
    Log("RewardedVideo", "Request starting..");
    sdk_.Load(RewardVideoPlacementID);
}

// More than a query: when nothing is ready it also asks for a load. Polling it is harmless, since
// Request ignores a format that is already requesting.
bool AdsBackup::HasInterstitial() {
    if (sdk_.IsReady(InterstitialPlacementID)) return true;
    RequestInterstitial();
    return false;
}

bool AdsBackup::HasRewardVideo() {
    if (sdk_.IsReady(RewardVideoPlacementID)) return true;
    RequestRewardVideo();
    return false;
}

// The callback means "carry on", not "ad watched": it runs after the ad closes, whatever the
// result, and at once when there is no ad to show.
void AdsBackup::ShowInterstitial(Action callback) {
    if (HasInterstitial()) {
        // Stored before Show, because the closing handler takes the callback from this field.
        onInterSuccess = std::move(callback);
        Log("Interstitial", "Show starting...");
        sdk_.Show(InterstitialPlacementID);
        return;
    }
    Log("Interstitial", "Show failed: Ads not ready. Invoke callback");
    if (callback) callback();
    RequestInterstitial();
}

// One of the two callbacks answers the call: onSuccess if the video was finished, onClose if it
// ended otherwise or was not ready.
void AdsBackup::ShowRewardVideo(Action onSuccess, Action onClose) {
    if (HasRewardVideo()) {
        onRewardSuccess = std::move(onSuccess);
        onRewardFailed = std::move(onClose);
        // Cleared for each showing, or a reward earned in the previous one would count again.
        getRewardSuccess_ = false;
        Log("RewardedVideo", "Show starting..");
        sdk_.Show(RewardVideoPlacementID);
        return;
    }
    Log("RewardedVideo", "Show failed: Ads not ready. Invoke onClosed callback.");
    if (onClose) onClose();
    RequestRewardVideo();
}

// --- listener calls (SDK thread): hand the whole handling to the main thread

void AdsBackup::OnPlacementReady(const std::string& placementId) {
    SafeCallback([this, placementId] { HandlePlacementReady(placementId); });
}

void AdsBackup::OnSdkError(const std::string& message) {
    SafeCallback([this, message] { HandleSdkError(message); });
}

void AdsBackup::OnPlacementStarted(const std::string& placementId) {
    SafeCallback([this, placementId] { HandlePlacementStarted(placementId); });
}

void AdsBackup::OnPlacementFinished(const std::string& placementId, sdk::ShowResult result) {
    SafeCallback([this, placementId, result] { HandlePlacementFinished(placementId, result); });
}

// --- main thread

void AdsBackup::HandlePlacementReady(const std::string& placementId) {
    if (interstitial_.isRequesting && placementId == InterstitialPlacementID)
        OnInterstitialAdLoaded();
    else if (reward_.isRequesting && placementId == RewardVideoPlacementID)
        OnRewardVideoLoaded();
}

// The SDK's error names no load, so it fails exactly one running load: the placement the
// message names when both are running, otherwise the one running or the older of the two.
// Failing a placement that is only scheduled would start a second timer for it.
void AdsBackup::HandleSdkError(const std::string& message) {
    bool inter = interstitial_.loading;
    bool reward = reward_.loading;
    if (inter && reward) {
        // The quotes are part of the search, so the plain word video in a message is not taken for
        // the placement 'video'.
        bool namesInter =
            message.find(std::string("'") + InterstitialPlacementID + "'") != std::string::npos;
        bool namesReward =
            message.find(std::string("'") + RewardVideoPlacementID + "'") != std::string::npos;
        // A message naming both or neither decides nothing, so the lower loadOrder loses: with the
        // interstitial at 3 and the rewarded video at 4, the interstitial fails.
        if (namesInter != namesReward)
            inter = namesInter;
        else
            inter = interstitial_.loadOrder < reward_.loadOrder;
        reward = !inter;
    }
    if (inter)
        OnInterstitialAdFailedToLoad(message);
    else if (reward)
        OnRewardVideoFailedToLoad(message);
}

void AdsBackup::HandlePlacementStarted(const std::string& placementId) {
    if (placementId == InterstitialPlacementID)
        OnInterstitialAdOpened();
    else if (placementId == RewardVideoPlacementID)
        OnRewardVideoOpening();
}

void AdsBackup::HandlePlacementFinished(const std::string& placementId, sdk::ShowResult result) {
    if (placementId == InterstitialPlacementID) {
        OnInterstitialAdClosed();
    } else if (placementId == RewardVideoPlacementID) {
        Log("RewardedVideo",
            FormatAdText("OnAdFinish: showResult = {0}-{1}",
                         {std::to_string(int(result)), sdk::ShowOutcomeName(result)}));
        // The reward must be recorded before the close is handled, because OnRewardVideoClosed
        // chooses the callback by that flag.
        if (result == sdk::ShowResult::Finished) OnRewardVideoEarnedReward();
        OnRewardVideoClosed();
    }
}

void AdsBackup::OnInterstitialAdLoaded() {
    Log("Interstitial", "OnAdLoaded");
    LoadSucceeded(interstitial_);
}

void AdsBackup::OnInterstitialAdFailedToLoad(const std::string& msg) {
    if (!EndLoad(interstitial_)) return;  // no load of this format is running
    LogError("Interstitial", "OnAdFailedToLoad: " + msg);
    // With retries switched off the format stays idle until something requests it, such as
    // HasInterstitial. Otherwise a first failure raises retry from 0 to 1 and the next load waits
    // 2 seconds.
    if (RequestOnLoadFailed) {
        interstitial_.retry += 1;
        RequestInterstitial();
    }
}

void AdsBackup::OnInterstitialAdOpened() {
    Log("Interstitial", "OnAdOpened");
}

void AdsBackup::OnInterstitialAdClosed() {
    Log("Interstitial", "OnAdClosed");
    SafeCallback(onInterSuccess);
    RequestInterstitial();
}

void AdsBackup::OnRewardVideoLoaded() {
    Log("RewardedVideo", "OnAdLoaded.");
    LoadSucceeded(reward_);
    // Raised from the queue, so subscribers run after the request state has been reset.
    SafeCallback([this] { OnRewardVideoAdLoaded.Raise(); });
}

void AdsBackup::OnRewardVideoFailedToLoad(const std::string& msg) {
    if (!EndLoad(reward_)) return;  // no load of this format is running
    LogError("RewardedVideo", "OnAdFailedToLoad: " + msg);
    if (RequestOnLoadFailed) {
        reward_.retry += 1;
        RequestRewardVideo();
    }
}

void AdsBackup::OnRewardVideoOpening() {
    Log("RewardedVideo", "OnAdOpening");
}

void AdsBackup::OnRewardVideoEarnedReward() {
    Log("RewardedVideo", "OnEarnedReward successfully");
    getRewardSuccess_ = true;
}

void AdsBackup::OnRewardVideoClosed() {
    Log("RewardedVideo",
        FormatAdText("OnAdClosed: getRewardSuccess={0}", {BoolText(getRewardSuccess_)}));
    // The callback goes through the queue, so the request for the next video is made before the
    // game's code runs.
    SafeCallback(getRewardSuccess_ ? onRewardSuccess : onRewardFailed);
    RequestRewardVideo();
}

nlohmann::json AdsBackup::Dump() const {
    return {{"initialized", initialized_},
            {"isRequestingInterstitial", interstitial_.isRequesting},
            {"isRequestingRewardVideo", reward_.isRequesting},
            {"retryInterstial", interstitial_.retry},
            {"retryRewardVideo", reward_.retry},
            {"queueLength", QueueLength()}};
}

// Counts loads handed to the SDK; a request still waiting for its timer or the network is not
// included.
nlohmann::json AdsBackup::Requests() const {
    return {{"Interstitial", interstitial_.requests}, {"RewardedVideo", reward_.requests}};
}

}  // namespace hexapop
