#pragma once

#include <string>

namespace engine {

// Watches for stalls: the longest frame (stepping, drawing and work ahead of need, not the wait)
// from the start and from each scene change until kSeconds later, logged once for each, e.g.
// "Frames: longest 12.5 ms in the first 2 s of GameScenes". The desktop bench reads these lines.
class StallWatch {
public:
    static constexpr double kSeconds = 2.0;
    // One frame of `scene` that took `workSeconds`, ending `at` seconds after the start.
    void Frame(const std::string& scene, double workSeconds, double at);

private:
    void Report();
    std::string scene_;
    double since_ = 0, longest_ = 0;
    bool open_ = false;
};

}  // namespace engine
