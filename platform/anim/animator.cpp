/*
 * Plays named clips on the object. `Play` picks a state, rewinds the clock and applies the first
 * frame; `Update` then moves the clock, wraps or ends it, and has `Apply` write the track values
 * to the transform, rect or canvas group. The clip is looked up by name each time, so a state
 * replaced while it plays takes effect at the next update.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

bool HasPositionTrack(const AnimationClip& clip) {
    for (auto& t : clip.tracks)
        if (t.property == AnimProperty::PositionX || t.property == AnimProperty::PositionY)
            return true;
    return false;
}

}  // namespace

void Animator::AddState(AnimationClip clip) {
    std::string name = clip.name;
    states_[name] = std::move(clip);
}

bool Animator::HasState(const std::string& name) const {
    return states_.count(name) > 0;
}

void Animator::Play(const std::string& name) {
    auto it = states_.find(name);
    if (it == states_.end()) {
        Log::Warning("Animator on '" + gameObject().name + "' has no state '" + name + "'");
        return;
    }
    // Taken once and kept: reading it again on a later `Play` could pick up a position already
    // shifted by a track, and the offsets would add up.
    if (!haveRest_ && HasPositionTrack(it->second)) {
        if (auto* rt = gameObject().GetComponent<RectTransform>())
            rest_ = rt->anchoredPosition;
        else
            rest_ = transform().localPosition.xy();
        haveRest_ = true;
    }
    current_ = name;
    time_ = 0;
    playing_ = true;
    Apply();
}

void Animator::Stop() {
    playing_ = false;
}

float Animator::normalizedTime() const {
    auto it = states_.find(current_);
    if (it == states_.end()) return 0;
    // A clip without length counts as being at its end, which also avoids dividing by zero.
    return it->second.duration > 0 ? time_ / it->second.duration : 1.0f;
}

void Animator::OnEnable() {
    if (!defaultState.empty() && HasState(defaultState)) Play(defaultState);
}

void Animator::Update() {
    if (!playing_) return;
    auto it = states_.find(current_);
    if (it == states_.end()) {
        playing_ = false;
        return;
    }
    const AnimationClip& clip = it->second;
    time_ += updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                            : Time::deltaTime();
    bool finished = false;
    if (time_ >= clip.duration) {
        if (clip.loop && clip.duration > 0) {
            // Keeps the overshoot so that loops do not drift: a 0.5 s clip at 0.52 s goes on from
            // 0.02 s.
            time_ = std::fmod(time_, clip.duration);
        } else {
            // However long the frame was, the last values applied are those at exactly `duration`.
            // A looping clip of zero length ends here too.
            time_ = clip.duration;
            playing_ = false;
            finished = true;
        }
    }
    Apply();
    // Comes last, after the final values are written and `playing_` is cleared, so that a `Play`
    // made by the callback is not undone here.
    if (finished && onStateFinished) {
        std::string name = current_;  // the callback may Play another state
        onStateFinished(name);
    }
}

void Animator::Apply() {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    Transform& t = transform();
    auto* rt = gameObject().GetComponent<RectTransform>();
    for (const AnimTrack& track : it->second.tracks) {
        // An empty track would evaluate to 0 and, for a scale, shrink the object to nothing.
        if (track.keys.empty()) continue;
        float v = track.Evaluate(time_);
        switch (track.property) {
            case AnimProperty::Scale:
                t.localScale.x = t.localScale.y = v;
                break;
            case AnimProperty::ScaleX:
                t.localScale.x = v;
                break;
            case AnimProperty::ScaleY:
                t.localScale.y = v;
                break;
            case AnimProperty::Alpha: {
                auto* g = gameObject().GetComponent<CanvasGroup>();
                if (!g) g = gameObject().AddComponent<CanvasGroup>();
                g->alpha = Clamp01(v);
                break;
            }
            case AnimProperty::PositionX:
                if (rt)
                    rt->anchoredPosition.x = rest_.x + v;
                else
                    t.localPosition.x = rest_.x + v;
                break;
            case AnimProperty::PositionY:
                if (rt)
                    rt->anchoredPosition.y = rest_.y + v;
                else
                    t.localPosition.y = rest_.y + v;
                break;
        }
    }
}

}  // namespace engine
