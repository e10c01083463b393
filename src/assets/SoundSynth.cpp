#include "assets/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace df {

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

// The length is fixed here and the helpers stop at its end, so longer decays are cut off. 0.09 s
// gives 3969 samples.
std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Linear attack, then exponential decay with time constant `tau`.
float Envelope(float t, float attack, float tau) {
    if (t < 0.0f) {
        return 0.0f;
    }
    if (t < attack) {
        return t / attack;
    }
    // Decay is timed from the end of the attack, so the curve continues from 1 without a jump and
    // falls to about 0.37 one tau later.
    return std::exp(-(t - attack) / tau);
}

// In the lists handed to AddNote, frequency is a multiple of the note's pitch; AddPartial takes it
// in Hz.
struct Partial {
    float frequency;
    float amplitude;
    float tau;
    float endFrequency = 0.0f;  // a glide over the rest of the buffer when set
};

void AddPartial(std::vector<float>& out, const Partial& p, float start, float attack) {
    float phase = 0.0f;
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    // The min keeps the unsigned subtraction from wrapping when start lies past the buffer. The
    // span is then 0, but the loop does not run, so nothing is divided by it.
    const float span = static_cast<float>(out.size() - std::min(first, out.size()));
    for (std::size_t i = first; i < out.size(); ++i) {
        float t = static_cast<float>(i - first) / kRate;
        float env = Envelope(t, attack, p.tau);
        // The envelope also starts at 0, so without the attack test the loop would end on its
        // first sample. Decay reaches this threshold after about 9.2 tau: some 37 ms for a tau of
        // 0.004.
        if (env < 1e-4f && t > attack) {
            break;
        }
        float f = p.frequency;
        if (p.endFrequency > 0.0f) {
            float k = static_cast<float>(i - first) / span;
            f = p.frequency + (p.endFrequency - p.frequency) * k;
        }
        // Summing phase steps keeps the wave continuous while a glide changes f; the wrap below
        // keeps the value small enough for float precision.
        phase += kTwoPi * f / kRate;
        if (phase > kTwoPi) {
            phase -= kTwoPi;
        }
        out[i] += p.amplitude * env * std::sin(phase);
    }
}

// A burst of noise through a one-pole low-pass (`smooth` near 0 is darker).
void AddNoise(std::vector<float>& out, float amplitude, float start, float tau, float smooth,
              std::uint32_t seed) {
    std::uint32_t state = seed;
    float low = 0.0f;
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    for (std::size_t i = first; i < out.size(); ++i) {
        float t = static_cast<float>(i - first) / kRate;
        float env = Envelope(t, 0.0005f, tau);
        if (env < 1e-4f) {
            break;
        }
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        low += smooth * (white - low);
        out[i] += amplitude * env * low;
    }
}

// Scales a list of ratios to one pitch. The end frequency is fixed at 0, so notes made here hold
// their pitch; a glide needs AddPartial directly.
void AddNote(std::vector<float>& out, float frequency, const std::vector<Partial>& ratios,
             float start, float attack) {
    for (const Partial& r : ratios) {
        AddPartial(out, {frequency * r.frequency, r.amplitude, r.tau, 0.0f}, start, attack);
    }
}

// Fades the tail so no clip ends on a click, scales to `peak`, and quantises.
AudioClip Finish(const char* name, std::vector<float> buffer, float peak) {
    // 10 ms, or 441 samples, and no more than the buffer holds. Index 0 in the loop is the last
    // sample, which becomes exactly zero.
    const std::size_t fade = std::min<std::size_t>(buffer.size(), SoundSynth::kSampleRate / 100);
    for (std::size_t i = 0; i < fade; ++i) {
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    float loudest = 0.0f;
    for (float s : buffer) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // Measured after the fade, so the peak is that of the final shape. A loudest sample of 1.25
    // with peak 0.8 gives gain 0.64; an all-zero buffer gets gain 0 instead of a division by zero.
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    std::vector<std::int16_t> samples(buffer.size());
    std::transform(buffer.begin(), buffer.end(), samples.begin(), [gain](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s * gain, -1.0f, 1.0f) * 32767.0f));
    });
    return AudioClip(name, SoundSynth::kSampleRate, std::move(samples));
}

// One layer of a voice: a partial from `start`, or a burst of filtered noise.
struct Layer {
    bool noise = false;
    Partial partial{0.0f, 0.0f, 0.0f};
    float start = 0.0f;
    float attack = 0.0f;  // partials only
    float smooth = 0.0f;  // noise only
    std::uint32_t seed = 0;
};

