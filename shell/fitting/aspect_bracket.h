#pragma once

#include <optional>
#include <string>

#include "platform/core/math.h"

namespace hexapop {

// The four portrait aspect brackets the layouts are tuned for, narrowest first.
enum class AspectBracket { Screen9x21, Screen9x18, Screen9x16, Screen3x4 };

// The short side over the long side of a screen, times 100, truncated toward zero (a square
// screen gives 100).
int AspectPercent(engine::Vec2 screenSize);
// The first bracket whose bound (42, 50, 56, 75) is at least `percent`; none above 75.
std::optional<AspectBracket> BracketFor(int percent);
// The bracket's bound, an aspect times 100.
int BracketBound(AspectBracket bracket);
// The debug line for a bracket: "Scaler[9:16=0.56] | Ratio[0.56] | Screensize[1080, 1920]".
std::string BracketLogLine(AspectBracket bracket, int percent, engine::Vec2 screenSize);

}  // namespace hexapop
