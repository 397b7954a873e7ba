#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/gfx/image.h"
#include "shell/art/art_kit.h"

namespace hexapop::art {

// The game's interface pieces, in reference pixels of a 1080 x 1920 screen: buttons, panels,
// titles, the top bar, bonus badges, level faces, stars and the logo.

// The colours of the interface.
namespace palette {
inline const engine::Color kGreen = engine::Hex(0x37c25a);
inline const engine::Color kBlue = engine::Hex(0x3a86f0);
inline const engine::Color kOrange = engine::Hex(0xff9a1f);
inline const engine::Color kRed = engine::Hex(0xe9433d);
inline const engine::Color kPurple = engine::Hex(0x8b55e6);
inline const engine::Color kTeal = engine::Hex(0x1fb5b0);
inline const engine::Color kPink = engine::Hex(0xf0508f);
inline const engine::Color kGold = engine::Hex(0xffb726);
inline const engine::Color kSlate = engine::Hex(0x5d6b94);
inline const engine::Color kNavy = engine::Hex(0x141c4a);
}  // namespace palette

// A round button `size` pixels across (shadow included) with an icon.
engine::Image PaintRoundButton(int size, engine::Color base, const Icon& icon, float scale = 1);
// A wide rounded button; with an icon, the icon sits in a disc at its left end and the rest is
// left free for the label the UI writes over it.
engine::Image PaintWideButton(int width, int height, engine::Color base, const Icon& icon,
                              bool pressed = false, float scale = 1);
// A panel body (`popup` for the smaller one).
engine::Image PaintPanel(int width, int height, float scale = 1);
// A ribbon title with its text.
engine::Image PaintTitle(std::string_view text, engine::Color ribbon, float scale = 1);
engine::Image PaintTopBar(float scale = 1);
engine::Image PaintBadge(int multiplier, float scale = 1);
engine::Image PaintTimeRushRays(float scale = 1);
// Level map faces: 0 open, 1 locked, 2 cleared.
engine::Image PaintLevelFace(int kind, float scale = 1);
engine::Image PaintLock(float scale = 1);
engine::Image PaintStar(bool on, float scale = 1);
// A level map page dot, white on a dark rim; the UI tints it for the current page.
engine::Image PaintPageDot(float scale = 1);
engine::Image PaintInputField(float scale = 1);
engine::Image PaintLogo(float scale = 1);

}  // namespace hexapop::art
