// vantorex-make-sounds OUT_FOLDER: synthesises the game's sample sounds into
// OUT_FOLDER/Sounds (mono 16-bit 22050 Hz waves) and its music into
// OUT_FOLDER/Music (Ogg Vorbis, and the title screen's MP3). Everything is computed from fixed recipes
// and fixed random seeds, so each run writes the same bytes: the files under
// content/ are this program's output.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/game_random.h"
#include "platform/audio_encoder.h"

namespace {

// Sample rate of every output file; all seconds-to-frame conversions multiply by it.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Soft_Square, Triangle, Noise, Saw };

// One sounding part of a recipe: a tone whose frequency glides from f0 to f1
// (for noise: a low-pass cut-off gliding), with attack and release.
struct Voice {
    // Start and Length are in seconds from the start of the effect or track.
    double Start = 0;
    double Length = 0.1;
    // Start and end frequency in Hz; for Noise voices these are the low-pass cut-off instead.
    double F0 = 440;
    double F1 = 440;
    double Amplitude = 1;
    Wave Shape = Wave::Sine;
    // Attack and Release are seconds of linear fade in and out; 0 turns a fade off.
    double Attack = 0.005;
    double Release = 0.05;
    double Pan = 0;  // -1 left ... 1 right (music only)
    double Vibrato = 0;  // Hz of a gentle amplitude wobble
};

// Returns one sample of the shape at the given phase in radians, roughly in -1...1; Soft_Square
// and Saw can peak above 1, which To_Pcm's normalising absorbs.
double Oscillator(Wave shape, double phase) {
    switch (shape) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Soft_Square:
            // The first three odd harmonics at 1/n strength: a rounded square wave.
            return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5;
        case Wave::Triangle: {
            // x is the position within the cycle, 0...1; 4|x-0.5|-1 gives 1 at x=0 and -1 at
            // x=0.5.
            const double x = std::fmod(phase / (2 * kPi), 1.0);
            return 4 * std::abs(x - 0.5) - 1;
        }
        case Wave::Saw:
            // The first four harmonics at 1/n strength: a rounded sawtooth.
            return std::sin(phase) + std::sin(2 * phase) / 2 + std::sin(3 * phase) / 3 + std::sin(4 * phase) / 4;
        case Wave::Noise:
            // Noise is generated in Render, not here.
            return 0;
    }
    return 0;
}

// Mixes the voices into channels (1 or 2) of length seconds.
std::vector<double> Render(const std::vector<Voice>& voices, double length, int channels, std::uint64_t seed) {
    // Frame count is truncated, e.g. 0.06 s gives 1323 frames; voices running past it are cut off.
    const auto frames = static_cast<std::size_t>(length * kRate);
    std::vector<double> mix(frames * static_cast<std::size_t>(channels), 0.0);
    // One generator for the whole render; only Noise voices draw from it, in voice order, so
    // reordering or adding noise voices changes the bytes of the ones after them.
    vantorex::Game_Random random(seed);
    for (const Voice& v : voices) {
        // A voice's first frame and frame count, both truncated from seconds.
        const auto first = static_cast<std::size_t>(v.Start * kRate);
        const auto count = static_cast<std::size_t>(v.Length * kRate);
        double phase = 0;
        double filtered = 0;
        for (std::size_t i = 0; i < count && first + i < frames; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Exponential glide from F0 to F1: for the zap, 1800 Hz to 300 Hz over 0.25 s, at t =
            // 0.125 s f = 1800 * sqrt(300/1800), about 735 Hz.
            const double f = v.F0 * std::pow(v.F1 / v.F0, t / v.Length);
            double sample;
            if (v.Shape == Wave::Noise) {
                const double white = random.Unit() * 2 - 1;
                // One-pole low-pass coefficient for cut-off f: at 2000 Hz, a = 1 -
                // exp(-2π·2000/22050), about 0.43; higher cut-offs let more of the white noise
                // through.
                const double a = 1 - std::exp(-2 * kPi * f / kRate);
                filtered += a * (white - filtered);
                sample = filtered;
            } else {
                // Phase accumulates per sample rather than being f*t, so a gliding frequency stays
                // continuous.
                phase += 2 * kPi * f / kRate;
                sample = Oscillator(v.Shape, phase);
            }
            double envelope = 1;
            // With Attack 0 this test is never true, so there is no division by zero.
            if (t < v.Attack) envelope = t / v.Attack;
            const double left = v.Length - t;
            // Linear fade over the last Release seconds; left stays above 0 inside the loop, so
            // Release 0 leaves the envelope untouched.
            if (left < v.Release) envelope *= std::max(0.0, left / v.Release);
            // Vibrato multiplies the envelope by a sine between 0.5 and 1.0 at Vibrato Hz.
            if (v.Vibrato > 0) envelope *= 0.75 + 0.25 * std::sin(2 * kPi * v.Vibrato * t);
            const double value = sample * envelope * v.Amplitude;
            if (channels == 1) {
                mix[first + i] += value;
            } else {
                // Equal-power pan: at Pan 0 both sides get sqrt(0.5), about 0.707; at Pan 1 the
                // left gets 0 and the right 1.
                mix[(first + i) * 2] += value * std::sqrt((1 - v.Pan) / 2);
                mix[(first + i) * 2 + 1] += value * std::sqrt((1 + v.Pan) / 2);
            }
        }
    }
    return mix;
}

