#pragma once

#include "platform/gfx/image.h"

namespace hexapop::art {

// The ball sprites and what is shown on and around balls: glossy spheres in the twelve colours,
// their optional colour-blind symbols, the x2 / x3 / x4 markers and the pop burst.

// A kBallPixels-wide glossy ball of colour id `id`, with that colour's symbol when asked.
engine::Image PaintBall(int id, bool withSymbol, float scale = 1);
// The marker ring shown around a launcher ball that carries a bonus; `multiplier` is 2, 3 or 4.
engine::Image PaintBonusMarker(int multiplier, float scale = 1);
// The burst shown where a ball pops.
engine::Image PaintPopEffect(float scale = 1);

}  // namespace hexapop::art
