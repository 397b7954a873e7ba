#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class GameObject;
class World;

// An object template: a named factory that builds one instance (its fields wired) in a world.
struct Prefab {
    std::string name;
    std::function<GameObject*(World&)> build;
};

// Hands out instances of templates and keeps returned ones inactive for reuse. A reused
// instance gets the template's scale back, the asked position and rotation, then OnEnable and
// OnSpawn on its components, which re-initialise what they own.
class ObjectPool {
public:
    explicit ObjectPool(World& world) : world_(world) {}

    GameObject* Spawn(const Prefab& prefab, Vec3 position, Vec3 eulerAngles = {});
    void Despawn(GameObject* instance);
    bool IsSpawned(const GameObject* instance) const;
    int CountAvailable(const Prefab& prefab) const;
    // Forgets instances that no longer exist (after a scene load).
    void Prune();

private:
    World& world_;
    std::map<const Prefab*, std::vector<Ref<GameObject>>> free_;
};

}  // namespace engine
