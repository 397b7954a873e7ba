#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "platform/audio/audio.h"

namespace engine {

// An audio device opened on a worker thread, so that the window's first picture does not wait
// for the sound system. Until the device is open, the volume and pause-all asked for are kept and
// handed over when it is; a clip played before then waits for the device, so no sound is lost.
// A device that fails to open leaves the game silent, as an absent one does.
class BackendOpenedAhead : public AudioBackend {
public:
    using Opener = std::function<std::unique_ptr<AudioBackend>()>;
    explicit BackendOpenedAhead(Opener open);
    ~BackendOpenedAhead() override;

    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetPauseAll(bool paused) override;
    void SetMasterVolume(float volume) override;

private:
    // The device, waiting for the worker when `wait`; nullptr while it is still opening (and
    // not waited for) or when it could not be opened.
    AudioBackend* Device(bool wait) const;

    mutable std::future<std::unique_ptr<AudioBackend>> opening_;
    mutable std::unique_ptr<AudioBackend> device_;
    mutable std::optional<bool> pausedAll_;
    mutable std::optional<float> volume_;
};

}  // namespace engine
