#include "shell/art/game_sounds.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace hexapop {

namespace {

using engine::Envelope;
using engine::SoundDescription;
using engine::Sweep;
using engine::Voice;
using engine::Waveform;

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// A percussive shape: quick rise, fall to `sustain`, then a release tail.
Envelope Pluck(float decay, float sustain, float release, float attack = 0.003f) {
    return Envelope{attack, decay, sustain, release};
}

Voice Tone(Waveform wave, float start, float duration, float fromHz, float toHz, float volume,
           Envelope envelope) {
    Voice voice;
    voice.wave = wave;
    voice.start = start;
    voice.duration = duration;
    voice.startHz = fromHz;
    voice.endHz = toHz;
    voice.volume = volume;
    voice.envelope = envelope;
    return voice;
}

Voice Hiss(float start, float duration, float rateHz, float lowPassHz, float volume,
           Envelope envelope) {
    Voice voice = Tone(Waveform::Noise, start, duration, rateHz, rateHz, volume, envelope);
    voice.lowPassHz = lowPassHz;
    return voice;
}

Voice WithLowPass(Voice voice, float hz) {
    voice.lowPassHz = hz;
    return voice;
}

Voice WithVibrato(Voice voice, float hz, float semitones) {
    voice.vibratoHz = hz;
    voice.vibratoDepth = semitones;
    return voice;
}

// A bright, rounded note: sine body, a soft octave shimmer and a softened square for bite.
void AddBell(SoundDescription& sound, float start, float duration, int midi, float volume,
             float release = 0.18f) {
    const float hz = Note(midi);
    const Envelope body = Pluck(0.12f, 0.45f, release);
    sound.voices.push_back(Tone(Waveform::Sine, start, duration, hz, hz, volume, body));
    sound.voices.push_back(
        Tone(Waveform::Triangle, start, duration, hz * 2, hz * 2, volume * 0.22f, body));
    sound.voices.push_back(WithLowPass(
        Tone(Waveform::Square, start, duration, hz, hz, volume * 0.18f, body), hz * 3.0f));
}

// A bubble pop: a quick upward "bloop", a little snap of noise and a soft low thump.
SoundDescription Boom() {
    SoundDescription s;
    s.voices.push_back(
        Tone(Waveform::Sine, 0.0f, 0.07f, 420, 1250, 0.55f, Pluck(0.08f, 0.15f, 0.08f, 0.002f)));
    s.voices.push_back(Tone(Waveform::Triangle, 0.012f, 0.05f, 1250, 1900, 0.18f,
                            Pluck(0.05f, 0.0f, 0.06f, 0.002f)));
    s.voices.push_back(Hiss(0.0f, 0.015f, 20000, 3500, 0.3f, Pluck(0.015f, 0.0f, 0.01f, 0.001f)));
    s.voices.push_back(
        Tone(Waveform::Sine, 0.0f, 0.06f, 180, 90, 0.3f, Pluck(0.06f, 0.0f, 0.04f, 0.002f)));
    return s;
}

// A miss: a dull, falling plunk, clearly lower and softer than the pop.
SoundDescription BoomFail() {
    SoundDescription s;
    s.voices.push_back(WithLowPass(
        Tone(Waveform::Triangle, 0.0f, 0.12f, 330, 180, 0.45f, Pluck(0.1f, 0.2f, 0.1f, 0.004f)),
        1800));
    s.voices.push_back(
        Tone(Waveform::Sine, 0.0f, 0.12f, 165, 110, 0.3f, Pluck(0.1f, 0.2f, 0.1f, 0.004f)));
    s.voices.push_back(Hiss(0.0f, 0.04f, 6000, 900, 0.2f, Pluck(0.04f, 0.0f, 0.03f, 0.002f)));
    return s;
}

// The combo ladder: step 0..6 climbs a major pentatonic scale from C5; each step is a pop
// followed by a bell note, and the upper steps ring longer with a little shimmer.
constexpr int kComboLadder[7] = {72, 74, 76, 79, 81, 84, 86};

SoundDescription ComboStep(int step) {
    SoundDescription s;
    const float hz = Note(kComboLadder[step]);
    // A grace chirp a fifth below leads into the note.
    s.voices.push_back(Tone(Waveform::Sine, 0.0f, 0.025f, hz * 0.5f, hz * 0.667f, 0.3f,
                            Pluck(0.025f, 0.0f, 0.03f, 0.002f)));
    s.voices.push_back(Hiss(0.0f, 0.01f, 20000, 4000, 0.18f, Pluck(0.01f, 0.0f, 0.008f, 0.001f)));
    const float held = 0.14f + 0.02f * static_cast<float>(step);
    const float start = 0.06f;
    const Envelope body = Pluck(0.15f, 0.35f, 0.2f, 0.004f);
    Voice fundamental = Tone(Waveform::Sine, start, held, hz, hz, 0.5f, body);
    Voice octave = Tone(Waveform::Triangle, start, held, hz * 2, hz * 2, 0.12f, body);
    if (step >= 3) {
        fundamental = WithVibrato(fundamental, 6.0f, 0.08f);
        octave = WithVibrato(octave, 6.0f, 0.08f);
    }
    s.voices.push_back(fundamental);
    s.voices.push_back(octave);
    return s;
}

// "Combo!": three quick notes up a major triad, the last one held.
SoundDescription XCombo() {
    SoundDescription s;
    const int notes[] = {79, 84, 88};
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        AddBell(s, 0.08f * static_cast<float>(i), last ? 0.25f : 0.06f, notes[i], 0.3f);
    }
    s.voices.push_back(WithVibrato(
        Tone(Waveform::Sine, 0.16f, 0.25f, Note(88), Note(88), 0.15f, Pluck(0.1f, 0.5f, 0.18f)),
        6.0f, 0.15f));
    return s;
}

