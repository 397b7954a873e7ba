#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/audio.h"

namespace engine {

// Keeps what the game asked to hear: one-shots by clip name, plays and pauses of sources, and
// which voices sound now (by clip length on real time). Forwards everything to a device backend
// when one is open, so the desktop records too. Its state is the dump's `sounds` section.
class AudioRecorder : public AudioBackend {
public:
    explicit AudioRecorder(std::unique_ptr<AudioBackend> device = nullptr);

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetPauseAll(bool paused) override;
    void SetMasterVolume(float volume) override;

    // A one-shot is a Play that nobody controls afterwards; counted separately.
    void NoteOneShot(const std::string& clipName);
    nlohmann::json Dump() const;
    int OneShotCount(const std::string& clipName) const;

private:
    struct Voice {
        std::string clip;
        double length;
        double playedFor = 0;  // seconds of real time heard so far
        double resumedAt = 0;
        bool loop = false, paused = false, stopped = false;
        int deviceVoice = -1;
    };
    double Now() const;
    std::unique_ptr<AudioBackend> device_;
    std::map<int, Voice> voices_;
    std::map<std::string, int> oneShots_, plays_, pauses_;
    std::vector<std::string> events_;
    int nextVoice_ = 1;
    bool pausedAll_ = false;
    float master_ = 1.0f;
};

// SDL2_mixer output: nullptr with no audio device (or no SDL2_mixer), after a warning.
std::unique_ptr<AudioBackend> OpenMixerBackend();

}  // namespace engine
