/*
 * Connects sound sources to one replaceable backend. An `AudioSource` starts its clip through
 * `Audio()` and keeps the voice id it gets for pausing and stopping later. The listener's pause
 * and volume are stored beside the backend, so they carry over to a new one.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/audio/audio_recorder.h"

namespace engine {
namespace {
struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<AudioRecorder>();
    bool paused = false;
    float volume = 1.0f;
};
AudioState& State() {
    static AudioState s;
    return s;
}
}  // namespace

AudioBackend& Audio() {
    return *State().backend;
}

void InstallAudioBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Voice ids belong to the backend that gave them, so install a backend before sources start
    // playing.
    State().backend = std::move(backend);
    State().backend->SetPauseAll(State().paused);
    State().backend->SetMasterVolume(State().volume);
}

void AudioListener::SetPause(bool p) {
    State().paused = p;
    Audio().SetPauseAll(p);
}
bool AudioListener::pause() {
    return State().paused;
}
void AudioListener::SetVolume(float v) {
    State().volume = std::clamp(v, 0.0f, 1.0f);
    Audio().SetMasterVolume(State().volume);
}
float AudioListener::volume() {
    return State().volume;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    // Keeps one voice per source: a second `Play` restarts the clip instead of layering it.
    Stop();
    channel_ = Audio().Play(*clip, volume, loop);
    playing_ = true;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    Audio().Pause(channel_);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    Audio().Resume(channel_);
    paused_ = false;
}

void AudioSource::Stop() {
    if (channel_ >= 0) Audio().Stop(channel_);
    channel_ = -1;
    playing_ = paused_ = false;
}

bool AudioSource::isPlaying() const {
    // `playing_` stays true after a clip runs out, so the backend is asked whether the voice still
    // sounds.
    return playing_ && !paused_ && channel_ >= 0 && Audio().IsPlaying(channel_);
}

void AudioSource::PlayOneShot(const AudioClipRef& c, float volumeScale) {
    if (!c || AudioListener::pause()) return;  // not heard while the listener is paused
    Audio().Play(*c, volume * volumeScale, false);
    // Must directly follow the `Play` above, whose record it reclassifies.
    if (auto* rec = dynamic_cast<AudioRecorder*>(&Audio())) rec->NoteOneShot(c->name);
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
