// Drawing only what changed must give the very picture a whole redraw gives, frame after frame,
// through the home screen, a scene change and shots in play.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <variant>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/random/random.h"
#include "platform/render/renderer.h"
#include "platform/resources/resources.h"
#include "platform/runtime/script.h"
#include "shell/game_app.h"

namespace hexapop {
namespace {

constexpr int kWidth = 540, kHeight = 960;

// A software renderer on its own surface.
struct Target {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::Renderer> renderer = std::make_unique<engine::Renderer>(sdl);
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
    explicit TwoWayContext(engine::World& world) : world_(world) {}
    void StepFrame() override {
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

TEST(PartialRedraw, ChangedAreasGiveTheWholePictureThroughMenusAndPlay) {
    engine::Log::SetEchoToStderr(false);
    engine::PreferenceStore store(std::make_unique<engine::MemoryPreferenceBackend>());
    engine::PlayerPrefs::Install(&store);
    engine::Resources::SetRoot(HEXAPOP_ASSETS_DIR);
    engine::Random::Seed(7);
    engine::Screen::SetSize(kWidth, kHeight);
    {
        engine::ScriptCommands commands;
        engine::World world;
        InstallGame(world, commands, GameOptions{});
        StartGame(world, GameOptions{});
        auto parsed = commands.Parse(
            "seconds 3\nclick BtnArcadeOnClick\nseconds 2\nshoot 20\nseconds 1\nshoot -35\n"
            "seconds 1\nshoot 5\nseconds 1\n");
        ASSERT_TRUE(std::holds_alternative<std::vector<engine::ScriptLine>>(parsed));
        TwoWayContext ctx(world);
        EXPECT_EQ(commands.Run(std::get<std::vector<engine::ScriptLine>>(parsed), ctx), 0)
            << ctx.message;
        EXPECT_EQ(ctx.different, 0) << "of " << ctx.frames << " frames";
        // The still home screen draws nothing, and play draws pieces, not whole screens.
        EXPECT_GT(ctx.still, 60);
        EXPECT_GT(ctx.small, 60);
    }
    engine::PlayerPrefs::Install(nullptr);
}

}  // namespace
}  // namespace hexapop
