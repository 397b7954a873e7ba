#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

// Builds a scene: creates its objects, adds components and wires their fields.
using SceneBuilder = std::function<void(World&)>;

// The registered scenes (name, build index, builder), the name of the active scene and the load
// asked for the next frame. The world does the loading itself.
class SceneLoader {
public:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };

    // Registers a scene, or replaces the index and builder of one of that name.
    void Register(const std::string& name, int buildIndex, SceneBuilder builder);
    const Entry* Find(const std::string& name) const;
    const Entry* Find(int buildIndex) const;

    // Asks for `name` to load at the start of the next frame (the last request wins).
    void Queue(const std::string& name) { pending_ = name; }
    void CancelPending() { pending_.reset(); }
    bool hasPending() const { return pending_.has_value(); }
    // The load asked for, if any, and forgets it.
    std::optional<std::string> TakePending();

    const std::string& active() const { return active_; }
    void SetActive(const std::string& name) { active_ = name; }
    int activeBuildIndex() const;

private:
    std::vector<Entry> scenes_;
    std::string active_;
    std::optional<std::string> pending_;  // a name: entries may move while it waits
};

}  // namespace engine
