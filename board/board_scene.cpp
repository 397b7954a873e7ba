/*
 * Creates the playing field's objects in one pass: the top edge with its anchor, the launcher,
 * walls, decoration, badges and swap button, and last the controller, which receives pointers to
 * them. Balls, pop effects and bonus markers are not made here; the controller gets a named
 * factory for each instead. Those factories can run long after the build has returned, so they
 * capture copies of the sprites they use rather than the `art` reference.
 */
#include "board/board_scene.h"

#include <memory>

#include "board/ball_script.h"
#include "board/button_change.h"
#include "board/manager_controller.h"
#include "platform/anim/animator.h"
#include "platform/anim/clips.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"

namespace hexapop {
namespace {

// Draw order of the board's sprites.
constexpr int kOrderTop = 30;
// Higher numbers cover lower ones: wall faces at 3 lie at the back, balls at 10 pass over the
// launcher at 5, a marker at 11 stays visible on its ball, and `Top` at 30 covers them all.
constexpr int kOrderLauncher = 5;
constexpr int kOrderBall = 10;
constexpr int kOrderMarker = 11;
constexpr int kOrderEffect = 20;
constexpr int kOrderDecor = 4;
constexpr int kOrderWall = 3;

engine::SpriteRenderer* AddSprite(engine::GameObject* o, const engine::SpriteRef& sprite,
                                  int order) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = order;
    return r;
}

// A side wall; `inner` is +1 when its inner face is its right side (the left wall), -1 when it
// is its left side. Its picture, a strip down the inner face, shows the shot where it bounces.
engine::GameObject* MakeWall(engine::World& world, const char* name,
                             const std::shared_ptr<engine::PhysicsMaterial2D>& material,
                             const engine::SpriteRef& face, float inner) {
    constexpr float kWidth = 1.0f, kFaceHeight = 14.0f;
    engine::GameObject* wall = world.CreateObject(name);
    auto* box = wall->AddComponent<engine::BoxCollider2D>();
    // The box is centred on the wall object, so its inner face lies half a width from that centre.
    box->SetSize({kWidth, 40.0f});
    box->sharedMaterial = material;
    // A wall without a picture still bounces balls; the height test also keeps the division below
    // away from zero.
    if (face && face->worldSize().y > 0) {
        engine::GameObject* line = world.CreateObject("WallFace", wall);
        // Puts the strip on the inner face: local x is +0.5 for the left wall and -0.5 for the
        // right one.
        line->transform().localPosition = {inner * kWidth * 0.5f, 0, 0};
        // Stretches only the height: a strip 2 units high gets a y scale of 7 to reach 14.
        line->transform().localScale = {1, kFaceHeight / face->worldSize().y, 1};
        AddSprite(line, face, kOrderWall);
    }
    return wall;
}

}  // namespace

