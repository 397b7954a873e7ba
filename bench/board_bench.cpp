// The board's per-frame cost on a full 13-column field (board step, physics step and the
// danger-line trigger's queries), and CheckEat on a full one-colour 13 x 21 board.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/ball_script.h"
#include "board/board_scene.h"
#include "board/manager_controller.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/pool.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/physics/physics.h"
#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/random/random.h"
#include "platform/render/sprite.h"

using namespace hexapop;

namespace {

engine::SpriteRef Square(int px) {
    auto s = std::make_shared<engine::Sprite>();
    s->image = std::make_shared<engine::Image>(engine::MakeImage(px, px, {1, 1, 1, 1}));
    s->width = s->height = px;
    return s;
}

BoardArt PlainArt() {
    BoardArt art;
    for (int i = 0; i < 12; ++i) art.balls.push_back(Square(45));
    for (int i = 0; i < 3; ++i) art.bonusMarkers.push_back(Square(20));
    art.effect = Square(40);
    art.top = Square(25);
    return art;
}

// Counts what the danger line's trigger reports, so the dispatch is part of the work.
struct StayCounter : engine::Component {
    long stays = 0;
    void OnTriggerStay2D(engine::Collider2D&) override { ++stays; }
};

// A game scene with the real board in Arcade on a 13-column screen, every cell of rows 0..18
// filled, and a trigger across row 14 like the danger line's.
struct FullBoard {
    engine::PreferenceStore store{std::make_unique<engine::MemoryPreferenceBackend>()};
    engine::World world;
    ManagerController* board = nullptr;
    StayCounter* line = nullptr;

    explicit FullBoard(int rows, int colour = -1) {
        engine::Log::SetEchoToStderr(false);
        engine::PlayerPrefs::Install(&store);
        engine::PlayerPrefs::SetInt("TypePlay", 1);
        engine::Random::Seed(1);
        engine::Screen::SetSize(1080, 1800);
        world.RegisterScene("GameScenes", 2, [this](engine::World& w) {
            engine::GameObject* cam = w.CreateObject("Main Camera");
            cam->tag = "MainCamera";
            cam->transform().localPosition = {0, 0, -10};
            cam->AddComponent<engine::Camera>()->orthographicSize = 4.5f;
            board = BuildBoard(w, PlainArt(), nullptr);
        });
        world.LoadSceneNow("GameScenes");
        world.Step(1.0f / 60);
        Clear();
        Fill(rows, colour);
        engine::GameObject* lineObject = world.CreateObject("LineGameOver");
        lineObject->transform().localPosition = {0, board->TopRowY() - board->BallHeight * 14, 0};
        auto* trigger = lineObject->AddComponent<engine::BoxCollider2D>();
        trigger->SetSize({7.0f, 0.2f});
        trigger->SetTrigger(true);
        line = lineObject->AddComponent<StayCounter>();
    }
    ~FullBoard() { engine::PlayerPrefs::Install(nullptr); }

    // Empties the generated starting field.
    void Clear() {
        ManagerController& b = *board;
        for (int r = 0; r < b.Balls.numRow(); ++r)
            for (int c = 0; c < b.Balls.numColl(); ++c)
                if (BallScript* ball = b.Balls(r, c)) {
                    b.Balls(r, c) = nullptr;
                    world.pool().Despawn(&ball->gameObject());
                }
    }
    // Every cell of rows 0 .. rows - 1, in colour `colour` or random colours.
    void Fill(int rows, int colour) {
        ManagerController& b = *board;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < b.Balls.numColl(); ++c) {
                if (b.Balls(r, c)) continue;
                bool shifted = (r % 2 == 1) != b.IsOddRow;
                BallScript* ball = b.GetBall(
                    engine::Vec2{b.InitPos.x + b.BallWidth * c + (shifted ? b.BallWidth * 0.5f : 0),
                                 b.TopRowY() - b.BallHeight * r});
                ball->IsOddRow = shifted;
                ball->SetId(colour >= 0 ? colour : engine::Random::Range(0, 3), r, c);
                ball->circle()->SetEnabled(true);
                b.Balls(r, c) = ball;
            }
    }
    // Moves the field back up to where it started, so that no row comes due.
    void Rewind() {
        ManagerController& b = *board;
        float sunk = b.Follow->transform().localPosition.y;
        b.Follow->transform().localPosition = {0, 0, 0};
        for (int r = 0; r < b.Balls.numRow(); ++r)
            for (int c = 0; c < b.Balls.numColl(); ++c)
                if (BallScript* ball = b.Balls(r, c)) ball->transform().Translate({0, -sunk, 0});
    }
};

void BM_GameSceneFrameFull13Columns(benchmark::State& state) {
    FullBoard f(19);
    int frames = 0;
    for (auto _ : state) {
        f.world.Step(1.0f / 60);
        if (++frames == 200) {
            state.PauseTiming();
            f.Rewind();
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["balls"] = 19 * 13;
    state.counters["stays/frame"] =
        benchmark::Counter(static_cast<double>(f.line->stays), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameSceneFrameFull13Columns)->Unit(benchmark::kMicrosecond);

void BM_CheckEatFullOneColourBoard(benchmark::State& state) {
    FullBoard f(21, 1);
    ManagerController& b = *f.board;
    for (auto _ : state) {
        state.PauseTiming();
        f.Fill(21, 1);
        // The pop effects' own component returns them after 1.4 s; here at once.
        for (engine::GameObject* o : f.world.AllObjects())
            if (o->name == "Effect" && o->activeSelf()) f.world.pool().Despawn(o);
        BallScript* landed = b.Balls(10, 6);
        state.ResumeTiming();
        b.CheckEat(landed);
    }
    state.counters["popped"] = static_cast<double>(b._ballsRemove.size());
}
BENCHMARK(BM_CheckEatFullOneColourBoard)->Unit(benchmark::kMicrosecond);

// The flood fill alone, on the same board (no pops).
void BM_CheckFillFullOneColourBoard(benchmark::State& state) {
    FullBoard f(21, 1);
    ManagerController& b = *f.board;
    BallScript* start = b.Balls(10, 6);
    for (auto _ : state) {
        b._ballsRemove.clear();
        b._ballsRemove.push_back(start);
        b.Check(start);
        benchmark::DoNotOptimize(b._ballsRemove.data());
    }
    state.counters["found"] = static_cast<double>(b._ballsRemove.size());
}
BENCHMARK(BM_CheckFillFullOneColourBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
