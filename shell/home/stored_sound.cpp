/*
 * The wrapper reads the setting at each scene build, not at registration, and before the wrapped
 * builder runs.
 */
#include "shell/home/stored_sound.h"

#include <utility>

#include "platform/audio/audio.h"
#include "platform/prefs/player_prefs.h"

namespace hexapop {

void ApplyStoredSound() {
    // A missing key reads as 0, so the sound starts on.
    const bool off = engine::PlayerPrefs::GetInt("Sound", 0) == 1;
    engine::AudioListener::SetPause(off);
    engine::AudioListener::SetVolume(off ? 0.0f : 1.0f);
}

engine::SceneBuilder WithStoredSound(engine::SceneBuilder builder) {
    return [builder = std::move(builder)](engine::World& world) {
        ApplyStoredSound();
        if (builder) builder(world);
    };
}

}  // namespace hexapop
