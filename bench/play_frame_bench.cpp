// What a frame of play costs the desktop program on a software renderer: the game's step and the
// drawing of what changed onto a window-like XRGB8888 surface, through shots, pops and the field's
// descent. Steady figures where a whole-program CPU measure swings with the host's load.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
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
#include "shell/art/game_assets.h"
#include "shell/game_app.h"

using namespace hexapop;

namespace {

// Steps the world a frame at a time and draws the changes, timing only the frames it is told to.
class DrawingContext : public engine::ScriptContext {
public:
    DrawingContext(engine::World& world, int width, int height)
        : world_(world),
          surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)),
          sdl_(SDL_CreateSoftwareRenderer(surface_)),
          renderer_(std::make_unique<engine::Renderer>(sdl_, surface_)) {}
    ~DrawingContext() override {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    void StepFrame() override {
        auto t0 = std::chrono::steady_clock::now();
        world_.Step(engine::ScriptCommands::kFrameSeconds);
        auto t1 = std::chrono::steady_clock::now();
        engine::Renderer::Frame f = renderer_->DrawFrame(world_, true);
        SDL_RenderFlush(sdl_);
        auto t2 = std::chrono::steady_clock::now();
        if (!timing) return;
        ++frames;
        drawn += f.drawn ? 1 : 0;
        stepSeconds += std::chrono::duration<double>(t1 - t0).count();
        drawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    nlohmann::json Dump() override { return world_.Dump(); }
    bool Screenshot(const std::string&, int) override { return false; }
    std::optional<std::pair<float, float>> LocateClickable(const std::string& name) override {
        auto p = world_.LocateClickable(name);
        if (!p) return std::nullopt;
        return std::make_pair(p->x, p->y);
    }

    bool timing = false;
    long frames = 0, drawn = 0;
    double stepSeconds = 0, drawSeconds = 0;

private:
    engine::World& world_;
    SDL_Surface* surface_;
    SDL_Renderer* sdl_;
    std::unique_ptr<engine::Renderer> renderer_;
};

bool Run(engine::ScriptCommands& commands, DrawingContext& ctx, const std::string& script) {
    auto parsed = commands.Parse(script);
    auto* lines = std::get_if<std::vector<engine::ScriptLine>>(&parsed);
    return lines && commands.Run(*lines, ctx) == 0;
}

// Eight seconds of an Arcade game at 540 x 960 (art at that scale, as the desktop paints it): a
// shot every 1.2 s, to the left and to the right. Per frame: step, draw, and the two together.
void BM_PlayFrame540(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::PreferenceStore store(std::make_unique<engine::MemoryPreferenceBackend>());
    engine::PlayerPrefs::Install(&store);
    engine::Resources::SetRoot(HEXAPOP_ASSETS_DIR);
    SetArtScale(0.5f);
    engine::Screen::SetSize(540, 960);
    for (auto _ : state) {
        engine::Random::Seed(1);
        engine::ScriptCommands commands;
        engine::World world;
        GameOptions options;
        InstallGame(world, commands, options);
        StartGame(world, options);
        DrawingContext ctx(world, 540, 960);
        if (!Run(commands, ctx, "seconds 1\nclick BtnArcadeOnClick\nseconds 2\n")) {
            state.SkipWithError("no game");
            break;
        }
        ctx.timing = true;
        std::string play;
        for (int i = 0; i < 4; ++i) play += "shoot -30\nseconds 1.2\nshoot 30\nseconds 1.2\n";
        if (!Run(commands, ctx, play)) state.SkipWithError("the shots did not run");
        state.SetIterationTime(ctx.stepSeconds + ctx.drawSeconds);
        state.counters["step_us"] = ctx.stepSeconds / double(ctx.frames) * 1e6;
        state.counters["draw_us"] = ctx.drawSeconds / double(ctx.frames) * 1e6;
        state.counters["frame_us"] = (ctx.stepSeconds + ctx.drawSeconds) / double(ctx.frames) * 1e6;
        state.counters["drawn_share"] = double(ctx.drawn) / double(ctx.frames);
    }
    engine::PlayerPrefs::Install(nullptr);
}
BENCHMARK(BM_PlayFrame540)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
