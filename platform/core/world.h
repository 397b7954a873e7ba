#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/frame_clock.h"
#include "platform/core/handle.h"
#include "platform/core/input_state.h"
#include "platform/core/object.h"
#include "platform/core/object_store.h"
#include "platform/core/routine.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scheduler.h"

namespace engine {

class Camera;
class Renderer;
class TweenSet;
class ObjectPool;
class World;

// A plug-in of the frame loop (physics, UI events, audio): the world calls it at fixed points.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Systems run in ascending order (then in the order they were added): an overlay that
    // takes the pointer before the UI sees it has a lower order.
    virtual int order() const { return 0; }
    // Drawing order of Render, ascending (an overlay drawn over the UI has a higher one).
    virtual int renderOrder() const { return 0; }
    // After input is read for the frame, before Start and Update.
    virtual void OnInput(World&) {}
    // One fixed step of `dt` game seconds (physics and its callbacks).
    virtual void FixedStep(World&, float /*dt*/) {}
    // Before objects are destroyed at the end of a frame or by a scene load.
    virtual void OnObjectDestroyed(GameObject&) {}
    // The state dump: add a section if the system has one.
    virtual void Dump(nlohmann::json&) const {}
    // Screen-space drawing after the world's sprites (UI, overlays), in system order.
    virtual void Render(Renderer&) {}
    // Where a person would tap to press this object, in screen pixels, if the system knows
    // (a UI element's rectangle, a collider's centre).
    virtual std::optional<Vec2> ScreenPointOf(GameObject&) { return std::nullopt; }
};

// The engine's root: its object store, scene loader and scheduler (invocations, routines,
// tweens), its clock and input state, pools and systems. Runs one frame per Step(dt).
//
// Frame order: input -> pending scene load -> Start -> fixed steps -> Update -> invocations due
// -> routines resumed -> tweens -> deferred destruction.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The one world of the process (the last one constructed and still alive).
    static World* Current();

    // --- objects
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(GameObject* object, float delaySeconds);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Find(const std::string& name) const;  // active objects only
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    // Every live object, including inactive ones, in creation order.
    std::vector<GameObject*> AllObjects() const;
    template <class T>
    T* FindObjectOfType() const {
        return store_.FindObjectOfType<T>();
    }

    // Components added between BeginBuild and EndBuild get Awake/OnEnable only at EndBuild, in
    // the order they were added, so that a builder or template factory can wire fields first.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // --- scenes
    void RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // Queued: the load happens at the start of the next frame. Unknown names log an error.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    // Loads at once (start-up and tests).
    void LoadSceneNow(const std::string& name);
    // A load is queued for the next frame: the picture of this one is about to be replaced.
    bool sceneLoadQueued() const { return scenes_.hasPending(); }
    const std::string& activeSceneName() const { return scenes_.active(); }
    int activeSceneBuildIndex() const;

    // --- frame
    void Step(float realDeltaSeconds);
    // How far game time has run past the last fixed step, as a fraction of a step in [0, 1):
    // a sprite that follows physics is drawn that far between its last two steps.
    float fixedStepFraction() const {
        double f = fixedAccumulator_ / FrameClock::kFixedDeltaTime;
        return static_cast<float>(f < 0 ? 0 : f > 1 ? 1 : f);
    }
    // This world's clock and input state (what `Time` and `Input` read).
    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    InputState& input() { return input_; }
    const InputState& input() const { return input_; }
    // Real seconds until something timed is due: an invocation, a routine's timed wait, a delayed
    // destruction. 0 while a tween runs, a routine waits for a frame or a condition, or a scene
    // load is queued; infinity when nothing is. A still window sleeps this long (or until input).
    double SecondsUntilDue() const;

    // --- services owned by the world
    TweenSet& tweens() { return scheduler_.tweens(); }
    ObjectPool& pool() { return *pool_; }
    Camera* mainCamera() const;
    void AddSystem(std::unique_ptr<WorldSystem> system);
    template <class T>
    T* GetSystem() const {
        // Asked often (every collider switched on or off): remembered per type once found.
        std::size_t key = SystemKey<T>();
        if (key < systemCache_.size() && systemCache_[key])
            return static_cast<T*>(systemCache_[key]);
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                if (key >= systemCache_.size()) systemCache_.resize(key + 1, nullptr);
                systemCache_[key] = t;
                return t;
            }
        return nullptr;
    }
    // Topmost object whose pointer area (2D collider) contains a world point; set by physics.
    void SetPointerHitTest(std::function<GameObject*(Vec2)> hitTest) {
        hitTest_ = std::move(hitTest);
    }
    GameObject* PointerHitTest(Vec2 world) const { return hitTest_ ? hitTest_(world) : nullptr; }
    // Sends the focus notification to every component.
    void NotifyFocus(bool focused);
    // Extra dump sections from outside the object tree (the preference store, the log, sounds).
    void AddDumpSection(const std::string& name, std::function<nlohmann::json()> fill);
    nlohmann::json Dump() const;
    // First answer of the systems for a clickable object named `name` (active objects only).
    std::optional<Vec2> LocateClickable(const std::string& name);
    void RenderSystems(Renderer& renderer);

private:
    // Components and objects report their life here and schedule through the world.
    friend class Component;
    friend class GameObject;
    void ScheduleInvoke(Component* owner, std::function<void()> fn, float delay, float interval,
                        std::string name);
    int CountInvokes(const Component* owner, const std::string* name) const;
    void CancelInvokes(const Component* owner, const std::string* name);
    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(const Component* owner);
    void OnComponentAttached(Component* c);
    void OnActiveChanged(GameObject* object, bool nowActive);

    void DoLoadScene(const std::string& name);
    // Starts the components that can start, when any may have become able to since the last
    // look (woken, enabled or switched on): most frames nothing has, and nothing is scanned.
    void RunStarts();
    void RunUpdates();
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    void DispatchPointer();
    void AwakeComponent(Component* c);

    template <class T>
    static std::size_t SystemKey() {
        static const std::size_t key = nextSystemKey_++;
        return key;
    }
    static inline std::size_t nextSystemKey_ = 0;
    mutable std::vector<WorldSystem*> systemCache_;
    std::deque<std::vector<GameObject*>> hierarchyScratch_;  // deque: references stay valid
    std::size_t activeChangeDepth_ = 0;

    static World* current_;
    World* previous_ = nullptr;
    FrameClock clock_;
    InputState input_;
    ObjectStore store_;
    SceneLoader scenes_;
    Scheduler scheduler_;
    double fixedAccumulator_ = 0;
    std::vector<Component*> pendingAwake_;
    bool startsDue_ = false;
    int buildDepth_ = 0;
    int sceneHandle_ = 1;
    std::unique_ptr<ObjectPool> pool_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::function<GameObject*(Vec2)> hitTest_;
    Ref<GameObject> pointerDownTarget_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumpSections_;
};

}  // namespace engine