// Scales the mix so its loudest sample reaches peak_level of full scale; the starting peak of 1e-9
// keeps an all-silent mix from dividing by zero.
std::vector<std::int16_t> To_Pcm(const std::vector<double>& mix, double peak_level) {
    double peak = 1e-9;
    for (double x : mix) peak = std::max(peak, std::abs(x));
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(mix[i] / peak * peak_level * 32767.0));
    return pcm;
}

// Writes the low bytes of value, least significant first, as the wave format needs: Put(out, 300,
// 2) writes 44 then 1.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes a 44-byte header for mono 16-bit PCM at kRate, then the samples; returns false if any
// write failed.
bool Write_Wave(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto data_size = static_cast<std::uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    // RIFF size counts everything after this field: the 36 remaining header bytes plus the sample
    // data.
    Put(out, 36 + data_size, 4);
    out.write("WAVEfmt ", 8);
    // Size of the fmt chunk body that follows.
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, kRate, 4);
    // Bytes per second and, next, bytes per frame, both for one 16-bit channel.
    Put(out, kRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data_size, 4);
    // The cast keeps the two's-complement bit pattern, so negative samples are written correctly.
    for (const std::int16_t s : pcm) Put(out, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

// One output wave: its file name under Sounds, its length in seconds and the voices mixed into it.
struct Effect {
    const char* File;
    double Length;
    std::vector<Voice> Voices;
};

// A short tone.
Voice Tone(double start, double length, double f0, double f1, Wave shape = Wave::Sine, double amplitude = 1) {
    Voice v;
    v.Start = start;
    v.Length = length;
    v.F0 = f0;
    v.F1 = f1;
    v.Shape = shape;
    v.Amplitude = amplitude;
    // Release defaults to 0.05 s but never more than half the tone, e.g. 0.02 s for a 0.04 s key
    // click.
    v.Release = std::min(0.05, length / 2);
    return v;
}

Voice Noise(double start, double length, double cutoff0, double cutoff1, double amplitude = 1) {
    Voice v = Tone(start, length, cutoff0, cutoff1, Wave::Noise, amplitude);
    // Noise fades over 80 % of its length, so bursts die away instead of stopping flat.
    v.Release = length * 0.8;
    return v;
}

// Notes one after another.
std::vector<Voice> Notes(const std::vector<double>& frequencies, double step, double length, Wave shape) {
    std::vector<Voice> voices;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        // Note i starts at step * i: for the alarm's step 0.25 and length 0.24 the four notes sit
        // at 0, 0.25, 0.5 and 0.75 s, with a 0.01 s gap between them.
        Voice v = Tone(step * static_cast<double>(i), length, frequencies[i], frequencies[i], shape);
        v.Release = length * 0.7;
        voices.push_back(v);
    }
    return voices;
}

