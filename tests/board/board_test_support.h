#pragma once

// A game scene holding the real board, a camera, physics and a recording stand-in for the game
// layer around the board, for the board's scene tests.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/ball_script.h"
#include "board/board_host.h"
#include "board/board_scene.h"
#include "board/manager_controller.h"
#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/physics/physics.h"
#include "platform/prefs/memory_preference_backend.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/preference_store.h"
#include "platform/random/random.h"
#include "platform/render/sprite.h"
#include "platform/resources/resources.h"

namespace hexapop::test {

// Records every event the board raises.
class RecordingHost : public BoardHost {
public:
    std::string score, best;
    int time = 0;
    int gameOvers = 0, completes = 0;
    std::vector<int> loadFailed;
    std::vector<std::string> calls;  // shot and danger-row events, in order

    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call;
        return n;
    }

    void OnScoreChanged(int v) override { score = std::to_string(v); }
    void OnBestScoreChanged(int v) override { best = std::to_string(v); }
    int PlaySeconds() const override { return time; }
    void OnGameLost() override {
        ++gameOvers;
        // The game-over panel drops the field, as the game scene's does.
        if (ManagerController* board = ManagerController::Instance.get()) board->AniGameOver();
    }
    void OnLevelCleared() override { ++completes; }
    void OnLevelLoadFailed(int level) override { loadFailed.push_back(level); }
    void OnShotMissed() override { calls.push_back("ShotMissed"); }
    void OnGroupPopped() override { calls.push_back("GroupPopped"); }
    void OnCombo(int index) override { calls.push_back("Combo" + std::to_string(index)); }
    void OnShotLanded() override { calls.push_back("ShotLanded"); }
    void OnDangerRowCleared() override { calls.push_back("DangerRowCleared"); }
};

inline engine::SpriteRef SquareSprite(const std::string& name, int px, float ppu = 100) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->image = std::make_shared<engine::Image>(engine::MakeImage(px, px, {1, 1, 1, 1}));
    s->width = s->height = px;
    s->pixelsPerUnit = ppu;
    return s;
}

inline BoardArt TestArt() {
    BoardArt art;
    for (int i = 0; i < 12; ++i) art.balls.push_back(SquareSprite("ball" + std::to_string(i), 45));
    for (int i = 0; i < 3; ++i)
        art.bonusMarkers.push_back(SquareSprite("marker" + std::to_string(i), 20));
    art.effect = SquareSprite("effect", 40);
    art.top = SquareSprite("top", 30);  // deliberately not the box height of a bare Top
    art.launcher = SquareSprite("launcher", 30);
    art.dinosaur = SquareSprite("dinosaur", 60);
    art.swapButton = SquareSprite("swap", 60);
    art.badgeX2 = SquareSprite("x2", 30);
    art.badgeX3 = SquareSprite("x3", 30);
    art.badgeX4 = SquareSprite("x4", 30);
    return art;
}

// What the scene starts with: the stored preferences, the screen, and an optional level file
// (rows of digits, NumColl - 2 a row) written as "Map/map<level>".
struct BoardSetup {
    int typePlay = 1;  // menu numbering: 1 Arcade, 2 Time Rush, 3 Adventure
    std::optional<int> numTypeBall;
    std::optional<int> level;
    std::vector<std::string> levelRows;
    std::optional<std::string> levelText;  // written as is instead of levelRows
    int width = 1080, height = 1920;
    std::uint64_t seed = 1;
    std::vector<std::pair<std::string, int>> prefs;  // further stored integers
    bool withHost = true;  // false: the board is built with no host at all
};

inline std::string LevelJson(const std::vector<std::string>& rows) {
    std::string json = R"({"layers":[{"width":)";
    json += std::to_string(rows.empty() ? 9 : rows[0].size());
    json += R"(,"data":[)";
    bool first = true;
    for (auto& row : rows)
        for (char ch : row) {
            if (!first) json.push_back(',');
            json.push_back(ch);
            first = false;
        }
    json += "]}]}";
    return json;
}

class BoardScene {
public:
    explicit BoardScene(const BoardSetup& s = {})
        : withHost_(s.withHost), store_(std::make_unique<engine::MemoryPreferenceBackend>()) {
        engine::PlayerPrefs::Install(&store_);
        engine::Random::Seed(s.seed);
        engine::Screen::SetSize(s.width, s.height);
        engine::PlayerPrefs::SetInt("TypePlay", s.typePlay);
        if (s.numTypeBall) engine::PlayerPrefs::SetInt("NumTypeBall", *s.numTypeBall);
        if (s.level) engine::PlayerPrefs::SetInt("Level", *s.level);
        for (const auto& [key, value] : s.prefs) engine::PlayerPrefs::SetInt(key, value);
        // CTest runs tests as parallel processes, and a sanitiser build gives them the same
        // addresses: the process id keeps their folders apart.
        root_ = std::filesystem::path(HEXAPOP_BINARY_DIR) / "board_test_assets" /
                (std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Map");
        if (s.levelText || !s.levelRows.empty()) {
            std::ofstream(root_ / "Map" / ("map" + std::to_string(s.level.value_or(1)) + ".json"))
                << (s.levelText ? *s.levelText : LevelJson(s.levelRows));
        }
        engine::Resources::SetRoot(root_);
        world.RegisterScene("GameScenes", 2, [this](engine::World& w) {
            engine::GameObject* cam = w.CreateObject("Main Camera");
            cam->tag = "MainCamera";
            cam->transform().localPosition = {0, 0, -10};
            cam->AddComponent<engine::Camera>()->orthographicSize = 4.5f;
            board = BuildBoard(w, TestArt(), withHost_ ? &host : nullptr);
        });
        world.LoadSceneNow("GameScenes");
        Step();  // the board's first frame
    }
    ~BoardScene() {
        engine::PlayerPrefs::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60);
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

    // The shift of grid row `r` now: a fresh board shifts odd rows, each new row flips it.
    bool Shifted(int r) const { return (r % 2 == 1) != board->IsOddRow; }
    // The current centre of cell (r, c).
    engine::Vec2 CellNow(int r, int c) const {
        float x =
            board->InitPos.x + board->BallWidth * c + (Shifted(r) ? board->BallWidth * 0.5f : 0);
        return {x, board->TopRowY() - board->BallHeight * r};
    }
    // Puts a resting ball of colour `id` into cell (r, c).
    BallScript* Place(int r, int c, int id) {
        BallScript* b = board->GetBall(CellNow(r, c));
        b->IsOddRow = Shifted(r);
        b->SetId(id, r, c);
        b->circle()->SetEnabled(true);
        board->Balls(r, c) = b;
        return b;
    }
    void ClearGrid() {
        for (int r = 0; r < board->Balls.numRow(); ++r)
            for (int c = 0; c < board->Balls.numColl(); ++c)
                if (BallScript* b = board->Balls(r, c)) {
                    board->Balls(r, c) = nullptr;
                    world.pool().Despawn(&b->gameObject());
                }
    }
    int Id(int r, int c) const {
        BallScript* b = board->Balls(r, c);
        return b ? b->Id : -1;
    }
    int BallCount() const {
        int n = 0;
        for (int r = 0; r < board->Balls.numRow(); ++r)
            for (int c = 0; c < board->Balls.numColl(); ++c) n += board->Balls(r, c) != nullptr;
        return n;
    }
    int Score() const { return engine::PlayerPrefs::GetInt("Score", 0); }
    // Presses at launcher angle `degrees`, holds one frame, releases, one frame.
    void Shoot(float degrees) {
        engine::Vec2 at =
            board->DirectObj->transform().position().xy() + AimDirection(degrees) * 3.0f;
        PointerAt(at);
        engine::Input::FeedPointerUp(engine::Camera::main()->WorldToScreenPoint(engine::Vec3(at)));
        Step();
    }
    void PointerAt(engine::Vec2 worldPoint) {
        engine::Vec2 screen = engine::Camera::main()->WorldToScreenPoint(engine::Vec3(worldPoint));
        engine::Input::FeedPointerMove(screen);
        engine::Input::FeedPointerDown(screen);
        Step();
    }
    // Steps until the shot has landed or been thrown away (at most `frames`).
    bool WaitLanded(int frames = 300) {
        for (int i = 0; i < frames && board->IsMoving; ++i) Step();
        return !board->IsMoving;
    }

    engine::World world;
    RecordingHost host;
    ManagerController* board = nullptr;

private:
    bool withHost_;
    engine::PreferenceStore store_;
    std::filesystem::path root_;
};

}  // namespace hexapop::test
