// 2D physics as the board uses it: a bullet shot bouncing off a side wall and landing on a
// resting ball, a danger-line trigger seeing resting kinematic balls every step, colliders
// switched off mid-step, body changes inside callbacks, and the pointer's collider hit test.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/sprite.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}

// Records the physics callbacks its object receives; optional hooks act inside them.
struct Probe : Component {
    struct Hit {
        std::string other;
        Vec2 point;
        Vec3 selfPosition;  // this object's position as seen by the handler
        Vec2 selfVelocity;
    };
    std::vector<Hit> hits;
    std::vector<std::string> enters;
    std::vector<std::string> stays;
    std::function<void(const Collision2D&)> onCollision;
    std::function<void(Collider2D&)> onStay;

    void OnCollisionEnter2D(const Collision2D& c) override {
        auto* rb = gameObject().GetComponent<Rigidbody2D>();
        hits.push_back(
            {c.gameObject->name, c.point, transform().position(), rb ? rb->velocity() : Vec2{}});
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter2D(Collider2D& other) override { enters.push_back(other.gameObject().name); }
    void OnTriggerStay2D(Collider2D& other) override {
        stays.push_back(other.gameObject().name);
        if (onStay) onStay(other);
    }
    int StaysOf(const std::string& name) const {
        return int(std::count(stays.begin(), stays.end(), name));
    }
};

GameObject* Ball(World& w, const std::string& name, Vec2 pos, BodyType type) {
    GameObject* o = w.CreateObject(name);
    o->transform().localPosition = pos;
    o->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetGravityScale(0);
    o->AddComponent<Probe>();
    return o;
}

GameObject* Box(World& w, const std::string& name, Vec2 pos, Vec2 size, bool trigger) {
    GameObject* o = w.CreateObject(name);
    o->transform().localPosition = pos;
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    o->AddComponent<Probe>();
    return o;
}

Probe& ProbeOf(GameObject* o) {
    return *o->GetComponent<Probe>();
}

}  // namespace

// The shot: 20 units/s, off the right wall, onto a resting ball placed on the reflected path;
// the landing handler freezes the shot where it touched. Steep and grazing shots alike keep
// their speed at the wall (a grazing one hits it at under 1 unit/s across).
TEST(Physics, BulletBouncesOffWallWithSpeedKeptAndLandsOnKinematicBall) {
    for (Vec2 dirIn : {Vec2{0.5f, std::sqrt(3.0f) * 0.5f}, Vec2{0.04f, 1.0f}.Normalized()}) {
        SCOPED_TRACE(dirIn.x);
        World w;
        GameObject* wall = Box(w, "Wall", {3.0f, 20.0f}, {1.0f, 80.0f}, false);
        wall->GetComponent<BoxCollider2D>()->sharedMaterial =
            std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{1.0f, 0.0f});

        const Vec2 start{1.0f, 0.0f};
        const Vec2 dirOut{-dirIn.x, dirIn.y};
        // The wall's face is at x = 2.5 (plus Box2D's 0.01 skin): the centre turns at x ~ 1.99.
        const Vec2 bounce = start + dirIn * ((1.99f - start.x) / dirIn.x);
        const Vec2 targetPos = bounce + dirOut * 4.0f;
        GameObject* target = Ball(w, "Target", targetPos, BodyType::Kinematic);

        GameObject* shot = Ball(w, "Shot", start, BodyType::Dynamic);
        auto* rb = shot->GetComponent<Rigidbody2D>();
        rb->SetBullet(true);
        rb->SetVelocity(dirIn * 20.0f);
        ProbeOf(shot).onCollision = [&](const Collision2D& c) {
            if (c.gameObject->name != "Target") return;
            rb->SetVelocity({0, 0});
            rb->SetKinematic(true);
        };

        Frames(w, 100);

        auto& hits = ProbeOf(shot).hits;
        ASSERT_EQ(hits.size(), 2u);
        EXPECT_EQ(hits[0].other, "Wall");
        EXPECT_NEAR(hits[0].selfVelocity.Length(), 20.0f, 0.01f);
        EXPECT_NEAR(hits[0].selfVelocity.x, dirOut.x * 20.0f, 0.05f);
        EXPECT_NEAR(hits[0].point.x, 2.5f, 0.02f);
        EXPECT_NEAR(hits[0].selfPosition.x, bounce.x, 0.02f);  // where it touched the wall
        EXPECT_NEAR(hits[0].selfPosition.y, bounce.y, 0.05f);

        EXPECT_EQ(hits[1].other, "Target");
        Vec2 touchCentre = targetPos - dirOut * 1.0f;
        Vec2 touchPoint = targetPos - dirOut * 0.5f;
        EXPECT_NEAR(hits[1].point.x, touchPoint.x, 0.05f);
        EXPECT_NEAR(hits[1].point.y, touchPoint.y, 0.05f);
        EXPECT_NEAR(hits[1].selfPosition.x, touchCentre.x, 0.05f);
        EXPECT_NEAR(hits[1].selfPosition.y, touchCentre.y, 0.05f);

        auto& targetHits = ProbeOf(target).hits;
        ASSERT_EQ(targetHits.size(), 1u);
        EXPECT_EQ(targetHits[0].other, "Shot");
        EXPECT_NEAR(targetHits[0].point.x, touchPoint.x, 0.05f);
        EXPECT_NEAR(targetHits[0].point.y, touchPoint.y, 0.05f);
        ASSERT_EQ(ProbeOf(wall).hits.size(), 1u);
        EXPECT_EQ(ProbeOf(wall).hits[0].other, "Shot");

        // Frozen where it touched, and it stays there.
        Vec3 landed = shot->transform().position();
        EXPECT_NEAR(landed.x, touchCentre.x, 0.05f);
        EXPECT_NEAR(landed.y, touchCentre.y, 0.05f);
        Frames(w, 30);
        EXPECT_EQ(shot->transform().position(), landed);
        EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
    }
}

