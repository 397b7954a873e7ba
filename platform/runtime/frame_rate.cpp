/*
 * Keeps one open tally for the current scene, adds a frame at a time, and logs it when a frame
 * names another scene or the loop stops.
 */
#include "platform/runtime/frame_rate.h"

#include <cstdio>

#include "platform/core/log.h"

namespace engine {

void FrameRate::Frame(const std::string& scene, bool drawn, double at) {
    if (!open_ || scene != scene_) {
        if (open_) Report(at);
        scene_ = scene;
        since_ = at;
        stepped_ = drawn_ = 0;
        open_ = true;
        return;  // the frame that found the scene changed belongs to neither
    }
    ++stepped_;
    drawn_ += drawn;
}

void FrameRate::Finish(double at) {
    if (open_) Report(at);
    open_ = false;
}

void FrameRate::Report(double at) {
    // A scene that ended on the frame that opened it has no counted steps and is dropped here,
    // which also keeps the rates below from dividing by zero.
    double seconds = at - since_;
    if (seconds <= 0 || stepped_ == 0) return;
    char line[200];
    std::snprintf(line, sizeof line,
                  "Frames: %ld stepped (%.1f a second), %ld drawn (%.1f a second) in %.1f s of %s",
                  stepped_, double(stepped_) / seconds, drawn_, double(drawn_) / seconds, seconds,
                  scene_.empty() ? "(no scene)" : scene_.c_str());
    Log::Info(line);
}

}  // namespace engine
