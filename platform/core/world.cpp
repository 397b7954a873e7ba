/*
 * Takes components through their life: they are woken, enabled, started, updated and destroyed
 * here, with flags on each component recording which hooks it has had. Storage, scene registration
 * and timed work are handed to the store, the scene loader and the scheduler, which Step drives in
 * a fixed order. Destruction has two phases: DestroyNow runs the hooks and unlinks the object, and
 * only then does the store erase it. Hooks can re-enter the world by creating, switching or
 * destroying objects, so several passes go by index, read sizes afresh or hold Refs.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <limits>

#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/pool.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"

namespace engine {

World* World::current_ = nullptr;

World::World() : scheduler_(clock_), pool_(std::make_unique<ObjectPool>(*this)) {
    previous_ = current_;
    current_ = this;
}

World::~World() {
    // As normal destruction, without the systems: routines stop, then each live component gets
    // OnDisable (if it was enabled) and OnDestroy. Objects go in reverse creation order so
    // children see their parents alive.
    std::vector<GameObject*> all = AllObjects();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        for (auto& c : (*it)->components_) {
            scheduler_.StopRoutines(c.get());
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
        }
    // Cleared by hand because members would otherwise go in reverse declaration order, systems_
    // before store_; this way the objects go while the systems still exist.
    scheduler_.Clear();
    store_.Clear();
    systems_.clear();
    if (current_ == this) current_ = previous_;
}

World* World::Current() {
    return current_;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    return store_.Create(*this, std::move(name), parent, sceneHandle_);
}

void World::Destroy(GameObject* object) {
    store_.RequestDestroy(object);
}

void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay <= 0) return Destroy(object);
    store_.RequestDestroyAt(object, clock_.time() + delay);
}

void World::DontDestroyOnLoad(GameObject* object) {
    store_.MarkPersistent(object);
}

GameObject* World::Find(const std::string& name) const {
    return store_.Find(name);
}

GameObject* World::FindWithTag(const std::string& tag) const {
    return store_.FindWithTag(tag);
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    return store_.FindAllWithTag(tag);
}

std::vector<GameObject*> World::AllObjects() const {
    return store_.All();
}

Camera* World::mainCamera() const {
    static const std::string kTag = "MainCamera";  // compared by length first
    for (std::size_t i = 0; i < store_.size(); ++i) {
        GameObject* o = store_.at(i);
        if (o->destroyRequested_ || !o->activeInHierarchy() || o->tag != kTag) continue;
        if (auto* cam = o->GetComponent<Camera>(); cam && cam->enabled()) return cam;
    }
    return nullptr;
}

// ---------------------------------------------------------------- component life

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    if (buildDepth_ == 0) return;
    // Only the outermost call wakes anything: a template built inside a scene builder brings the
    // depth from 2 to 1, and its components wait for the scene's own EndBuild.
    if (--buildDepth_ > 0) return;
    // Awake may create more objects; take them in order until none are left.
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        // Emptied first, so an EndBuild nested in one of these Awakes drains only its own
        // additions and leaves the rest of this batch in order.
        batch.swap(pendingAwake_);
        // Refs, because an Awake may remove a component later in the batch. Those on inactive
        // objects are dropped here and woken by OnActiveChanged.
        std::vector<Ref<Component>> refs(batch.begin(), batch.end());
        for (auto& r : refs)
            if (Component* c = r.get(); c && c->owner_->activeInHierarchy()) AwakeComponent(c);
    }
}

void World::OnComponentAttached(Component* c) {
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    if (c->owner_->activeInHierarchy()) AwakeComponent(c);
}

// Serves the first wake and later switch-ons alike, so it can be called repeatedly: each flag is
// set before its hook, which keeps a re-entrant call from running that hook twice.
void World::AwakeComponent(Component* c) {
    startsDue_ = true;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Tested after Awake, which may have disabled the component or switched its object off;
    // OnEnable then waits for a later call.
    if (c->enabled_ && !c->enabledCalled_ && c->owner_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::OnActiveChanged(GameObject* object, bool nowActive) {
    // Hooks may switch other objects: each nesting level keeps its own reused list.
    if (activeChangeDepth_ >= hierarchyScratch_.size()) hierarchyScratch_.emplace_back();
    // A hook that switches another object during the outermost walk fills list 1 while list 0 is
    // still being read. The decrement at the end must be reached, or the slot stays taken.
    std::vector<GameObject*>& all = hierarchyScratch_[activeChangeDepth_++];
    all.clear();
    ObjectStore::CollectHierarchy(object, all);
    for (std::size_t n = 0; n < all.size(); ++n) {
        GameObject* o = all[n];
        if (o != object && !o->activeSelf_) continue;
        // With A switched on, B under it off and C under B on by itself, C is still inactive and
        // must not wake. An earlier hook may also have switched an object off again.
        if (nowActive && !o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (nowActive) {
                if (buildDepth_ > 0 && !c->awoken_) continue;  // EndBuild will wake it
                AwakeComponent(c);
            } else {
                scheduler_.StopRoutines(c);
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
            }
        }
    }
    --activeChangeDepth_;
}

// ---------------------------------------------------------------- invocations and routines

void World::ScheduleInvoke(Component* owner, std::function<void()> fn, float delay, float interval,
                           std::string name) {
    scheduler_.ScheduleInvoke(owner, std::move(fn), delay, interval, std::move(name));
}

int World::CountInvokes(const Component* owner, const std::string* name) const {
    return scheduler_.CountInvokes(owner, name);
}

void World::CancelInvokes(const Component* owner, const std::string* name) {
    scheduler_.CancelInvokes(owner, name);
}

void World::StartRoutine(Component* owner, Routine routine) {
    scheduler_.StartRoutine(owner, std::move(routine));
}

void World::StopRoutines(const Component* owner) {
    scheduler_.StopRoutines(owner);
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    scenes_.Register(name, buildIndex, std::move(builder));
}

bool World::HasScene(const std::string& name) const {
    return scenes_.Find(name) != nullptr;
}

void World::LoadScene(const std::string& name) {
    if (!scenes_.Find(name)) return Log::Error("Scene '" + name + "' is not registered");
    scenes_.Queue(name);
}

void World::LoadScene(int buildIndex) {
    const SceneLoader::Entry* e = scenes_.Find(buildIndex);
    if (!e) return Log::Error("No scene with build index " + std::to_string(buildIndex));
    scenes_.Queue(e->name);
}

void World::LoadSceneNow(const std::string& name) {
    if (!scenes_.Find(name)) return Log::Error("Scene '" + name + "' is not registered");
    // Dropped so that a load queued earlier does not replace this scene at the next frame. An
    // unknown name returned above, leaving the queue alone.
    scenes_.CancelPending();
    DoLoadScene(name);
}

int World::activeSceneBuildIndex() const {
    return scenes_.activeBuildIndex();
}

void World::DoLoadScene(const std::string& name) {
    const SceneLoader::Entry* entry = scenes_.Find(name);
    if (!entry) return Log::Error("Scene '" + name + "' is not registered");
    // A copy: the builder may register scenes while it runs.
    SceneBuilder builder = entry->builder;
    // Everything that is not persistent goes now.
    for (GameObject* o : store_.DoomScene()) DestroyNow(o);
    store_.EraseDoomed();
    pool_->Prune();
    // Changed only after the old objects have had their hooks, so OnDestroy still sees the old
    // scene name, and before the builder, whose objects are created under the new handle.
    ++sceneHandle_;
    scenes_.SetActive(name);
    BeginBuild();
    if (builder) builder(*this);
    EndBuild();
}

// ---------------------------------------------------------------- frame

void World::Step(float realDelta) {
    clock_.BeginFrame(realDelta);
    // A load asked for before this frame happens now; one asked for by this frame's input (a
    // button released) waits for the next frame, so the new scene never sees the press that
    // opened it.
    std::optional<std::string> load = scenes_.TakePending();
    input_.BeginFrame();
    // By index: a handler run by a system may add the first instance of another system.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput(*this);
    DispatchPointer();

    // Before RunStarts, so the new scene's components can get Start and a first Update in this
    // same frame.
    if (load) DoLoadScene(*load);
    RunStarts();

    fixedAccumulator_ += clock_.deltaTime();
    // Whole steps are taken and the rest carried over: if a step were 0.02, a frame of 0.05 would
    // run two and keep 0.01. The tolerance lets a sum that rounding left just short of a step
    // count; the accumulator may then end slightly below zero, which fixedStepFraction clamps.
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(*this, Time::kFixedDeltaTime);
    }

    RunUpdates();
    scheduler_.RunInvocations();
    scheduler_.RunRoutines();
    scheduler_.AdvanceTweens();

    FlushDestroyed();
}

double World::SecondsUntilDue() const {
    if (scenes_.hasPending()) return 0;
    double due = scheduler_.SecondsUntilDue();
    double scale = clock_.timeScale(), destroyAt = store_.NextTimedDestroy();
    // Timed destructions are in game time, so the wait is divided by the scale: at time 10, with
    // one due at 13 and a scale of 2, it is 1.5 real seconds. At scale 0 they cannot come due and
    // are left out.
    if (scale > 0 && destroyAt < std::numeric_limits<double>::infinity())
        due = std::min(due, std::max(0.0, (destroyAt - clock_.time()) / scale));
    return due;
}

void World::DispatchPointer() {
    if (input_.GetMouseButtonDown(0)) {
        // Forgotten before the hit test, so a press on empty space leaves no earlier target to
        // receive the release.
        pointerDownTarget_.reset();
        if (Camera* cam = mainCamera()) {
            GameObject* hit = PointerHitTest(cam->ScreenToWorldPoint(input_.mousePosition()).xy());
            if (hit) {
                pointerDownTarget_ = hit;
                std::vector<Ref<Component>> comps;
                for (auto& c : hit->components_) comps.emplace_back(c.get());
                for (auto& r : comps)
                    if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnMouseDown();
            }
        }
    }
    // Tested apart from the press, so both within one frame arrive in order. The release goes to
    // the object that was pressed, wherever the pointer is now.
    if (input_.GetMouseButtonUp(0)) {
        GameObject* target = pointerDownTarget_.get();
        pointerDownTarget_.reset();
        if (target && !target->destroyRequested_) {
            std::vector<Ref<Component>> comps;
            for (auto& c : target->components_) comps.emplace_back(c.get());
            for (auto& r : comps)
                if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnMouseUp();
        }
    }
}

void World::RunStarts() {
    if (!startsDue_) return;
    // Cleared first: whatever becomes able to start during the pass is looked at next frame.
    startsDue_ = false;
    // Components added during a Start get theirs in the same pass.
    for (std::size_t i = 0; i < store_.size(); ++i) {
        GameObject* o = store_.at(i);
        if (o->destroyRequested_ || !o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->started_ || !c->awoken_ || !c->enabled_) continue;
            c->started_ = true;
            c->Start();
            o = store_.at(i);
        }
    }
}

void World::RunUpdates() {
    // Fixed before the loop, so objects created by an Update are not visited until the next frame.
    std::size_t n = store_.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* o = store_.at(i);
        if (o->updatesNothing_ || o->destroyRequested_ || !o->activeInHierarchy()) continue;
        bool updates = false;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->defaultUpdate_) continue;
            // Set before the started and enabled tests: a component still waiting for its Start
            // keeps its object from being marked as having nothing to update.
            updates = true;
            if (!c->started_ || !c->enabled_) continue;
            c->Update();
            if (!o->activeInHierarchy() || o->destroyRequested_) break;
        }
        // Known only once each component has been called: the default Update marks its own.
        if (!updates) o->updatesNothing_ = true;
    }
}

void World::FlushDestroyed() {
    store_.RequestDue(clock_.time());
    std::vector<GameObject*> doomed = store_.TakeDoomed();
    if (doomed.empty()) return;
    for (GameObject* o : doomed) DestroyNow(o);
    // Erased only once the loop is over, so hooks of one doomed object can still reach the others
    // through their pointers.
    store_.EraseDoomed();
}

void World::DestroyNow(GameObject* o) {
    for (auto& s : systems_) s->OnObjectDestroyed(*o);
    for (auto& c : o->components_) {
        scheduler_.StopRoutines(c.get());
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        // A component that never woke, such as one on an object never switched on, gets no
        // OnDestroy.
        if (c->awoken_) c->OnDestroy();
    }
    // After the hooks, so tweens they began on the object go too.
    tweens().KillAll(o);
    // A doomed parent is left alone, since its own DestroyNow clears its list; a surviving one
    // would keep a pointer to an erased object.
    if (o->parent_ && !o->parent_->destroyRequested_) {
        auto& sib = o->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    }
    for (GameObject* child : o->children_) {
        child->parent_ = nullptr;
        child->RefreshActiveInHierarchy();
    }
    o->children_.clear();
    o->parent_ = nullptr;
    o->RefreshActiveInHierarchy();
}

// ---------------------------------------------------------------- systems, focus, dump

void World::AddSystem(std::unique_ptr<WorldSystem> system) {
    systems_.push_back(std::move(system));
}

std::optional<Vec2> World::LocateClickable(const std::string& name) {
    for (std::size_t i = 0; i < store_.size(); ++i) {
        GameObject* o = store_.at(i);
        if (o->destroyRequested_ || o->name != name || !o->activeInHierarchy()) continue;
        // A match no system can place does not end the search: the next object with the name is
        // tried.
        for (auto& s : systems_)
            if (auto p = s->ScreenPointOf(*o)) return p;
    }
    return std::nullopt;
}

void World::RenderSystems(Renderer& renderer) {
    std::vector<WorldSystem*> order;
    for (auto& s : systems_) order.push_back(s.get());
    std::stable_sort(order.begin(), order.end(),
                     [](auto* a, auto* b) { return a->renderOrder() < b->renderOrder(); });
    for (WorldSystem* s : order) s->Render(renderer);
}

void World::NotifyFocus(bool focused) {
    // Collected before the first call because handlers may change the store. Inactive objects are
    // included; components that never woke are passed over.
    std::vector<Ref<Component>> all;
    for (std::size_t i = 0; i < store_.size(); ++i)
        if (GameObject* o = store_.at(i); !o->destroyRequested_)
            for (auto& c : o->components_) all.emplace_back(c.get());
    for (auto& r : all)
        if (Component* c = r.get(); c && c->awoken_) c->OnApplicationFocus(focused);
}

void World::AddDumpSection(const std::string& name, std::function<nlohmann::json()> fill) {
    for (auto& s : dumpSections_)
        if (s.first == name) {
            s.second = std::move(fill);
            return;
        }
    dumpSections_.push_back({name, std::move(fill)});
}

nlohmann::json World::Dump() const {
    nlohmann::json d = nlohmann::json::object();
    d["frame"] = clock_.frameCount();
    d["time"] = clock_.time();
    d["unscaledTime"] = clock_.unscaledTime();
    d["timeScale"] = clock_.timeScale();
    d["scene"] = scenes_.active();
    for (auto& [name, fill] : dumpSections_) d[name] = fill();
    nlohmann::json objects = nlohmann::json::array();
    std::map<std::string, int> counts;  // active objects by name, for scripts to count
    for (GameObject* o : store_.All()) {
        if (o->destroyRequested_ || !o->activeInHierarchy()) continue;
        ++counts[o->name];
        Vec3 p = o->transform().position();
        nlohmann::json e = {{"name", o->name}, {"tag", o->tag}, {"position", {p.x, p.y, p.z}}};
        for (auto& c : o->components_) {
            if (!c->isActiveAndEnabled()) continue;
            // Sections share one flat object, so two components naming the same section leave only
            // the later state.
            if (const char* section = c->DumpSection()) {
                nlohmann::json state = nlohmann::json::object();
                c->DumpState(state);
                d[section] = state;
            }
            if (const std::string* text = c->DisplayText()) e["text"] = *text;
        }
        objects.push_back(std::move(e));
    }
    for (auto& s : systems_) s->Dump(d);
    // Written last, so a section of the same name cannot replace the object list or the counts.
    d["objects"] = std::move(objects);
    d["objectCounts"] = counts;
    return d;
}

}  // namespace engine
