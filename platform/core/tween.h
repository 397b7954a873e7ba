#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class GameObject;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    InOutSine,
    OutBack,
    InBack,
    OutBounce
};
float EaseValue(Ease ease, float t);

// One running tween. Options are set right after creation (SetEase(...).OnComplete(...)).
class Tween {
public:
    Tween& SetEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        onComplete_ = std::move(fn);
        return *this;
    }
    // Runs on unscaled (real) time: not frozen by a time scale of 0.
    Tween& SetUnscaled(bool unscaled = true) {
        unscaled_ = unscaled;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    // The duration given is a speed in units per second instead (move and path tweens).
    Tween& SetSpeedBased(bool speedBased = true) {
        speedBased_ = speedBased;
        return *this;
    }
    Tween& SetLoops(int loops) {
        loops_ = loops;
        return *this;
    }  // -1: forever

    bool done() const { return done_; }
    GameObject* target() const { return target_.get(); }

private:
    friend class TweenSet;
    Ref<GameObject> target_;
    std::function<void()> begin_;         // captures start values when the tween starts
    std::function<void(float)> apply_;    // eased progress 0..1
    std::function<float()> speedLength_;  // length for speed-based tweens
    std::function<void()> onComplete_;
    Ease ease_ = Ease::OutQuad;
    float duration_ = 0, elapsed_ = 0, delay_ = 0;
    int loops_ = 1;
    bool unscaled_ = false, speedBased_ = false, started_ = false, done_ = false;
};

// Catmull-Rom path with an arc-length table (10 samples a segment) for constant speed.
class CatmullRomPath {
public:
    explicit CatmullRomPath(std::vector<Vec3> points);
    Vec3 PointAtDistanceFraction(float fraction) const;
    float Length() const { return total_; }

private:
    Vec3 Segment(std::size_t i, float t) const;
    std::vector<Vec3> pts_;
    std::vector<float> table_;  // cumulative length at each sample
    float total_ = 0;
    static constexpr int kResolution = 10;
};

// Every tween of the world. A tween dies with its target object; time-scale 0 freezes the ones
// on game time.
class TweenSet {
public:
    Tween& Move(GameObject* target, Vec3 to, float duration, bool local = false);
    Tween& Scale(GameObject* target, Vec3 to, float duration);
    Tween& Rotate(GameObject* target, Vec3 toEuler, float duration);
    // Tweens a colour field of one of the target's components from its value at the start.
    Tween& ColorTo(GameObject* target, Color* field, Color to, float duration);
    // Catmull-Rom path from the target's position through `points` at constant speed.
    Tween& Path(GameObject* target, std::vector<Vec3> points, float duration);
    // A float from `from` to `to`, handed to `apply`; lives as long as `owner`.
    Tween& Value(GameObject* owner, float from, float to, float duration,
                 std::function<void(float)> apply);

    // Jumps every tween of the target to its end and runs the completion callbacks.
    void CompleteAll(GameObject* target);
    void KillAll(GameObject* target);
    int CountFor(const GameObject* target) const;
    int count() const { return int(tweens_.size()); }

    // Advances every tween by this frame's delta (the world calls it once per frame).
    void Advance(float deltaTime, float unscaledDeltaTime);

private:
    Tween& Add(GameObject* target, float duration);
    void Finish(Tween& t);
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace engine
