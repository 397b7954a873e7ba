#pragma once

#include "platform/core/scene_loader.h"

namespace hexapop {

// The player's stored sound switch ("Sound": 1 while the canvas home's sound button has it
// off). Every scene starts with the audio listener as it says, so that a stored mute holds
// from the first sound of the next start; the sprite popup's own switch lasts one scene.
void ApplyStoredSound();
// `builder`, after ApplyStoredSound.
engine::SceneBuilder WithStoredSound(engine::SceneBuilder builder);

}  // namespace hexapop
