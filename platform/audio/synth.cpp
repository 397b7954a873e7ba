#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Mixed levels up to this stay untouched; above it they bend smoothly towards full scale.
constexpr double kClipKnee = 0.6;

double NonNegative(float value) {
    return std::isfinite(value) ? std::max(0.0, double{value}) : 0.0;
}

// Samples needed to hold `seconds`; float inputs such as 0.1f + 0.3f + 0.1f land a hair above
// a whole sample, which must not add one.
std::size_t SampleCount(double seconds, double rate) {
    return static_cast<std::size_t>(std::max(0.0, std::ceil(seconds * rate - 0.01)));
}

// Level of the envelope `t` seconds into a note held for `held` seconds.
double EnvelopeLevel(const Envelope& env, double held, double t) {
    const double attack = NonNegative(env.attack);
    const double decay = NonNegative(env.decay);
    const double release = NonNegative(env.release);
    const double sustain = std::clamp(double{env.sustain}, 0.0, 1.0);
    auto heldLevel = [&](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < 0.0) return 0.0;
    if (t < held) return heldLevel(t);
    if (t >= held + release) return 0.0;
    return heldLevel(held) * (1.0 - (t - held) / release);
}

// Band-limiting correction for a waveform step at phase 0 (the usual polynomial one-sample
// smoothing); keeps square and saw voices from aliasing into a harsh buzz.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// The synthesiser's own noise source: a 32-bit linear congruential generator with a fixed seed
// per voice, so noise is identical on every run and independent of the game's random draws.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed) {}
    double Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;  // [-1, 1)
    }

private:
    std::uint32_t state_;
};

double Frequency(const Voice& voice, double t, double held) {
    const double from = std::max(0.0, double{voice.startHz});
    const double to = std::max(0.0, double{voice.endHz});
    const double u = held > 0.0 ? std::clamp(t / held, 0.0, 1.0) : 1.0;
    double hz = 0.0;
    if (from == to || u == 1.0) {
        hz = u == 1.0 ? to : from;
    } else if (voice.sweep == Sweep::Exponential && from > 0.0 && to > 0.0) {
        hz = from * std::pow(to / from, u);
    } else {
        hz = from + (to - from) * u;
    }
    if (voice.vibratoHz > 0.0f && voice.vibratoDepth != 0.0f) {
        const double semitones = voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoHz * t);
        hz *= std::exp2(semitones / 12.0);
    }
    return hz;
}

// Adds one voice into `mix`, which starts at sample 0 of the clip.
void RenderVoice(const Voice& voice, std::size_t voiceIndex, int sampleRate,
                 std::vector<double>& mix) {
    const double rate = sampleRate;
    const double held = NonNegative(voice.duration);
    const double heard = held + NonNegative(voice.envelope.release);
    const auto first = static_cast<std::size_t>(std::llround(NonNegative(voice.start) * rate));
    const auto count = SampleCount(heard, rate);
    const double volume = std::isfinite(voice.volume) ? double{voice.volume} : 0.0;

    double alpha = 0.0;  // one-pole coefficient of each low-pass stage; 0 = filter off
    if (voice.lowPassHz > 0.0f && voice.lowPassHz < rate / 2.0) {
        alpha = 1.0 - std::exp(-kTwoPi * voice.lowPassHz / rate);
    }
    double stage1 = 0.0;
    double stage2 = 0.0;

    NoiseSource noise(0x2545F491u + 0x9E3779B9u * static_cast<std::uint32_t>(voiceIndex));
    double noiseValue = noise.Next();
    double phase = 0.0;

    for (std::size_t k = 0; k < count && first + k < mix.size(); ++k) {
        const double t = static_cast<double>(k) / rate;
        // Noise may draw a fresh value every sample; the band-limited waves stop at Nyquist.
        const double maxStep = voice.wave == Waveform::Noise ? 1.0 : 0.5;
        const double step = std::min(Frequency(voice, t, held) / rate, maxStep);
        double value = 0.0;
        switch (voice.wave) {
            case Waveform::Sine:
                value = std::sin(kTwoPi * phase);
                break;
            case Waveform::Square:
                value = (phase < 0.5 ? 1.0 : -1.0);
                if (step > 0.0) {
                    value += PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 0.5, 1.0), step);
                }
                break;
            case Waveform::Triangle:
                // Shifted a quarter period so the wave starts at 0 like the sine.
                value = 1.0 - 4.0 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
                break;
            case Waveform::Saw:
                value = 2.0 * phase - 1.0;
                if (step > 0.0) value -= PolyBlep(phase, step);
                break;
            case Waveform::Noise:
                value = noiseValue;
                break;
        }
        phase += step;
        if (phase >= 1.0) {
            phase -= 1.0;
            if (voice.wave == Waveform::Noise) noiseValue = noise.Next();
        }
        if (alpha > 0.0) {
            stage1 += alpha * (value - stage1);
            stage2 += alpha * (stage1 - stage2);
            value = stage2;
        }
        mix[first + k] += value * volume * EnvelopeLevel(voice.envelope, held, t);
    }
}

// Linear below the knee, then a tanh shoulder that meets full scale only in the limit.
double SoftClip(double x) {
    const double magnitude = std::abs(x);
    if (magnitude <= kClipKnee) return x;
    const double room = 1.0 - kClipKnee;
    const double bent = kClipKnee + room * std::tanh((magnitude - kClipKnee) / room);
    return x < 0.0 ? -bent : bent;
}

}  // namespace

float AudioClip::Length() const {
    if (sampleRate <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(samples.size()) / sampleRate);
}

AudioClip Synthesise(std::string name, const SoundDescription& description, int sampleRate) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    if (sampleRate <= 0) return clip;

    double seconds = NonNegative(description.length);
    if (seconds == 0.0) {
        for (const Voice& voice : description.voices) {
            seconds = std::max(seconds, NonNegative(voice.start) + NonNegative(voice.duration) +
                                            NonNegative(voice.envelope.release));
        }
    }
    std::vector<double> mix(SampleCount(seconds, sampleRate), 0.0);
    for (std::size_t i = 0; i < description.voices.size(); ++i) {
        RenderVoice(description.voices[i], i, sampleRate, mix);
    }

    clip.samples.reserve(mix.size());
    for (double value : mix) {
        if (!std::isfinite(value)) value = 0.0;  // a nonsense description must not give UB
        const double scaled = std::round(SoftClip(value) * 32767.0);
        clip.samples.push_back(static_cast<std::int16_t>(std::clamp(scaled, -32767.0, 32767.0)));
    }
    return clip;
}

}  // namespace engine
