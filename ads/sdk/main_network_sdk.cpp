/*
 * Plays an ad network whose banners, interstitials and rewarded videos are separate objects with
 * their own event handlers. LoadAd decides the result at once and posts it; Show takes the shared
 * screen and posts what happened. Posted events hold a shared pointer to their ad, so it stays
 * alive until they have run, and they are dropped if it was destroyed meanwhile. The network
 * itself keeps only weak links to the newest banner and the last interstitial shown, which the
 * click calls use.
 */
#include "ads/sdk/main_network_sdk.h"

#include <cmath>

#include "ads/sdk/house_ads.h"

namespace hexapop::sdk {
namespace {

// Density-independent pixels are laid out on a 360-wide phone.
double Density(int screenWidth) {
    // A 1080-wide screen gives 3 pixels per unit. A width of zero or less gives 1, which keeps the
    // division in GetHeightInPixels valid.
    return screenWidth > 0 ? screenWidth / 360.0 : 1.0;
}

}  // namespace

void MainAd::FireClosed() {
    Fire(
        [](MainAdEvents& e) {
            if (e.OnAdClosed) e.OnAdClosed();
        },
        true);
}

void MainAd::Fire(std::function<void(MainAdEvents&)> event, bool now) {
    // Needs the ad to be owned by a shared_ptr, as the Create methods make it; shared_from_this
    // throws otherwise.
    auto self = shared_from_this();
    sdk_.PostFor(
        [self, event = std::move(event)] {
            // Checked on delivery, not when posted, so events queued before Destroy stay silent
            // after it.
            if (!self->destroyed_) event(self->events);
        },
        now);
}

void MainAd::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    sdk_.RecordLoad(*this, request);
    // A reload takes the ad out of use until the new result arrives, and a failed load leaves it
    // that way.
    loaded_ = false;
    std::optional<std::string> failure = sdk_.DrawMainLoad();
    auto self = shared_from_this();
    sdk_.PostFor(
        [self, failure] {
            if (self->destroyed_) return;
            if (failure) {
                if (self->events.OnAdFailedToLoad) self->events.OnAdFailedToLoad(*failure);
                return;
            }
            // Set before the handler runs, so IsLoaded is already true inside OnAdLoaded.
            self->loaded_ = true;
            if (self->events.OnAdLoaded) self->events.OnAdLoaded();
        },
        false);
}

void MainAd::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}

float BannerView::GetHeightInPixels() const {
    double density = Density(sdk_.ScreenWidth());
    if (!size_.smart) return float(std::round(size_.height * density));
    double heightDp = sdk_.ScreenHeight() / density;
    // Smart banners take their height from the screen's. At 1080 by 1920 the density is 3 and the
    // height 640 units, so 50 units or 150 pixels; turned to 1920 by 1080 it is 202.5 units, so 32
    // units or 171 pixels.
    int dp = heightDp <= 400 ? 32 : heightDp <= 720 ? 50 : 90;
    return float(std::round(dp * density));
}

float BannerView::GetWidthInPixels() const {
    if (size_.smart) return float(sdk_.ScreenWidth());
    return float(std::round(size_.width * Density(sdk_.ScreenWidth())));
}

void InterstitialAd::Show() {
    if (!IsLoaded()) return;
    // Cleared before the attempt, so one load allows one Show, whether or not the ad reaches the
    // screen.
    loaded_ = false;
    auto self = std::static_pointer_cast<InterstitialAd>(shared_from_this());
    bool shown =
        sdk_.settings().result != ShowOutcome::Failed &&
        sdk_.screen().Open(HouseInterstitial(sdk_.tag()), sdk_.now(), sdk_.settings().showLength,
                           false, [self](ShowOutcome) { self->FireClosed(); });
    if (!shown) {
        // Nothing could be put on screen: report the ad as closed so the game goes on.
        FireClosed();
        return;
    }
    // Lets ClickInterstitial find this ad. The closer held by the screen keeps the ad alive while
    // it is up, even if the game drops its own pointer.
    sdk_.showingInterstitial_ = self;
    Fire(
        [](MainAdEvents& e) {
            if (e.OnAdOpening) e.OnAdOpening();
        },
        true);
}

