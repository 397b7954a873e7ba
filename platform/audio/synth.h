#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One mono sound in memory, 16-bit signed samples, ready to hand to an audio backend.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // mono

    // Length in seconds (0 for an empty clip or a non-positive sample rate).
    float Length() const;
};

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// How a voice's pitch moves from its start to its end frequency over the held part of the note.
enum class Sweep { Linear, Exponential };

// Amplitude shape of one voice, times in seconds. The level rises 0 -> 1 over `attack`, falls to
// `sustain` over `decay`, holds until the voice's duration is over, then falls to 0 over
// `release`. A note shorter than attack + decay releases from wherever it got to.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // 0..1
    float release = 0.05f;
};

// One note or segment of a sound. It is heard from `start` for `duration` + the envelope's
// release. For `Noise`, the pitch is how often a fresh random value is drawn (a high rate such
// as 20000 Hz gives hiss, a low one a gritty rumble); `lowPassHz` then shapes its colour, and
// softens any other waveform too.
struct Voice {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;     // seconds from the clip's start
    float duration = 0.1f;  // seconds held before the release
    float startHz = 440.0f;
    float endHz = 440.0f;  // reached at the end of `duration`, then held through the release
    Sweep sweep = Sweep::Exponential;
    Envelope envelope;
    float volume = 0.5f;        // peak level, 1 = full scale before the mix is clipped
    float vibratoHz = 0.0f;     // rate of the pitch wobble; 0 = none
    float vibratoDepth = 0.0f;  // semitones either side
    float lowPassHz = 0.0f;     // cut-off of a gentle two-pole low-pass; 0 = none
};

// A whole sound: the voices are mixed, then soft-clipped so that loud overlaps bend instead of
// wrapping. `length` > 0 fixes the clip's length (a loop's period); voices past it are cut off.
// Otherwise the clip lasts until the last voice has released.
struct SoundDescription {
    std::vector<Voice> voices;
    float length = 0.0f;
};

// Renders `description` into a clip called `name`. Pure: the same description always gives the
// same samples (noise comes from a fixed-seed generator of its own, one stream per voice).
AudioClip Synthesise(std::string name, const SoundDescription& description, int sampleRate = 44100);

}  // namespace engine
