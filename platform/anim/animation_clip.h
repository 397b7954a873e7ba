#pragma once

#include <string>
#include <vector>

#include "platform/core/tween.h"

namespace engine {

// What an animation track drives on its object.
enum class AnimProperty {
    Scale,  // uniform local scale (x and y; z kept)
    ScaleX,
    ScaleY,
    Alpha,      // the object's CanvasGroup alpha (added when missing)
    PositionX,  // offset from the rest position: reference pixels for UI elements, else units
    PositionY,
};

// One key of a track: the value at `time` seconds; `ease` shapes the way from the previous key.
struct AnimKey {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;
};

// A property over time: keys in time order. Before the first key the first value holds, after the
// last the last.
struct AnimTrack {
    AnimProperty property = AnimProperty::Scale;
    std::vector<AnimKey> keys;

    float Evaluate(float time) const;
};

// A named, short property animation (a state of the animation player): some tracks and a length.
// A looping clip starts over at its end; a non-looping one holds its last values.
struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<AnimTrack> tracks;

    // Adds a two-key track from `from` to `to` over the clip's duration (or `length` when > 0).
    AnimationClip& Add(AnimProperty property, float from, float to, Ease ease = Ease::Linear,
                       float length = 0);
    // Adds a track with the keys given.
    AnimationClip& Add(AnimProperty property, std::vector<AnimKey> keys);
};

}  // namespace engine