void RewardedAd::Show() {
    if (!IsLoaded()) return;
    loaded_ = false;
    auto self = shared_from_this();
    // Opened as closable early, so the viewer can leave a video before its end and give up the
    // reward.
    bool shown = sdk_.settings().result != ShowOutcome::Failed &&
                 sdk_.screen().Open(HouseRewardedVideo(sdk_.tag()), sdk_.now(),
                                    sdk_.settings().showLength, true, [self](ShowOutcome outcome) {
                                        auto* ad = static_cast<RewardedAd*>(self.get());
                                        // The reward is posted before the close. Closing with 3
                                        // seconds left is Skipped and posts the close alone; at 0
                                        // it is Finished and posts both.
                                        if (outcome == ShowOutcome::Finished)
                                            ad->Fire(
                                                [](MainAdEvents& e) {
                                                    if (e.OnUserEarnedReward)
                                                        e.OnUserEarnedReward();
                                                },
                                                true);
                                        ad->FireClosed();
                                    });
    // A rewarded ad that cannot be shown reports the failure and no close, unlike an interstitial.
    if (!shown) {
        Fire(
            [](MainAdEvents& e) {
                if (e.OnAdFailedToShow) e.OnAdFailedToShow("The ad could not be shown");
            },
            true);
        return;
    }
    Fire(
        [](MainAdEvents& e) {
            if (e.OnAdOpening) e.OnAdOpening();
        },
        true);
}

MainNetworkSdk::MainNetworkSdk(AdsHost& host, AdScreen& screen, StandInSettings& settings)
    : StandInNetwork("MainNet", 0x4D41494E4E4554ull, host, screen, settings) {}

void MainNetworkSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    ++initializeCalls_;
    // Copied now, so the callback gets the status as it was at the call.
    InitializationStatus status = adapterStatus_;
    PostAfterLatency([onComplete = std::move(onComplete), status] {
        if (onComplete) onComplete(status);
    });
}

std::shared_ptr<BannerView> MainNetworkSdk::CreateBannerView(std::string unitId, AdSize size,
                                                             AdPosition pos) {
    auto view = std::make_shared<BannerView>(*this, std::move(unitId), size, pos);
    // Only the newest banner is tracked, and weakly: it leaves the screen once its owner lets go
    // of it.
    banner_ = view;
    bannerClicked_ = false;
    return view;
}

std::shared_ptr<InterstitialAd> MainNetworkSdk::CreateInterstitial(std::string unitId) {
    return std::make_shared<InterstitialAd>(*this, std::move(unitId));
}

std::shared_ptr<RewardedAd> MainNetworkSdk::CreateRewardedAd(std::string unitId) {
    return std::make_shared<RewardedAd>(*this, std::move(unitId));
}

std::optional<BannerStrip> MainNetworkSdk::VisibleBanner() const {
    auto view = banner_.lock();
    // Destroy clears the loaded state, so a destroyed banner stops showing here too.
    if (!view || !view->IsLoaded() || view->hidden()) return std::nullopt;
    BannerStrip strip;
    strip.network = tag();
    strip.bottom = view->position() == AdPosition::Bottom;
    strip.widthPx = int(view->GetWidthInPixels());
    strip.heightPx = int(view->GetHeightInPixels());
    strip.text = kHouseBannerText;
    return strip;
}

bool MainNetworkSdk::ClickBanner() {
    auto view = banner_.lock();
    if (!view || !VisibleBanner()) return false;
    bannerClicked_ = true;
    view->Fire(
        [](MainAdEvents& e) {
            if (e.OnAdOpening) e.OnAdOpening();
        },
        true);
    view->Fire(
        [](MainAdEvents& e) {
            if (e.OnAdLeavingApplication) e.OnAdLeavingApplication();
        },
        true);
    return true;
}

bool MainNetworkSdk::ReturnFromBanner() {
    auto view = banner_.lock();
    // Pairs with ClickBanner: one click allows one return, and a second return without a new click
    // gives false.
    if (!view || !bannerClicked_) return false;
    bannerClicked_ = false;
    view->FireClosed();
    return true;
}

bool MainNetworkSdk::ClickInterstitial() {
    auto ad = showingInterstitial_.lock();
    const auto& shown = screen_.OnScreen();
    // The link can outlast the time on screen while the game still holds the ad, so the screen is
    // checked too. A backup network ad or a rewarded video there does not count as this
    // interstitial.
    if (!ad || !shown || shown->network != tag() || shown->format != "Interstitial") return false;
    ad->Fire(
        [](MainAdEvents& e) {
            if (e.OnAdLeavingApplication) e.OnAdLeavingApplication();
        },
        true);
    return true;
}

void MainNetworkSdk::RecordLoad(const MainAd& ad, const AdRequest& request) {
    // The kind comes from the object's real type, and whatever is neither banner nor interstitial
    // is recorded as rewarded. LoadAd records before drawing the result, so failed loads are
    // listed too.
    const char* kind = dynamic_cast<const BannerView*>(&ad)       ? "banner"
                       : dynamic_cast<const InterstitialAd*>(&ad) ? "interstitial"
                                                                  : "rewarded";
    loads_.push_back({kind, ad.unitId(), request.testDevices});
}

std::vector<MainNetworkSdk::LoadRecord> MainNetworkSdk::Loads() const {
    return loads_;
}

}  // namespace hexapop::sdk
