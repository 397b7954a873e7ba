/*
 * Keeps the single full-screen ad slot: Open fills it, Tick counts it down, and Close empties it
 * and tells the closer how the ad ended. Opening queues a loss of focus and closing queues its
 * return, and both wait until TakeFocusChanges collects them.
 */
#include "ads/sdk/ad_screen.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace hexapop::sdk {

nlohmann::json ToJson(const AdOverlay& o) {
    return {{"format", o.format},           {"network", o.network},
            {"artwork", o.artwork},         {"text", o.text},
            {"secondsLeft", o.secondsLeft}, {"closeAvailable", o.closeAvailable}};
}

nlohmann::json ToJson(const BannerStrip& b) {
    return {{"network", b.network},
            {"edge", b.bottom ? "bottom" : "top"},
            {"widthPx", b.widthPx},
            {"heightPx", b.heightPx},
            {"text", b.text}};
}

bool AdScreen::Open(AdOverlay overlay, double now, double showLength, bool closableEarly,
                    Closer closer) {
    if (overlay_) return false;
    overlay_ = std::move(overlay);
    closer_ = std::move(closer);
    openedAt_ = now;
    showLength_ = showLength;
    closableEarly_ = closableEarly;
    focusChanges_.push_back(false);
    // Sets the countdown at once, so the overlay is right before the next frame: with a show
    // length of 5, secondsLeft starts at 5.
    Tick(now);
    return true;
}

bool AdScreen::Close(ShowOutcome outcome) {
    if (!overlay_) return false;
    // The closer is moved out and the slot emptied before the call, so a closer may open the next
    // ad.
    Closer closer = std::move(closer_);
    overlay_.reset();
    closer_ = nullptr;
    focusChanges_.push_back(true);
    if (closer) closer(outcome);
    return true;
}

bool AdScreen::PressClose() {
    if (!overlay_ || !overlay_->closeAvailable) return false;
    // Closing with 2 seconds left gives Skipped, at 0 Finished; the time is as of the last Tick.
    return Close(overlay_->secondsLeft > 0.0 ? ShowOutcome::Skipped : ShowOutcome::Finished);
}

void AdScreen::Tick(double now) {
    if (!overlay_) return;
    overlay_->secondsLeft = std::max(0.0, showLength_ - (now - openedAt_));
    overlay_->closeAvailable = closableEarly_ || overlay_->secondsLeft <= 0.0;
}

std::vector<bool> AdScreen::TakeFocusChanges() {
    std::vector<bool> out;
    out.swap(focusChanges_);
    return out;
}

}  // namespace hexapop::sdk