// A bouncy, sliding jingle: each note swoops up into place on a softened saw.
SoundDescription XJura() {
    SoundDescription s;
    const std::pair<int, int> slides[] = {{67, 72}, {74, 76}, {76, 79}, {79, 84}};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const float start = 0.11f * static_cast<float>(i);
        const float held = last ? 0.28f : 0.08f;
        const float from = Note(slides[i].first);
        const float to = Note(slides[i].second);
        Voice saw = WithLowPass(
            Tone(Waveform::Saw, start, held, from, to, 0.26f, Pluck(0.08f, 0.5f, 0.15f, 0.005f)),
            2200);
        s.voices.push_back(last ? WithVibrato(saw, 5.5f, 0.2f) : saw);
        s.voices.push_back(
            Tone(Waveform::Sine, start, held, from, to, 0.45f, Pluck(0.08f, 0.5f, 0.15f, 0.005f)));
    }
    return s;
}

// "Super!": a fast run up two octaves and a held, shimmering major chord.
SoundDescription XSuper() {
    SoundDescription s;
    const int run[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        AddBell(s, 0.055f * static_cast<float>(i), 0.04f, run[i], 0.32f, 0.08f);
    }
    for (int midi : {84, 88, 91}) {
        const float hz = Note(midi);
        s.voices.push_back(WithVibrato(
            Tone(Waveform::Sine, 0.28f, 0.45f, hz, hz, 0.22f, Pluck(0.15f, 0.6f, 0.3f, 0.01f)),
            5.5f, 0.12f));
        s.voices.push_back(WithLowPass(
            Tone(Waveform::Square, 0.28f, 0.45f, hz, hz, 0.05f, Pluck(0.15f, 0.6f, 0.3f, 0.01f)),
            hz * 2.5f));
    }
    s.voices.push_back(Hiss(0.28f, 0.4f, 20000, 0, 0.04f, Pluck(0.05f, 0.4f, 0.3f, 0.02f)));
    return s;
}

// The win fanfare: a rising call, then a full chord with sparkles on top.
SoundDescription Win() {
    SoundDescription s;
    const int call[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        AddBell(s, 0.12f * static_cast<float>(i), 0.08f, call[i], 0.36f, 0.1f);
    }
    for (int midi : {72, 76, 79, 84}) {
        const float hz = Note(midi);
        s.voices.push_back(WithVibrato(
            Tone(Waveform::Sine, 0.5f, 0.7f, hz, hz, 0.17f, Pluck(0.2f, 0.65f, 0.35f, 0.01f)), 5.0f,
            0.15f));
        s.voices.push_back(WithLowPass(
            Tone(Waveform::Square, 0.5f, 0.7f, hz, hz, 0.04f, Pluck(0.2f, 0.65f, 0.35f, 0.01f)),
            hz * 2.5f));
    }
    const int sparkles[] = {96, 100, 103, 108};
    for (int i = 0; i < 4; ++i) {
        const float hz = Note(sparkles[i]);
        s.voices.push_back(Tone(Waveform::Triangle, 0.55f + 0.07f * static_cast<float>(i), 0.03f,
                                hz, hz, 0.08f, Pluck(0.03f, 0.0f, 0.12f, 0.002f)));
    }
    return s;
}

