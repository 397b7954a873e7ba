#include "shell/scenes/game_scene.h"

#include <algorithm>

#include <string>
#include <vector>

#include "board/board_rules.h"
#include "board/board_scene.h"
#include "board/manager_controller.h"
#include "game/aim_guide.h"
#include "game/background_script.h"
#include "game/bird_script.h"
#include "game/delete_bonus.h"
#include "game/effect_destroy.h"
#include "game/effect_time_rush.h"
#include "game/game_board.h"
#include "game/line_game_over.h"
#include "game/player_bot.h"
#include "game/scene_board_host.h"
#include "game/sound_manager.h"
#include "game/topbar.h"
#include "game/transition.h"
#include "platform/anim/animator.h"
#include "platform/anim/clips.h"
#include "platform/audio/audio.h"
#include "platform/core/camera.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/gfx/image.h"
#include "platform/gfx/paint.h"
#include "platform/physics/physics.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_image.h"
#include "shell/art/game_assets.h"
#include "shell/home/stored_sound.h"
#include "shell/scenes/scene_kit.h"

namespace hexapop {

namespace {

using engine::Anchor;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::World;

// Where the scene's own world objects sit (camera at the origin, orthographic size 4.5 on 9:16).
constexpr float kDangerLineY =
    -1.6f;  // touched by grid row 14 as the field descends, never by row 13
constexpr float kDangerLineWidth = 5.4f;
constexpr float kBirdRestY = 2.3f;
constexpr float kBirdRadius = 0.32f;
constexpr float kBirdRouteEndX = 3.6f;  // beyond the side walls on the narrowest field
constexpr float kFieldMargin = 0.05f;   // between the field's outer balls and the view's sides

// The world's visible size on this screen: the board's 9:16 frame (9 by 5.0625 units) and the
// whole field of this screen's columns (its outer balls, the walls inside them) fitted, the
// extra going to the longer side.
engine::Vec2 ViewSize() {
    float a = float(engine::Screen::width()) / float(std::max(1, engine::Screen::height()));
    int columns = rules::ColumnsForAspect(a);
    float ballWidth = rules::BallWidthFor({BoardLayout::kBallSize, BoardLayout::kBallSize});
    float field =
        std::max(-rules::FieldLeftX(ballWidth, columns), rules::FieldRightX(ballWidth, columns));
    float halfWidth = std::max(2.53125f, field + kFieldMargin);
    float halfHeight = std::max(4.5f, halfWidth / a);
    return {2 * halfHeight * a, 2 * halfHeight};
}

// How far from the middle the bird rests and its flights begin and end: beyond the side walls,
// and wholly outside the view however wide it is.
float BirdOffsideX(const engine::SpriteRef& bird) {
    float halfWidth = bird ? bird->worldSize().x / 2 : kBirdRadius;
    return std::max(kBirdRouteEndX, ViewSize().x / 2 + halfWidth + 0.1f);
}

GameObject* MakeCamera(World& world) {
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // The board is laid out in a 9:16 frame of 9 by 5.06 units: narrower screens see its whole
    // width (and more height), wider ones its whole height (and more width), and every screen
    // its whole field.
    camera->orthographicSize = ViewSize().y / 2;
    return cam;
}

// The scale that shows `sprite` `height` world units tall.
float WorldSpriteScale(const engine::Sprite& sprite, float height) {
    return height / sprite.worldSize().y;
}

// A world sprite scaled to `height` world units.
GameObject* MakeWorldSprite(World& world, const std::string& name, const engine::SpriteRef& sprite,
                            Vec3 position, float height, int sortingOrder) {
    GameObject* o = world.CreateObject(name);
    o->transform().localPosition = position;
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = sortingOrder;
    if (sprite && sprite->worldSize().y > 0) {
        float s = WorldSpriteScale(*sprite, height);
        o->transform().localScale = {s, s, 1};
    }
    return o;
}

// Hides what lies above the field's top edge (the hidden reserve row) on screens that show more
// height than 9:16; it moves with the top edge.
void MakeCeilingCover(World& world, ManagerController& board) {
    if (!board.Top) return;
    auto pixel = std::make_shared<engine::Image>(engine::MakeImage(1, 1, engine::Hex(0x0d142e)));
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "ceiling_cover";
    sprite->image = pixel;
    sprite->width = sprite->height = 1;
    sprite->pixelsPerUnit = 1;
    GameObject* cover = world.CreateObject("CeilingCover", board.Top);
    engine::Vec2 view = ViewSize();
    float height = view.y;  // more than enough above the top edge on any screen
    cover->transform().localPosition = {0, height / 2, 0};
    cover->transform().localScale = {view.x + 2, height, 1};
    auto* r = cover->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = 25;  // over the balls, under the top edge's own picture
}

// The background's height in world units: tall enough, and wide enough, to fill the view on
// every screen shape.
float BackgroundHeight(const engine::SpriteRef& art) {
    engine::Vec2 view = ViewSize();
    float height = view.y + 0.2f;
    if (art && art->worldSize().x > 0)
        height = std::max(height, (view.x + 0.2f) * art->worldSize().y / art->worldSize().x);
    return height;
}

void MakeBackground(World& world) {
    engine::SpriteRef art = GameSprite("bg_game");
    GameObject* bg =
        MakeWorldSprite(world, "Background", art, {0, 0, 5}, BackgroundHeight(art), -100);
    bg->AddComponent<BackgroundScript>()->Backgrounds = {GameSprite("bg_game"),
                                                         GameSprite("bg_game2")};
}

BoardArt MakeBoardArt() {
    BoardArt art;
    for (int id = 0; id < 12; ++id) art.balls.push_back(GameSprite("ball" + std::to_string(id)));
    art.bonusMarkers = {GameSprite("bonus2"), GameSprite("bonus3"), GameSprite("bonus4")};
    art.effect = GameSprite("effect_pop");
    art.top = GameSprite("top_edge");
    art.launcher = GameSprite("launcher");
    art.dinosaur = GameSprite("dinosaur");
    art.swapButton = GameSprite("btn_swap");
    art.badgeX2 = GameSprite("badge_x2");
    art.badgeX3 = GameSprite("badge_x3");
    art.badgeX4 = GameSprite("badge_x4");
    art.wall = GameSprite("wall_line");
    return art;
}

// The badges' 30-second timers and the pop effect's return to the pool.
void WireBoardEffects(ManagerController& board) {
    auto badge = [](GameObject* o, bonus which) {
        if (o) o->AddComponent<DeleteBonus>()->bonusname = which;
    };
    badge(board.x2, bonus::x2);
    badge(board.x3, bonus::x3);
    badge(board.x4, bonus::x4);
    auto build = board.Effect.build;
    board.Effect.build = [build](World& w) -> GameObject* {
        GameObject* o = build ? build(w) : nullptr;
        if (o) o->AddComponent<EffectDestroy>();
        return o;
    };
}

void MakeSounds(World& world) {
    GameObject* o = world.CreateObject("SoundManager");
    auto* sfx = o->AddComponent<engine::AudioSource>();
    GameObject* aoogaObject = world.CreateObject("Aooga", o);
    auto* aooga = aoogaObject->AddComponent<engine::AudioSource>();
    aooga->clip = GameSound("aooga");
    aooga->loop = true;
    auto* s = o->AddComponent<SoundManager>();
    s->sfx = sfx;
    s->aoogaSfx = aooga;
    s->boom = GameSound("boom");
    s->boomFail = GameSound("boomFail");
    s->gameover = GameSound("gameover");
    s->earthQuake = GameSound("earthQuake");
    s->win = GameSound("win");
    s->whirleyHit = GameSound("whirleyHit");
    s->xCombo = GameSound("xCombo");
    s->xJura = GameSound("xJura");
    s->xSuper = GameSound("xSuper");
    s->combo1 = GameSound("combo1");
    s->combo2 = GameSound("combo2");
    s->combo3 = GameSound("combo3");
    s->combo4 = GameSound("combo4");
    s->combo5 = GameSound("combo5");
    s->combo6 = GameSound("combo6");
    s->combo7 = GameSound("combo7");
}

void MakeDangerLine(World& world, GameObject* came) {
    GameObject* o = world.CreateObject("LineGameOver");
    o->transform().localPosition = {0, kDangerLineY, 0};
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = GameSprite("line_danger");
    r->sortingOrder = 2;
    if (r->sprite && r->sprite->worldSize().x > 0) {
        Vec2 size = r->sprite->worldSize();
        o->transform().localScale = {kDangerLineWidth / size.x, 1, 1};
    }
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->SetTrigger(true);
    Vec2 spriteSize = r->sprite ? r->sprite->worldSize() : Vec2{kDangerLineWidth, 0.06f};
    box->SetSize({spriteSize.x, 0.04f});
    o->AddComponent<LineGameOver>()->Came = came;
}

// The bird's routes. Each enters from beyond one side wall, crosses the upper field and leaves
// beyond the other, `endX` from the middle, so that its flights begin and end out of sight
// where no shot can reach. Every route is symmetric about x = 0, so halfway through any flight
// the bird passes the same point, low over the middle of the field.
std::vector<std::vector<Vec3>> BirdPaths(float endX) {
    std::vector<Vec3> arch = {
        {-endX, 2.3f, 0}, {-2.0f, 1.0f, 0}, {0.0f, 0.1f, 0}, {2.0f, 1.0f, 0}, {endX, 2.3f, 0}};
    std::vector<Vec3> wave = {
        {-endX, 0.7f, 0}, {-1.8f, 1.8f, 0}, {0.0f, 0.1f, 0}, {1.8f, 1.8f, 0}, {endX, 0.7f, 0}};
    std::vector<Vec3> archBack(arch.rbegin(), arch.rend());
    std::vector<Vec3> waveBack(wave.rbegin(), wave.rend());
    return {arch, archBack, wave, waveBack};
}

void MakeBird(World& world) {
    GameObject* bird = world.CreateObject("Bird");
    engine::SpriteRef art = GameSprite("bird");
    const float offside = BirdOffsideX(art);
    // Parked out of sight and out of the shots' reach until a flight.
    bird->transform().localPosition = {-offside, kBirdRestY, 0};
    auto* r = bird->AddComponent<engine::SpriteRenderer>();
    r->sprite = art;
    r->sortingOrder = 20;
    auto* body = bird->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::BodyType::Kinematic);
    body->SetGravityScale(0);
    auto* circle = bird->AddComponent<engine::CircleCollider2D>();
    circle->SetTrigger(true);
    circle->SetRadius(kBirdRadius);

