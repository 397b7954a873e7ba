/*
 * Plays a placement-based video network: Load decides the result at once and delivers it later,
 * Show uses up the readiness and puts a house ad on the shared screen. Results reach the listeners
 * through posted calls, not from inside Load or Show. A Show that cannot open an ad reports only a
 * Failed finish; one that opens reports a start, and a finish when the ad closes.
 */
#include "ads/sdk/backup_network_sdk.h"

#include "ads/sdk/house_ads.h"

namespace hexapop::sdk {
namespace {

constexpr const char* kRewardedPlacement = "rewardedVideo";

}  // namespace

BackupNetworkSdk::BackupNetworkSdk(AdsHost& host, AdScreen& screen, StandInSettings& settings)
    : StandInNetwork("BackupNet", 0x4241434B5550ull, host, screen, settings) {}

template <class F>
void BackupNetworkSdk::Tell(F call) {
    // Listeners are called on a copy, outside the lock, since one that called IsReady or
    // AddListener would otherwise block on the mutex already held.
    std::vector<BackupListener*> listeners;
    {
        std::lock_guard lock(mutex_);
        listeners = listeners_;
    }
    for (auto* l : listeners) call(*l);
}

void BackupNetworkSdk::AddListener(BackupListener* listener) {
    std::lock_guard lock(mutex_);
    // Pointers are stored without ownership, so a listener must outlive this object's calls to it.
    listeners_.push_back(listener);
}

int BackupNetworkSdk::listenerCount() const {
    std::lock_guard lock(mutex_);
    return int(listeners_.size());
}

void BackupNetworkSdk::Initialize(const std::string& gameId, bool testMode, bool) {
    ++initializeCalls_;
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
}

void BackupNetworkSdk::Load(const std::string& placementId) {
    if (!initialized_) return;
    loads_.push_back(placementId);
    // Drawn when the load is requested, so changing the fill setting afterwards does not alter a
    // load already under way.
    std::optional<std::string> failure = DrawLoad(settings_.backupFill);
    PostAfterLatency([this, placementId, failure] {
        if (failure) {
            Tell([&](BackupListener& l) {
                l.OnSdkError(*failure + " for placement '" + placementId + "'");
            });
            return;
        }
        {
            std::lock_guard lock(mutex_);
            // Set before the listeners hear of it, so IsReady is already true inside
            // OnPlacementReady.
            ready_[placementId] = true;
        }
        Tell([&](BackupListener& l) { l.OnPlacementReady(placementId); });
    });
}

bool BackupNetworkSdk::IsReady(const std::string& placementId) const {
    std::lock_guard lock(mutex_);
    auto it = ready_.find(placementId);
    return it != ready_.end() && it->second;
}

void BackupNetworkSdk::Show(const std::string& placementId) {
    bool wasReady;
    {
        std::lock_guard lock(mutex_);
        // An unknown placement is added as not ready. Readiness is spent even if the show then
        // fails, so another Load is needed.
        wasReady = ready_[placementId];
        ready_[placementId] = false;
    }
    auto finish = [this, placementId](ShowResult result) {
        PostNow([this, placementId, result] {
            Tell([&](BackupListener& l) { l.OnPlacementFinished(placementId, result); });
        });
    };
    bool rewarded = placementId == kRewardedPlacement;
    AdOverlay overlay = rewarded ? HouseRewardedVideo(tag()) : HouseInterstitial(tag());
    // The screen is tried last, so an ad that is not ready or is set to fail never takes it.
    // Passing rewarded lets a video be closed early.
    if (!wasReady || settings_.result == ShowOutcome::Failed ||
        !screen_.Open(overlay, Now(), settings_.showLength, rewarded, finish)) {
        finish(ShowResult::Failed);
        return;
    }
    PostNow([this, placementId] {
        Tell([&](BackupListener& l) { l.OnPlacementStarted(placementId); });
    });
}

}  // namespace hexapop::sdk
