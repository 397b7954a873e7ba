#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL2_mixer, loaded when the audio device is opened (on a worker, see OpenMixerBackendAhead)
// rather than when the program starts: the decoders it pulls in cost every start milliseconds
// the game's own synthesised sounds never need.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Paused) paused = nullptr;
    decltype(&Mix_MasterVolume) masterVolume = nullptr;

    // The process's SDL2_mixer, loaded once (thread-safe); nullptr if it cannot be, with the
    // reason in `error`.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