ManagerController* BuildBoard(engine::World& world, const BoardArt& art, BoardHost* host) {
    using L = BoardLayout;
    // Wide enough for 13 columns on any screen the board supports.
    const float fieldWidth = 8.0f;

    engine::GameObject* top = world.CreateObject("Top");
    top->tag = "Top";
    top->transform().localPosition = {0, L::kTopY, 0};
    // Unscaled, so that `Follow`'s local offset below it is the descent in world units.
    AddSprite(top, art.top, kOrderTop);
    // The box matches the picture so that contact happens where the edge is seen; without a
    // picture it falls back to 8 by 0.25 units.
    top->AddComponent<engine::BoxCollider2D>()->SetSize(
        art.top ? art.top->worldSize() : engine::Vec2{fieldWidth, L::kTopHeight});
    engine::GameObject* follow = world.CreateObject("Follow", top);
    follow->transform().localPosition = {0, 0, 0};

    engine::GameObject* launcher = world.CreateObject("DirectObj");
    launcher->transform().localPosition = {0, L::kLauncherY, 0};
    AddSprite(launcher, art.launcher, kOrderLauncher);
    engine::GameObject* second = world.CreateObject("SecondBallPos");
    second->transform().localPosition = {L::kSecondBallX, L::kSecondBallY, 0};

    // One material serves both walls: full bounce and no friction, so a bounce turns the ball
    // without slowing it.
    auto bouncy = std::make_shared<engine::PhysicsMaterial2D>();
    bouncy->bounciness = 1.0f;
    bouncy->friction = 0.0f;
    // Both walls are left at the origin here; the controller gets hold of them through `LeftWall`
    // and `RightWall`.
    engine::GameObject* leftWall = MakeWall(world, "LeftWall", bouncy, art.wall, 1);
    engine::GameObject* rightWall = MakeWall(world, "RightWall", bouncy, art.wall, -1);

    engine::GameObject* dino = world.CreateObject("dinosaur");
    dino->transform().localPosition = {L::kDinosaurX, L::kDinosaurY, 0};
    AddSprite(dino, art.dinosaur, kOrderDecor);

    engine::GameObject* badges[3];
    const char* badgeNames[3] = {"x2", "x3", "x4"};
    // Names, pictures and the later `x2`, `x3`, `x4` wiring share one index order, so all three
    // must change together.
    const engine::SpriteRef badgeArt[3] = {art.badgeX2, art.badgeX3, art.badgeX4};
    for (int i = 0; i < 3; ++i) {
        badges[i] = world.CreateObject(badgeNames[i]);
        // The stack rises by half a unit: y is -3.45, -2.95 and -2.45.
        badges[i]->transform().localPosition = {
            L::kBadgeX, L::kBadgeY + L::kBadgeStep * static_cast<float>(i), 0};
        AddSprite(badges[i], badgeArt[i], kOrderEffect);
        badges[i]->SetActive(false);
    }

    engine::GameObject* swap = world.CreateObject("ButtonChange");
    swap->transform().localPosition = {L::kSwapButtonX, L::kSwapButtonY, 0};
    AddSprite(swap, art.swapButton, kOrderLauncher);
    // The button's collider is for the pointer only: as a trigger the flying ball passes it.
    auto* swapBox = swap->AddComponent<engine::BoxCollider2D>();
    swapBox->SetSize({L::kSwapButtonSize, L::kSwapButtonSize});
    swapBox->SetTrigger(true);
    swap->AddComponent<engine::Animator>()->AddState(engine::PressClip());
    swap->AddComponent<ButtonChange>();

    engine::GameObject* boardObject = world.CreateObject("ManagerController");
    auto* board = boardObject->AddComponent<ManagerController>();
    // The fields are filled once AddComponent has returned, so the controller cannot read them
    // while it is being constructed.
    board->host = host;
    board->NumRowInit = 4;
    board->NumTypeBall = 3;
    board->BallImgs = art.balls;
    board->BonusSprite = art.bonusMarkers;
    board->DirectObj = launcher;
    board->SecondBallPos = second;
    board->Top = top;
    board->Follow = follow;
    board->dinosaur = dino;
    board->x2 = badges[0];
    board->x3 = badges[1];
    board->x4 = badges[2];
    board->LeftWall = leftWall;
    board->RightWall = rightWall;
    board->BallRadius = L::kBallRadius;

    // Indexing an empty list would be undefined, so balls then start without a picture.
    engine::SpriteRef firstBall = art.balls.empty() ? nullptr : art.balls[0];
    board->BallPrefab = {"Ball", [firstBall](engine::World& w) {
                             engine::GameObject* o = w.CreateObject("Ball");
                             o->tag = "Ball";
                             AddSprite(o, firstBall, kOrderBall);
                             auto* body = o->AddComponent<engine::Rigidbody2D>();
                             // Kinematic and without gravity, a new ball stays where it is put
                             // until other code moves it.
                             body->SetKinematic(true);
                             body->SetGravityScale(0);
                             auto* circle = o->AddComponent<engine::CircleCollider2D>();
                             circle->SetRadius(BoardLayout::kBallRadius);
                             // The collider starts off, so a ball outside the grid touches
                             // nothing; whoever puts it to rest in a cell must switch it on, as
                             // the script commands do.
                             circle->SetEnabled(false);
                             o->AddComponent<BallScript>();
                             return o;
                         }};
    engine::SpriteRef effect = art.effect;
    board->Effect = {"Effect", [effect](engine::World& w) {
                         engine::GameObject* o = w.CreateObject("Effect");
                         AddSprite(o, effect, kOrderEffect);
                         return o;
                     }};
    board->Bonus = {"Bonus", [](engine::World& w) {
                        engine::GameObject* o = w.CreateObject("Bonus");
                        // The picture sits on a child object and starts empty, because which
                        // multiplier it shows is not known when the template is built.
                        AddSprite(w.CreateObject("Marker", o), nullptr, kOrderMarker);
                        return o;
                    }};
    return board;
}

}  // namespace hexapop
