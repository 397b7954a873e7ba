/*
 * Keeps a table of voices and counts of what was played, and passes playback and volume commands
 * on to the device when there is one. Voices carry the recorder's own ids, each holding the
 * device's id, so callers work the same way with or without a device. Whether a voice sounds is
 * worked out from clip length and unscaled time, not asked of the device.
 */
#include "platform/audio/audio_recorder.h"

#include <algorithm>

#include "platform/core/time.h"

namespace engine {

AudioRecorder::AudioRecorder(std::unique_ptr<AudioBackend> device) : device_(std::move(device)) {}

double AudioRecorder::Now() const {
    return Time::unscaledTime();
}

int AudioRecorder::Play(const AudioClip& clip, float volume, bool loop) {
    int id = nextVoice_++;
    Voice v{clip.name, clip.Length(), 0, Now(), loop, false, false, -1};
    // Without a device, or when it returns -1, the play is still counted and the caller still gets
    // a usable id.
    if (device_) v.deviceVoice = device_->Play(clip, volume, loop);
    voices_[id] = v;
    ++plays_[clip.name];
    events_.push_back("play " + clip.name);
    if (events_.size() > 100) events_.erase(events_.begin());
    // Forget finished voices so the table stays small.
    for (auto it = voices_.begin(); it != voices_.end();)
        it = (it->first != id && !IsPlaying(it->first) && !it->second.paused) ? voices_.erase(it)
                                                                              : std::next(it);
    return id;
}

void AudioRecorder::NoteOneShot(const std::string& name) {
    // Moves one count from plays to one-shots. The last event must still be the one `Play` just
    // added, as it is overwritten below.
    ++oneShots_[name];
    --plays_[name];
    if (plays_[name] <= 0) plays_.erase(name);
    events_.back() = "oneshot " + name;
}

void AudioRecorder::Pause(int id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused || it->second.stopped) return;
    // Banks the time heard so far: a 2 s clip started at 10 s and paused at 10.5 s has 1.5 s left,
    // whenever it resumes.
    it->second.playedFor += Now() - it->second.resumedAt;
    it->second.paused = true;
    ++pauses_[it->second.clip];
    events_.push_back("pause " + it->second.clip);
    if (device_) device_->Pause(it->second.deviceVoice);
}

void AudioRecorder::Resume(int id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    it->second.resumedAt = Now();
    events_.push_back("resume " + it->second.clip);
    if (device_) device_->Resume(it->second.deviceVoice);
}

void AudioRecorder::Stop(int id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // The device is told first, since its voice id is lost with the entry.
    if (device_) device_->Stop(it->second.deviceVoice);
    voices_.erase(it);
}

bool AudioRecorder::IsPlaying(int id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.paused || v.stopped) return false;
    return v.loop || v.playedFor + (Now() - v.resumedAt) < v.length;
}

void AudioRecorder::SetPauseAll(bool paused) {
    pausedAll_ = paused;
    if (device_) device_->SetPauseAll(paused);
}

void AudioRecorder::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_) device_->SetMasterVolume(master_);
}

int AudioRecorder::OneShotCount(const std::string& name) const {
    auto it = oneShots_.find(name);
    return it == oneShots_.end() ? 0 : it->second;
}

nlohmann::json AudioRecorder::Dump() const {
    nlohmann::json playing = nlohmann::json::array();
    // A clip sounding on two voices is listed twice.
    for (auto& [id, v] : voices_)
        if (IsPlaying(id)) playing.push_back(v.clip);
    return {{"oneShots", oneShots_},
            {"plays", plays_},
            {"pauses", pauses_},
            {"playing", playing},
            {"listenerPaused", pausedAll_},
            {"volume", master_},
            {"device", device_ != nullptr},
            {"recent", events_}};
}

}  // namespace engine
