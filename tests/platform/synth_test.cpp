/*
 * Renders short sound descriptions to 16-bit samples and measures the result instead of comparing
 * it with stored audio. Peak reads loudness over a window, RisingCrossings reads pitch, and both
 * take seconds that At turns into sample indices. Most tests start from the plain tone Steady
 * makes and change the one property under test, so a failure points at the envelope, sweep, noise,
 * mixing or length handling.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using engine::AudioClip;
using engine::Envelope;
using engine::SoundDescription;
using engine::Sweep;
using engine::Synthesise;
using engine::Voice;
using engine::Waveform;

// Synthesise must use this rate when it is given none, or the sample counts and windows below
// would be off.
constexpr int kRate = 44100;

// Rounds instead of truncating, because a product such as 0.7 * 44100 can land just under the
// whole number and lose a sample.
std::size_t At(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kRate));
}

// Largest |sample| in [from, to) seconds.
int Peak(const AudioClip& clip, double from, double to) {
    int peak = 0;
    // The size check lets a window run past the end of a short clip; a window wholly past it gives
    // 0.
    for (std::size_t i = At(from); i < At(to) && i < clip.samples.size(); ++i) {
        peak = std::max(peak, std::abs(int{clip.samples[i]}));
    }
    return peak;
}

// Upward zero crossings in [from, to) seconds: one per period of a periodic wave.
int RisingCrossings(const AudioClip& clip, double from, double to) {
    int count = 0;
    // Starts one sample in because each step looks back at i - 1, which keeps the pair inside the
    // window.
    for (std::size_t i = At(from) + 1; i < At(to) && i < clip.samples.size(); ++i) {
        if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0) ++count;
    }
    return count;
}

// A constant pitch at full level, with 1 ms ramps at both ends. The release comes after the
// duration, so a 0.2 s tone makes a 0.201 s clip.
Voice Steady(Waveform wave, float hz, float duration, float volume = 0.5f) {
    Voice voice;
    voice.wave = wave;
    voice.startHz = hz;
    voice.endHz = hz;
    voice.duration = duration;
    voice.volume = volume;
    voice.envelope = Envelope{0.001f, 0.0f, 1.0f, 0.001f};
    return voice;
}

// The voice starts at 0.1 s, peaks at 0.15, falls to half by 0.25, holds until 0.4 and is silent
// from 0.5. At 2000 Hz a period is 0.5 ms, so even the narrowest window spans several periods and
// its peak follows the envelope.
TEST(SynthTest, EnvelopeIsSilentThenPeaksAtAttackEndThenSustainsAndReleasesToZero) {
    Voice voice = Steady(Waveform::Sine, 2000, 0.3f);
    voice.start = 0.1f;
    voice.envelope = Envelope{0.05f, 0.1f, 0.5f, 0.1f};
    const float full = 0.5f * 32767;

    AudioClip natural = Synthesise("env", SoundDescription{{voice}});
    EXPECT_EQ(natural.samples.size(), At(0.5));  // start + duration + release
    EXPECT_NEAR(natural.Length(), 0.5f, 1e-4f);

    // The second field fixes the clip's length at 0.7 s, leaving 0.2 s after the release that must
    // be silent.
    AudioClip clip = Synthesise("env", SoundDescription{{voice}, 0.7f});
    ASSERT_EQ(clip.samples.size(), At(0.7));
    EXPECT_EQ(Peak(clip, 0.0, 0.1), 0);
    EXPECT_LT(Peak(clip, 0.110, 0.115), 0.35f * full);  // still rising
    EXPECT_NEAR(Peak(clip, 0.145, 0.152), full, 0.05f * full);
    EXPECT_NEAR(Peak(clip, 0.30, 0.40), 0.5f * full, 0.03f * full);     // sustain
    EXPECT_NEAR(Peak(clip, 0.448, 0.452), 0.25f * full, 0.03f * full);  // half-way down
    EXPECT_EQ(Peak(clip, 0.5005, 0.7), 0);

    // A note cut shorter than its attack releases from the level it reached, not from 1.
    voice.duration = 0.01f;
    // 0.01 s into a 0.05 s attack the level is 0.2, so the peak must lie between 0.1 and 0.25 of
    // full; a release from 1 would exceed that.
    AudioClip shortNote = Synthesise("short", SoundDescription{{voice}});
    EXPECT_LT(Peak(shortNote, 0.0, 1.0), 0.25f * full);
    EXPECT_GT(Peak(shortNote, 0.0, 1.0), 0.1f * full);
}

TEST(SynthTest, PeriodicWavesPlayAtTheirPitch) {
    const struct {
        Waveform wave;
        float hz;
    } cases[] = {{Waveform::Sine, 440},
                 {Waveform::Sine, 1000},
                 {Waveform::Square, 440},
                 {Waveform::Triangle, 300},
                 {Waveform::Saw, 700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.wave));
        AudioClip clip = Synthesise("tone", SoundDescription{{Steady(c.wave, c.hz, 1.0f)}});
        EXPECT_NEAR(RisingCrossings(clip, 0.0, 1.0), c.hz, 2);
    }
}

// Exponential means equal ratios in equal times: 200 * 4^0.5 = 400 Hz half-way. The 0.1 s window
// then holds about 50 rising crossings for linear and 40 for exponential, further apart than the
// tolerance of 2.
TEST(SynthTest, SweepsAreLinearOrExponentialOverTheHeldPart) {
    // Half-way through a 200 -> 800 Hz sweep: 500 Hz linear, 400 Hz exponential; the end pitch
    // then holds through the release.
    Voice voice = Steady(Waveform::Sine, 200, 1.0f);
    voice.endHz = 800;
    voice.envelope.release = 0.5f;
    for (auto [sweep, middleHz] :
         {std::pair{Sweep::Linear, 500}, std::pair{Sweep::Exponential, 400}}) {
        voice.sweep = sweep;
        AudioClip clip = Synthesise("sweep", SoundDescription{{voice}});
        EXPECT_NEAR(RisingCrossings(clip, 0.45, 0.55), middleHz * 0.1, 2);
        EXPECT_NEAR(RisingCrossings(clip, 1.05, 1.35), 800 * 0.3, 3);
    }
}

TEST(SynthTest, SameDescriptionGivesSameSamplesAndNoiseVoicesAreIndependent) {
    SoundDescription sound;
    for (Waveform wave :
         {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
        Voice voice = Steady(wave, 20000, 0.2f, 0.2f);
        voice.vibratoHz = 6;
        voice.vibratoDepth = 0.5f;
        voice.lowPassHz = 3000;
        sound.voices.push_back(voice);
    }
    // The names differ on purpose: a clip's name must not influence its samples, noise included.
    EXPECT_EQ(Synthesise("a", sound).samples, Synthesise("b", sound).samples);

    // Two identical noise voices must not be one stream played twice.
    Voice noise = Steady(Waveform::Noise, 20000, 0.2f, 0.2f);
    Voice doubled = noise;
    // Twice 0.2, so if both noise voices drew the same stream, their sum would be this single
    // voice.
    doubled.volume = 0.4f;
    EXPECT_NE(Synthesise("two", SoundDescription{{noise, noise}}).samples,
              Synthesise("one", SoundDescription{{doubled}}).samples);
}

TEST(SynthTest, NoiseRateAndLowPassDarkenIt) {
    auto crossings = [](float rateHz, float lowPassHz) {
        Voice noise = Steady(Waveform::Noise, rateHz, 1.0f);
        noise.lowPassHz = lowPassHz;
        return RisingCrossings(Synthesise("noise", SoundDescription{{noise}}), 0.0, 1.0);
    };
    // With a fresh value for each sample, a negative followed by a non-negative comes up about one
    // time in four, near 11000 a second. At 1000 values a second the same reasoning gives about
    // 250.
    const int white = crossings(44100, 0);
    EXPECT_GT(white, 8000);                 // about a quarter of the samples
    EXPECT_LT(crossings(1000, 0), 600);     // a fresh value only 1000 times a second
    EXPECT_LT(crossings(44100, 200), 800);  // low-passed: mostly rumble
}

TEST(SynthTest, LoudMixesBendWithinSixteenBitsAndQuietOnesStayLinear) {
    AudioClip quiet =
        Synthesise("quiet", SoundDescription{{Steady(Waveform::Sine, 500, 0.2f, 0.3f)}});
    EXPECT_NEAR(Peak(quiet, 0.0, 0.2), 0.3 * 32767, 40);

    // Overdriven by half: the peaks round off below full scale instead of flattening on it.
    AudioClip hot = Synthesise("hot", SoundDescription{{Steady(Waveform::Sine, 500, 0.2f, 1.5f)}});
    EXPECT_GT(Peak(hot, 0.0, 0.2), 30000);
    EXPECT_LT(Peak(hot, 0.0, 0.2), 32700);

    SoundDescription loud;
    // Eight full-scale squares in step add up to eight times full scale, far beyond what a sample
    // can hold.
    for (int i = 0; i < 8; ++i) loud.voices.push_back(Steady(Waveform::Square, 500, 0.2f, 1.0f));
    AudioClip clipped = Synthesise("loud", loud);
    // The loop below indexes both clips with one counter, so their lengths must match first.
    ASSERT_EQ(clipped.samples.size(), quiet.samples.size());
    EXPECT_GT(Peak(clipped, 0.0, 0.2), 32000);
    // The quiet sine has the same pitch and start as the squares, so it gives the expected sign.
    // Samples near its zero crossings are skipped, where the two waves may change sign a sample
    // apart.
    for (std::size_t i = 0; i < clipped.samples.size(); ++i) {
        ASSERT_GE(clipped.samples[i], -32767);
        // Overdrive never wraps round to the opposite sign.
        if (std::abs(int{quiet.samples[i]}) > 2000) {
            ASSERT_EQ(clipped.samples[i] > 0, quiet.samples[i] > 0) << "sample " << i;
        }
    }
}

TEST(SynthTest, FixedLengthEmptyAndNonsenseDescriptions) {
    // A fixed length cuts a longer voice off.
    AudioClip cut = Synthesise("cut", SoundDescription{{Steady(Waveform::Sine, 440, 2.0f)}, 0.25f});
    EXPECT_EQ(cut.samples.size(), At(0.25));
    // Sound right up to the cut shows the voice was cut off, not shortened to fit with its own
    // release.
    EXPECT_GT(Peak(cut, 0.2, 0.25), 10000);

    AudioClip empty = Synthesise("empty", SoundDescription{});
    EXPECT_EQ(empty.name, "empty");
    EXPECT_TRUE(empty.samples.empty());
    EXPECT_EQ(empty.Length(), 0.0f);

    AudioClip halfRate =
        Synthesise("half", SoundDescription{{Steady(Waveform::Sine, 440, 0.5f)}}, 22050);
    EXPECT_EQ(halfRate.sampleRate, 22050);
    EXPECT_NEAR(halfRate.Length(), 0.501f, 1e-3f);

    // Negative and non-finite values are treated as nothing rather than crashing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Voice odd = Steady(Waveform::Saw, nan, -1.0f);
    odd.start = -3.0f;
    odd.vibratoHz = 5.0f;
    odd.vibratoDepth = nan;
    Voice odd2 = Steady(Waveform::Sine, std::numeric_limits<float>::infinity(), 0.1f, nan);
    // Only the second voice has a usable length, 0.1 s plus 1 ms of release, so the clip may not
    // be longer than about that.
    AudioClip junk = Synthesise("junk", SoundDescription{{odd, odd2}});
    EXPECT_LE(junk.Length(), 0.11f);
}

}  // namespace
