#pragma once

#include <string>

namespace engine {

// Counts the frames the main loop stepped and the frames it drew in each scene, and logs them
// when the scene ends or the loop stops, e.g. "Frames: 1503 stepped (60.1 a second), 812 drawn
// (32.5 a second) in 25.0 s of GameScenes". A still picture is not drawn again, so the two
// rates differ; the desktop bench reads these lines.
class FrameRate {
public:
    // One frame of `scene`, drawn or not, ending `at` seconds after the start.
    void Frame(const std::string& scene, bool drawn, double at);
    // The loop stopped `at` seconds after the start: reports the scene it was in.
    void Finish(double at);

private:
    void Report(double at);
    std::string scene_;
    double since_ = 0;
    long stepped_ = 0, drawn_ = 0;
    bool open_ = false;
};

}  // namespace engine
