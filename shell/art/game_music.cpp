#include "shell/art/game_music.h"

#include <cmath>
#include <vector>

namespace hexapop {
namespace {

using engine::Envelope;
using engine::SoundDescription;
using engine::Voice;
using engine::Waveform;

float Hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// One loop in the making: notes placed on a beat grid.
class Score {
public:
    Score(float bpm, int beats) : beat_(60.0f / bpm) { sound_.length = beat_ * beats; }

    void Note(Waveform wave, float beat, float beats, int midi, float volume, Envelope envelope,
              float lowPassHz = 0) {
        Voice v;
        v.wave = wave;
        v.start = beat * beat_;
        v.duration = beats * beat_;
        v.startHz = v.endHz = Hz(midi);
        v.volume = volume;
        v.envelope = envelope;
        v.lowPassHz = lowPassHz;
        sound_.voices.push_back(v);
    }
    // A soft noise tick: the hi-hat.
    void Tick(float beat, float volume) {
        Voice v;
        v.wave = Waveform::Noise;
        v.start = beat * beat_;
        v.duration = 0.01f;
        v.startHz = v.endHz = 20000;
        v.lowPassHz = 7000;
        v.volume = volume;
        v.envelope = {0.001f, 0.02f, 0.0f, 0.03f};
        sound_.voices.push_back(v);
    }
    // A short falling sine: the kick.
    void Kick(float beat, float volume) {
        Voice v;
        v.start = beat * beat_;
        v.duration = 0.08f;
        v.startHz = 140;
        v.endHz = 45;
        v.volume = volume;
        v.envelope = {0.002f, 0.08f, 0.0f, 0.05f};
        sound_.voices.push_back(v);
    }

    // Every note ends before the period does, so the loop joins without a click.
    SoundDescription Finish() {
        const float end = sound_.length - 0.005f;
        for (Voice& v : sound_.voices) {
            float over = v.start + v.duration + v.envelope.release - end;
            if (over > 0) v.duration = std::max(0.0f, v.duration - over);
        }
        return sound_;
    }

private:
    float beat_;
    SoundDescription sound_;
};

// Chord roots and the three notes of each chord, as MIDI numbers.
struct Chord {
    int root;
    std::array<int, 3> notes;
};

// Calm: 96 beats a minute, eight bars of C, A minor, F and G twice, a slow pad, a plucked
// arpeggio and a bell tune on top.
SoundDescription MenuLoop() {
    Score s(96, 32);
    const Chord chords[] = {
        {48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};
    const Envelope pad{0.4f, 0.3f, 0.7f, 0.5f};
    const Envelope pluck{0.004f, 0.25f, 0.2f, 0.25f};
    const Envelope bass{0.01f, 0.3f, 0.6f, 0.2f};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        const float at = bar * 4.0f;
        s.Note(Waveform::Sine, at, 1.8f, c.root, 0.22f, bass);
        s.Note(Waveform::Sine, at + 2, 1.8f, c.root + 7, 0.16f, bass);
        for (int n : c.notes) s.Note(Waveform::Triangle, at, 3.6f, n, 0.045f, pad, 1200);
        for (int i = 0; i < 8; ++i)
            s.Note(Waveform::Triangle, at + i * 0.5f, 0.4f, c.notes[i % 3] + 12 * (i / 6), 0.05f,
                   pluck, 2500);
    }
    // The tune, a note or a rest (0) a beat, over the eight bars.
    const int tune[32] = {76, 79, 81, 79, 76, 0, 74, 72, 72, 76, 74, 72, 69, 0, 0, 0,
                          77, 76, 74, 72, 74, 0, 79, 0,  76, 74, 72, 74, 72, 0, 0, 0};
    for (int b = 0; b < 32; ++b)
        if (tune[b]) {
            s.Note(Waveform::Sine, b, 0.8f, tune[b], 0.16f, pluck);
            s.Note(Waveform::Sine, b, 0.6f, tune[b] + 12, 0.03f, pluck);
        }
    return s.Finish();
}

// Livelier: 132 beats a minute, eight bars of A minor, F, C and G twice, a driving bass in
// eighths, a kick and a hi-hat, an arpeggio and a bell tune.
SoundDescription PlayLoop() {
    Score s(132, 32);
    const Chord chords[] = {
        {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    const Envelope bass{0.004f, 0.12f, 0.5f, 0.06f};
    const Envelope pluck{0.003f, 0.15f, 0.15f, 0.12f};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        const float at = bar * 4.0f;
        for (int i = 0; i < 8; ++i) {
            s.Note(Waveform::Saw, at + i * 0.5f, 0.35f, c.root + (i % 4 == 3 ? 12 : 0), 0.12f, bass,
                   700);
            s.Note(Waveform::Square, at + i * 0.5f, 0.25f, c.notes[(i * 2) % 3] + 12, 0.03f, pluck,
                   2200);
            s.Tick(at + i * 0.5f + 0.25f, 0.05f);
        }
        for (int k = 0; k < 4; ++k) s.Kick(at + k, 0.3f);
    }
    const int tune[32] = {76, 0, 72, 74, 76, 77, 76, 0, 72, 0,  69, 72, 74, 0, 0, 0,
                          76, 0, 79, 77, 76, 74, 72, 0, 74, 72, 71, 72, 74, 0, 0, 0};
    for (int b = 0; b < 32; ++b)
        if (tune[b]) s.Note(Waveform::Triangle, b, 0.7f, tune[b], 0.14f, pluck, 3000);
    return s.Finish();
}

}  // namespace

engine::AudioClip SynthesiseMusic(const std::string& name) {
    if (name == "music_menu") return engine::Synthesise(name, MenuLoop());
    if (name == "music_play") return engine::Synthesise(name, PlayLoop());
    return engine::AudioClip{name};
}

}  // namespace hexapop
