#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"

namespace engine {

// Which clock an animation player follows.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// The animation-state player: named states, each an AnimationClip, played on the object it sits
// on. Play(name) (re)starts a state from its beginning, applying its first frame at once; the
// player then advances it every frame on game time or, with UnscaledTime, on real time (so a
// panel still animates while the time scale is 0). Position tracks are offsets from the rest
// position taken the first time a state with a position track plays.
class Animator : public Component {
public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Played when the object is enabled, if not empty.
    std::string defaultState;
    // Called with the state's name when a non-looping state reaches its end.
    std::function<void(const std::string&)> onStateFinished;

    // Adds or replaces the state named `clip.name`.
    void AddState(AnimationClip clip);
    bool HasState(const std::string& name) const;
    // Starts the state from the beginning; an unknown name logs a warning and changes nothing.
    void Play(const std::string& name);
    // Stops advancing; the object keeps the values it has.
    void Stop();

    // The state last played ("" if none).
    const std::string& currentState() const { return current_; }
    // Seconds into the current state, and that as a fraction of its length (1 at the end).
    float stateTime() const { return time_; }
    float normalizedTime() const;
    // Playing and not yet at the end of a non-looping state.
    bool isPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }

    void OnEnable() override;
    void Update() override;
    const char* DumpSection() const override { return nullptr; }

private:
    void Apply();
    std::map<std::string, AnimationClip> states_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    bool haveRest_ = false;
    Vec2 rest_;
};

}  // namespace engine
