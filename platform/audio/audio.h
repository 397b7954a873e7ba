#pragma once

#include <memory>
#include <string>

#include "platform/audio/synth.h"
#include "platform/core/component.h"

namespace engine {

using AudioClipRef = std::shared_ptr<const AudioClip>;

// Plays a clip on its object: Play/Pause/UnPause/Stop for the source's own clip (looping if
// `loop`), and PlayOneShot for clips that overlap freely. Silent while the listener is paused.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int channel_ = -1;      // backend voice of the source's own clip
    bool playing_ = false;  // playing or paused-but-resumable
    bool paused_ = false;
};

// The global listener: pause everything, and a master volume 0..1.
class AudioListener {
public:
    static void SetPause(bool paused);
    static bool pause();
    static void SetVolume(float volume);
    static float volume();
};

// Where sound goes: SDL2_mixer on the desktop, a recorder headless (and when no device opens).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a clip; returns a voice id (or -1). `loop` repeats until stopped.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetPauseAll(bool paused) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

// The active backend (the recorder until the desktop opens a device).
AudioBackend& Audio();
void InstallAudioBackend(std::unique_ptr<AudioBackend> backend);

}  // namespace engine
