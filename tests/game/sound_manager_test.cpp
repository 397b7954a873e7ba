/*
 * Checks which sounds the game asks for, with a recorder installed as the audio backend to count
 * them by clip name. One test calls the combo sounds and reads the counts; the other gives the
 * scene music a callback that has no clip at first and watches when the player starts. Both
 * install the recorder and unpause the listener before creating anything that plays, since both
 * settings are static.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/music_player.h"
#include "game/sound_manager.h"
#include "game_test_support.h"
#include "platform/audio/audio_recorder.h"
#include "platform/core/object.h"

namespace hexapop {
namespace {

// The recorder counts by name, so clips that must be told apart need different names.
engine::AudioClipRef Clip(const std::string& name) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->samples.assign(441, 0);
    return c;
}

TEST(SoundManager, ComboLadderMapsTwoToEightOntoItsSevenClips) {
    testing::GameWorld g;
    engine::InstallAudioBackend(std::make_unique<engine::AudioRecorder>());
    // The backend has been handed over, so this is a borrowed pointer, good only until another
    // backend is installed.
    auto* recorder = dynamic_cast<engine::AudioRecorder*>(&engine::Audio());
    ASSERT_NE(recorder, nullptr);
    engine::AudioListener::SetPause(false);

    engine::GameObject* o = g.world().CreateObject("SoundManager");
    auto* s = o->AddComponent<SoundManager>();
    s->sfx = o->AddComponent<engine::AudioSource>();
    // Pointers to the fields themselves, so that the loop can fill them in order.
    engine::AudioClipRef* ladder[] = {&s->combo1, &s->combo2, &s->combo3, &s->combo4,
                                      &s->combo5, &s->combo6, &s->combo7};
    for (int i = 0; i < 7; ++i) *ladder[i] = Clip("combo" + std::to_string(i + 1));
    s->xCombo = Clip("xCombo");
    EXPECT_EQ(SoundManager::Instance.get(), s);

    for (int index : {-1, 0, 1, 9, 10}) {
        s->PlayXCombo(index);
        EXPECT_EQ(s->ComboClip(index), nullptr) << index;
    }
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(recorder->OneShotCount("combo" + std::to_string(i)), 0);

    for (int index = 2; index <= 8; ++index) {
        s->PlayXCombo(index);
        // Index n plays clip n - 1: 2 plays combo1 and 8 plays combo7.
        EXPECT_EQ(recorder->OneShotCount("combo" + std::to_string(index - 1)), 1) << index;
    }
    s->PlayXCombo();  // the announcement overload
    EXPECT_EQ(recorder->OneShotCount("xCombo"), 1);
    EXPECT_EQ(recorder->OneShotCount("combo1"), 1);
}

// A scene whose loop is still being made starts its music as soon as the loop is ready, once.
TEST(SceneMusic, StartsTheLoopOnTheFrameItIsReadyAndAsksNoMore) {
    testing::GameWorld g;
    engine::InstallAudioBackend(std::make_unique<engine::AudioRecorder>());
    engine::AudioListener::SetPause(false);
    MusicPlayer* player = CreateMusicPlayer(g.world());
    int asked = 0;
    engine::AudioClipRef loop = Clip("music_menu");
    auto* music = g.world().CreateObject("SceneMusic")->AddComponent<SceneMusic>();
    music->clipWhenReady = [&]() -> std::optional<engine::AudioClipRef> {
        // An empty optional means "not ready, ask again"; the third call returns the clip and ends
        // the asking.
        if (++asked < 3) return std::nullopt;
        return loop;
    };
    // The first frame asks at Start and again at Update.
    g.Frames(1);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(player->source->isPlaying());
    g.Frames(1);
    EXPECT_TRUE(player->source->isPlaying());
    EXPECT_EQ(player->source->clip, loop);
    g.Frames(5);
    EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace hexapop
