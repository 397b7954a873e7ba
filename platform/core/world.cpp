#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/pool.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"

namespace engine {

World* World::current_ = nullptr;

World::World() : tweens_(std::make_unique<TweenSet>()), pool_(std::make_unique<ObjectPool>(*this)) {
    previous_ = current_;
    current_ = this;
    Time::Reset();
    Input::Reset();
}

World::~World() {
    // Objects go in reverse creation order so children see their parents alive in OnDestroy.
    std::vector<GameObject*> all = AllObjects();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        for (auto& c : (*it)->components_)
            if (c->awoken_) c->OnDestroy();
    routines_.clear();
    invocations_.clear();
    tweens_.reset();
    objects_.clear();
    systems_.clear();
    if (current_ == this) current_ = previous_;
}

World* World::Current() {
    return current_;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    raw->id_ = nextObjectId_++;
    raw->sceneHandle_ = sceneHandle_;
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->transform_.SetParent(&parent->transform(), false);
        raw->persistent_ = parent->persistent_;
        if (raw->persistent_) raw->sceneHandle_ = 0;
    }
    return raw;
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_) return;
    std::vector<GameObject*> all;
    CollectHierarchy(object, all);
    for (GameObject* o : all) o->destroyRequested_ = true;
    destroyPending_ = true;
}

void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay <= 0) return Destroy(object);
    delayedDestroy_.push_back({Ref<GameObject>(object), Time::time() + delay});
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    std::vector<GameObject*> all;
    CollectHierarchy(object, all);
    for (GameObject* o : all) {
        o->persistent_ = true;
        o->sceneHandle_ = 0;
    }
}

void World::CollectHierarchy(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (GameObject* c : object->children_) CollectHierarchy(c, out);
}

GameObject* World::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->tag == tag && o->activeInHierarchy())
            out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

Camera* World::mainCamera() const {
    for (auto& o : objects_) {
        if (o->destroyRequested_ || o->tag != "MainCamera" || !o->activeInHierarchy()) continue;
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
    if (--buildDepth_ > 0) return;
    // Awake may create more objects; take them in order until none are left.
    while (!pendingAwake_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingAwake_);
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

void World::AwakeComponent(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->enabled_ && !c->enabledCalled_ && c->owner_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::OnActiveChanged(GameObject* object, bool nowActive) {
    // Hooks may switch other objects: each nesting level keeps its own reused list.
    if (activeChangeDepth_ >= hierarchyScratch_.size()) hierarchyScratch_.emplace_back();
    std::vector<GameObject*>& all = hierarchyScratch_[activeChangeDepth_++];
    all.clear();
    CollectHierarchy(object, all);
    for (std::size_t n = 0; n < all.size(); ++n) {
        GameObject* o = all[n];
        if (o != object && !o->activeSelf_) continue;
        if (nowActive && !o->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (nowActive) {
                if (buildDepth_ > 0 && !c->awoken_) continue;  // EndBuild will wake it
                AwakeComponent(c);
            } else {
                StopRoutines(c);
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
            }
        }
    }
    --activeChangeDepth_;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.builder = std::move(builder);
            return;
        }
    scenes_.push_back({name, buildIndex, std::move(builder)});
}

bool World::HasScene(const std::string& name) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.name == name; });
}

void World::LoadScene(const std::string& name) {
    for (auto& s : scenes_)
        if (s.name == name) {
            pendingLoad_ = &s;
            return;
        }
    Log::Error("Scene '" + name + "' is not registered");
}

void World::LoadScene(int buildIndex) {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) {
            pendingLoad_ = &s;
            return;
        }
    Log::Error("No scene with build index " + std::to_string(buildIndex));
}

void World::LoadSceneNow(const std::string& name) {
    for (auto& s : scenes_)
        if (s.name == name) {
            pendingLoad_ = nullptr;
            DoLoadScene(s);
            return;
        }
    Log::Error("Scene '" + name + "' is not registered");
}

int World::activeSceneBuildIndex() const {
    for (auto& s : scenes_)
        if (s.name == activeScene_) return s.buildIndex;
    return -1;
}

void World::DoLoadScene(const SceneEntry& scene) {
    // Everything that is not persistent goes now, children before their parents' removal.
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (!o->persistent_) doomed.push_back(o.get());
    for (GameObject* o : doomed) o->destroyRequested_ = true;
    for (GameObject* o : doomed) DestroyNow(o);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](auto& o) { return o->destroyRequested_; }),
                   objects_.end());
    delayedDestroy_.clear();
    pool_->Prune();
    ++sceneHandle_;
    activeScene_ = scene.name;
    BeginBuild();
    if (scene.builder) scene.builder(*this);
    EndBuild();
}

