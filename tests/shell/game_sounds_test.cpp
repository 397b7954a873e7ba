#include "shell/art/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "game/music_player.h"
#include "shell/art/game_assets.h"
#include "shell/art/game_music.h"

namespace {

using hexapop::kGameSoundLoops;
using hexapop::kGameSoundNames;

bool IsLoop(const std::string& name) {
    return std::find(kGameSoundLoops.begin(), kGameSoundLoops.end(), name) != kGameSoundLoops.end();
}

int Peak(const engine::AudioClip& clip) {
    int peak = 0;
    for (auto s : clip.samples) peak = std::max(peak, std::abs(int{s}));
    return peak;
}

// The clips are synthesised once for the whole suite.
class GameSoundsTest : public ::testing::Test {
protected:
    static const std::map<std::string, engine::AudioClip>& Clips() {
        static const auto clips = hexapop::SynthesiseGameSounds();
        return clips;
    }
};

TEST_F(GameSoundsTest, EveryListedClipExistsIsAudibleShortAndStartsAndEndsQuietly) {
    std::set<std::string> listed(kGameSoundNames.begin(), kGameSoundNames.end());
    EXPECT_EQ(listed.size(), kGameSoundNames.size());
    for (auto loop : kGameSoundLoops) EXPECT_TRUE(listed.count(std::string(loop))) << loop;

    std::set<std::string> made;
    for (const auto& [name, clip] : Clips()) made.insert(name);
    EXPECT_EQ(made, listed);

    for (const auto& [name, clip] : Clips()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(clip.name, name);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_GT(Peak(clip), 32767 / 8);
        EXPECT_GT(clip.Length(), 0.02f);
        if (!IsLoop(name)) {
            EXPECT_LT(clip.Length(), 3.0f);
        }
        // No click when a clip starts, ends or (for loops) wraps round.
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_LT(std::abs(int{clip.samples.front()}), 300);
        EXPECT_LT(std::abs(int{clip.samples.back()}), 300);
    }
}

TEST_F(GameSoundsTest, ClipsAreDistinctAndTheSameOnEveryRun) {
    for (auto a = Clips().begin(); a != Clips().end(); ++a) {
        for (auto b = std::next(a); b != Clips().end(); ++b) {
            EXPECT_NE(a->second.samples, b->second.samples) << a->first << " vs " << b->first;
        }
    }
    const auto again = hexapop::SynthesiseGameSounds();
    for (const auto& [name, clip] : Clips()) {
        EXPECT_EQ(again.at(name).samples, clip.samples) << name;
    }
}

TEST_F(GameSoundsTest, ComboLadderRisesInPitch) {
    // Upward zero crossings over the ringing part of each step: one per period of its note.
    auto pitchCount = [](const engine::AudioClip& clip) {
        int count = 0;
        const std::size_t from = clip.sampleRate * 8 / 100;
        const std::size_t to = std::min(clip.samples.size(), std::size_t(clip.sampleRate) / 5);
        for (std::size_t i = from + 1; i < to; ++i) {
            if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0) ++count;
        }
        return count;
    };
    int previous = 0;
    for (int step = 1; step <= 7; ++step) {
        const int count = pitchCount(Clips().at("combo" + std::to_string(step)));
        EXPECT_GT(count, previous) << "combo" << step;
        previous = count;
    }
}

}  // namespace

namespace {

double Rms(const engine::AudioClip& clip) {
    double sum = 0;
    for (auto s : clip.samples) sum += double(s) * s;
    return clip.samples.empty() ? 0 : std::sqrt(sum / double(clip.samples.size()));
}

// The two music loops: seamless, the same on every run, different from each other, and at the
// music player's volume at least 6 dB under every effect.
TEST_F(GameSoundsTest, MusicLoopsAreSeamlessAndQuieterThanTheEffects) {
    double quietestEffect = 1e9;
    for (const auto& [name, clip] : Clips()) quietestEffect = std::min(quietestEffect, Rms(clip));
    std::vector<engine::AudioClip> loops;
    for (auto name : hexapop::kMusicNames) {
        SCOPED_TRACE(std::string(name));
        engine::AudioClip clip = hexapop::SynthesiseMusic(std::string(name));
        EXPECT_EQ(clip.name, name);
        EXPECT_GT(clip.Length(), 8.0f);
        EXPECT_LT(clip.Length(), 30.0f);
        EXPECT_GT(Peak(clip), 32767 / 8);  // audible
        // No click where the loop wraps round: it ends and starts in silence.
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_LT(std::abs(int{clip.samples.front()}), 100);
        EXPECT_LT(std::abs(int{clip.samples.back()}), 100);
        EXPECT_LT(Rms(clip) * hexapop::kMusicVolume, quietestEffect * 0.5);
        EXPECT_EQ(hexapop::SynthesiseMusic(std::string(name)).samples, clip.samples);
        loops.push_back(std::move(clip));
    }
    EXPECT_NE(loops[0].samples, loops[1].samples);
    EXPECT_TRUE(hexapop::SynthesiseMusic("no such loop").samples.empty());
}

// Made on a worker while the window opens, the sounds and the music are the very clips made in
// place, and asking for them waits for the worker.
TEST_F(GameSoundsTest, SoundsMadeAheadOnAWorkerAreTheSameClips) {
    hexapop::PrepareSoundsAhead();
    engine::AudioClipRef menu = hexapop::GameMusic("music_menu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->samples, hexapop::SynthesiseMusic("music_menu").samples);
    std::optional<engine::AudioClipRef> play = hexapop::GameMusicWhenReady("music_play");
    ASSERT_TRUE(play && *play);
    EXPECT_EQ((*play)->samples, hexapop::SynthesiseMusic("music_play").samples);
    for (const auto& [name, clip] : Clips()) {
        engine::AudioClipRef made = hexapop::GameSound(name);
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->samples, clip.samples) << name;
    }
}

}  // namespace