Layer Tone(Partial partial, float attack, float start = 0.0f) {
    return {false, partial, start, attack, 0.0f, 0};
}

Layer Noise(float amplitude, float tau, float smooth, std::uint32_t seed, float start = 0.0f) {
    return {true, {0.0f, amplitude, tau}, start, 0.0f, smooth, seed};
}

// A clip made of layers summed in order, then finished to `peak`.
struct Voice {
    const char* name;
    float seconds;
    float peak;
    std::vector<Layer> layers;
};

AudioClip Render(const Voice& voice) {
    auto out = Silence(voice.seconds);
    for (const Layer& l : voice.layers) {
        if (l.noise) {
            AddNoise(out, l.partial.amplitude, l.start, l.partial.tau, l.smooth, l.seed);
        } else {
            AddPartial(out, l.partial, l.start, l.attack);
        }
    }
    return Finish(voice.name, std::move(out), voice.peak);
}

}  // namespace

AudioClip SoundSynth::DiscClick() {
    // Inharmonic partials of a hard resin disc, the highest dying first.
    return Render(
        {"disc-click",
         0.09f,
         0.8f,
         {Tone({1250.0f, 0.40f, 0.018f}, 0.0005f), Tone({2350.0f, 0.50f, 0.010f}, 0.0005f),
          Tone({3700.0f, 0.35f, 0.007f}, 0.0005f), Tone({5200.0f, 0.20f, 0.004f}, 0.0005f),
          Noise(0.5f, 0.003f, 0.5f, 0x1234567u)}});
}

AudioClip SoundSynth::WallKnock() {
    // A padded cushion: low body that sags in pitch, a dark thump on top.
    return Render(
        {"wall-knock",
         0.22f,
         0.9f,
         {Tone({150.0f, 1.0f, 0.045f, 118.0f}, 0.002f), Tone({310.0f, 0.45f, 0.030f}, 0.002f),
          Tone({520.0f, 0.20f, 0.018f}, 0.002f), Noise(0.6f, 0.012f, 0.08f, 0xBEEF01u)}});
}

AudioClip SoundSynth::WaterSplash() {
    // A falling "plop" for the ball going under, then a wash of spray that thins out.
    return Render({"water-splash",
                   0.6f,
                   0.8f,
                   {Tone({420.0f, 0.55f, 0.06f, 180.0f}, 0.003f),
                    Tone({900.0f, 0.20f, 0.03f, 500.0f}, 0.002f, 0.01f),
                    Noise(0.35f, 0.15f, 0.30f, 0x5A1A5Au, 0.02f),
                    Noise(0.15f, 0.25f, 0.45f, 0x5A1A5Bu, 0.05f)}});
}

AudioClip SoundSynth::CupDrop() {
    // The hollow of the cup: a low knock with a resonance, then the ball settling in two taps.
    return Render(
        {"cup-drop",
         0.5f,
         0.9f,
         {Tone({240.0f, 0.8f, 0.07f, 200.0f}, 0.001f), Tone({610.0f, 0.35f, 0.05f}, 0.001f),
          Tone({330.0f, 0.40f, 0.03f}, 0.001f, 0.11f), Tone({360.0f, 0.25f, 0.02f}, 0.001f, 0.19f),
          Noise(0.3f, 0.01f, 0.2f, 0xC0FFu)}});
}

AudioClip SoundSynth::LipOut() {
    // Metal rim, struck glancingly: high, short, a little inharmonic.
    return Render({"lip-out",
                   0.25f,
                   0.6f,
                   {Tone({1650.0f, 0.45f, 0.05f}, 0.0006f), Tone({2480.0f, 0.25f, 0.03f}, 0.0006f),
                    Noise(0.12f, 0.004f, 0.5f, 0x11B0u)}});
}

AudioClip SoundSynth::BoostWhoosh() {
    // Air pushed along: noise that brightens, over a tone rising with it.
    return Render(
        {"boost-whoosh",
         0.45f,
         0.6f,
         {Tone({180.0f, 0.25f, 0.25f, 520.0f}, 0.06f), Noise(0.30f, 0.22f, 0.15f, 0xB005u),
          Noise(0.20f, 0.18f, 0.45f, 0xB006u, 0.08f)}});
}

AudioClip SoundSynth::SandHush() {
    // Grains giving way: a dark, short hiss with a soft thump in front.
    return Render({"sand-hush",
                   0.35f,
                   0.55f,
                   {Tone({110.0f, 0.35f, 0.04f}, 0.004f), Noise(0.35f, 0.12f, 0.06f, 0x5A4Du)}});
}