// Game over: three sinking notes and a long, wobbling fall.
SoundDescription GameOver() {
    SoundDescription s;
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        const float hz = Note(notes[i]);
        const float start = 0.26f * static_cast<float>(i);
        s.voices.push_back(WithLowPass(
            Tone(Waveform::Triangle, start, 0.18f, hz, hz, 0.4f, Pluck(0.1f, 0.6f, 0.07f, 0.008f)),
            2000));
        s.voices.push_back(
            Tone(Waveform::Sine, start, 0.18f, hz, hz, 0.25f, Pluck(0.1f, 0.6f, 0.07f, 0.008f)));
    }
    const float from = Note(64);
    const float to = Note(60);
    s.voices.push_back(WithVibrato(WithLowPass(Tone(Waveform::Triangle, 0.78f, 0.6f, from, to,
                                                    0.42f, Pluck(0.1f, 0.75f, 0.25f, 0.01f)),
                                               1800),
                                   5.0f, 0.3f));
    s.voices.push_back(WithVibrato(Tone(Waveform::Sine, 0.78f, 0.6f, from * 0.5f, to * 0.5f, 0.25f,
                                        Pluck(0.1f, 0.75f, 0.25f, 0.01f)),
                                   5.0f, 0.3f));
    return s;
}

// A low rumble with a crack at the start.
SoundDescription EarthQuake() {
    SoundDescription s;
    s.voices.push_back(Hiss(0.0f, 1.1f, 900, 180, 1.0f, Envelope{0.12f, 0.3f, 0.7f, 0.3f}));
    s.voices.push_back(WithVibrato(
        Tone(Waveform::Sine, 0.0f, 1.1f, 55, 38, 0.4f, Envelope{0.08f, 0.3f, 0.7f, 0.3f}), 7.0f,
        1.5f));
    s.voices.push_back(Hiss(0.0f, 0.12f, 4000, 700, 0.45f, Pluck(0.12f, 0.0f, 0.1f, 0.002f)));
    return s;
}

// The bird is hit: a pop and a fluttering squawk up and back down, with a puff of feathers.
SoundDescription WhirleyHit() {
    SoundDescription s;
    s.voices.push_back(
        Tone(Waveform::Sine, 0.0f, 0.05f, 500, 1500, 0.45f, Pluck(0.05f, 0.1f, 0.05f, 0.002f)));
    s.voices.push_back(WithVibrato(
        WithLowPass(Tone(Waveform::Saw, 0.03f, 0.07f, 700, 1300, 0.25f, Pluck(0.05f, 0.6f, 0.03f)),
                    3000),
        28.0f, 1.5f));
    s.voices.push_back(WithVibrato(
        WithLowPass(Tone(Waveform::Saw, 0.11f, 0.1f, 1300, 600, 0.22f, Pluck(0.05f, 0.6f, 0.06f)),
                    2500),
        28.0f, 1.5f));
    s.voices.push_back(Hiss(0.02f, 0.12f, 20000, 6000, 0.12f, Envelope{0.02f, 0.1f, 0.0f, 0.05f}));
    return s;
}

// The danger-line warning: two soft rising horn calls, one period of a one-second loop. Every
// voice has died away before the period ends, so the loop joins without a click.
SoundDescription Aooga() {
    SoundDescription s;
    s.length = 1.0f;
    for (float start : {0.0f, 0.5f}) {
        s.voices.push_back(WithLowPass(Tone(Waveform::Square, start, 0.36f, 330, 494, 0.26f,
                                            Envelope{0.02f, 0.1f, 0.8f, 0.06f}),
                                       1400));
        s.voices.push_back(Tone(Waveform::Triangle, start, 0.36f, 660, 988, 0.14f,
                                Envelope{0.02f, 0.1f, 0.8f, 0.06f}));
    }
    for (Voice& voice : s.voices) voice.sweep = Sweep::Linear;
    return s;
}

// A UI tap: a tiny falling tick.
SoundDescription ButtonClick() {
    SoundDescription s;
    s.voices.push_back(
        Tone(Waveform::Sine, 0.0f, 0.02f, 1600, 900, 0.45f, Pluck(0.02f, 0.0f, 0.02f, 0.001f)));
    s.voices.push_back(Hiss(0.0f, 0.006f, 20000, 5000, 0.2f, Pluck(0.006f, 0.0f, 0.004f, 0.0005f)));
    return s;
}

}  // namespace

std::map<std::string, engine::AudioClip> SynthesiseGameSounds() {
    std::map<std::string, SoundDescription> sounds;
    sounds["boom"] = Boom();
    sounds["boomFail"] = BoomFail();
    sounds["gameover"] = GameOver();
    sounds["earthQuake"] = EarthQuake();
    sounds["win"] = Win();
    sounds["whirleyHit"] = WhirleyHit();
    sounds["xCombo"] = XCombo();
    sounds["xJura"] = XJura();
    sounds["xSuper"] = XSuper();
    for (int step = 0; step < 7; ++step) {
        sounds["combo" + std::to_string(step + 1)] = ComboStep(step);
    }
    sounds["aooga"] = Aooga();
    sounds["buttonClick"] = ButtonClick();

    std::map<std::string, engine::AudioClip> clips;
    for (const auto& [name, description] : sounds) {
        clips.emplace(name, engine::Synthesise(name, description));
    }
    return clips;
}

}  // namespace hexapop