// Each effect's position in this list fixes its noise seed in main (1 for the first, 2 for the
// next, ...).
std::vector<Effect> Effects() {
    std::vector<Effect> effects;
    // ---- Space
    {
        Voice zap = Tone(0, 0.25, 1800, 300, Wave::Soft_Square);
        zap.Release = 0.2;
        effects.push_back({"WeaponFire.wav", 0.25, {zap, Noise(0, 0.05, 6000, 2000, 0.3)}});
    }
    {
        Voice thump = Tone(0, 0.6, 90, 40, Wave::Sine, 0.8);
        thump.Release = 0.5;
        // The noise is 1.2 s long while the thump is 0.6 s, so the rumble outlasts the low hit.
        effects.push_back({"Explosion.wav", 1.2, {Noise(0, 1.2, 2500, 120, 2.5), thump}});
    }
    {
        // Whole cycles of every partial in one second: the loop is seamless.
        std::vector<Voice> hum;
        for (const auto& [f, a] : {std::pair{55.0, 1.0}, {110.0, 0.6}, {165.0, 0.35}, {220.0, 0.2}}) {
            Voice v = Tone(0, 1.0, f, f, Wave::Sine, a);
            v.Attack = 0;
            v.Release = 0;
            v.Vibrato = 4;
            hum.push_back(v);
        }
        effects.push_back({"EngineLoop.wav", 1.0, hum});
    }
    {
        Voice sweep = Tone(0, 1.5, 200, 2000, Wave::Triangle);
        sweep.Attack = 0.3;
        sweep.Release = 0.4;
        sweep.Vibrato = 12;
        effects.push_back({"Warp.wav", 1.5, {sweep, Noise(0.2, 1.3, 800, 8000, 0.3)}});
    }
    // The last note ends at 0.99 s, inside the 1.0 s wave.
    effects.push_back({"Alarm.wav", 1.0, Notes({880, 660, 880, 660}, 0.25, 0.24, Wave::Soft_Square)});
    {
        std::vector<Voice> ring;
        for (const auto& [f, a] : {std::pair{523.0, 1.0}, {1307.0, 0.6}, {2211.0, 0.4}}) {
            Voice v = Tone(0, 0.4, f, f * 0.98, Wave::Sine, a);
            v.Release = 0.38;
            ring.push_back(v);
        }
        ring.push_back(Noise(0, 0.06, 5000, 3000, 0.5));
        effects.push_back({"ShieldHit.wav", 0.4, ring});
    }
    // A loud rising noise with a quieter sawtooth glide under it.
    effects.push_back({"MissileLaunch.wav", 0.8, {Noise(0, 0.8, 300, 4000, 2.0), Tone(0, 0.8, 120, 400, Wave::Saw, 0.3)}});

    // ---- Interface
    effects.push_back({"UIButtonPress.wav", 0.06, {Tone(0, 0.06, 2000, 1500, Wave::Sine), Noise(0, 0.01, 8000, 8000, 0.4)}});
    effects.push_back({"UIKeyPress.wav", 0.04, {Tone(0, 0.04, 2600, 2200, Wave::Sine)}});
    effects.push_back({"UIItemSelected.wav", 0.1, {Tone(0, 0.1, 1200, 1250, Wave::Triangle)}});
    effects.push_back({"CargoBeep.wav", 0.15, {Tone(0, 0.15, 1000, 1000, Wave::Soft_Square)}});
    effects.push_back({"UILevelGained.wav", 0.45, Notes({523.3, 659.3, 784.0}, 0.12, 0.2, Wave::Triangle)});
    effects.push_back({"UIMissionCompleted.wav", 0.75, Notes({523.3, 659.3, 784.0, 1046.5}, 0.14, 0.33, Wave::Triangle)});
    effects.push_back({"UIMissionFailed.wav", 0.75, Notes({440.0, 392.0, 349.2, 261.6}, 0.14, 0.33, Wave::Soft_Square)});
    effects.push_back({"UINewMission.wav", 0.4, Notes({659.3, 987.8}, 0.15, 0.22, Wave::Triangle)});
    effects.push_back({"UIMoney.wav", 0.3, Notes({1975.5, 2637.0}, 0.07, 0.22, Wave::Sine)});
    effects.push_back({"ComponentPickUpInv.wav", 0.12, {Tone(0, 0.12, 500, 1100, Wave::Triangle)}});
    effects.push_back({"ComponentDropIntoInv.wav", 0.12, {Tone(0, 0.12, 1100, 500, Wave::Triangle)}});
    effects.push_back({"ComponentPickUpFromSpace.wav", 0.3, {Tone(0, 0.3, 300, 1500, Wave::Sine), Noise(0, 0.3, 500, 5000, 0.2)}});
    effects.push_back({"ComponentDropIntoSpace.wav", 0.3, {Tone(0, 0.3, 1500, 300, Wave::Sine), Noise(0, 0.3, 5000, 500, 0.2)}});
    effects.push_back({"UICommunicationsEstablished.wav", 0.5, Notes({1400, 1800, 1400}, 0.15, 0.1, Wave::Sine)});
    effects.push_back({"UIWindowOpened.wav", 0.2, {Noise(0, 0.2, 400, 6000, 1.0), Tone(0, 0.2, 300, 600, Wave::Sine, 0.3)}});
    effects.push_back({"UIWindowClosed.wav", 0.2, {Noise(0, 0.2, 6000, 400, 1.0), Tone(0, 0.2, 600, 300, Wave::Sine, 0.3)}});
    {
        std::vector<Voice> chord;
        for (const double f : {261.6, 329.6, 392.0, 523.3}) {
            Voice v = Tone(0, 0.6, f, f, Wave::Triangle, 0.6);
            v.Release = 0.4;
            chord.push_back(v);
        }
        effects.push_back({"UISpaceYard.wav", 0.6, chord});
    }
    effects.push_back({"ComponentUseArmorPlating.wav", 0.35, {Noise(0, 0.08, 3000, 1000, 1.2), Tone(0, 0.35, 180, 170, Wave::Soft_Square, 0.6)}});
    {
        Voice hum = Tone(0, 0.5, 80, 320, Wave::Saw, 0.8);
        hum.Attack = 0.1;
        hum.Vibrato = 15;
        effects.push_back({"ComponentUseEnergyCore.wav", 0.5, {hum}});
    }
    {
        Voice shimmer = Tone(0, 0.5, 1500, 3000, Wave::Sine, 0.5);
        shimmer.Vibrato = 25;
        effects.push_back({"ComponentUseShieldCapacitor.wav", 0.5, {shimmer, Noise(0, 0.5, 2000, 9000, 0.3)}});
    }
    effects.push_back({"CodeOmega.wav", 1.0, Notes({220, 330, 220, 330}, 0.25, 0.24, Wave::Saw)});
    // ---- Ambience and the larger weapons (added after the rest, so the
    // waves above keep their noise seeds)
    {
        // Loops: whole cycles of every partial in one second, no fades.
        const auto loop = [](std::initializer_list<std::pair<double, double>> partials, double vibrato) {
            std::vector<Voice> hum;
            for (const auto& [f, a] : partials) {
                Voice v = Tone(0, 1.0, f, f, Wave::Sine, a);
                v.Attack = 0;
                v.Release = 0;
                v.Vibrato = vibrato;
                hum.push_back(v);
            }
            return hum;
        };
        effects.push_back({"WarpHum.wav", 1.0, loop({{110.0, 1.0}, {220.0, 0.5}, {330.0, 0.4}, {660.0, 0.15}}, 3)});
        effects.push_back({"StarHum1.wav", 1.0, loop({{40.0, 1.0}, {80.0, 0.5}, {120.0, 0.25}}, 1)});
        effects.push_back({"StarHum2.wav", 1.0, loop({{45.0, 1.0}, {90.0, 0.4}, {135.0, 0.3}}, 2)});
        effects.push_back({"StarHum3.wav", 1.0, loop({{50.0, 1.0}, {100.0, 0.45}, {200.0, 0.2}}, 1)});
        effects.push_back({"EngineHeavyLoop.wav", 1.0, loop({{35.0, 1.0}, {70.0, 0.7}, {105.0, 0.4}, {140.0, 0.25}}, 6)});
    }
    // Each asteroid field is 2 s of noise whose cut-off falls from low to high, plus a quiet 30 Hz
    // tone.
    for (const auto& [file, low, high] : {std::tuple{"Asteroids1.wav", 200.0, 90.0}, {"Asteroids2.wav", 300.0, 120.0},
                                          {"Asteroids3.wav", 160.0, 70.0}}) {
        Voice rumble = Noise(0, 2.0, low, high, 1.0);
        rumble.Attack = 0.3;
        rumble.Release = 0.5;
        effects.push_back({file, 2.0, {rumble, Tone(0, 2.0, 30, 28, Wave::Sine, 0.3)}});
    }
    {
        Voice wind = Noise(0, 2.0, 600, 1400, 1.0);
        wind.Attack = 0.5;
        wind.Release = 0.6;
        wind.Vibrato = 1;
        effects.push_back({"NebulaWind.wav", 2.0, {wind}});
    }
    {
        Voice beam = Tone(0, 0.5, 900, 850, Wave::Saw, 0.7);
        beam.Vibrato = 30;
        beam.Release = 0.15;
        effects.push_back({"BeamFire.wav", 0.5, {beam, Tone(0, 0.5, 1800, 1700, Wave::Sine, 0.3)}});
    }
    effects.push_back({"FlakFire.wav", 0.3, {Noise(0, 0.3, 4000, 600, 1.5), Tone(0, 0.1, 300, 120, Wave::Soft_Square, 0.5)}});
    // Two tones with a 0.05 s gap: the second starts at 0.2 s.
    effects.push_back({"MineDrop.wav", 0.4, {Tone(0, 0.15, 400, 200, Wave::Triangle), Tone(0.2, 0.2, 200, 180, Wave::Sine, 0.6)}});
    {
        Voice pop = Tone(0, 0.3, 140, 60, Wave::Sine, 0.7);
        pop.Release = 0.25;
        effects.push_back({"ExplosionSmall.wav", 0.6, {Noise(0, 0.6, 4000, 300, 2.0), pop}});
    }
    return effects;
}

