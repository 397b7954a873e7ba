/*
 * Fills in the two full-screen house ads; the countdown fields keep their defaults until AdScreen
 * opens the ad.
 */
#include "ads/sdk/house_ads.h"

namespace hexapop::sdk {

AdOverlay HouseInterstitial(const std::string& network) {
    AdOverlay o;
    // Compared by exact text in ClickInterstitial, so the two must change together.
    o.format = "Interstitial";
    o.network = network;
    o.artwork = "house.hexapop";
    o.text = "HexaPop: three modes, 45 levels. Pop them all!";
    return o;
}

AdOverlay HouseRewardedVideo(const std::string& network) {
    AdOverlay o;
    // The overlay picks its "Rewarded video" caption by this exact text.
    o.format = "RewardedVideo";
    o.network = network;
    o.artwork = "house.hexapop";
    o.text = "Watch to the end to earn your reward.";
    return o;
}

}  // namespace hexapop::sdk
