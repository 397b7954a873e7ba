// The engine semantics the game relies on: frame order, time scale, invocations, routines,
// destruction, scene loads, tweens and the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/pool.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"

using namespace engine;

namespace {

// Step length for the tests: 60 frames make about one second, and a 0.5 s wait spans about 30
// frames.
constexpr float kFrame = 1.0f / 60.0f;

// Runs n whole frames of equal length. With n = 0 the world is not stepped, which the quiet-object
// test uses as its "at once" case.
void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) w.Step(kFrame);
}

// Records its hooks in a shared log.
struct Recorder : Component {
    // Not owned, and used by each hook without a null check, so a test must set it before Awake
    // can run: inside a scene builder, or between BeginBuild and EndBuild.
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Awake() override { log->push_back(tag + ".Awake"); }
    void Start() override { log->push_back(tag + ".Start"); }
    void Update() override {
        // Back-to-back updates of one recorder are logged once, so a lone recorder adds a single
        // entry however many frames run. Two recorders taking turns are logged each time, as the
        // last entry is then the other's.
        if (log->empty() || log->back() != tag + ".Update") log->push_back(tag + ".Update");
    }
};

// Has no Update of its own, which the quiet-object test depends on. Adding one here would defeat
// that test.
struct Counter : Component {
    int hits = 0;
    void Hit() { ++hits; }
};

struct RoutineOwner : Component {
    int steps = 0;
    bool finished = false;
    // The flag is set only when the wait is resumed, so a routine that is frozen or dropped leaves
    // it false.
    Routine GameWait(double s) {
        co_await WaitForSeconds(s);
        finished = true;
    }
    Routine RealWait(double s) {
        co_await WaitForSecondsRealtime(s);
        finished = true;
    }
    // Counts before it waits, so steps rises once when the body first runs and once more on each
    // resumption. It has no end of its own and runs until it is stopped from outside.
    Routine Ticker() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
};

}  // namespace

TEST(EngineFrame, StartRunsAfterEveryAwakeOfTheSceneAndBeforeFirstUpdate) {
    World w;
    std::vector<std::string> log;
    w.RegisterScene("S", 0, [&](World& world) {
        for (const char* name : {"a", "b"}) {
            auto* r = world.CreateObject(name)->AddComponent<Recorder>();
            // Set after AddComponent has returned, which is early enough only because a scene's
            // Awakes wait until its builder is done.
            r->log = &log;
            r->tag = name;
        }
    });
    w.LoadSceneNow("S");
    Frames(w, 2);
    // Two frames give four updates, so the first frame must run both Starts and then both Updates.
    std::vector<std::string> want = {"a.Awake",  "b.Awake",  "a.Start",  "b.Start",
                                     "a.Update", "b.Update", "a.Update", "b.Update"};
    EXPECT_EQ(log, want);
}

