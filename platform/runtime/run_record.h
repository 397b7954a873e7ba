#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/input_state.h"

namespace engine {

class World;

// Records what a run's loop takes in, so that the run can be repeated exactly: every input
// event with the frame that reads it, each frame's time, changes of the screen's size and the
// script commands that change state other than through input. The caller fills `setup` (seed,
// screen, options, starting preferences) and writes the file at the end with the end state.
class RunRecorder {
public:
    // Observes `world`'s input from now on.
    explicit RunRecorder(World& world);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    // Around each world step: the frame's real time is `dt`.
    void BeginStep();
    void EndStep(float dt);
    // The window gained or lost the focus.
    void Focus(bool focused);
    // A script command about to run; kept if it changes state outside input (`set`, fixtures).
    void Command(const std::string& command, const std::string& rest);

    nlohmann::json setup = nlohmann::json::object();
    // Writes the recording with `end` (the run's final state); false if the file cannot be written.
    bool Write(const std::string& path, const nlohmann::json& end) const;

private:
    void Add(nlohmann::json event);

    World& world_;
    std::int64_t steps_ = 0;
    bool inStep_ = false;
    int width_ = 0, height_ = 0;
    std::vector<float> frames_;
    nlohmann::json events_ = nlohmann::json::array();
};

// Plays a recording back: before each frame it feeds the events that frame reads and runs the
// recorded commands, and gives the frame's recorded time.
class RunReplayer {
public:
    // Reads and checks a recording; nothing and `error` when it is not one.
    static std::optional<RunReplayer> Load(const std::string& path, std::string& error);

    const nlohmann::json& setup() const { return setup_; }
    // The recorded end state (sections of the final dump), possibly empty.
    const nlohmann::json& end() const { return end_; }
    bool done() const { return next_ >= frames_.size(); }
    std::size_t frames() const { return frames_.size(); }
    // Feeds the next frame's events (commands go to `runCommand`) and returns its time.
    float NextFrame(const std::function<void(const std::string&)>& runCommand);

private:
    nlohmann::json setup_, end_, events_;
    std::vector<float> frames_;
    std::size_t next_ = 0, event_ = 0;
};

// The sections of `dump` that a replay must reproduce (board, preferences, scene), for the
// recording's end state and the comparison after a replay.
nlohmann::json EndState(const nlohmann::json& dump);

}  // namespace engine