// Eight bars of a slow minor progression: pads, a bass line and an
// arpeggio panned from side to side. It ends where it began, for the loop.
std::vector<std::int16_t> Theme() {
    // Seconds per chord; eight chords make a 24 s stereo theme.
    const double bar = 3.0;
    const std::vector<std::vector<double>> chords = {
        {220.0, 261.6, 329.6}, {174.6, 220.0, 261.6}, {130.8, 196.0, 261.6}, {196.0, 246.9, 293.7},
        {220.0, 261.6, 329.6}, {146.8, 220.0, 293.7}, {164.8, 207.7, 246.9}, {220.0, 261.6, 329.6}};
    std::vector<Voice> voices;
    for (std::size_t b = 0; b < chords.size(); ++b) {
        const double start = bar * static_cast<double>(b);
        for (const double f : chords[b]) {
            Voice pad = Tone(start, bar, f, f, Wave::Saw, 0.18);
            pad.Attack = 0.6;
            pad.Release = 0.8;
            pad.Vibrato = 0.5;
            voices.push_back(pad);
        }
        // Bass plays the chord's first note an octave down and stops at 90 % of the bar.
        Voice bass = Tone(start, bar * 0.9, chords[b][0] / 2, chords[b][0] / 2, Wave::Triangle, 0.5);
        bass.Release = 0.5;
        voices.push_back(bass);
        for (int n = 0; n < 12; ++n) {
            // Twelve plucks per bar: n % 3 picks the chord note and n % 6 < 3 picks one octave up,
            // else two; so n = 3 on the first chord gives 220 * 4 = 880 Hz.
            const double f = chords[b][static_cast<std::size_t>(n % 3)] * (n % 6 < 3 ? 2.0 : 4.0);
            // Plucks are 0.25 s apart but ring 0.35 s, so each overlaps the next; those of the
            // last bar are cut at 24 s by Render.
            Voice pluck = Tone(start + n * bar / 12, 0.35, f, f, Wave::Sine, 0.22);
            pluck.Attack = 0.003;
            pluck.Release = 0.33;
            // Pan follows a sine of the pluck's running index, within -0.7...0.7: the pluck at
            // index 3 is panned 0.7 * sin(1.2), about 0.65 to the right.
            pluck.Pan = std::sin(static_cast<double>(b * 12 + static_cast<std::size_t>(n)) * 0.4) * 0.7;
            voices.push_back(pluck);
        }
    }
    // Rendered in two channels with seed 7 and normalised to 70 % of full scale.
    return To_Pcm(Render(voices, bar * static_cast<double>(chords.size()), 2, 7), 0.7);
}