TEST(Physics, RestingKinematicBallGetsTriggerStayEveryStepAndNoneWhilePaused) {
    World w;
    GameObject* line = Box(w, "Line", {0, 0}, {6.0f, 1.0f}, true);
    GameObject* ball = Ball(w, "Ball", {1.0f, 0.2f}, BodyType::Kinematic);

    Frames(w, 60);  // one second of game time
    EXPECT_EQ(ProbeOf(line).StaysOf("Ball"), 50);
    EXPECT_EQ(ProbeOf(ball).StaysOf("Line"), 50);
    EXPECT_EQ(ProbeOf(line).enters, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ProbeOf(ball).enters, std::vector<std::string>{"Line"});

    Time::SetTimeScale(0);
    Frames(w, 60);
    EXPECT_EQ(ProbeOf(line).StaysOf("Ball"), 50);

    Time::SetTimeScale(1);
    Frames(w, 30);
    EXPECT_EQ(ProbeOf(line).StaysOf("Ball"), 75);
    EXPECT_EQ(ProbeOf(line).enters.size(), 1u);  // it never left
}

// Each way of taking a resting ball off the line stops the reports from the next step on.
TEST(Physics, ColliderTakenOffTheTriggerStopsBeingReported) {
    struct Case {
        const char* name;
        std::function<void(GameObject* ball, GameObject* line)> off;
        std::function<void(GameObject* ball, GameObject* line)> on;
    };
    const std::vector<Case> cases = {
        {"collider disabled",
         [](GameObject* b, GameObject*) { b->GetComponent<Collider2D>()->SetEnabled(false); },
         [](GameObject* b, GameObject*) { b->GetComponent<Collider2D>()->SetEnabled(true); }},
        {"object inactive", [](GameObject* b, GameObject*) { b->SetActive(false); },
         [](GameObject* b, GameObject*) { b->SetActive(true); }},
        {"moved by game code",
         [](GameObject* b, GameObject*) {
             b->transform().localPosition = {0, 5.0f, 0};
         },
         [](GameObject* b, GameObject*) {
             b->transform().localPosition = {1.0f, 0.2f, 0};
         }},
        {"trigger scaled down",
         [](GameObject*, GameObject* l) {
             l->transform().localScale = {0.1f, 1, 1};
         },
         [](GameObject*, GameObject* l) {
             l->transform().localScale = {1, 1, 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject* line = Box(w, "Line", {0, 0}, {6.0f, 1.0f}, true);
        GameObject* ball = Ball(w, "Ball", {1.0f, 0.2f}, BodyType::Kinematic);
        Frames(w, 6);
        const int before = ProbeOf(line).StaysOf("Ball");
        ASSERT_GT(before, 0);

        c.off(ball, line);
        Frames(w, 12);
        EXPECT_EQ(ProbeOf(line).StaysOf("Ball"), before);
        EXPECT_EQ(ProbeOf(ball).StaysOf("Line"), before);

        c.on(ball, line);
        Frames(w, 3);
        EXPECT_GT(ProbeOf(line).StaysOf("Ball"), before);
        EXPECT_EQ(ProbeOf(line).enters.size(), 2u);  // back on the line: a new enter
    }
}

// A handler that switches another collider off within the same step's reports: that collider
// is not reported afterwards, not even later in the same dispatch.
TEST(Physics, ColliderSwitchedOffInsideACallbackIsNotReportedAtOnce) {
    World w;
    GameObject* line = Box(w, "Line", {0, 0}, {6.0f, 1.0f}, true);
    Ball(w, "A", {-1.0f, 0}, BodyType::Kinematic);
    GameObject* b = Ball(w, "B", {1.0f, 0}, BodyType::Kinematic);
    ProbeOf(line).onStay = [&](Collider2D& other) {
        if (other.gameObject().name == "A") b->GetComponent<Collider2D>()->SetEnabled(false);
    };
    Frames(w, 30);
    EXPECT_GT(ProbeOf(line).StaysOf("A"), 0);
    EXPECT_EQ(ProbeOf(line).StaysOf("B"), 0);
    EXPECT_TRUE(ProbeOf(b).stays.empty());
    EXPECT_TRUE(ProbeOf(b).enters.empty());
}

// A dynamic ball falls onto a floor; its contact handler changes the world in each of the ways
// the board does. None may crash, and each must take effect.
TEST(Physics, BodyChangesInsideCallbacksAreSafe) {
    struct Case {
        const char* name;
        std::function<void(GameObject* ball, GameObject* floor)> act;
        std::function<void(World& w, GameObject* ball, float floorTouchY)> check;
    };
    const std::vector<Case> cases = {
        {"freeze",
         [](GameObject* b, GameObject*) {
             auto* rb = b->GetComponent<Rigidbody2D>();
             rb->SetVelocity({0, 0});
             rb->SetBodyType(BodyType::Kinematic);
         },
         [](World&, GameObject* b, float touchY) {
             EXPECT_NEAR(b->transform().position().y, touchY, 0.05f);
             EXPECT_TRUE(b->GetComponent<Rigidbody2D>()->isKinematic());
         }},
        {"collider off: falls through",
         [](GameObject* b, GameObject*) { b->GetComponent<Collider2D>()->SetEnabled(false); },
         [](World&, GameObject* b, float touchY) {
             EXPECT_LT(b->transform().position().y, touchY - 1.0f);
         }},
        {"cut loose: gravity and a push",
         [](GameObject* b, GameObject*) {
             auto* rb = b->GetComponent<Rigidbody2D>();
             b->GetComponent<Collider2D>()->SetEnabled(false);
             rb->SetGravityScale(2);
             rb->AddForce({50, 0});
         },
         [](World&, GameObject* b, float touchY) {
             EXPECT_GT(b->transform().position().x, 0.5f);
             EXPECT_LT(b->transform().position().y, touchY - 1.0f);
         }},
        {"destroy self", [](GameObject* b, GameObject*) { b->world().Destroy(b); },
         [](World& w, GameObject*, float) { EXPECT_EQ(w.Find("Ball"), nullptr); }},
        {"destroy the floor", [](GameObject*, GameObject* f) { f->world().Destroy(f); },
         [](World& w, GameObject* b, float touchY) {
             EXPECT_EQ(w.Find("Floor"), nullptr);
             EXPECT_LT(b->transform().position().y, touchY - 1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        GameObject* floor = Box(w, "Floor", {0, 0}, {10.0f, 1.0f}, false);
        GameObject* ball = Ball(w, "Ball", {0, 3.0f}, BodyType::Dynamic);
        ball->GetComponent<Rigidbody2D>()->SetGravityScale(1);
        bool acted = false;
        ProbeOf(ball).onCollision = [&](const Collision2D&) {
            if (acted) return;
            acted = true;
            c.act(ball, floor);
        };
        Frames(w, 90);
        ASSERT_TRUE(acted);
        c.check(w, ball, 1.0f);
    }
}

// The same kinds of change made inside trigger callbacks, on the trigger's side (cut a ball
// loose) and on the ball's side (destroy itself, switch the trigger off).
TEST(Physics, ChangesInsideTriggerCallbacksAreSafe) {
    World w;
    GameObject* line = Box(w, "Line", {0, 0}, {6.0f, 1.0f}, true);
    GameObject* a = Ball(w, "A", {-1.0f, 0}, BodyType::Kinematic);
    GameObject* b = Ball(w, "B", {1.0f, 0}, BodyType::Kinematic);
    ProbeOf(line).onStay = [&](Collider2D& other) {
        if (other.gameObject().name != "A") return;
        auto* rb = a->GetComponent<Rigidbody2D>();
        rb->SetBodyType(BodyType::Dynamic);
        rb->SetGravityScale(2);
        other.SetEnabled(false);
    };
    ProbeOf(b).onStay = [&](Collider2D& trigger) {
        trigger.SetEnabled(false);
        w.Destroy(b);
    };
    Frames(w, 60);
    EXPECT_EQ(w.Find("B"), nullptr);
    EXPECT_LT(a->transform().position().y, -3.0f);  // falls freely once cut loose
    EXPECT_EQ(ProbeOf(line).StaysOf("A"), 1);
    EXPECT_EQ(ProbeOf(line).StaysOf("B"), 1);
}

TEST(Physics, PointerHitTestTakesTheTopmostColliderAndClicksReachIt) {
    Screen::SetSize(1080, 1920);
    World w;
    GameObject* cam = w.CreateObject("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 5.0f;
    cam->transform().localPosition = {0, 0, -10};

    GameObject* back = Box(w, "Back", {0, 0}, {4, 4}, false);
    back->AddComponent<SpriteRenderer>()->sortingOrder = 5;
    GameObject* front = Box(w, "Front", {0.5f, 0}, {1, 1}, true);  // triggers count too
    front->AddComponent<SpriteRenderer>()->sortingOrder = 6;
    GameObject* later = Box(w, "Later", {-1.0f, 0}, {1, 1}, false);
    later->AddComponent<SpriteRenderer>()->sortingOrder = 5;
    GameObject* circle = Ball(w, "Round", {0, 3.0f}, BodyType::Kinematic);

    EXPECT_EQ(w.PointerHitTest({0.5f, 0}), front);
    EXPECT_EQ(w.PointerHitTest({-1.0f, 0.4f}), later);  // same order: the last created wins
    EXPECT_EQ(w.PointerHitTest({1.5f, 1.5f}), back);
    EXPECT_EQ(w.PointerHitTest({0.3f, 3.3f}), circle);
    EXPECT_EQ(w.PointerHitTest({0.4f, 3.4f}), nullptr);  // outside the circle, inside its square
    EXPECT_EQ(w.PointerHitTest({3.0f, 0}), nullptr);

    front->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(w.PointerHitTest({0.5f, 0}), back);

    // A rotated, scaled box.
    back->transform().localEulerAngles = {0, 0, 45};
    back->transform().localScale = {0.5f, 0.5f, 1};
    EXPECT_EQ(w.PointerHitTest({1.2f, 0}), back);
    EXPECT_EQ(w.PointerHitTest({0.9f, 0.9f}), nullptr);

    // `click NAME` finds the collider's screen centre; a press there reaches its object.
    struct Clicks : Component {
        int downs = 0, ups = 0;
        void OnMouseDown() override { ++downs; }
        void OnMouseUp() override { ++ups; }
    };
    auto* clicks = later->AddComponent<Clicks>();
    auto at = w.LocateClickable("Later");
    ASSERT_TRUE(at.has_value());
    Vec2 expected = cam->GetComponent<Camera>()->WorldToScreenPoint({-1.0f, 0, 0});
    EXPECT_NEAR(at->x, expected.x, 0.01f);
    EXPECT_NEAR(at->y, expected.y, 0.01f);
    Input::FeedPointerDown(*at);
    w.Step(kFrame);
    Input::FeedPointerUp(*at);
    w.Step(kFrame);
    EXPECT_EQ(clicks->downs, 1);
    EXPECT_EQ(clicks->ups, 1);
    later->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_FALSE(w.LocateClickable("Later").has_value());
}

// A moving body, and anything riding on it, is drawn between its last two steps; a body that
// rests, or one that game code has just moved, is drawn where its transform is.
TEST(Physics, DrawnPositionFollowsMovingBodiesBetweenSteps) {
    World w;
    GameObject* ball = Ball(w, "ball", {0, 0}, BodyType::Dynamic);
    GameObject* rider = w.CreateObject("rider", ball);
    rider->transform().localPosition = {0.25f, 0, 0};
    GameObject* rest = Ball(w, "rest", {5, 5}, BodyType::Kinematic);
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 6});
    Frames(w, 4);  // 4/60 s: three steps and a third of a step past the last one
    PhysicsWorld* physics = PhysicsWorld::Find(w);
    ASSERT_TRUE(physics);
    ASSERT_TRUE(physics->DrawnPosition(*ball));
    float f = w.fixedStepFraction();
    EXPECT_NEAR(f, (4 * kFrame - 3 * Time::kFixedDeltaTime) / Time::kFixedDeltaTime, 1e-3f);
    const float stepLength = 6 * Time::kFixedDeltaTime;
    float y = ball->transform().position().y;
    EXPECT_NEAR(physics->DrawnPosition(*ball)->y, y - stepLength * (1 - f), 1e-4f);
    EXPECT_NEAR(physics->DrawnPosition(*rider)->x, 0.25f, 1e-4f);
    EXPECT_NEAR(physics->DrawnPosition(*rider)->y, physics->DrawnPosition(*ball)->y, 1e-4f);
    EXPECT_FALSE(physics->DrawnPosition(*rest));
    ball->transform().SetPosition({2, 2, 0});  // moved by game code: no smear back
    EXPECT_FALSE(physics->DrawnPosition(*ball));
    EXPECT_FALSE(physics->DrawnPosition(*rider));
}
