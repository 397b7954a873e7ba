// One physics step of a full board: ~250 resting kinematic balls, a bullet shot bouncing
// between the side walls, and the danger-line trigger across the lowest rows (its overlap
// queries included). The second case also moves every grid ball, as the board's descent does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

using namespace engine;

namespace {

// Counts what the trigger reports, so the dispatch is part of the measured work.
struct StayCounter : Component {
    long stays = 0;
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

struct Board {
    World world;
    std::vector<GameObject*> grid;
    StayCounter* line = nullptr;

    Board() {
        auto bouncy = std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{1.0f, 0.0f});
        for (float x : {-6.75f, 6.75f}) {
            GameObject* wall = world.CreateObject("Wall");
            wall->transform().localPosition = {x, 0, 0};
            auto* box = wall->AddComponent<BoxCollider2D>();
            box->SetSize({0.5f, 40.0f});
            box->sharedMaterial = bouncy;
        }
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 13; ++c) {
                if (r >= 19 && c > 3) continue;  // 251 balls
                GameObject* ball = world.CreateObject("Ball");
                ball->transform().localPosition = {-6.0f + c + (r % 2) * 0.5f, 12.0f - r * 0.87f,
                                                   0};
                ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
                ball->AddComponent<Rigidbody2D>()->SetKinematic(true);
                grid.push_back(ball);
            }
        GameObject* lineObj = world.CreateObject("Line");
        lineObj->transform().localPosition = {0, -4.0f, 0};
        auto* trigger = lineObj->AddComponent<BoxCollider2D>();
        trigger->SetSize({13.0f, 1.0f});
        trigger->SetTrigger(true);
        line = lineObj->AddComponent<StayCounter>();

        GameObject* shot = world.CreateObject("Shot");
        shot->transform().localPosition = {0, -8.0f, 0};
        shot->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        auto* rb = shot->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetBullet(true);
        rb->SetVelocity({20.0f, 0});
    }
};

void BM_PhysicsStepRestingBoard(benchmark::State& state) {
    Board b;
    PhysicsWorld& physics = PhysicsWorld::Of(b.world);
    for (auto _ : state) physics.FixedStep(b.world, 0.02f);
    benchmark::DoNotOptimize(b.line->stays);
    state.counters["stays/step"] =
        benchmark::Counter(double(b.line->stays), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepRestingBoard);

void BM_PhysicsStepDescendingBoard(benchmark::State& state) {
    Board b;
    PhysicsWorld& physics = PhysicsWorld::Of(b.world);
    float dy = -0.001f;
    long n = 0;
    for (auto _ : state) {
        if (++n % 500 == 0) dy = -dy;  // stay around the trigger
        for (GameObject* ball : b.grid) ball->transform().localPosition.y += dy;
        physics.FixedStep(b.world, 0.02f);
    }
    benchmark::DoNotOptimize(b.line->stays);
}
BENCHMARK(BM_PhysicsStepDescendingBoard);

}  // namespace

BENCHMARK_MAIN();
