#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/sdk/stand_in_settings.h"

namespace hexapop::sdk {

// What a full-screen house ad puts on screen, for a renderer to draw over the game.
struct AdOverlay {
    std::string format;   // "Interstitial" or "RewardedVideo"
    std::string network;  // network tag of the SDK showing it
    std::string artwork;  // the game's own artwork to draw ("house.hexapop")
    std::string text;     // the line of text under the artwork
    double secondsLeft = 0.0;
    bool closeAvailable = false;
};

// A banner strip at the top or bottom edge.
struct BannerStrip {
    std::string network;
    bool bottom = true;
    int widthPx = 0;
    int heightPx = 0;
    std::string text;
};

nlohmann::json ToJson(const AdOverlay& overlay);
nlohmann::json ToJson(const BannerStrip& banner);

// The stand-in networks' share of the screen: at most one full-screen ad at a time, and the
// focus changes it causes, handed to the game once per frame. Main thread only.
class AdScreen {
public:
    using Closer = std::function<void(ShowOutcome)>;

    // Puts a full-screen ad up; `closer` reports how it ended to the SDK that showed it.
    // False (and nothing shown) when another ad is already up.
    bool Open(AdOverlay overlay, double now, double showLength, bool closableEarly, Closer closer);
    // Closes the ad on screen with `outcome`. False when none is up.
    bool Close(ShowOutcome outcome);
    // The viewer pressed the close control: skips a video still counting down, finishes one
    // that is done. False when there is no ad or no close control yet.
    bool PressClose();
    // Counts the shown ad down to `now`.
    void Tick(double now);
    const std::optional<AdOverlay>& OnScreen() const { return overlay_; }
    // The focus changes since the last call, oldest first.
    std::vector<bool> TakeFocusChanges();

private:
    std::optional<AdOverlay> overlay_;
    Closer closer_;
    double openedAt_ = 0.0;
    double showLength_ = 0.0;
    bool closableEarly_ = false;
    std::vector<bool> focusChanges_;
};

}  // namespace hexapop::sdk