// A short looping piece: a chord per bar as a pad, the chord's root as bass,
// an arpeggio over it and, when asked, a soft pulse of filtered noise. The
// system and site tracks are all made from this one recipe, each with its own
// key, pace and colour; mono and 22050 Hz keep them small.
struct Track {
    const char* File;
    // Chords must each hold at least one note, since the bass reads chord[0].
    double Bar;                               // seconds a chord lasts
    std::vector<std::vector<int>> Chords;     // MIDI note numbers
    Wave Pad_Shape;
    double Pad_Amplitude;
    double Pad_Vibrato;
    Wave Bass_Shape;
    int Arpeggio_Notes;                       // per bar; 0 for none
    // Must be non-empty whenever Arpeggio_Notes is above 0, since it is indexed modulo its size.
    std::vector<int> Arpeggio_Octaves;        // octaves above the chord, in turn
    Wave Arpeggio_Shape;
    double Arpeggio_Length;                   // seconds each note rings
    double Pulse;                             // noise ticks per bar; 0 for none
    bool Loop;                                // false: a piece that plays once
};

// Equal-tempered pitch of a MIDI note: 69 gives 440 Hz, 60 about 261.6 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<std::int16_t> Render_Track(const Track& t, std::uint64_t seed) {
    std::vector<Voice> voices;
    // Track length is bars times chords, e.g. 8 * 3.0 = 24 s for System1 and 6 * 4.0 = 24 s for
    // System4.
    const double length = t.Bar * static_cast<double>(t.Chords.size());
    for (std::size_t b = 0; b < t.Chords.size(); ++b) {
        const double start = t.Bar * static_cast<double>(b);
        const std::vector<int>& chord = t.Chords[b];
        const bool last = b + 1 == t.Chords.size();
        for (const int note : chord) {
            Voice pad = Tone(start, t.Bar, Midi(note), Midi(note), t.Pad_Shape, t.Pad_Amplitude);
            pad.Attack = t.Bar * 0.2;
            // Pads release over a quarter bar, except in the final bar of a track that does not
            // loop, which fades over 90 % of it.
            pad.Release = last && !t.Loop ? t.Bar * 0.9 : t.Bar * 0.25;
            pad.Vibrato = t.Pad_Vibrato;
            voices.push_back(pad);
        }
        // Bass is the chord's first note an octave lower, ending at 92 % of the bar.
        Voice bass = Tone(start, t.Bar * 0.92, Midi(chord[0] - 12), Midi(chord[0] - 12), t.Bass_Shape, 0.45);
        bass.Release = t.Bar * 0.3;
        voices.push_back(bass);
        for (int n = 0; n < t.Arpeggio_Notes; ++n) {
            // Octave and chord note cycle independently: for System1's first chord {60, 64, 67}
            // and n = 2, note 67 + 12 * 2 = 91, about 1568 Hz.
            const int octave = t.Arpeggio_Octaves[static_cast<std::size_t>(n) % t.Arpeggio_Octaves.size()];
            const double f = Midi(chord[static_cast<std::size_t>(n) % chord.size()] + 12 * octave);
            // Notes are spread evenly over the bar; the division only runs when Arpeggio_Notes is
            // above 0.
            Voice pluck = Tone(start + n * t.Bar / t.Arpeggio_Notes, t.Arpeggio_Length, f, f, t.Arpeggio_Shape, 0.2);
            pluck.Attack = 0.004;
            pluck.Release = t.Arpeggio_Length * 0.9;
            voices.push_back(pluck);
        }
        // A fractional Pulse is truncated to whole ticks per bar.
        for (int k = 0; t.Pulse > 0 && k < static_cast<int>(t.Pulse); ++k) {
            // Odd ticks are brighter and quieter (cut-off 5000 Hz, 0.25) than even ones (1800 Hz,
            // 0.4); both glide towards 600 Hz.
            Voice tick = Noise(start + k * t.Bar / t.Pulse, 0.08, k % 2 ? 5000 : 1800, 600, k % 2 ? 0.25 : 0.4);
            tick.Attack = 0.002;
            voices.push_back(tick);
        }
    }
    // Tracks are mono, normalised to 70 % of full scale.
    return To_Pcm(Render(voices, length, 1, seed), 0.7);
}

