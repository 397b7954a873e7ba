#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class GameObject;

// Position, rotation (Euler degrees; only z turns in 2D) and scale of an object, relative to its
// parent. World values compose the parents' translation, z-rotation and scale.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;  // world rotation: parents' z added
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const;
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    // World point of a local point, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const;
    // Keeps the world position when `keepWorld` is true, like re-parenting in an editor.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<GameObject*>& children() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& childName) const;  // direct children by name

    GameObject& gameObject() const { return owner_; }

private:
    GameObject& owner_;
};

// A scene object: name, tag, active flag, transform, components. Created and owned by a World;
// destruction is deferred to the end of the frame.
class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    // This object and every parent active. Kept up to date as they change: it is asked for
    // every object, collider and routine every frame.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool isDestroyed() const { return destroyRequested_; }
    bool persistent() const { return persistent_; }
    std::uint64_t id() const { return id_; }
    const LifeToken& Life() const { return life_; }

private:
    friend class World;
    friend class ObjectStore;
    friend class Transform;
    friend class ObjectPool;
    // Kept here rather than in a table of the pool: a board pop hands hundreds of them back.
    struct PoolState {
        const void* prefab = nullptr;  // the template this instance was made from, if pooled
        Vec3 templateScale{1, 1, 1};
        bool spawned = false;
    };
    PoolState pool_;
    void AttachComponent(std::unique_ptr<Component> c);
    void PropagateActive(bool wasActive);
    // After activeSelf_ or parent_ changed: brings activeInHierarchy_ of this object and of
    // whatever below it depends on it in line.
    void RefreshActiveInHierarchy();

    World& world_;
    // What the passes over every object read, side by side: the transform, the parent and the
    // flags share one or two cache lines.
    Transform transform_;
    GameObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    // Every component keeps the default Update: the frame's update pass skips the object
    // without looking further (most objects: balls, sprites, UI). Cleared when one is added.
    bool updatesNothing_ = false;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
    std::uint64_t id_ = 0;
    int sceneHandle_ = 0;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto* child : children_) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace engine
