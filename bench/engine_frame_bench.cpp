// One engine frame with 300 active objects, each with an updating component and a running tween.
#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override {
        angle += 1.0f;
        transform().localEulerAngles.z = angle;
    }
};

// Measures World::Step alone, since objects and tweens are set up before the timed loop.
void BM_EngineFrame300(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::World world;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
        engine::GameObject* o = world.CreateObject(std::to_string(i));
        o->AddComponent<Spinner>();
        objects.push_back(o);
    }
    auto restart = [&](engine::GameObject* o) {
        // The target's x varies from 0 to 6 with the id. At 1/60 a step, a length of 1e6 takes
        // about 60 million steps, so tweens keep running while timed.
        world.tweens().Move(o, {float(o->id() % 7), 3, 0}, 1e6f).SetEase(engine::Ease::Linear);
    };
    for (auto* o : objects) restart(o);
    // One untimed step keeps first-frame work out of the figures.
    world.Step(1.0f / 60);
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["tweens"] = world.tweens().count();
}
BENCHMARK(BM_EngineFrame300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
