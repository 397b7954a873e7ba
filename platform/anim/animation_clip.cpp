/*
 * Samples keyframe tracks by time and builds them; both `Add` forms append one track and return
 * the clip, so calls can be chained.
 */
#include "platform/anim/animation_clip.h"

namespace engine {

float AnimTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimKey& a = keys[i - 1];
        const AnimKey& b = keys[i];
        if (time < b.time) {
            float span = b.time - a.time;
            // Keys at 0 s and 0.3 s with time 0.15 give u = 0.5, which the later key's ease then
            // shapes.
            float u = span > 0 ? (time - a.time) / span : 1.0f;
            return Lerp(a.value, b.value, EaseValue(b.ease, u));
        }
    }
    return keys.back().value;
}

AnimationClip& AnimationClip::Add(AnimProperty property, float from, float to, Ease ease,
                                  float length) {
    // Reads `duration` now, so it must be set before the track is added.
    float end = length > 0 ? length : duration;
    return Add(property, {{0, from, Ease::Linear}, {end, to, ease}});
}

AnimationClip& AnimationClip::Add(AnimProperty property, std::vector<AnimKey> keys) {
    tracks.push_back({property, std::move(keys)});
    return *this;
}

}  // namespace engine
