#pragma once

#include <functional>
#include <optional>

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/one_instance.h"

namespace engine {
class World;
}

namespace hexapop {

// The music's volume on its source; the effects play at 1.
inline constexpr float kMusicVolume = 0.4f;

// The persistent music source: plays one loop at a time, under the effects' level. A scene asks
// for its loop when it starts (SceneMusic); the same loop asked for again carries on, so the menu
// music runs on unbroken from screen to screen. Like every source it is silent while the sound
// switch has the listener paused. One instance, reached through `Ins`.
class MusicPlayer : public engine::Component {
public:
    static engine::OneInstance<MusicPlayer> Ins;
    engine::Ref<engine::AudioSource> source;
    float Volume = kMusicVolume;

    // Plays `clip` as a loop from its start, unless it is already the loop playing.
    void PlayLoop(const engine::AudioClipRef& clip);

    void Awake() override;
    void OnDestroy() override;
    const char* DumpSection() const override { return "music"; }
    void DumpState(nlohmann::json& out) const override;
};

// Makes the persistent music object unless one exists, and returns its player.
MusicPlayer* CreateMusicPlayer(engine::World& world);

// Asks the music player for a scene's loop when the scene starts, or as soon as the loop is
// ready when it is still being made.
class SceneMusic : public engine::Component {
public:
    engine::AudioClipRef clip;
    // Where the loop comes from when `clip` is empty: nothing while it is not ready yet.
    std::function<std::optional<engine::AudioClipRef>()> clipWhenReady;
    void Start() override;
    void Update() override;

private:
    bool asked_ = false;
};

}  // namespace hexapop
