/*
 * Keeps one music object alive across scenes and lets each scene ask it for a loop. SceneMusic
 * polls until its clip is ready, then passes it to PlayLoop a single time. The request counts as
 * made even when no player exists, so CreateMusicPlayer has to run before it.
 */
#include "game/music_player.h"

#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace hexapop {

engine::OneInstance<MusicPlayer> MusicPlayer::Ins;

void MusicPlayer::Awake() {
    Ins.Claim(this, "MusicPlayer");
    world().DontDestroyOnLoad(&gameObject());
    if (!source) source = gameObject().GetComponent<engine::AudioSource>();
}

void MusicPlayer::OnDestroy() {
    Ins.Release(this);
}

void MusicPlayer::PlayLoop(const engine::AudioClipRef& clip) {
    engine::AudioSource* s = source.get();
    if (!s || !clip) return;
    // The same clip is started again if it has stopped; only one still playing is left alone.
    if (s->clip == clip && s->isPlaying()) return;
    s->Stop();
    s->clip = clip;
    s->loop = true;
    s->volume = Volume;
    s->Play();
}

void MusicPlayer::DumpState(nlohmann::json& out) const {
    const engine::AudioSource* s = source.get();
    out["clip"] = s && s->clip ? s->clip->name : "";
    out["playing"] = s && s->isPlaying();
    out["volume"] = Volume;
}

MusicPlayer* CreateMusicPlayer(engine::World& world) {
    if (MusicPlayer* existing = MusicPlayer::Ins.get()) return existing;
    world.BeginBuild();
    engine::GameObject* o = world.CreateObject("Music");
    auto* source = o->AddComponent<engine::AudioSource>();
    auto* player = o->AddComponent<MusicPlayer>();
    player->source = source;
    world.EndBuild();
    return player;
}

void SceneMusic::Start() {
    Update();
}

void SceneMusic::Update() {
    if (asked_) return;
    if (!clip && clipWhenReady) {
        std::optional<engine::AudioClipRef> ready = clipWhenReady();
        // Not ready yet: `asked_` stays false, so the next frame asks again.
        if (!ready) return;
        clip = *ready;
    }
    asked_ = true;
    if (MusicPlayer* player = MusicPlayer::Ins.get()) player->PlayLoop(clip);
}

}  // namespace hexapop
