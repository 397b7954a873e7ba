#pragma once

#include "platform/anim/animation_clip.h"

namespace engine {

// Ready-made states for panels and buttons.

// "Show": pops in from nothing: scale 0 -> 1 with an overshoot, alpha 0 -> 1.
AnimationClip ShowClip(float seconds = 0.3f);
// "Hide": fades out and shrinks a little: alpha 1 -> 0, scale 1 -> 0.8.
AnimationClip HideClip(float seconds = 0.2f);
// "Press": a quick squeeze: scale 1 -> 0.9 -> 1.
AnimationClip PressClip(float seconds = 0.15f);

}  // namespace engine