std::vector<Track> Tracks() {
    return {
        // Haldenport and the core: a calm major walk.
        {"System1.ogg", 3.0, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                              {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}},
         Wave::Triangle, 0.2, 0.5, Wave::Sine, 8, {1, 1, 2, 1}, Wave::Sine, 0.4, 0, true},
        // Trade lanes and farmland: warm, a little busier.
        {"System2.ogg", 2.5, {{62, 66, 69}, {60, 64, 67}, {59, 62, 66}, {57, 60, 64},
                              {62, 66, 69}, {67, 71, 74}, {64, 67, 71}, {57, 61, 64}},
         Wave::Saw, 0.12, 1.0, Wave::Triangle, 10, {1, 2, 1, 2, 1}, Wave::Triangle, 0.3, 4, true},
        // Mines, raiders and the border: low, tense, a driving pulse.
        {"System3.ogg", 2.0, {{52, 55, 59}, {52, 55, 58}, {48, 52, 55}, {50, 53, 57},
                              {52, 55, 59}, {53, 56, 60}, {47, 50, 54}, {52, 55, 59}},
         Wave::Saw, 0.14, 3.0, Wave::Soft_Square, 8, {0, 1, 0, 1}, Wave::Soft_Square, 0.15, 8, true},
        // Nebulae, ruins and the deep reach: slow, hollow, unresolved.
        {"System4.ogg", 4.0, {{57, 61, 65}, {59, 63, 67}, {55, 59, 63}, {57, 61, 65},
                              {53, 57, 61}, {55, 59, 63}},
         Wave::Sine, 0.3, 0.3, Wave::Sine, 3, {2, 3, 2}, Wave::Sine, 1.6, 0, true},
        // Towns and yards: bright and quick.
        {"SiteTown.ogg", 2.0, {{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67},
                               {65, 69, 72}, {70, 74, 77}, {67, 70, 74}, {60, 64, 67}},
         Wave::Triangle, 0.16, 0.8, Wave::Triangle, 8, {1, 1, 2, 2}, Wave::Triangle, 0.25, 4, true},
        // Markets: a bent scale and a plucked line.
        {"SiteMarket.ogg", 2.0, {{57, 61, 64}, {58, 62, 65}, {57, 61, 64}, {55, 58, 62},
                                 {57, 61, 64}, {58, 61, 65}, {52, 56, 59}, {57, 61, 64}},
         Wave::Saw, 0.1, 2.0, Wave::Sine, 12, {1, 2, 1, 1, 2, 2}, Wave::Saw, 0.18, 6, true},
        // The ship is lost: a slow fall that rings out once.
        {"Death.ogg", 3.0, {{57, 60, 64}, {53, 57, 60}, {52, 55, 59}, {45, 52, 57}},
         Wave::Sine, 0.3, 0.4, Wave::Sine, 2, {1, 2}, Wave::Sine, 2.2, 0, false},
    };
}

