// The game scene on every supported screen shape: the whole field and its walls in view, and
// the parked bird out of sight.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "board/manager_controller.h"
#include "game/bird_script.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/sprite.h"
#include "shell/scenes/game_scene.h"

namespace hexapop {
namespace {

// The inner face of a side wall (`side` -1 left, 1 right).
float WallFace(const engine::GameObject& wall, float side) {
    float half = wall.GetComponent<engine::BoxCollider2D>()->size().x / 2;
    // Subtracting `side` times the half width moves from the wall's centre towards the field on
    // either side: a left wall centred at -5 and 1 wide gives -5 + 0.5 = -4.5.
    return wall.transform().position().x - side * half;
}

TEST(GameView, TheFieldAndItsWallsAreInViewAndTheParkedBirdIsNot) {
    engine::Log::SetEchoToStderr(false);
    // 4:5, 3:4, 10:16 (13 columns); 9:16, 9:18, 9:21 (11 columns); and square.
    const std::pair<int, int> screens[] = {{1080, 1350}, {1536, 2048}, {1200, 1920}, {1080, 1920},
                                           {1080, 2160}, {1080, 2520}, {1080, 1080}};
    for (int typePlay : {1, 2, 3})
        for (auto [w, h] : screens) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << ", mode " << typePlay);
            engine::PreferenceStore store(std::make_unique<engine::MemoryPreferenceBackend>());
            engine::PlayerPrefs::Install(&store);
            // The mode and the screen size are both set before the scene loads, so it is built
            // with them in place.
            engine::PlayerPrefs::SetInt("TypePlay", typePlay);
            engine::Screen::SetSize(w, h);
            {
                // The inner block destroys the world while the preference store is still
                // installed.
                engine::World world;
                world.RegisterScene("GameScenes", 3, BuildGameScene);
                world.LoadSceneNow("GameScenes");
                world.Step(1.0f / 60);
                engine::Camera* cam = engine::Camera::main();
                ManagerController* board = ManagerController::Instance.get();
                BirdScript* bird = BirdScript::Instance.get();
                ASSERT_TRUE(cam && board && bird);
                // Half the view's width: half its height times the aspect ratio, so a size of 5 at
                // 1080x1920 gives 2.8125. The checks below compare against plus and minus this,
                // taking the view as centred on x = 0.
                const float half = cam->orthographicSize * float(w) / float(h);
                // The outer balls: column 0 of an unshifted row, the last of a shifted one.
                const float left = board->InitPos.x - board->BallWidth / 2;
                // A shifted row starts half a ball further right, so its last centre is InitPos.x
                // + BallWidth * (NumColl - 0.5) and its edge half a ball beyond. With 11 columns
                // of width 1, that is 10.5 and then 11.
                const float right = board->InitPos.x + board->BallWidth * float(board->NumColl);
                EXPECT_GE(left, -half);
                EXPECT_LE(right, half);
                // Only the inner faces have to be in view; the walls' thickness may run off the
                // screen.
                EXPECT_GE(WallFace(*board->LeftWall, -1), -half);
                EXPECT_LE(WallFace(*board->RightWall, 1), half);
                auto* art = bird->gameObject().GetComponent<engine::SpriteRenderer>();
                // Without a sprite to measure, 0.3 stands in for the bird's half width.
                float birdHalf = art && art->sprite ? art->sprite->worldSize().x / 2 : 0.3f;
                EXPECT_LT(bird->transform().position().x + birdHalf, -half);
            }
            // The store is a local of this pass, so it is uninstalled before it goes out of scope,
            // or the global pointer would dangle.
            engine::PlayerPrefs::Install(nullptr);
        }
}

}  // namespace
}  // namespace hexapop
