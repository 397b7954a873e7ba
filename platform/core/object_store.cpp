/*
 * Owns the objects and removes them in two stages, so that pointers stay valid while a frame is
 * still using them. Requests only set a flag on the object; timed ones wait as weak references
 * until RequestDue turns them into flags. TakeDoomed or DoomScene then lists the flagged objects,
 * and EraseDoomed frees them. The Find calls already skip an object once it is flagged.
 */
#include "platform/core/object_store.h"

#include <algorithm>
#include <limits>

namespace engine {

GameObject* ObjectStore::Create(World& world, std::string name, GameObject* parent,
                                int sceneHandle) {
    auto obj = std::make_unique<GameObject>(world, std::move(name));
    GameObject* raw = obj.get();
    raw->id_ = nextObjectId_++;
    raw->sceneHandle_ = sceneHandle;
    objects_.push_back(std::move(obj));
    if (parent) {
        // The local values are kept, so a new child starts at its parent's origin. Under an
        // inactive parent it becomes inactive here and the world is told.
        raw->transform_.SetParent(&parent->transform(), false);
        raw->persistent_ = parent->persistent_;
        if (raw->persistent_) raw->sceneHandle_ = 0;
    }
    return raw;
}

void ObjectStore::RequestDestroy(GameObject* object) {
    if (!object || object->destroyRequested_) return;
    std::vector<GameObject*> all;
    CollectHierarchy(object, all);
    for (GameObject* o : all) o->destroyRequested_ = true;
    destroyPending_ = true;
}

// The weak reference lets the object go earlier by another route; its entry is then dropped in
// RequestDue.
void ObjectStore::RequestDestroyAt(GameObject* object, double gameTime) {
    if (object) delayedDestroy_.push_back({Ref<GameObject>(object), gameTime});
}

// Climbs to the root because parent links are plain pointers: a child that outlived its parent
// would be left with a dangling one.
void ObjectStore::MarkPersistent(GameObject* object) {
    if (!object) return;
    while (object->parent_) object = object->parent_;
    std::vector<GameObject*> all;
    CollectHierarchy(object, all);
    for (GameObject* o : all) {
        o->persistent_ = true;
        o->sceneHandle_ = 0;
    }
}

// Depth first, each parent ahead of its children.
void ObjectStore::CollectHierarchy(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (GameObject* c : object->children_) CollectHierarchy(c, out);
}

// Scans in creation order, so the oldest match wins when names repeat.
GameObject* ObjectStore::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* ObjectStore::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> ObjectStore::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->tag == tag && o->activeInHierarchy())
            out.push_back(o.get());
    return out;
}

std::vector<GameObject*> ObjectStore::All() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

double ObjectStore::NextTimedDestroy() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& [object, due] : delayedDestroy_) next = std::min(next, due);
    return next;
}

void ObjectStore::RequestDue(double now) {
    // The small slack lets a due time count as reached when summed frame times fall short of it by
    // a rounding error.
    for (auto& [ref, at] : delayedDestroy_)
        if (at <= now + 1e-9 && ref) RequestDestroy(ref.get());
    // Uses the same slack as the loop above, so an entry is dropped in the very pass that acted on
    // it.
    delayedDestroy_.erase(
        std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                       [&](auto& d) { return !d.first || d.second <= now + 1e-9; }),
        delayedDestroy_.end());
}

std::vector<GameObject*> ObjectStore::TakeDoomed() {
    std::vector<GameObject*> doomed;
    // Spares the scan over all objects on frames without a request.
    if (!destroyPending_) return doomed;
    destroyPending_ = false;
    for (auto& o : objects_)
        if (o->destroyRequested_) doomed.push_back(o.get());
    return doomed;
}

std::vector<GameObject*> ObjectStore::DoomScene() {
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (!o->persistent_) doomed.push_back(o.get());
    for (GameObject* o : doomed) o->destroyRequested_ = true;
    delayedDestroy_.clear();
    return doomed;
}

// Keeps the survivors in order, which the searches and passes by index rely on for creation order.
void ObjectStore::EraseDoomed() {
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](auto& o) { return o->destroyRequested_; }),
                   objects_.end());
}

// Frees the objects whether flagged or not. The id counter runs on, so ids are not reused.
void ObjectStore::Clear() {
    delayedDestroy_.clear();
    objects_.clear();
}

}  // namespace engine