AudioClip SoundSynth::SuccessChime() {
    auto out = Silence(1.2f);
    // Bell partials: the 2.76 ratio is what makes it ring rather than beep.
    const std::vector<Partial> bell = {
        {1.0f, 0.50f, 0.35f}, {2.0f, 0.18f, 0.18f}, {2.76f, 0.10f, 0.10f}, {5.4f, 0.04f, 0.05f}};
    const std::vector<Partial> lastBell = {
        {1.0f, 0.55f, 0.50f}, {2.0f, 0.20f, 0.25f}, {2.76f, 0.10f, 0.12f}, {5.4f, 0.04f, 0.06f}};
    AddPartial(out, {523.25f, 0.15f, 0.40f}, 0.0f, 0.004f);  // warmth under the first note
    AddNote(out, 1046.5f, bell, 0.0f, 0.003f);
    AddNote(out, 1318.5f, bell, 0.09f, 0.003f);
    // This fundamental is still at about 13% of its level when the buffer ends, so the clip relies
    // on the fade in Finish.
    AddNote(out, 1568.0f, lastBell, 0.18f, 0.003f);
    return Finish("success-chime", std::move(out), 0.7f);
}

AudioClip SoundSynth::FailureTone() {
    auto out = Silence(0.8f);
    // Odd harmonics give a soft square buzz; the slight detune beats slowly.
    const std::vector<Partial> buzz = {{1.0f, 0.50f, 0.25f},
                                       {1.012f, 0.25f, 0.25f},
                                       {3.0f, 0.17f, 0.18f},
                                       {5.0f, 0.08f, 0.12f},
                                       {7.0f, 0.04f, 0.08f}};
    // The 1.012 partial lies about 2.8 Hz above the fundamental here, which sets the beat rate.
    AddNote(out, 233.1f, buzz, 0.0f, 0.010f);
    // Start and end pitch are multiplied by the same ratio, so the partials keep their spacing as
    // the tone falls from 196 to 172 Hz over the last 0.58 s.
    for (const Partial& r : buzz) {
        AddPartial(out, {196.0f * r.frequency, r.amplitude, r.tau * 1.6f, 172.0f * r.frequency},
                   0.22f, 0.010f);
    }
    return Finish("failure-tone", std::move(out), 0.7f);
}

AudioClip SoundSynth::CoinShower() {
    auto out = Silence(0.9f);
    // Small bright bells a few hundredths apart, like coins landing in a pile.
    const std::vector<Partial> coin = {
        {1.0f, 0.45f, 0.12f}, {2.76f, 0.15f, 0.05f}, {5.4f, 0.06f, 0.03f}};
    const float notes[] = {2093.0f, 2637.0f, 2349.3f, 3136.0f, 2793.8f, 3520.0f};
    float start = 0.0f;
    for (float note : notes) {
        AddNote(out, note, coin, start, 0.002f);
        // The six notes start between 0 and 0.275 s, and each rings on under the next.
        start += 0.055f;
    }
    AddNoise(out, 0.12f, 0.0f, 0.05f, 0.6f, 0xC01Eu);
    return Finish("coin-shower", std::move(out), 0.6f);
}

AudioClip SoundSynth::UiTap() {
    return Render({"ui-tap",
                   0.05f,
                   0.5f,
                   {Tone({1800.0f, 0.50f, 0.008f}, 0.0008f), Tone({900.0f, 0.30f, 0.012f}, 0.0008f),
                    Noise(0.15f, 0.002f, 0.3f, 0x51EDu)}});
}

AudioClip SoundSynth::BumperPing() {
    // A spring's "boing": a tone that glides up as it dies, over a rubbery thump.
    return Render(
        {"bumper-ping",
         0.3f,
         0.85f,
         {Tone({420.0f, 1.0f, 0.09f, 780.0f}, 0.001f),
          Tone({840.0f, 0.35f, 0.05f, 1560.0f}, 0.001f), Tone({130.0f, 0.6f, 0.03f}, 0.001f)}});
}

AudioClip SoundSynth::PortalWhoosh() {
    // Breath of noise with a tone sinking under it.
    return Render(
        {"portal-whoosh",
         0.45f,
         0.7f,
         {Noise(0.5f, 0.15f, 0.3f, 0x9071A1u), Tone({900.0f, 0.5f, 0.18f, 220.0f}, 0.03f)}});
}

}  // namespace df
