/*
 * Plays clips through SDL2_mixer, called by way of a `MixerLibrary`. `OpenMixerBackend` gets the
 * library, starts SDL audio and opens the device before it makes the backend, whose destructor
 * closes them again. `Play` converts a clip to the device's rate and channel count once, keeps the
 * chunk for later plays and returns the mixer channel as the voice id.
 */
#include <SDL.h>

#include <map>

#include "platform/audio/alsa_messages.h"
#include "platform/audio/audio_recorder.h"
#include "platform/audio/mixer_library.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// SDL2_mixer voices: clips become chunks (mono to stereo at the device rate) on first use.
class MixerBackend : public AudioBackend {
public:
    explicit MixerBackend(const MixerLibrary& mix) : mix_(mix) {}
    ~MixerBackend() override {
        // Channels stop before the samples they read go away. Freeing a chunk leaves its samples
        // alone, because a raw-loaded chunk does not own them; `chunks_` releases them afterwards.
        mix_.haltChannel(-1);
        for (auto& [k, c] : chunks_) mix_.freeChunk(c.chunk);
        mix_.closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    int Play(const AudioClip& clip, float volume, bool loop) override {
        if (clip.samples.empty()) return -1;
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return -1;
        // The first -1 takes any free channel and the last sets no time limit. The loop count
        // means extra repeats: 0 plays once, -1 repeats endlessly.
        int ch = mix_.playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        // Set at every start, because a channel keeps the volume of the clip before it.
        if (ch >= 0) mix_.volume(ch, int(volume * MIX_MAX_VOLUME));
        return ch;
    }
    void Pause(int v) override {
        // To the mixer -1 means all channels, so without this check a voice that never started
        // would pause every other one.
        if (v >= 0) mix_.pause(v);
    }
    void Resume(int v) override {
        if (v >= 0) mix_.resume(v);
    }
    void Stop(int v) override {
        if (v >= 0) mix_.haltChannel(v);
    }
    // The mixer counts a paused channel as playing, hence the second test.
    bool IsPlaying(int v) const override { return v >= 0 && mix_.playing(v) && !mix_.paused(v); }
    void SetPauseAll(bool p) override { p ? mix_.pause(-1) : mix_.resume(-1); }
    void SetMasterVolume(float v) override { mix_.masterVolume(int(v * MIX_MAX_VOLUME)); }

private:
    struct Cached {
        const AudioClip* clip;
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        // Keyed by address, so a clip must stay alive and unchanged while the backend exists.
        auto it = chunks_.find(&clip);
        if (it != chunks_.end()) return it->second.chunk;
        Cached c{&clip, {}, nullptr};
        int rate = 0, channels = 0;
        Uint16 format = 0;
        mix_.querySpec(&rate, &format, &channels);
        // Resample by nearest sample (clips are short effects) and duplicate to every channel.
        double ratio = double(clip.sampleRate) / double(rate > 0 ? rate : 44100);
        // A 22050 Hz clip on a 44100 Hz device has ratio 0.5: 1000 samples become 2000 frames, and
        // frame 7 reads sample 3.
        std::size_t frames = std::size_t(double(clip.samples.size()) / ratio);
        c.pcm.resize(frames * std::size_t(channels > 0 ? channels : 2));
        int chs = channels > 0 ? channels : 2;
        for (std::size_t i = 0; i < frames; ++i) {
            std::size_t src = std::min(clip.samples.size() - 1, std::size_t(double(i) * ratio));
            for (int k = 0; k < chs; ++k)
                c.pcm[i * std::size_t(chs) + std::size_t(k)] = clip.samples[src];
        }
        c.chunk =
            mix_.quickLoadRaw(reinterpret_cast<Uint8*>(c.pcm.data()), Uint32(c.pcm.size() * 2));
        if (!c.chunk) return nullptr;
        auto& stored = chunks_[&clip] = std::move(c);
        // The chunk borrows the samples, so it is pointed at the vector now stored in the map,
        // whose entries do not move when others are added.
        stored.chunk->abuf = reinterpret_cast<Uint8*>(stored.pcm.data());
        return stored.chunk;
    }
    const MixerLibrary& mix_;
    std::map<const AudioClip*, Cached> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend() {
    std::string error;
    const MixerLibrary* mix = MixerLibrary::Get(error);
    if (mix == nullptr) {
        Log::Warning("No audio device, playing silently: " + error);
        return nullptr;
    }
    QuietAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        mix->openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    // Up to 32 voices sound at once; beyond that `Play` returns -1.
    mix->allocateChannels(32);
    return std::make_unique<MixerBackend>(*mix);
}

}  // namespace engine
