/*
 * Builds each clip as a plain value, ready for `Animator::AddState`, with key times in proportion
 * to `seconds`, so a slower clip keeps its shape.
 */
#include "platform/anim/clips.h"

namespace engine {

AnimationClip ShowClip(float seconds) {
    AnimationClip c{"Show", seconds, false, {}};
    c.Add(AnimProperty::Scale, 0.0f, 1.0f, Ease::OutBack);
    // Opaque at 60% of the clip, at 0.18 s of 0.3 s, while the scale is still settling.
    c.Add(AnimProperty::Alpha, 0.0f, 1.0f, Ease::Linear, seconds * 0.6f);
    return c;
}

AnimationClip HideClip(float seconds) {
    AnimationClip c{"Hide", seconds, false, {}};
    c.Add(AnimProperty::Alpha, 1.0f, 0.0f, Ease::Linear);
    c.Add(AnimProperty::Scale, 1.0f, 0.8f, Ease::InQuad);
    return c;
}

AnimationClip PressClip(float seconds) {
    AnimationClip c{"Press", seconds, false, {}};
    c.Add(AnimProperty::Scale, {{0, 1.0f, Ease::Linear},
                                {seconds * 0.5f, 0.9f, Ease::OutQuad},
                                {seconds, 1.0f, Ease::OutQuad}});
    return c;
}

}  // namespace engine
