// Drawing only what changed must give the very picture a whole redraw gives, frame after frame,
// through the home screen, a scene change and shots in play.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <variant>

#include "board/ball_script.h"
#include "board/manager_controller.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/random/random.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"
#include "platform/runtime/script.h"
#include "shell/game_app.h"
#include "shell/scenes/game_scene.h"

namespace hexapop {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// A software renderer on its own surface; with `runs`, the renderer blits translucent pictures
// onto that surface itself, as on the desktop window.
struct Target {
    explicit Target(bool runs)
        : renderer(std::make_unique<engine::Renderer>(sdl, runs ? surface : nullptr)) {}
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::Renderer> renderer;
    ~Target() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

// Steps the world and draws every frame twice: only the changes onto a surface that keeps the
// last frame, and whole onto another; counts the frames whose pictures differ.
class TwoWayContext : public engine::ScriptContext {
public:
    explicit TwoWayContext(engine::World& world, bool runs = false)
        : world_(world), partial_(runs), whole_(runs) {}
    void StepFrame() override {
        if (ahead) partial_.renderer->PrepareAhead();  // as a still window does
        world_.Step(engine::ScriptCommands::kFrameSeconds);
        ++frames;
        engine::Renderer::Frame f = partial_.renderer->DrawFrame(world_, true);
        whole_.renderer->Invalidate();
        whole_.renderer->DrawFrame(world_, false);
        SDL_RenderFlush(partial_.sdl);
        SDL_RenderFlush(whole_.sdl);
        if (!f.drawn) ++still;
        long area = 0;
        for (const SDL_Rect& r : f.areas) area += long(r.w) * r.h;
        if (f.drawn && area < long(kWidth) * kHeight / 2) ++small;
        if (!SamePixels()) ++different;
    }
    nlohmann::json Dump() override { return world_.Dump(); }
    bool Screenshot(const std::string&, int) override { return false; }
    std::optional<std::pair<float, float>> LocateClickable(const std::string& name) override {
        auto p = world_.LocateClickable(name);
        if (!p) return std::nullopt;
        return std::make_pair(p->x, p->y);
    }

    int frames = 0, still = 0, small = 0, different = 0;
    bool ahead = false;
    std::size_t aheadUsed() const { return partial_.renderer->aheadUsed(); }

private:
    bool SamePixels() const {
        for (int y = 0; y < kHeight; ++y)
            if (std::memcmp(
                    static_cast<const char*>(partial_.surface->pixels) +
                        y * partial_.surface->pitch,
                    static_cast<const char*>(whole_.surface->pixels) + y * whole_.surface->pitch,
                    std::size_t(kWidth) * 4) != 0)
                return false;
        return true;
    }
    engine::World& world_;
    Target partial_, whole_;
};

// A game started as the program starts it, on preferences kept in memory.
struct StartedGame {
    engine::PreferenceStore store{std::make_unique<engine::MemoryPreferenceBackend>()};
    engine::ScriptCommands commands;
    std::optional<engine::World> world;
    explicit StartedGame(unsigned long long seed) {
        engine::Log::SetEchoToStderr(false);
        engine::PlayerPrefs::Install(&store);
        engine::Resources::SetRoot(HEXAPOP_ASSETS_DIR);
        engine::Random::Seed(seed);
        engine::Screen::SetSize(kWidth, kHeight);
        world.emplace();
        InstallGame(*world, commands, GameOptions{});
        StartGame(*world, GameOptions{});
    }
    ~StartedGame() {
        world.reset();
        engine::PlayerPrefs::Install(nullptr);
    }
    // Runs `script`, drawing every frame both ways; the script's exit code.
    int Run(const std::string& script, TwoWayContext& ctx) {
        auto parsed = commands.Parse(script);
        if (!std::holds_alternative<std::vector<engine::ScriptLine>>(parsed)) return -1;
        return commands.Run(std::get<std::vector<engine::ScriptLine>>(parsed), ctx);
    }
};

// Drawn as headless screenshots are, and as on the desktop window (translucent pictures blitted
// run-length encoded, clipped to each area).
TEST(PartialRedraw, ChangedAreasGiveTheWholePictureThroughMenusAndPlay) {
    for (bool runs : {false, true}) {
        SCOPED_TRACE(runs ? "runs" : "textures");
        StartedGame game(7);
        TwoWayContext ctx(*game.world, runs);
        EXPECT_EQ(game.Run("seconds 3\nclick BtnArcadeOnClick\nseconds 2\nshoot 20\nseconds 1\n"
                           "shoot -35\nseconds 1\nshoot 5\nseconds 1\n",
                           ctx),
                  0)
            << ctx.message;
        EXPECT_EQ(ctx.different, 0) << "of " << ctx.frames << " frames";
        // The still home screen draws nothing, and play draws pieces, not whole screens.
        EXPECT_GT(ctx.still, 60);
        EXPECT_GT(ctx.small, 60);
    }
}

// The aim's ghost ball sits in a cell of the descending field: it is drawn at whole pixels from
// the field's own anchor, so that it steps a pixel with the field's balls, not a frame apart.
TEST(PartialRedraw, TheAimGhostStepsWithTheField) {
    StartedGame game(7);
    TwoWayContext ctx(*game.world);
    ASSERT_EQ(game.Run("seconds 1\nclick BtnArcadeOnClick\nseconds 2\naim 10\nseconds 0.5\n", ctx),
              0)
        << ctx.message;
    engine::GameObject* ghost = game.world->Find("AimGhost");
    ASSERT_NE(ghost, nullptr);
    const ManagerController* board = ManagerController::Instance.get();
    ASSERT_NE(board, nullptr);
    const engine::GameObject* fieldAnchor = nullptr;
    for (int r = 0; r < board->Balls.numRow() && !fieldAnchor; ++r)
        for (int c = 0; c < board->Balls.numColl() && !fieldAnchor; ++c)
            if (const BallScript* b = board->Balls(r, c))
                fieldAnchor = b->spriteRenderer()->pixelAnchor.get();
    ASSERT_NE(fieldAnchor, nullptr);
    EXPECT_EQ(ghost->GetComponent<engine::SpriteRenderer>()->pixelAnchor.get(), fieldAnchor);
}

// The game's background resampled ahead while the home screen is still is the picture the game's
// first frame draws (so that it does not stop to resample it), and the same pixels.
TEST(PartialRedraw, TheGameBackgroundMadeAheadIsTheOneTheGameDraws) {
    StartedGame game(3);
    RequestGameBackgroundsAhead();
    TwoWayContext ctx(*game.world);
    ctx.ahead = true;
    EXPECT_EQ(game.Run("seconds 1\nclick BtnArcadeOnClick\nseconds 1\n", ctx), 0) << ctx.message;
    EXPECT_EQ(ctx.different, 0) << "of " << ctx.frames << " frames";
    EXPECT_GT(ctx.aheadUsed(), 0u);
}

}  // namespace
}  // namespace hexapop