    GameObject* ball = world.CreateObject("Ball", bird);
    ball->transform().localPosition = {0, -0.3f, 0};
    ball->transform().localScale = {0.8f, 0.8f, 1};
    ball->AddComponent<engine::SpriteRenderer>()->sortingOrder = 21;

    auto* script = bird->AddComponent<BirdScript>();
    script->Paths = BirdPaths(offside);
    script->Ball = ball;
    for (int id = 0; id < 12; ++id)
        script->lsBall.push_back(GameSprite("ball" + std::to_string(id)));
}

engine::Text* MakeText(World& world, GameObject* parent, const std::string& name,
                       const std::string& text, float size, Anchor anchor, Vec2 offset, Vec2 box,
                       engine::TextAlign align) {
    engine::Text* t = engine::CreateText(world, parent, name, text, size, anchor, offset, box);
    t->alignment = align;
    t->raycastTarget = false;
    t->outline = true;
    return t;
}

// The top bar; returns its pause button, which belongs to the panels' overlay.
engine::Button* MakeTopbar(World& world, GameObject* canvas) {
    engine::UIImage* bar = engine::CreateImage(world, canvas, "Topbar", GameSprite("top_bar"),
                                               Anchor::Top, {0, 0}, {1080, 150});
    GameObject* o = &bar->gameObject();
    MakeText(world, o, "ScoreLabel", "SCORE", 26, Anchor::Left, {40, 32}, {300, 40},
             engine::TextAlign::Left);
    engine::Text* score = MakeText(world, o, "Score", "0", 52, Anchor::Left, {40, -18}, {300, 70},
                                   engine::TextAlign::Left);
    MakeText(world, o, "BestLabel", "BEST", 26, Anchor::Right, {-170, 32}, {300, 40},
             engine::TextAlign::Right);
    engine::Text* best = MakeText(world, o, "BestScore", "0", 52, Anchor::Right, {-170, -18},
                                  {300, 70}, engine::TextAlign::Right);
    if (engine::PlayerPrefs::GetInt("TypePlay", 2) == 2) {
        engine::UIImage* spin =
            engine::CreateImage(world, o, "effectTimeRush", GameSprite("effect_timerush"),
                                Anchor::Center, {0, 0}, {140, 140});
        spin->raycastTarget = false;
        spin->gameObject().AddComponent<effectTimeRush>();
    }
    engine::Text* clock = MakeText(world, o, "Time", "00:00", 56, Anchor::Center, {0, 0}, {260, 80},
                                   engine::TextAlign::Center);
    engine::Button* pause = engine::CreateButton(world, o, "pauseBtn", GameSprite("btn_pause"), "",
                                                 Anchor::Right, {-30, 0}, {110, 110});

    auto* bar_ = o->AddComponent<Topbar>();
    bar_->Score = score;
    bar_->BestScore = best;
    bar_->Time = clock;
    return pause;
}

engine::Button* MakePanelButton(World& world, GameObject* parent, const std::string& name,
                                const char* sprite, float x) {
    return engine::CreateButton(world, parent, name, GameSprite(sprite), "", Anchor::Center,
                                {x, -330}, {190, 190});
}

GameObject* MakePanelBody(World& world, GameObject* parent, const std::string& name) {
    return &engine::CreateImage(world, parent, name, GameSprite("panel"), Anchor::Center, {0, 30},
                                {900, 1040})
                ->gameObject();
}

GameBoard* MakePanels(World& world, GameObject* canvas) {
    GameObject* root = world.CreateObject("GameBoard", canvas);
    root->AddComponent<engine::RectTransform>()->SetAnchor(Anchor::Stretch);
    auto* animator = root->AddComponent<engine::Animator>();
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->AddState(engine::ShowClip());
    animator->AddState(engine::HideClip());
    auto* g = root->AddComponent<GameBoard>();

    GameObject* container = world.CreateObject("bgContainer", root);
    container->AddComponent<engine::RectTransform>()->SetAnchor(Anchor::Stretch);
    engine::UIImage* backdrop =
        engine::CreateImage(world, container, "bg", nullptr, Anchor::Stretch, {0, 0}, {0, 0});
    backdrop->color = {0, 0, 0, 0.65f};
    g->bgContainer = container;
    g->bg = &backdrop->gameObject();
    g->pausePanel = MakePanelBody(world, container, "pausePanel");
    g->gameoverPanel = MakePanelBody(world, container, "gameoverPanel");
    g->winPanel = MakePanelBody(world, container, "winPanel");

    g->pauseSprite = GameSprite("title_pause");
    g->gameOverSprite = GameSprite("title_gameover");
    g->levelComleteSprite = GameSprite("title_levelcomplete");
    engine::UIImage* title =
        engine::CreateImage(world, container, "titleImg", g->pauseSprite, Anchor::Center, {0, 520});
    title->raycastTarget = false;
    g->titleImg = title;

    GameObject* infor = world.CreateObject("gameInforPanel", container);
    infor->AddComponent<engine::RectTransform>()->Set(Anchor::Center, {0, 120}, {700, 380});
    MakeText(world, infor, "ScoreLabel", "SCORE", 44, Anchor::Top, {0, -10}, {600, 60},
             engine::TextAlign::Center);
    g->scoreTxt = MakeText(world, infor, "scoreTxt", "0", 96, Anchor::Top, {0, -70}, {600, 120},
                           engine::TextAlign::Center);
    MakeText(world, infor, "BestLabel", "BEST", 44, Anchor::Bottom, {0, 110}, {600, 60},
             engine::TextAlign::Center);
    g->bestTxt = MakeText(world, infor, "bestTxt", "0", 72, Anchor::Bottom, {0, 20}, {600, 90},
                          engine::TextAlign::Center);
    g->gameInforPanel = infor;

    g->menuBtn = MakePanelButton(world, container, "menuBtn", "btn_menu", -260);
    g->restartBtn = MakePanelButton(world, container, "restartBtn", "btn_restart", 0);
    g->resumeBtn = MakePanelButton(world, container, "resumeBtn", "btn_resume", 260);
    g->nextLevelBtn = MakePanelButton(world, container, "nextLevelBtn", "btn_next", 260);

    // Why the game ended, under the best score on the game-over panel; the stars won in the same
    // place on the level-complete panel.
    g->reasonTxt = MakeText(world, container, "reasonTxt", "", 50, Anchor::Center, {0, -150},
                            {820, 120}, engine::TextAlign::Center);
    g->reasonTxt->wrap = true;
    g->starOn = GameSprite("star_on");
    g->starOff = GameSprite("star_off");
    for (int i = 0; i < 3; ++i) {
        engine::UIImage* star = engine::CreateImage(
            world, container, "Star" + std::to_string(i + 1), g->starOn, Anchor::Center,
            {(i - 1) * 170.0f, i == 1 ? -130.0f : -160.0f}, {150, 150});
        star->raycastTarget = false;
        g->starImgs.push_back(star);
    }

    g->messageTxt = MakeText(world, container, "messageTxt", "", 64, Anchor::Center, {0, 120},
                             {960, 220}, engine::TextAlign::Center);
    g->messageTxt->wrap = true;
    g->levelMapBtn = engine::CreateButton(world, container, "levelMapBtn", GameSprite("btn_back"),
                                          "", Anchor::Center, {0, -220}, {190, 190});
    return g;
}

}  // namespace

