// Three hours on the home screen with neither ad network filling, headless: how many times
// faster than real time the game runs, and the loads each network made (they must stay on the
// retry table's schedule, 28 per format, instead of piling up). Goal: above 100x real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/random/random.h"
#include "platform/resources/resources.h"
#include "platform/runtime/host.h"
#include "platform/runtime/script.h"
#include "shell/game_app.h"

using namespace hexapop;

namespace {

constexpr double kGameSeconds = 3 * 60 * 60;

void BM_ThreeHoursIdleWithoutFill(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::PreferenceStore store(std::make_unique<engine::MemoryPreferenceBackend>());
    engine::PlayerPrefs::Install(&store);
    engine::Resources::SetRoot(HEXAPOP_ASSETS_DIR);
    engine::Random::Seed(1);
    engine::Screen::SetSize(1080, 1920);
    engine::World world;
    engine::ScriptCommands commands;
    GameOptions options;
    InstallGame(world, commands, options);
    auto parsed = commands.Parse("set ads.main.fill 0\nset ads.backup.fill 0\nseconds " +
                                 std::to_string(int(kGameSeconds)) + "\n");
    auto& script = std::get<std::vector<engine::ScriptLine>>(parsed);
    StartGame(world, options);
    engine::HostOptions host;
    double elapsed = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine::RunHeadless(world, commands, script, host, nullptr);
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    nlohmann::json requests = world.Dump()["ads"]["requests"];
    state.counters["x_real_time"] = kGameSeconds / elapsed;
    state.counters["backup_interstitial_loads"] = requests["backup"]["Interstitial"].get<double>();
    state.counters["main_interstitial_loads"] = requests["main"]["Interstitial"].get<double>();
    engine::PlayerPrefs::Install(nullptr);
}
BENCHMARK(BM_ThreeHoursIdleWithoutFill)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
