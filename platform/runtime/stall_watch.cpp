/*
 * Measures the longest frame in the opening stretch of each scene and logs it once, early if the
 * scene changes first.
 */
#include "platform/runtime/stall_watch.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"

namespace engine {

void StallWatch::Frame(const std::string& scene, double workSeconds, double at) {
    if (scene != scene_) {
        if (open_) Report();
        scene_ = scene;
        // `at` is the frame's end, so the stretch begins where its work began.
        since_ = at - workSeconds;
        longest_ = 0;
        open_ = true;
    }
    if (!open_) return;
    longest_ = std::max(longest_, workSeconds);
    if (at - since_ >= kSeconds) Report();
}

void StallWatch::Report() {
    char line[160];
    std::snprintf(line, sizeof line, "Frames: longest %.1f ms in the first %g s of %s",
                  longest_ * 1000.0, kSeconds, scene_.empty() ? "(no scene)" : scene_.c_str());
    Log::Info(line);
    open_ = false;
}

}  // namespace engine
