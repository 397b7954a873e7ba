// Audio sources over the recorder: what the dump's `sounds` section reports.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_recorder.h"
#include "platform/core/world.h"

using namespace engine;

namespace {

AudioClipRef Clip(const std::string& name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    // The sample count follows from the clip's own rate, so its playing time really is the seconds
    // asked for.
    c->samples.assign(std::size_t(seconds * c->sampleRate), 1000);
    return c;
}

}  // namespace

TEST(AudioTest, RecorderCountsOneShotsAndFollowsPlayPauseOnRealTime) {
    InstallAudioBackend(std::make_unique<AudioRecorder>());
    AudioListener::SetPause(false);
    World w;
    auto* src = w.CreateObject("speaker")->AddComponent<AudioSource>();
    auto pop = Clip("pop", 0.1f);
    src->PlayOneShot(pop);
    src->PlayOneShot(pop);  // overlaps freely
    src->clip = Clip("alarm", 0.5f);
    src->loop = true;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    // A full second passes while paused, twice the alarm's 0.5 s, so a clip that did not loop
    // would have had time to run out.
    for (int i = 0; i < 60; ++i) w.Step(1.0f / 60);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());  // a loop keeps going

    src->loop = false;
    src->clip = Clip("short", 0.1f);
    src->Play();
    // 0.2 s, twice the length of this clip, which no longer loops.
    for (int i = 0; i < 12; ++i) w.Step(1.0f / 60);
    EXPECT_FALSE(src->isPlaying());  // over after its length

    auto& rec = dynamic_cast<AudioRecorder&>(Audio());
    nlohmann::json d = rec.Dump();
    EXPECT_EQ(d["oneShots"]["pop"], 2);
    EXPECT_EQ(d["plays"]["alarm"], 1);
    EXPECT_EQ(d["pauses"]["alarm"], 1);
    // One-shots and plays are counted apart, so a clip started with Play does not appear here.
    EXPECT_FALSE(d["oneShots"].contains("alarm"));

    AudioListener::SetPause(true);
    src->PlayOneShot(pop);  // not heard while the listener is paused
    EXPECT_EQ(rec.OneShotCount("pop"), 2);
    EXPECT_TRUE(rec.Dump()["listenerPaused"]);
    // The pause is static and would otherwise carry over into later tests.
    AudioListener::SetPause(false);
}
