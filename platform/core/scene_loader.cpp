/*
 * Keeps the list of registered scenes and answers lookups by name or build index; names stay
 * unique because registering an existing one overwrites its entry in place.
 */
#include "platform/core/scene_loader.h"

namespace engine {

void SceneLoader::Register(const std::string& name, int buildIndex, SceneBuilder builder) {
    for (auto& s : scenes_)
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.builder = std::move(builder);
            return;
        }
    scenes_.push_back({name, buildIndex, std::move(builder)});
}

const SceneLoader::Entry* SceneLoader::Find(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneLoader::Entry* SceneLoader::Find(int buildIndex) const {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

std::optional<std::string> SceneLoader::TakePending() {
    std::optional<std::string> out = std::move(pending_);
    // Moving out of an optional leaves it engaged, so without this reset hasPending() would stay
    // true.
    pending_.reset();
    return out;
}

int SceneLoader::activeBuildIndex() const {
    // Gives -1 when the active name matches no entry, including before any scene is active.
    const Entry* e = Find(active_);
    return e ? e->buildIndex : -1;
}

}  // namespace engine
