#include "platform/audio/backend_opened_ahead.h"

#include <SDL_thread.h>

#include <chrono>
#include <utility>

namespace engine {

BackendOpenedAhead::BackendOpenedAhead(Opener open)
    : opening_(std::async(std::launch::async, [open = std::move(open)] {
          std::unique_ptr<AudioBackend> device = open();
          // SDL keeps data for each thread that calls it and frees only its own threads' data
          // by itself: this worker's goes with it.
          SDL_TLSCleanup();
          return device;
      })) {}

BackendOpenedAhead::~BackendOpenedAhead() {
    // The worker finishes opening before the device it makes is closed.
    if (opening_.valid()) opening_.wait();
}

AudioBackend* BackendOpenedAhead::Device(bool wait) const {
    if (opening_.valid()) {
        if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return nullptr;
        device_ = opening_.get();
        if (device_) {
            if (volume_) device_->SetMasterVolume(*volume_);
            if (pausedAll_) device_->SetPauseAll(*pausedAll_);
        }
    }
    return device_.get();
}

int BackendOpenedAhead::Play(const AudioClip& clip, float volume, bool loop) {
    AudioBackend* device = Device(true);
    return device ? device->Play(clip, volume, loop) : -1;
}

// A voice exists only once Play has waited for the device, so these need not wait.
void BackendOpenedAhead::Pause(int voice) {
    if (AudioBackend* device = Device(false)) device->Pause(voice);
}

void BackendOpenedAhead::Resume(int voice) {
    if (AudioBackend* device = Device(false)) device->Resume(voice);
}

void BackendOpenedAhead::Stop(int voice) {
    if (AudioBackend* device = Device(false)) device->Stop(voice);
}

bool BackendOpenedAhead::IsPlaying(int voice) const {
    AudioBackend* device = Device(false);
    return device != nullptr && device->IsPlaying(voice);
}

void BackendOpenedAhead::SetPauseAll(bool paused) {
    if (AudioBackend* device = Device(false))
        device->SetPauseAll(paused);
    else
        pausedAll_ = paused;
}

void BackendOpenedAhead::SetMasterVolume(float volume) {
    if (AudioBackend* device = Device(false))
        device->SetMasterVolume(volume);
    else
        volume_ = volume;
}

}  // namespace engine