// ---------------------------------------------------------------- frame

void World::Step(float realDelta) {
    Time::BeginFrame(realDelta);
    // A load asked for before this frame happens now; one asked for by this frame's input (a
    // button released) waits for the next frame, so the new scene never sees the press that
    // opened it.
    const SceneEntry* load = pendingLoad_;
    pendingLoad_ = nullptr;
    Input::BeginFrame();
    // By index: a handler run by a system may add the first instance of another system.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnInput(*this);
    DispatchPointer();

    if (load) DoLoadScene(*load);
    RunStarts();

    fixedAccumulator_ += Time::deltaTime();
    while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-7) {
        fixedAccumulator_ -= Time::kFixedDeltaTime;
        for (std::size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(*this, Time::kFixedDeltaTime);
    }

    RunUpdates();
    RunInvocations();
    RunRoutines();
    tweens_->Advance(Time::deltaTime(), Time::unscaledDeltaTime());

    FlushDestroyed();
}

void World::DispatchPointer() {
    Camera* cam = mainCamera();
    if (Input::GetMouseButtonDown(0)) {
        pointerDownTarget_.reset();
        if (cam) {
            GameObject* hit = PointerHitTest(cam->ScreenToWorldPoint(Input::mousePosition()).xy());
            if (hit) {
                pointerDownTarget_ = hit;
                std::vector<Ref<Component>> comps;
                for (auto& c : hit->components_) comps.emplace_back(c.get());
                for (auto& r : comps)
                    if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnMouseDown();
            }
        }
    }
    if (Input::GetMouseButtonUp(0)) {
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
    // Components added during a Start get theirs in the same pass.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroyRequested_ || !o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->started_ || !c->awoken_ || !c->enabled_) continue;
            c->started_ = true;
            c->Start();
            o = objects_[i].get();
        }
    }
}

void World::RunUpdates() {
    std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* o = objects_[i].get();
        if (o->destroyRequested_ || !o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (!c->started_ || !c->enabled_) continue;
            c->Update();
            if (!o->activeInHierarchy() || o->destroyRequested_) break;
        }
    }
}

void World::ScheduleInvoke(Component* owner, std::function<void()> fn, float delay, float interval,
                           std::string name) {
    invocations_.push_back({Ref<Component>(owner), std::move(fn),
                            Time::time() + std::max(0.0f, delay), interval, std::move(name),
                            invokeOrder_++});
}

int World::CountInvokes(const Component* owner, const std::string* name) const {
    int n = 0;
    for (auto& inv : invocations_)
        if (!inv.cancelled && inv.owner.get() == owner && (!name || inv.name == *name)) ++n;
    return n;
}

void World::CancelInvokes(const Component* owner, const std::string* name) {
    for (auto& inv : invocations_)
        if (inv.owner.get() == owner && (!name || inv.name == *name)) inv.cancelled = true;
}

void World::RunInvocations() {
    double now = Time::time();
    // Due ones in deadline order, ties in scheduling order; new ones wait for the next pass.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < invocations_.size(); ++i)
        if (!invocations_[i].cancelled && invocations_[i].due <= now + 1e-9) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        return invocations_[a].due < invocations_[b].due;
    });
    std::vector<std::uint64_t> dueOrders;
    for (std::size_t i : due) dueOrders.push_back(invocations_[i].order);
    for (std::uint64_t order : dueOrders) {
        auto it = std::find_if(invocations_.begin(), invocations_.end(),
                               [&](auto& inv) { return inv.order == order; });
        if (it == invocations_.end() || it->cancelled) continue;
        Component* c = it->owner.get();
        if (!c || c->owner_->destroyRequested_) {
            it->cancelled = true;
            continue;
        }
        std::function<void()> fn = it->fn;
        if (it->interval >= 0) {
            it->due += std::max(it->interval, 1e-4f);
        } else {
            it->cancelled = true;
        }
        fn();
    }
    invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(),
                                      [](auto& inv) { return inv.cancelled || !inv.owner; }),
                       invocations_.end());
}

void World::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return;
    RunningRoutine r{Ref<Component>(owner), std::move(routine), Time::frameCount(), 0};
    r.routine.handle().resume();
    if (r.routine.done()) return;
    ArmWait(r);
    ++owner->routineCount_;
    routines_.push_back(std::move(r));
}

void World::ArmWait(RunningRoutine& r) {
    auto& w = r.routine.handle().promise().wait;
    r.suspendFrame = Time::frameCount();
    if (w.kind == RoutineWait::Kind::GameSeconds) r.deadline = Time::time() + w.seconds;
    if (w.kind == RoutineWait::Kind::RealSeconds) r.deadline = Time::unscaledTime() + w.seconds;
}