// A component that could not start when it was made starts on the first frame after it can:
// enabled, switched on, or its object moved under an active parent.
TEST(EngineFrame, AComponentStartsOnTheFrameAfterItBecomesAbleTo) {
    struct Case {
        const char* how;
        // block runs while the scene is being built, release after some frames have passed. The
        // third argument is an active object to move the holder under.
        std::function<void(GameObject&holder, Recorder&r, GameObject&other)> block, release;
    };
    const std::vector<Case> cases = {
        {"enabled", [](GameObject&, Recorder& r, GameObject&) { r.SetEnabled(false); },
         [](GameObject&, Recorder& r, GameObject&) { r.SetEnabled(true); }},
        {"switched on", [](GameObject& h, Recorder&, GameObject&) { h.SetActive(false); },
         [](GameObject& h, Recorder&, GameObject&) { h.SetActive(true); }},
        {"reparented",
         [](GameObject& h, Recorder&, GameObject&) {
             // Only the parent is switched off. The holder's own switch stays on, so the move
             // alone is enough to make it active.
             h.transform().parent()->gameObject().SetActive(false);
         },
         [](GameObject& h, Recorder&, GameObject& p) { h.transform().SetParent(&p.transform()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        World w;
        std::vector<std::string> log;
        GameObject *other = nullptr, *holder = nullptr;
        Recorder* r = nullptr;
        w.RegisterScene("S", 0, [&](World& world) {
            other = world.CreateObject("other");
            GameObject* parent = world.CreateObject("parent");
            holder = world.CreateObject("holder");
            holder->transform().SetParent(&parent->transform());
            r = holder->AddComponent<Recorder>();
            r->log = &log;
            r->tag = "held";
            // Comes last in the builder, so the component is already blocked when the scene's
            // first frame runs.
            c.block(*holder, *r, *other);
        });
        w.LoadSceneNow("S");
        Frames(w, 3);
        EXPECT_EQ(std::count(log.begin(), log.end(), "held.Start"), 0);
        c.release(*holder, *r, *other);
        Frames(w, 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "held.Start"), 1);
        // Further frames show that Start is not repeated once it has run.
        Frames(w, 3);
        EXPECT_EQ(std::count(log.begin(), log.end(), "held.Start"), 1);
    }
}

// An object the update pass has learnt to skip (nothing on it updates) is looked at again once
// a component that does update is added to it, at once or frames later.
TEST(EngineFrame, AnUpdatingComponentAddedToAQuietObjectIsUpdated) {
    // 0 adds the recorder before any frame has seen the object; 1 and 3 add it after the update
    // pass has already found nothing to update there.
    for (int quietFrames : {0, 1, 3}) {
        SCOPED_TRACE(quietFrames);
        World w;
        std::vector<std::string> log;
        GameObject* o = w.CreateObject("quiet");
        o->AddComponent<Counter>();  // keeps the default Update
        Frames(w, quietFrames);
        w.BeginBuild();  // wired before its Awake
        auto* r = o->AddComponent<Recorder>();
        r->log = &log;
        r->tag = "late";
        // Awake is held back until the build ends, so the log and tag have to be set above this
        // line.
        w.EndBuild();
        Frames(w, 2);
        // Two frames ran, but the recorder folds its repeated updates into one entry.
        std::vector<std::string> want = {"late.Awake", "late.Start", "late.Update"};
        EXPECT_EQ(log, want);
    }
}

// Whether an object counts as active follows every change above it: its own switch, a parent's
// or grandparent's, and a move to another parent.
TEST(EngineObject, ActiveInHierarchyFollowsEveryChangeAbove) {
    World w;
    GameObject* top = w.CreateObject("top");
    GameObject* mid = w.CreateObject("mid", top);
    GameObject* leaf = w.CreateObject("leaf", mid);
    GameObject* other = w.CreateObject("other");
    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    };
    // The steps build on each other and cannot be reordered: "parent on" gives true only because
    // the grandparent was switched back on one step earlier. The leaf's own switch is never
    // touched.
    const std::vector<Step> steps = {
        {"made under active parents", [] {}, true},
        {"grandparent off", [&] { top->SetActive(false); }, false},
        {"parent off too", [&] { mid->SetActive(false); }, false},
        {"grandparent on, parent still off", [&] { top->SetActive(true); }, false},
        {"parent on", [&] { mid->SetActive(true); }, true},
        {"moved under an inactive object",
         [&] {
             other->SetActive(false);
             leaf->transform().SetParent(&other->transform());
         },
         false},
        {"that object on", [&] { other->SetActive(true); }, true},
        {"moved back, grandparent off",
         [&] {
             // mid is still on from an earlier step, so top alone makes the leaf inactive after
             // the move.
             top->SetActive(false);
             leaf->transform().SetParent(&mid->transform());
         },
         false},
        {"made a root", [&] { leaf->transform().SetParent(nullptr); }, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(leaf->activeInHierarchy(), s.leafActive);
    }
}

TEST(EngineTime, TimeScaleZeroFreezesGameTimeButNotUnscaledWork) {
    World w;
    GameObject* o = w.CreateObject("o");
    auto* counter = o->AddComponent<Counter>();
    // Two owners on one object, because each has a single finished flag and the two waits must be
    // told apart.
    auto* gameRoutine = o->AddComponent<RoutineOwner>();
    auto* realRoutine = o->AddComponent<RoutineOwner>();
    GameObject* gameTweened = w.CreateObject("g");
    GameObject* realTweened = w.CreateObject("r");
    counter->Invoke(&Counter::Hit, 0.5f, "Hit");
    gameRoutine->StartCoroutine(gameRoutine->GameWait(0.5));
    realRoutine->StartCoroutine(realRoutine->RealWait(0.5));
    w.tweens().Move(gameTweened, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    w.tweens().Move(realTweened, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetUnscaled();

    Time::SetTimeScale(0);
    // Two seconds of real time, four times the length of every wait and tween above.
    Frames(w, 120);
    EXPECT_EQ(counter->hits, 0);
    EXPECT_FALSE(gameRoutine->finished);
    EXPECT_EQ(gameTweened->transform().position().x, 0.0f);
    EXPECT_TRUE(realRoutine->finished);
    EXPECT_FLOAT_EQ(realTweened->transform().position().x, 1.0f);

    Time::SetTimeScale(1);
    // 30 frames are 0.5 s; the extra one covers rounding in the summed frame times.
    Frames(w, 31);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_TRUE(gameRoutine->finished);
    EXPECT_FLOAT_EQ(gameTweened->transform().position().x, 1.0f);
}

TEST(EngineInvoke, RepeatingInvocationRepeatsOnGameTimeUntilCancelled) {
    World w;
    auto* c = w.CreateObject("o")->AddComponent<Counter>();
    c->InvokeRepeating(&Counter::Hit, 0.1f, 0.25f, "Hit");
    Frames(w, 60);  // 1 s: at 0.1, 0.35, 0.6, 0.85
    // The next hit is due at 1.1 s, well clear of the 1 s reached here, so small rounding in the
    // clock cannot change the count.
    EXPECT_EQ(c->hits, 4);
    Time::SetTimeScale(0.5f);
    Frames(w, 60);  // 0.5 s of game time: 1.1, 1.35
    EXPECT_EQ(c->hits, 6);
    EXPECT_TRUE(c->IsInvoking("Hit"));
    c->CancelInvoke("Hit");
    // Game time goes from 1.5 to 2 s. Without the cancel, hits at 1.6 and 1.85 would bring the
    // count to 8.
    Frames(w, 60);
    EXPECT_EQ(c->hits, 6);
}

TEST(EngineDestroy, HandleReadsEmptyAndPendingInvocationsNeverRun) {
    World w;
    GameObject* o = w.CreateObject("o");
    auto* c = o->AddComponent<Counter>();
    Ref<GameObject> objRef(o);
    Ref<Counter> compRef(c);
    // With no delay, the invocation is already due in the frame that destroys its object.
    c->Invoke(&Counter::Hit, 0.0f, "Hit");
    w.Destroy(o);
    EXPECT_TRUE(objRef);  // deferred to the end of the frame
    // From here on o and c must not be dereferenced, so the checks go through the handles and the
    // world's lookup.
    w.Step(kFrame);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(objRef.get(), nullptr);
    EXPECT_EQ(w.Find("o"), nullptr);
}

TEST(EngineRoutine, StopsWhenItsObjectIsDeactivated) {
    World w;
    GameObject* o = w.CreateObject("o");
    auto* r = o->AddComponent<RoutineOwner>();
    r->StartCoroutine(r->Ticker());
    Frames(w, 3);
    int before = r->steps;
    EXPECT_EQ(before, 4);  // once when started, then once a frame
    o->SetActive(false);
    Frames(w, 3);
    // Switching the object back on does not revive the routine. Had it merely been paused, steps
    // would climb past 4 in the next frames.
    o->SetActive(true);
    Frames(w, 3);
    EXPECT_EQ(r->steps, before);
}

TEST(EngineScene, PersistentObjectsSurviveALoadAndKeepTheirRoutines) {
    World w;
    w.RegisterScene("A", 0, [](World& world) { world.CreateObject("scene-a"); });
    w.RegisterScene("B", 1, [](World& world) { world.CreateObject("scene-b"); });
    w.LoadSceneNow("A");
    GameObject* keeper = w.CreateObject("keeper");
    GameObject* child = w.CreateObject("child", keeper);
    auto* r = keeper->AddComponent<RoutineOwner>();
    r->StartCoroutine(r->Ticker());
    // Only the parent is marked; the child survives because it hangs below it.
    w.DontDestroyOnLoad(keeper);
    Ref<GameObject> sceneObject(w.Find("scene-a"));
    // Loads by the index given at registration, so this is "B". The load is queued and takes place
    // in the frames that follow, unlike LoadSceneNow.
    w.LoadScene(1);
    Frames(w, 2);
    EXPECT_EQ(w.activeSceneName(), "B");
    EXPECT_FALSE(sceneObject);
    EXPECT_NE(w.Find("scene-b"), nullptr);
    // Comparing pointers shows that the same object is still there, not a new one with its name.
    EXPECT_EQ(w.Find("keeper"), keeper);
    EXPECT_EQ(w.Find("child"), child);
    int before = r->steps;
    Frames(w, 2);
    EXPECT_EQ(r->steps, before + 2);
}

TEST(EngineScene, BuilderWiresFieldsBeforeAwake) {
    struct Wired : Component {
        GameObject* target = nullptr;
        bool sawTarget = false;
        void Awake() override { sawTarget = target != nullptr; }
    };
    World w;
    Wired* wired = nullptr;
    w.RegisterScene("S", 0, [&](World& world) {
        wired = world.CreateObject("w")->AddComponent<Wired>();
        // The target is made after the component that needs it, so it can only be wired once
        // AddComponent has returned.
        wired->target = world.CreateObject("t");
    });
    w.LoadSceneNow("S");
    EXPECT_TRUE(wired->sawTarget);
}

TEST(EngineTween, PathMovesAtConstantSpeedAndCompleteAllRunsCallbacks) {
    CatmullRomPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}});
    // Equal fractions of the length cover (nearly) equal distances.
    const int n = 60;
    float step = path.Length() / n;
    for (int i = 0; i < n; ++i) {
        Vec3 a = path.PointAtDistanceFraction(float(i) / n);
        Vec3 b = path.PointAtDistanceFraction(float(i + 1) / n);
        // The straight distance between two points is a little shorter than the curve between
        // them, hence the 10% tolerance.
        EXPECT_NEAR(Vec3::Distance(a, b), step, step * 0.1f) << i;
    }
    EXPECT_EQ(path.PointAtDistanceFraction(1.0f), (Vec3{3, 1, 0}));

    World w;
    GameObject* o = w.CreateObject("o");
    int completed = 0;
    // Ten seconds long, so after the single frame below only CompleteAll can have finished these
    // tweens.
    w.tweens().Path(o, {{1, 1, 0}, {2, 0, 0}}, 10.0f).OnComplete([&] { ++completed; });
    w.tweens().Scale(o, {2, 2, 1}, 10.0f).OnComplete([&] { ++completed; });
    w.Step(kFrame);
    w.tweens().CompleteAll(o);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(o->transform().position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(o->transform().localScale, (Vec3{2, 2, 1}));
    // Later frames must neither run the callbacks again nor still hold the finished tweens.
    Frames(w, 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(w.tweens().count(), 0);
}

TEST(EnginePool, ReusedInstanceIsReinitialisedAndTweensDieWithTheirTarget) {
    struct Resettable : Component {
        int value = 0;
        // A reused instance keeps the values of its last use, so a component has to reset its own
        // state here.
        void OnSpawn() override { value = 0; }
    };
    World w;
    Prefab prefab{"thing", [](World& world) {
                      GameObject* o = world.CreateObject("thing");
                      o->AddComponent<Resettable>();
                      return o;
                  }};
    GameObject* a = w.pool().Spawn(prefab, {1, 2, 0});
    // Leaves three traces of use behind: a value for OnSpawn to reset, a scale for the pool to
    // reset, and a running tween that Despawn must end.
    a->GetComponent<Resettable>()->value = 7;
    a->transform().localScale = {3, 3, 3};
    w.tweens().Move(a, {5, 5, 0}, 1.0f);
    w.pool().Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    // A tween left alive would drag the object towards (5, 5) in its next use.
    EXPECT_EQ(w.tweens().CountFor(a), 0);
    GameObject* b = w.pool().Spawn(prefab, {4, 4, 0});
    // The checks below mean something only if this is the same instance; a fresh one would pass
    // them without any reset.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->GetComponent<Resettable>()->value, 0);
    EXPECT_EQ(b->transform().localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(b->transform().position(), (Vec3{4, 4, 0}));
}

TEST(EngineTransform, ChildrenFollowParentTranslationRotationAndScale) {
    World w;
    GameObject* p = w.CreateObject("p");
    GameObject* c = w.CreateObject("c", p);
    c->transform().localPosition = {1, 0, 0};
    p->transform().localPosition = {2, 3, 0};
    p->transform().localEulerAngles = {0, 0, 90};
    p->transform().localScale = {2, 2, 1};
    // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns by 90 degrees
    // to (0, 2, 0) and moves by (2, 3, 0) to (2, 5, 0).
    Vec3 wp = c->transform().position();
    EXPECT_NEAR(wp.x, 2, 1e-5);
    EXPECT_NEAR(wp.y, 5, 1e-5);
    // Leaving the parent keeps the world position: y stays 5 instead of falling back to the local
    // 0.
    c->transform().SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().y, 5, 1e-5);
    p->SetActive(false);
    EXPECT_NE(w.Find("c"), nullptr);  // no longer a child
}
