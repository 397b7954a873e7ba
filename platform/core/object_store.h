#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace engine {

class World;

// Every object of one world, scene and persistent alike, in creation order, with the requests
// to destroy them. The store only keeps and finds objects: the world runs their hooks.
class ObjectStore {
public:
    ObjectStore() = default;
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    // A new object of scene `sceneHandle` (0: persistent), under `parent` if given, whose
    // persistence it takes.
    GameObject* Create(World& world, std::string name, GameObject* parent, int sceneHandle);
    // Flags `object` and its children for destruction at the end of the frame.
    void RequestDestroy(GameObject* object);
    // Asks for `object` to be destroyed once game time reaches `gameTime`.
    void RequestDestroyAt(GameObject* object, double gameTime);
    // The root of `object` and everything below it survive scene loads.
    void MarkPersistent(GameObject* object);

    GameObject* Find(const std::string& name) const;  // active objects only
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    std::vector<GameObject*> All() const;  // including inactive ones
    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (!o->isDestroyed() && o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // By index, for passes over the objects that may add more while they run.
    std::size_t size() const { return objects_.size(); }
    GameObject* at(std::size_t i) const { return objects_[i].get(); }

    // The game time of the earliest timed request (infinity when there is none).
    double NextTimedDestroy() const;
    // Turns the timed requests due at `now` into requests for this frame.
    void RequestDue(double now);
    // The flagged objects, in creation order, and clears the "something is flagged" mark.
    std::vector<GameObject*> TakeDoomed();
    // Flags every object that is not persistent and drops the timed requests (a scene load).
    std::vector<GameObject*> DoomScene();
    // Frees the flagged objects; their hooks must have run.
    void EraseDoomed();
    void Clear();

    static void CollectHierarchy(GameObject* object, std::vector<GameObject*>& out);

private:
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::pair<Ref<GameObject>, double>> delayedDestroy_;
    std::uint64_t nextObjectId_ = 1;
    bool destroyPending_ = false;
};

}  // namespace engine