void World::StopRoutines(const Component* owner) {
    if (!owner || owner->routineCount_ == 0) return;  // most components never run one
    for (auto& r : routines_) {
        if (r.owner.get() != owner) continue;
        // A routine that stops itself (hides its own object) cannot be destroyed while it runs:
        // it ends at its next wait instead.
        if (r.routine.valid() && r.routine.handle() == resuming_) {
            resumingStopped_ = true;
            continue;
        }
        r.routine.Reset();
    }
}

void World::RunRoutines() {
    std::int64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine& r = routines_[i];
        if (r.routine.done()) continue;
        Component* c = r.owner.get();
        if (!c || c->owner_->destroyRequested_ || !c->owner_->activeInHierarchy()) {
            r.routine.Reset();
            continue;
        }
        if (r.suspendFrame >= frame) continue;  // waited from this very frame: next frame at once
        auto& w = r.routine.handle().promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame:
                ready = true;
                break;
            case RoutineWait::Kind::GameSeconds:
                ready = Time::time() >= r.deadline - 1e-9;
                break;
            case RoutineWait::Kind::RealSeconds:
                ready = Time::unscaledTime() >= r.deadline - 1e-9;
                break;
            case RoutineWait::Kind::Until:
                ready = !w.until || w.until();
                break;
        }
        if (!ready) continue;
        Routine::Handle h = routines_[i].routine.handle();
        resuming_ = h;
        resumingStopped_ = false;
        h.resume();
        resuming_ = {};
        // The vector may have grown while the routine ran: index again.
        RunningRoutine& again = routines_[i];
        if (resumingStopped_) again.routine.Reset();
        resumingStopped_ = false;
        if (!again.routine.done()) ArmWait(again);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](auto& r) {
                                       if (!r.routine.done()) return false;
                                       if (Component* c = r.owner.get()) --c->routineCount_;
                                       return true;
                                   }),
                    routines_.end());
}

void World::FlushDestroyed() {
    double now = Time::time();
    for (auto& [ref, at] : delayedDestroy_)
        if (at <= now + 1e-9 && ref) Destroy(ref.get());
    delayedDestroy_.erase(
        std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                       [&](auto& d) { return !d.first || d.second <= now + 1e-9; }),
        delayedDestroy_.end());
    if (!destroyPending_) return;
    destroyPending_ = false;
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (o->destroyRequested_) doomed.push_back(o.get());
    for (GameObject* o : doomed) DestroyNow(o);
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](auto& o) { return o->destroyRequested_; }),
                   objects_.end());
}

void World::DestroyNow(GameObject* o) {
    for (auto& s : systems_) s->OnObjectDestroyed(*o);
    for (auto& c : o->components_) {
        StopRoutines(c.get());
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        if (c->awoken_) c->OnDestroy();
    }
    tweens_->KillAll(o);
    if (o->parent_ && !o->parent_->destroyRequested_) {
        auto& sib = o->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    }
    for (GameObject* child : o->children_) child->parent_ = nullptr;
    o->children_.clear();
    o->parent_ = nullptr;
}

// ---------------------------------------------------------------- systems, focus, dump

void World::AddSystem(std::unique_ptr<WorldSystem> system) {
    systems_.push_back(std::move(system));
}

std::optional<Vec2> World::LocateClickable(const std::string& name) {
    for (auto& o : objects_) {
        if (o->destroyRequested_ || o->name != name || !o->activeInHierarchy()) continue;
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
    std::vector<Ref<Component>> all;
    for (auto& o : objects_)
        if (!o->destroyRequested_)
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
    d["frame"] = Time::frameCount();
    d["time"] = Time::time();
    d["unscaledTime"] = Time::unscaledTime();
    d["timeScale"] = Time::timeScale();
    d["scene"] = activeScene_;
    for (auto& [name, fill] : dumpSections_) d[name] = fill();
    nlohmann::json objects = nlohmann::json::array();
    std::map<std::string, int> counts;  // active objects by name, for scripts to count
    for (auto& o : objects_) {
        if (o->destroyRequested_ || !o->activeInHierarchy()) continue;
        ++counts[o->name];
        Vec3 p = o->transform().position();
        nlohmann::json e = {{"name", o->name}, {"tag", o->tag}, {"position", {p.x, p.y, p.z}}};
        for (auto& c : o->components_) {
            if (!c->isActiveAndEnabled()) continue;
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
    d["objects"] = std::move(objects);
    d["objectCounts"] = counts;
    return d;
}

}  // namespace engine
