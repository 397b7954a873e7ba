// The engine's own rules, each pinned so that breaking it fails here: the frame order of
// World::Step, the frame-time cap, nothing timed running for an object destroyed earlier in the
// frame, the world's teardown matching normal destruction, and each world keeping its own clock,
// input and pending load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/one_instance.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

// Records the input and fixed-step points of the frame, where physics and UI plug in.
struct RecordingSystem : WorldSystem {
    Calls* log = nullptr;
    int fixedSteps = 0;
    void OnInput(World&) override { log->push_back("input"); }
    void FixedStep(World&, float) override { ++fixedSteps; }
};

// Hears the physics fixed steps: a trigger with a resting ball inside is told of it each step.
struct TriggerRecorder : Component {
    Calls* log = nullptr;
    void OnTriggerStay2D(Collider2D&) override {
        if (log->empty() || log->back() != "OnTriggerStay2D") log->push_back("OnTriggerStay2D");
    }
};

// Records every hook the world calls on it, in order.
struct HookRecorder : Component {
    Calls* log = nullptr;
    bool destroySelfInRoutine = false;
    void Start() override { log->push_back("Start"); }
    void Update() override { log->push_back("Update"); }
    void OnMouseDown() override { log->push_back("OnMouseDown"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
    void Invoked() { log->push_back("invocation"); }
    Routine Waiting() {
        co_await NextFrame();
        log->push_back("routine");
        if (destroySelfInRoutine) world().Destroy(&gameObject());
    }
};

// A world with a main camera whose pointer hit test always answers `target`.
struct PointerWorld {
    World w;
    explicit PointerWorld(GameObject** target) {
        GameObject* cam = w.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        w.SetPointerHitTest([target](Vec2) { return *target; });
    }
};

}  // namespace

TEST(EngineRules, StepRunsEachStageOfTheFrameInTheStatedOrder) {
    GameObject* target = nullptr;
    PointerWorld pw(&target);
    World& w = pw.w;
    Calls log;
    auto system = std::make_unique<RecordingSystem>();
    system->log = &log;
    w.AddSystem(std::move(system));
    w.RegisterScene("Next", 1, [&](World&) { log.push_back("load"); });

    GameObject* zone = w.CreateObject("zone");
    w.DontDestroyOnLoad(zone);
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetTrigger(true);
    zone->AddComponent<TriggerRecorder>()->log = &log;
    GameObject* ball = w.CreateObject("ball");
    w.DontDestroyOnLoad(ball);
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Kinematic);
    // Physics answers pointer hits with its colliders; this test's pointer goes to the recorder.
    w.SetPointerHitTest([&target](Vec2) { return target; });

    target = w.CreateObject("recorder");
    w.DontDestroyOnLoad(target);
    auto* rec = target->AddComponent<HookRecorder>();
    rec->log = &log;
    rec->destroySelfInRoutine = true;
    rec->Invoke(&HookRecorder::Invoked, 0.0f, "Invoked");
    rec->StartCoroutine(rec->Waiting());
    bool tweened = false;
    GameObject* tweenedObject = w.CreateObject("tweened");
    w.DontDestroyOnLoad(tweenedObject);
    w.tweens().Value(tweenedObject, 0, 1, 1.0f, [&](float) {
        if (!tweened) log.push_back("tween");
        tweened = true;
    });
    w.LoadScene("Next");
    Input::FeedPointerDown({10, 10});

    w.Step(0.05f);  // two fixed steps
    Calls want = {"input",      "OnMouseDown", "load",  "Start",     "OnTriggerStay2D", "Update",
                  "invocation", "routine",     "tween", "OnDisable", "OnDestroy"};
    EXPECT_EQ(log, want);
}

TEST(EngineRules, FrameTimeIsCappedAndNeverNegative) {
    struct Case {
        float real;
        float delta;
        int fixedSteps;
    };
    for (Case c : {Case{10.0f, 1.0f / 3.0f, 16}, Case{0.1f, 0.1f, 5}, Case{-1.0f, 0.0f, 0}}) {
        World w;
        Calls log;
        auto system = std::make_unique<RecordingSystem>();
        system->log = &log;
        RecordingSystem* s = system.get();
        w.AddSystem(std::move(system));
        w.Step(c.real);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.delta) << c.real;
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta) << c.real;
        EXPECT_NEAR(Time::time(), c.delta, 1e-6) << c.real;
        EXPECT_EQ(s->fixedSteps, c.fixedSteps) << c.real;
    }
}

