#pragma once

#include <vector>

#include "platform/render/sprite.h"

namespace engine {
class World;
}  // namespace engine

namespace hexapop {

class BoardHost;
class ManagerController;

// The pictures the board's objects show, handed in by the game scene so that the board does not
// depend on the art code. Missing sprites draw nothing; the ball size comes from `balls[0]`
// (0.45 world units across in the game's art).
struct BoardArt {
    std::vector<engine::SpriteRef> balls;         // colour ids 0..11 (at least 0..7)
    std::vector<engine::SpriteRef> bonusMarkers;  // x2, x3, x4 markers shown on a launcher ball
    engine::SpriteRef effect;                     // pop effect
    engine::SpriteRef top;                        // the top edge, as wide as the field
    engine::SpriteRef launcher;                   // `DirectObj`: the aim arrow under the ball
    engine::SpriteRef dinosaur;                   // decoration beside the launcher
    engine::SpriteRef swapButton;                 // `ButtonChange`
    engine::SpriteRef badgeX2, badgeX3, badgeX4;  // the `x2`, `x3`, `x4` badges
    engine::SpriteRef wall;                       // a side wall's inner face, a vertical strip
};

// Where the board's objects sit, in world units, for a camera at (0, 0) with orthographic size
// 4.5 on a 9:16 screen.
struct BoardLayout {
    static constexpr float kTopY = 3.75f;         // centre of `Top`
    static constexpr float kTopHeight = 0.25f;    // height of `Top` (sprite and box)
    static constexpr float kLauncherY = -3.85f;   // `DirectObj`
    static constexpr float kSecondBallX = -1.0f;  // `SecondBallPos`
    static constexpr float kSecondBallY = -4.05f;
    static constexpr float kSwapButtonX = 1.0f;    // `ButtonChange`, beside the launcher and
    static constexpr float kSwapButtonY = -4.05f;  // below it: a tap on it never fires
    static constexpr float kSwapButtonSize = 0.6f;
    static constexpr float kDinosaurX = -1.9f;
    static constexpr float kDinosaurY = -3.95f;
    static constexpr float kBadgeX = 2.0f;    // x2, x3, x4 stacked upwards from here, right of
    static constexpr float kBadgeY = -3.45f;  // the swap button
    static constexpr float kBadgeStep = 0.5f;
    static constexpr float kBallSize = 0.45f;   // ball sprite width and height
    static constexpr float kBallRadius = 0.2f;  // ball collider radius
};

// Builds the board's part of "GameScenes" inside a scene builder: `Top` (with `Follow` at local
// zero), `DirectObj`, `SecondBallPos`, the bouncy frictionless side walls, the ball, effect and
// bonus templates, the `x2`/`x3`/`x4` badges (inactive), `dinosaur`, the swap button
// `ButtonChange` and the `ManagerController` with every field wired and `host` installed.
//
// The game scene adds its own components afterwards: to the badges (`DeleteBonus`) directly, and
// to pop effects by wrapping the template's factory (`board->Effect.build`), which runs when the
// pool first makes an instance. `host` must outlive the board (a component of the same scene is
// fine). Returns the board.
ManagerController* BuildBoard(engine::World& world, const BoardArt& art, BoardHost* host);

}  // namespace hexapop
