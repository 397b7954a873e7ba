/*
 * Reuses objects instead of building them anew: Despawn switches an instance off and lists it
 * under its prefab, and Spawn takes the latest one back or builds another. The lists are keyed by
 * the prefab's address, so a Prefab must stay in place while its instances are in use.
 */
#include "platform/core/pool.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"

namespace engine {

GameObject* ObjectPool::Spawn(const Prefab& prefab, Vec3 position, Vec3 euler) {
    GameObject* obj = nullptr;
    auto& list = free_[&prefab];
    // Entries whose object is gone or about to be destroyed are dropped on the way to a usable
    // one.
    while (!list.empty() && !obj) {
        obj = list.back().get();
        list.pop_back();
        if (obj && obj->isDestroyed()) obj = nullptr;
    }
    if (obj) {
        obj->pool_.spawned = true;
        // Detached first, then placed, and switched on last, so it becomes active at its new
        // position.
        obj->transform().SetParent(nullptr, false);
        obj->transform().localScale = obj->pool_.templateScale;
        obj->transform().SetPosition(position);
        obj->transform().SetEulerAngles(euler);
        obj->SetActive(true);
    } else {
        world_.BeginBuild();
        obj = prefab.build(world_);
        if (obj) {
            obj->transform().SetPosition(position);
            obj->transform().SetEulerAngles(euler);
            // Remembers the scale as built, so a reused instance does not keep one set during its
            // last use.
            obj->pool_ = {&prefab, obj->transform().localScale, true};
        }
        world_.EndBuild();
        if (!obj) {
            Log::Error("Template '" + prefab.name + "' built no object");
            return nullptr;
        }
    }
    for (auto& c : obj->components()) c->OnSpawn();
    return obj;
}

void ObjectPool::Despawn(GameObject* obj) {
    if (!obj || obj->isDestroyed()) return;
    if (!obj->pool_.prefab) {
        world_.Destroy(obj);  // not ours: just remove it
        return;
    }
    // A second Despawn must not list the object twice, or two Spawns would hand out the same one.
    // The flag is cleared before the hooks, so a Despawn from inside OnDespawn also stops here.
    if (!obj->pool_.spawned) return;
    obj->pool_.spawned = false;
    for (auto& c : obj->components()) c->OnDespawn();
    world_.tweens().KillAll(obj);
    obj->SetActive(false);
    free_[static_cast<const Prefab*>(obj->pool_.prefab)].push_back(Ref<GameObject>(obj));
}

bool ObjectPool::IsSpawned(const GameObject* obj) const {
    return obj && obj->pool_.prefab && obj->pool_.spawned;
}

int ObjectPool::CountAvailable(const Prefab& prefab) const {
    auto it = free_.find(&prefab);
    if (it == free_.end()) return 0;
    return int(
        std::count_if(it->second.begin(), it->second.end(), [](auto& r) { return bool(r); }));
}

void ObjectPool::Prune() {
    for (auto& [p, list] : free_)
        list.erase(std::remove_if(list.begin(), list.end(), [](auto& r) { return !r; }),
                   list.end());
}

}  // namespace engine
