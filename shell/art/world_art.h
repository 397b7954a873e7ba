#pragma once

#include "platform/gfx/image.h"

namespace hexapop::art {

// Pieces of the game world, at kWorldPixelsPerUnit: the bird, the little dinosaur beside the
// launcher, the launcher and its stand, the top edge, the danger line; and the backgrounds, which
// are painted at half the reference resolution.

// The bird, drawn facing left.
engine::Image PaintBird(float scale = 1);
// A friendly little dinosaur facing right, standing on the bottom of its image.
engine::Image PaintDinosaur(float scale = 1);
// The aiming arrow; the ball sits at kLauncherPivotY of its height, in the middle.
engine::Image PaintLauncher(float scale = 1);
inline constexpr float kLauncherPivotY = 0.78f;
engine::Image PaintLauncherBase(float scale = 1);
engine::Image PaintTopEdge(float scale = 1);
// A light dashed line, tinted by the game while it warns.
engine::Image PaintDangerLine(float scale = 1);
// One dot of the aim guide's path: white with a soft glow.
engine::Image PaintAimDot(float scale = 1);
// A side wall's glowing inner edge, a narrow vertical strip stretched to the wall's height.
engine::Image PaintWallLine(float scale = 1);
// Backgrounds, 540 x 960: 0 game, 1 game at night, 2 home, 3 level map.
engine::Image PaintBackground(int kind, float scale = 1);

}  // namespace hexapop::art
