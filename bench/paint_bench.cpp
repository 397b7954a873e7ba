// What the art costs: painting every sprite at two screen sizes, and one headless screenshot of a
// game at 1080 x 1920 (the software-rendered frame encoded and written as a PNG, and the PNG alone;
// file sizes are reported in bytes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/gfx/png_writer.h"
#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"
#include "platform/runtime/host.h"
#include "platform/runtime/script.h"
#include "shell/art/game_art.h"
#include "shell/game_app.h"

using namespace hexapop;

namespace {

// The argument is the screen's width: 540 (a 540 x 960 window, scale 0.5) or 1080 (the
// reference 1080 x 1920, scale 1).
void BM_PaintEverySprite(benchmark::State& state) {
    const float scale = float(state.range(0)) / 1080.0f;
    std::size_t pixels = 0;
    for (auto _ : state) {
        auto art = PaintGameArt(false, scale);
        pixels = 0;
        for (const auto& [name, sprite] : art)
            pixels += std::size_t(sprite.image.width) * std::size_t(sprite.image.height);
        benchmark::DoNotOptimize(art);
    }
    state.counters["sprites"] = double(kGameArtNames.size());
    state.counters["Mpixels"] = double(pixels) / 1e6;
}
BENCHMARK(BM_PaintEverySprite)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The real game from its boot scene into an Arcade game, as a player reaches it.
struct GameInPlay {
    engine::PreferenceStore store{std::make_unique<engine::MemoryPreferenceBackend>()};
    engine::ScriptCommands commands;
    engine::World world;

    GameInPlay() {
        engine::Log::SetEchoToStderr(false);
        engine::PlayerPrefs::Install(&store);
        engine::Resources::SetRoot(HEXAPOP_ASSETS_DIR);
        engine::Random::Seed(1);
        engine::Screen::SetSize(1080, 1920);
        GameOptions options;
        InstallGame(world, commands, options);
        StartGame(world, options);
        auto parsed = commands.Parse("seconds 1\nclick BtnArcadeOnClick\nseconds 1.5\n");
        engine::HostOptions host;
        engine::RunHeadless(world, commands, std::get<std::vector<engine::ScriptLine>>(parsed),
                            host, nullptr);
    }
};

// The PNG alone: a captured game frame compressed and written.
void BM_WriteScreenshotPng(benchmark::State& state) {
    GameInPlay game;
    engine::Image frame = engine::CaptureFrame(game.world);
    std::string path = (std::filesystem::temp_directory_path() / "hexapop_bench_png.png").string();
    for (auto _ : state)
        if (!engine::WritePng(frame, path)) state.SkipWithError("not written");
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteScreenshotPng)->Unit(benchmark::kMillisecond);

void BM_Screenshot1080x1920(benchmark::State& state) {
    GameInPlay game;
    std::string path = (std::filesystem::temp_directory_path() / "hexapop_bench_shot.png").string();
    for (auto _ : state)
        if (!engine::WriteScreenshot(game.world, path)) state.SkipWithError("no screenshot");
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_Screenshot1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