TEST(EngineRules, NothingTimedRunsForAnObjectDestroyedEarlierInTheFrame) {
    // The killer is created first, so its Update runs before anything timed of the victim.
    struct Killer : Component {
        Ref<GameObject> victim;
        void Update() override { world().Destroy(victim.get()); }
    };
    World w;
    Calls log;
    GameObject* killer = w.CreateObject("killer");
    GameObject* victim = w.CreateObject("victim");
    killer->AddComponent<Killer>()->victim = victim;
    auto* rec = victim->AddComponent<HookRecorder>();
    rec->log = &log;
    rec->Invoke(&HookRecorder::Invoked, 0.0f, "Invoked");
    rec->StartCoroutine(rec->Waiting());
    w.tweens().Value(victim, 0, 1, 1.0f, [&](float) { log.push_back("tween"); });
    int completed = 0;
    w.tweens().Move(victim, {1, 0, 0}, 0.0f).OnComplete([&] { ++completed; });

    w.Step(1.0f / 60.0f);
    EXPECT_EQ(log, (Calls{"Start", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(w.tweens().count(), 0);
}

TEST(EngineRules, WorldTeardownDisablesThenDestroysLikeNormalDestruction) {
    // Three components: enabled, disabled, and on an inactive object. Each gets OnDisable only
    // if it had OnEnable, then OnDestroy.
    auto build = [](World& w, Calls& log) {
        for (const char* name : {"enabled", "disabled", "inactive"}) {
            GameObject* o = w.CreateObject(name);
            auto* rec = o->AddComponent<HookRecorder>();
            rec->log = &log;
            if (std::string(name) == "disabled") rec->SetEnabled(false);
            if (std::string(name) == "inactive") o->SetActive(false);
        }
        log.clear();
    };
    Calls normal;
    {
        World w;
        build(w, normal);
        for (GameObject* o : w.AllObjects()) w.Destroy(o);
        w.Step(1.0f / 60.0f);
    }
    Calls teardown;
    {
        World w;
        build(w, teardown);
    }
    EXPECT_EQ(normal, (Calls{"OnDisable", "OnDestroy", "OnDestroy", "OnDestroy"}));
    // The world goes in reverse creation order; what each component gets is the same.
    EXPECT_EQ(teardown, (Calls{"OnDestroy", "OnDestroy", "OnDisable", "OnDestroy"}));
}

TEST(EngineRules, EachWorldOwnsItsClockAndInput) {
    World outer;
    Time::SetTimeScale(0.5f);
    outer.Step(0.1f);
    Input::FeedKeyDown("a");
    {
        World inner;  // the current world while it lives: its clock and input start fresh
        EXPECT_EQ(Time::frameCount(), 0);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        inner.Step(0.1f);
        EXPECT_FALSE(Input::GetKeyDown("a"));
    }
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_NEAR(Time::time(), 0.05, 1e-6);
    outer.Step(0.1f);
    EXPECT_TRUE(Input::GetKeyDown("a"));
}

TEST(EngineRules, AQueuedLoadSurvivesMoreScenesBeingRegistered) {
    World w;
    w.RegisterScene("First", 0, [](World& world) { world.CreateObject("first"); });
    w.LoadScene("First");
    for (int i = 1; i <= 64; ++i) w.RegisterScene(std::to_string(i) + "th", i, nullptr);
    w.Step(1.0f / 60.0f);
    EXPECT_EQ(w.activeSceneName(), "First");
    EXPECT_NE(w.Find("first"), nullptr);
}

namespace {

// A scene service and an ad-style object, each claiming the one instance when they wake.
struct Service : Component {
    static OneInstance<Service> Instance;
    void Awake() override { Instance.Claim(this, "Service"); }
    void OnDestroy() override { Instance.Release(this); }
};
OneInstance<Service> Service::Instance;

struct InertTwin : Component {
    static OneInstance<InertTwin, SecondInstance::StayInert> Instance;
    bool inert = false;
    void Awake() override { inert = !Instance.Claim(this, "InertTwin"); }
    void OnDestroy() override { Instance.Release(this); }
};
OneInstance<InertTwin, SecondInstance::StayInert> InertTwin::Instance;

}  // namespace

TEST(EngineRulesDeathTest, ASecondSceneServiceAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World w;
    w.CreateObject("first")->AddComponent<Service>();
    EXPECT_DEATH(w.CreateObject("second")->AddComponent<Service>(),
                 "Service: a second instance was created");
}

TEST(EngineRules, TheOneInstanceReadsEmptyOnceGoneAndASecondCanStayInert) {
    World w;
    GameObject* first = w.CreateObject("first");
    auto* service = first->AddComponent<Service>();
    auto* twin = first->AddComponent<InertTwin>();
    EXPECT_EQ(Service::Instance.get(), service);
    auto* second = w.CreateObject("second")->AddComponent<InertTwin>();
    EXPECT_TRUE(second->inert);
    EXPECT_FALSE(twin->inert);
    EXPECT_EQ(InertTwin::Instance.get(), twin);

    w.Destroy(first);
    w.Step(1.0f / 60.0f);
    EXPECT_FALSE(Service::Instance);
    EXPECT_FALSE(InertTwin::Instance);
    // The slot is free again for the next scene's instance.
    auto* next = w.CreateObject("next")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance.get(), next);
}
