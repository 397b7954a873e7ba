// Opening the sound device: SDL2_mixer loaded at run time, and the device opened on a worker.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/alsa_messages.h"
#include "platform/audio/audio_recorder.h"
#include "platform/audio/backend_opened_ahead.h"
#include "platform/core/shared_library.h"

using namespace engine;

namespace {

// A device that notes every call it gets.
struct NotingDevice : AudioBackend {
    std::vector<std::string>* calls;
    explicit NotingDevice(std::vector<std::string>* c) : calls(c) {}
    int Play(const AudioClip& clip, float, bool) override {
        calls->push_back("play " + clip.name);
        return 7;
    }
    void Pause(int v) override { calls->push_back("pause " + std::to_string(v)); }
    void Resume(int v) override { calls->push_back("resume " + std::to_string(v)); }
    void Stop(int v) override { calls->push_back("stop " + std::to_string(v)); }
    bool IsPlaying(int v) const override { return v == 7; }
    void SetPauseAll(bool p) override { calls->push_back(p ? "pause all" : "resume all"); }
    void SetMasterVolume(float v) override { calls->push_back("volume " + std::to_string(v)); }
};

AudioClip Named(const std::string& name) {
    AudioClip c;
    c.name = name;
    c.samples.assign(441, 1000);
    return c;
}

}  // namespace

// What is asked before the device is open reaches it once it is, and a play waits for it.
TEST(BackendOpenedAheadTest, KeepsSettingsUntilOpenAndPlaysWaitForTheDevice) {
    std::vector<std::string> calls;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    BackendOpenedAhead ahead([&calls, released]() -> std::unique_ptr<AudioBackend> {
        released.wait();
        return std::make_unique<NotingDevice>(&calls);
    });
    ahead.SetMasterVolume(0.25f);
    ahead.SetPauseAll(true);
    ahead.SetPauseAll(false);
    EXPECT_FALSE(ahead.IsPlaying(7));
    ahead.Stop(7);
    EXPECT_TRUE(calls.empty());

    std::thread opener([&release] { release.set_value(); });
    const AudioClip pop = Named("pop");
    EXPECT_EQ(ahead.Play(pop, 1.0f, false), 7);
    opener.join();
    EXPECT_TRUE(ahead.IsPlaying(7));
    ahead.Pause(7);
    const std::vector<std::string> expected = {"volume 0.250000", "resume all", "play pop",
                                               "pause 7"};
    EXPECT_EQ(calls, expected);
}

TEST(BackendOpenedAheadTest, ADeviceThatFailsToOpenLeavesTheGameSilent) {
    BackendOpenedAhead ahead([] { return std::unique_ptr<AudioBackend>(); });
    const AudioClip pop = Named("pop");
    EXPECT_EQ(ahead.Play(pop, 1.0f, true), -1);
    EXPECT_FALSE(ahead.IsPlaying(0));
    ahead.SetMasterVolume(0.5f);
    ahead.SetPauseAll(true);
}

// The real SDL2_mixer, loaded when the device opens, plays through SDL's silent driver.
TEST(MixerBackendTest, OpensThroughTheLoadedLibraryAndPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    BackendOpenedAhead device(OpenMixerBackend);
    AudioClip tone = Named("tone");
    tone.samples.assign(std::size_t(tone.sampleRate), 2000);  // one second
    const int voice = device.Play(tone, 0.5f, false);
    ASSERT_GE(voice, 0) << SDL_GetError();
    EXPECT_TRUE(device.IsPlaying(voice));
    // SDL2_mixer marks a pause with SDL's clock in ms, so one in its first ms would not hold.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    device.Pause(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    device.Stop(voice);
}

namespace {

// Opens a sound device of the system sound library by a name it does not know, as SDL does
// while it looks for a device on a machine without one; whatever the library prints, printed.
std::string WhatOpeningAnUnknownDevicePrints(const SharedLibrary& alsa) {
    using Open = int (*)(void** pcm, const char* name, int stream, int mode);
    using Close = int (*)(void* pcm);
    Open open = nullptr;
    Close close = nullptr;
    std::string error;
    if (!alsa.Find("snd_pcm_open", open, error) || !alsa.Find("snd_pcm_close", close, error))
        return "lookup failed: " + error;
    testing::internal::CaptureStderr();
    void* pcm = nullptr;
    if (open(&pcm, "no_such_hexapop_device", 0, 0) == 0) close(pcm);
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(AlsaMessages, TheSoundLibraryPrintsNothingOnceQuietened) {
    SharedLibrary alsa;
    std::string error;
    if (!alsa.Open("libasound.so.2", error)) GTEST_SKIP() << error;
    // The library's own handler first (no handler given: its default, printing).
    using SetHandler = int (*)(void*);
    SetHandler set = nullptr;
    ASSERT_TRUE(alsa.Find("snd_lib_error_set_handler", set, error)) << error;
    set(nullptr);
    EXPECT_NE(WhatOpeningAnUnknownDevicePrints(alsa).find("no_such_hexapop_device"),
              std::string::npos);
    QuietAlsaMessages();
    EXPECT_EQ(WhatOpeningAnUnknownDevicePrints(alsa), "");
}