void BuildGameScene(World& world) {
    CreateTransition(world);
    MakeCamera(world);
    MakeBackground(world);

    // The services the board calls, created before the board so that they are awake first.
    GameObject* hostObject = world.CreateObject("BoardHost");
    auto* host = hostObject->AddComponent<SceneBoardHost>();
    MakeSounds(world);
    engine::Canvas* canvas = engine::CreateCanvas(world, "GameUI", 0);
    canvas->fitWidthWhenNarrow = true;
    // The top bar first: the panels' overlay is drawn over it.
    engine::Button* pause = MakeTopbar(world, &canvas->gameObject());
    GameBoard* panels = MakePanels(world, &canvas->gameObject());
    panels->pauseBtn = pause;
    // The music: the danger line silences it at its first warning.
    MakeDangerLine(world, AddSceneMusic(world, "music_play"));
    MakeBird(world);

    if (ManagerController* board = BuildBoard(world, MakeBoardArt(), host)) {
        WireBoardEffects(*board);
        MakeCeilingCover(world, *board);
        // After the board, so that it reads the aim the board has just taken this frame.
        world.CreateObject("AimGuide")->AddComponent<AimGuide>()->Dot = GameSprite("aim_dot");
    }
    // Idle unless asked to play (the `bot` script command, --autoplay).
    world.CreateObject("PlayerBot")->AddComponent<PlayerBot>();
}

void RequestGameBackgroundsAhead() {
    // As MakeBackground and MakeCamera place them: both pictures at bg_game's scale (the scene
    // shows one of them, chosen at random).
    engine::SpriteRef first = GameSprite("bg_game");
    if (!first || first->worldSize().y <= 0) return;
    float s = WorldSpriteScale(*first, BackgroundHeight(first));
    float ppu = engine::Camera::PixelsPerUnitFor(ViewSize().y / 2);
    for (const char* name : {"bg_game", "bg_game2"}) {
        engine::SpriteRef art = GameSprite(name);
        if (!art) continue;
        Vec2 size = engine::ShownSize(*art, {s, s, 1}, ppu);
        engine::Renderer::ResampleAhead(art->image, int(size.x), int(size.y));
    }
}

void RegisterGameScenes(World& world, int gameSceneIndex, int gamePlay1Index) {
    world.RegisterScene("GameScenes", gameSceneIndex, WithStoredSound(BuildGameScene));
    world.RegisterScene("GamePlay1", gamePlay1Index, WithStoredSound(BuildGameScene));
}

}  // namespace hexapop
