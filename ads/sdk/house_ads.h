#pragma once

#include <string>

#include "ads/sdk/ad_screen.h"

namespace hexapop::sdk {

// The house ads the stand-in networks show: the game's own artwork and a line of text.
AdOverlay HouseInterstitial(const std::string& network);
AdOverlay HouseRewardedVideo(const std::string& network);
// The banner strip's line.
inline constexpr const char* kHouseBannerText = "HexaPop - pop them all!";

}  // namespace hexapop::sdk
