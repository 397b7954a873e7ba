/*
 * Resolves the SDL2_mixer entry points at run time into a table of typed function pointers that
 * callers use through the returned MixerLibrary. The first call does the loading inside a static
 * initialiser, and its outcome, good or bad, is kept: later calls return the same table or report
 * the same error without trying again.
 */
#include "platform/audio/mixer_library.h"

#include "platform/core/shared_library.h"

namespace engine {

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    struct Loaded {
        MixerLibrary api;
        bool ok = false;
        std::string error;
    };
    static const Loaded loaded = [] {
        Loaded l;
        // Kept loaded for the life of the process: the device plays from it until exit.
        SharedLibrary library;
        MixerLibrary& m = l.api;
        // The && chain stops at the first step that fails, leaving the remaining pointers null, so
        // the table is handed out only when every lookup succeeded.
        l.ok = library.Open("libSDL2_mixer-2.0.so.0", l.error) &&
               library.Find("Mix_OpenAudio", m.openAudio, l.error) &&
               library.Find("Mix_CloseAudio", m.closeAudio, l.error) &&
               library.Find("Mix_QuerySpec", m.querySpec, l.error) &&
               library.Find("Mix_AllocateChannels", m.allocateChannels, l.error) &&
               library.Find("Mix_QuickLoad_RAW", m.quickLoadRaw, l.error) &&
               library.Find("Mix_FreeChunk", m.freeChunk, l.error) &&
               library.Find("Mix_PlayChannelTimed", m.playChannelTimed, l.error) &&
               library.Find("Mix_HaltChannel", m.haltChannel, l.error) &&
               library.Find("Mix_Volume", m.volume, l.error) &&
               library.Find("Mix_Pause", m.pause, l.error) &&
               library.Find("Mix_Resume", m.resume, l.error) &&
               library.Find("Mix_Playing", m.playing, l.error) &&
               library.Find("Mix_Paused", m.paused, l.error) &&
               library.Find("Mix_MasterVolume", m.masterVolume, l.error);
        if (!l.ok) library.Close();
        return l;
    }();
    // Written only on failure; after a success the caller's string keeps its old text.
    if (!loaded.ok) error = loaded.error;
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine
