#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "platform/audio/audio_recorder.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// SDL2_mixer voices: clips become chunks (mono to stereo at the device rate) on first use.
class MixerBackend : public AudioBackend {
public:
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [k, c] : chunks_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    int Play(const AudioClip& clip, float volume, bool loop) override {
        if (clip.samples.empty()) return -1;
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return -1;
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch >= 0) Mix_Volume(ch, int(volume * MIX_MAX_VOLUME));
        return ch;
    }
    void Pause(int v) override {
        if (v >= 0) Mix_Pause(v);
    }
    void Resume(int v) override {
        if (v >= 0) Mix_Resume(v);
    }
    void Stop(int v) override {
        if (v >= 0) Mix_HaltChannel(v);
    }
    bool IsPlaying(int v) const override { return v >= 0 && Mix_Playing(v) && !Mix_Paused(v); }
    void SetPauseAll(bool p) override { p ? Mix_Pause(-1) : Mix_Resume(-1); }
    void SetMasterVolume(float v) override { Mix_MasterVolume(int(v * MIX_MAX_VOLUME)); }

private:
    struct Cached {
        const AudioClip* clip;
        std::vector<std::int16_t> pcm;
        Mix_Chunk* chunk;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto it = chunks_.find(&clip);
        if (it != chunks_.end()) return it->second.chunk;
        Cached c{&clip, {}, nullptr};
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        // Resample by nearest sample (clips are short effects) and duplicate to every channel.
        double ratio = double(clip.sampleRate) / double(rate > 0 ? rate : 44100);
        std::size_t frames = std::size_t(double(clip.samples.size()) / ratio);
        c.pcm.resize(frames * std::size_t(channels > 0 ? channels : 2));
        int chs = channels > 0 ? channels : 2;
        for (std::size_t i = 0; i < frames; ++i) {
            std::size_t src = std::min(clip.samples.size() - 1, std::size_t(double(i) * ratio));
            for (int k = 0; k < chs; ++k)
                c.pcm[i * std::size_t(chs) + std::size_t(k)] = clip.samples[src];
        }
        c.chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), Uint32(c.pcm.size() * 2));
        if (!c.chunk) return nullptr;
        auto& stored = chunks_[&clip] = std::move(c);
        stored.chunk->abuf = reinterpret_cast<Uint8*>(stored.pcm.data());
        return stored.chunk;
    }
    std::map<const AudioClip*, Cached> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No audio device, playing silently: ") + SDL_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::make_unique<MixerBackend>();
}

}  // namespace engine
