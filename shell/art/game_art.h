#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/gfx/image.h"

namespace hexapop {

// One painted sprite: its picture, how many image pixels make one unit of the space it is shown
// in, and its pivot as fractions of the image measured from the left and from the top edge.
// World sprites (balls, bird, launcher, top edge ...) use kWorldPixelsPerUnit, so a ball is
// kBallWorldSize world units across. UI sprites (buttons, panels, titles, level faces, badges,
// backgrounds) are measured in reference pixels of a 1080 x 1920 screen: pixelsPerUnit is 1, or
// 0.5 for the backgrounds, which are painted at half size since they hold only soft detail.
struct SpriteArt {
    engine::Image image;
    float pixelsPerUnit;
    float pivotX = 0.5f, pivotY = 0.5f;
};

// Number of ball colours the art provides (colour ids 0 to 11).
inline constexpr int kBallColourCount = 12;
// A ball's diameter in world units, and in pixels of its sprite.
inline constexpr float kBallWorldSize = 0.45f;
inline constexpr int kBallPixels = 112;
// The x2, x3 and x4 badges' width in world units.
inline constexpr float kBadgeWorldSize = 0.5f;
inline constexpr float kWorldPixelsPerUnit = kBallPixels / kBallWorldSize;

// Every sprite PaintGameArt returns, by name. "ball<id>" is colour id <id>; "bonus2".."bonus4" the
// markers on a launcher ball and "badge_x2".."badge_x4" the badges of the x2, x3 and x4 bonuses;
// "*_pressed" the pressed face of a difficulty button; "launcher" has its pivot where the ball
// sits.
inline constexpr auto kGameArtNames = std::to_array<std::string_view>({
    // world: board and scene
    "ball0",
    "ball1",
    "ball2",
    "ball3",
    "ball4",
    "ball5",
    "ball6",
    "ball7",
    "ball8",
    "ball9",
    "ball10",
    "ball11",
    "bonus2",
    "bonus3",
    "bonus4",
    "effect_pop",
    "bird",
    "dinosaur",
    "launcher",
    "launcher_base",
    "top_edge",
    "line_danger",
    "btn_swap",
    "aim_dot",
    "wall_line",
    // backgrounds
    "bg_game",
    "bg_game2",
    "bg_home",
    "bg_level",
    // game panels
    "panel",
    "popup",
    "title_gameover",
    "title_levelcomplete",
    "title_pause",
    "top_bar",
    "btn_pause",
    "btn_menu",
    "btn_restart",
    "btn_resume",
    "btn_next",
    "badge_x2",
    "badge_x3",
    "badge_x4",
    "effect_timerush",
    // level map
    "level_open",
    "level_locked",
    "level_done",
    "lock",
    "star_on",
    "star_off",
    "page_dot",
    // home and difficulty screens
    "title_home",
    "btn_arcade",
    "btn_timerush",
    "btn_adventure",
    "btn_sound_on",
    "btn_sound_off",
    "btn_aim_on",
    "btn_aim_off",
    "btn_symbols_on",
    "btn_symbols_off",
    "btn_rate",
    "btn_giftcode",
    "btn_settings",
    "btn_removeads",
    "btn_share",
    "btn_more",
    "btn_slow",
    "btn_slow_pressed",
    "btn_fast",
    "btn_fast_pressed",
    "btn_dangerous",
    "btn_dangerous_pressed",
    "btn_back",
    "btn_help",
    "btn_close",
    "btn_wide",
    "input_field",
});

// The body colour of ball colour id `id` (0 to kBallColourCount - 1). The twelve colours have
// clearly different lightness, and neighbours in lightness differ on the blue-yellow axis, so
// they stay apart for people with the common colour-vision deficiencies.
engine::Color BallColour(int id);

// Paints every sprite of the game. With `colourBlindSymbols` each ball colour also carries its
// own small symbol (dot, triangle, square, diamond, star, plus, heart, chevron, ring, cross,
// crescent, bars). `scale` paints the same drawing at that many pixels for each pixel of the
// sizes above (0.5 for a 540 x 960 screen); pixelsPerUnit follows, so a sprite covers the same
// space at any scale.
std::map<std::string, SpriteArt> PaintGameArt(bool colourBlindSymbols, float scale = 1);
// Paints one sprite of kGameArtNames; nothing for an unknown name.
std::optional<SpriteArt> PaintGameSprite(const std::string& name, bool colourBlindSymbols,
                                         float scale = 1);

}  // namespace hexapop