// The title screen's own track: a slow build in D minor.
const Track kTitle_Track = {"Kethral- Vantorex-Track 07.mp3", 3.0,
                            {{50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 49, 52},
                             {50, 53, 57}, {43, 46, 50}, {45, 49, 52}, {50, 53, 57}},
                            Wave::Saw, 0.16, 0.5, Wave::Triangle, 12, {1, 2, 2, 1, 2, 3}, Wave::Sine, 0.45, 2, true};

}  // namespace

// Exits 2 on wrong usage and 1 at the first file it cannot write; files after that one are not
// produced.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantorex-make-sounds OUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path root(argv[1]);
    std::filesystem::create_directories(root / "Sounds");
    std::filesystem::create_directories(root / "Music");
    // Effects take seeds 1, 2, 3, ... in list order, so each wave's noise depends on its position.
    std::uint64_t seed = 1;
    for (const Effect& effect : Effects()) {
        // Effects are normalised to 80 % of full scale.
        const auto pcm = To_Pcm(Render(effect.Voices, effect.Length, 1, seed++), 0.8);
        if (!Write_Wave(root / "Sounds" / effect.File, pcm)) {
            std::fprintf(stderr, "cannot write %s\n", effect.File);
            return 1;
        }
    }
    std::string error;
    const auto theme = Theme();
    if (!vantorex::platform::Write_Ogg_Vorbis((root / "Music" / "Theme.ogg").string(), 2, kRate, theme, 0.2, error)) {
        std::fprintf(stderr, "Theme.ogg: %s\n", error.c_str());
        return 1;
    }
    // Tracks take seeds 100, 101, ... in the order Tracks lists them; the title track uses 200.
    std::uint64_t track_seed = 100;
    for (const Track& track : Tracks()) {
        const auto pcm = Render_Track(track, track_seed++);
        if (!vantorex::platform::Write_Ogg_Vorbis((root / "Music" / track.File).string(), 1, kRate, pcm, 0.0, error)) {
            std::fprintf(stderr, "%s: %s\n", track.File, error.c_str());
            return 1;
        }
    }
    const auto title = Render_Track(kTitle_Track, 200);
    if (!vantorex::platform::Write_Mp3((root / "Music" / kTitle_Track.File).string(), 1, kRate, title, 0.8, error)) {
        std::fprintf(stderr, "%s: %s\n", kTitle_Track.File, error.c_str());
        return 1;
    }
    return 0;
}
