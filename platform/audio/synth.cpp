#include "platform/audio/synth.h"

#include "platform/audio/haptics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/haptics.h"
#include "platform/audio/sound_version.h"
#include "platform/core/disk_cache.h"

namespace pf::sounds {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;

using Buffer = std::vector<float>;

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

size_t samplesFor(double seconds) { return static_cast<size_t>(seconds * kRate); }

// Attack-decay envelope with an exponential tail: no clicks at either end.
double envelope(double t, double attack, double length, double decayRate) {
    if (t < 0 || t >= length) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double tail = std::exp(-decayRate * t);
    double release = std::min(1.0, (length - t) / 0.01);  // 10 ms fade to exactly zero
    return a * tail * release;
}

// A note with a few harmonics (weights) added into `out` from `start` seconds.
// `wrap`: notes running past the end continue at the start (for seamless loops).
void addNote(Buffer& out, double start, double length, double hz, const std::vector<double>& harmonics, double gain,
             double attack, double decayRate, bool wrap = false, double detuneCents = 0) {
    size_t first = samplesFor(start);
    size_t n = samplesFor(length);
    double f = hz * std::pow(2.0, detuneCents / 1200.0);
    // Each harmonic is a recurrence oscillator, sin((k + 1) w) = 2 cos(w) sin(k w) - sin((k - 1) w),
    // and the tail a running product: no sin or exp per sample (the music loop is long).
    const size_t hn = std::min<size_t>(harmonics.size(), 8);
    double c2[8], s1[8], s0[8];
    for (size_t h = 0; h < hn; ++h) {
        double w = 2 * kPi * f * static_cast<double>(h + 1) / kRate;
        c2[h] = 2 * std::cos(w);
        s0[h] = 0;             // sin(0)
        s1[h] = -std::sin(w);  // sin(-w)
    }
    const double tailStep = std::exp(-decayRate / kRate);
    double tail = 1;
    for (size_t i = 0; i < n; ++i, tail *= tailStep) {
        size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        double t = static_cast<double>(i) / kRate;
        double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        double release = std::min(1.0, (length - t) / 0.01);  // 10 ms fade to exactly zero
        double s = 0;
        for (size_t h = 0; h < hn; ++h) {
            s += harmonics[h] * s0[h];
            double next = c2[h] * s0[h] - s1[h];
            s1[h] = s0[h];
            s0[h] = next;
        }
        if (release <= 0) continue;
        out[at] += static_cast<float>(gain * a * tail * release * s);
    }
}

// A pitch sweep from hz0 to hz1 (exponential glide), with harmonics.
void addSweep(Buffer& out, double start, double length, double hz0, double hz1, const std::vector<double>& harmonics,
              double gain, double decayRate, double vibratoHz = 0, double vibratoDepth = 0) {
    size_t first = samplesFor(start);
    size_t n = samplesFor(length);
    double phase = 0;
    for (size_t i = 0; i < n && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = t / length;
        double hz = hz0 * std::pow(hz1 / hz0, k) * (1 + vibratoDepth * std::sin(2 * kPi * vibratoHz * t));
        phase += 2 * kPi * hz / kRate;
        double s = 0;
        for (size_t h = 0; h < harmonics.size(); ++h) s += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        out[first + i] += static_cast<float>(gain * envelope(t, 0.005, length, decayRate) * s);
    }
}

// Noise through a one-pole low-pass: soft thuds, steps, whooshes.
void addNoise(Buffer& out, double start, double length, double cutoffHz, double gain, double decayRate,
              uint32_t seed = 12345) {
    size_t first = samplesFor(start);
    size_t n = samplesFor(length);
    double alpha = 1 - std::exp(-2 * kPi * cutoffHz / kRate);
    double y = 0;
    uint32_t state = seed;
    for (size_t i = 0; i < n && first + i < out.size(); ++i) {
        state = state * 1664525u + 1013904223u;  // a fixed sequence: the same sound every run
        double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2 - 1;
        y += alpha * (white - y);
        double t = static_cast<double>(i) / kRate;
        out[first + i] += static_cast<float>(gain * envelope(t, 0.002, length, decayRate) * y);
    }
}

// Scales to `peak` of full scale and converts; the peak is what keeps mixes from clipping.
std::vector<int16_t> finish(const Buffer& b, double peak) {
    float maxAbs = 0;
    for (float s : b) maxAbs = std::max(maxAbs, std::abs(s));
    double k = maxAbs > 0 ? peak * 32767.0 / maxAbs : 0;
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(b[i] * k, -32767.0, 32767.0)));
    return out;
}

// A long clip kept in the disk cache plays straight from its file; one not there yet is
// made and stored: the music loop takes far longer to synthesize than to read, its float
// work buffers are big, and played from the file its samples are never all in memory.
std::shared_ptr<AudioClip> fromDisk(const std::string& name, const std::function<std::vector<int16_t>()>& make) {
    const std::string key = "sound-" + name;
    if (auto at = disk_cache::locate(key, CREW_SOUND_VERSION); at && at->size > 0 && at->size % sizeof(int16_t) == 0)
        return AudioClip::streamed(name, at->path, at->offset, at->size / sizeof(int16_t), kSampleRate);
    std::vector<int16_t> samples = make();
    if (disk_cache::enabled() && !samples.empty()) {
        std::vector<unsigned char> bytes(samples.size() * sizeof(int16_t));
        std::memcpy(bytes.data(), samples.data(), bytes.size());
        disk_cache::store(key, CREW_SOUND_VERSION, std::move(bytes));
    }
    return std::make_shared<AudioClip>(name, std::move(samples), kSampleRate);
}

std::shared_ptr<AudioClip> cached(const std::string& name, const std::function<std::vector<int16_t>()>& make,
                                  bool keepOnDisk = false) {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto clip = keepOnDisk ? fromDisk(name, make) : std::make_shared<AudioClip>(name, make(), kSampleRate);
    cache[name] = clip;
    return clip;
}

const std::vector<double> kBell{1.0, 0.35, 0.12, 0.05};
const std::vector<double> kSoft{1.0, 0.2, 0.05};
const std::vector<double> kReed{1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14};  // odd harmonics: square-ish

}  // namespace

std::shared_ptr<AudioClip> click() {
    return cached("click", [] {
        Buffer b(samplesFor(0.07));
        addNote(b, 0, 0.07, 1320, kSoft, 0.8, 0.001, 70);
        addNoise(b, 0, 0.012, 6000, 0.25, 300);
        return finish(b, 0.55);
    });
}

std::shared_ptr<AudioClip> victory() {
    auto c = cached("victory", [] {
        Buffer b(samplesFor(1.5));
        const double notes[] = {72, 76, 79, 84};  // C E G C: a rising major arpeggio
        for (int i = 0; i < 4; ++i) {
            double len = i == 3 ? 1.0 : 0.45;
            addNote(b, i * 0.13, len, midiHz(notes[i]), kBell, 0.6, 0.004, i == 3 ? 2.5 : 6);
        }
        addNote(b, 0.39, 1.05, midiHz(64), kSoft, 0.25, 0.05, 2.5);  // a soft third under the top
        return finish(b, 0.7);
    });
    c->vibrationMs = haptics::kWinMs;
    return c;
}

std::shared_ptr<AudioClip> defeat() {
    return cached("defeat", [] {
        Buffer b(samplesFor(1.4));
        const double notes[] = {67, 66, 65};
        for (int i = 0; i < 3; ++i) addNote(b, i * 0.28, 0.35, midiHz(notes[i]), kReed, 0.5, 0.01, 4);
        addSweep(b, 0.84, 0.55, midiHz(64), midiHz(60), kReed, 0.5, 2.5, 5.5, 0.012);
        return finish(b, 0.6);
    });
}

std::shared_ptr<AudioClip> footstep() {
    return cached("footstep", [] {
        Buffer b(samplesFor(0.09));
        addNoise(b, 0, 0.09, 900, 1.0, 45, 777);
        addSweep(b, 0, 0.06, 110, 70, kSoft, 0.6, 50);
        return finish(b, 0.45);
    });
}

std::shared_ptr<AudioClip> jump() {
    return cached("jump", [] {
        Buffer b(samplesFor(0.22));
        addSweep(b, 0, 0.22, 280, 760, kSoft, 0.8, 9);
        return finish(b, 0.55);
    });
}

std::shared_ptr<AudioClip> fall() {
    return cached("fall", [] {
        Buffer b(samplesFor(0.6));
        addSweep(b, 0, 0.6, 620, 140, kSoft, 0.8, 3, 9, 0.03);
        return finish(b, 0.55);
    });
}

std::shared_ptr<AudioClip> kill() {
    auto c = cached("kill", [] {
        Buffer b(samplesFor(0.45));
        addNoise(b, 0, 0.18, 2500, 0.7, 22, 4242);
        addSweep(b, 0, 0.45, 220, 55, kReed, 0.7, 7);
        return finish(b, 0.65);
    });
    c->vibrationMs = haptics::kCrashMs;
    return c;
}

std::shared_ptr<AudioClip> keyBeep(int i) {
    // C major pentatonic from C5 upwards; any index maps onto it (negative ones too).
    static const int kSteps[] = {0, 2, 4, 7, 9};
    int idx = ((i % 10) + 10) % 10;
    double note = 72 + kSteps[idx % 5] + 12 * (idx / 5);
    return cached("keyBeep" + std::to_string(i), [note] {
        Buffer b(samplesFor(0.16));
        addNote(b, 0, 0.16, midiHz(note), {1.0, 0.0, 0.18, 0.0, 0.06}, 0.8, 0.003, 14);
        return finish(b, 0.5);
    });
}

std::shared_ptr<AudioClip> success() {
    return cached("success", [] {
        Buffer b(samplesFor(0.55));
        addNote(b, 0, 0.3, midiHz(76), kBell, 0.6, 0.003, 9);
        addNote(b, 0.1, 0.45, midiHz(83), kBell, 0.6, 0.003, 6);
        return finish(b, 0.6);
    });
}

std::shared_ptr<AudioClip> error() {
    return cached("error", [] {
        Buffer b(samplesFor(0.42));
        addNote(b, 0, 0.16, midiHz(50), kReed, 0.6, 0.005, 6);
        addNote(b, 0.2, 0.2, midiHz(49), kReed, 0.6, 0.005, 6);
        return finish(b, 0.5);
    });
}

std::shared_ptr<AudioClip> completion() {
    return cached("completion", [] {
        Buffer b(samplesFor(1.8));
        const double notes[] = {67, 71, 74, 79, 83};  // G major, rising
        for (int i = 0; i < 5; ++i) addNote(b, i * 0.09, 1.8 - i * 0.09, midiHz(notes[i]), kBell, 0.45, 0.003, 2.2);
        for (int i = 0; i < 6; ++i) addNote(b, 0.5 + i * 0.11, 0.3, midiHz(91 + (i % 3) * 2), {1.0}, 0.12, 0.002, 10);
        return finish(b, 0.7);
    });
}

std::shared_ptr<AudioClip> musicLoop() {
    return cached(
        "music",
        [] {
            // 4 bars of 4 beats at 96 bpm = 10 s. Everything is written into a ring, so the
            // tails of the last bar sound under the first one and the loop point is inaudible.
            const double beat = 60.0 / 96.0;
            const double bar = 4 * beat;
            Buffer b(samplesFor(4 * bar));
            // A minor, F, C, G: root notes and chord tones.
            const int roots[] = {57, 53, 48, 55};
            const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
            for (int c = 0; c < 4; ++c) {
                double t0 = c * bar;
                // Pads: slow swells, two slightly detuned voices per tone for width.
                for (int v = 0; v < 3; ++v)
                    for (double cents : {-6.0, 6.0})
                        addNote(b, t0, bar * 1.25, midiHz(chords[c][v] + 12), kSoft, 0.09, bar * 0.45, 0.35, true,
                                cents);
                addNote(b, t0, bar * 1.1, midiHz(roots[c] - 12), {1.0, 0.25}, 0.22, 0.08, 0.6, true);
                // Arpeggio in eighths: up and down the chord an octave above the pad.
                const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
                for (int s = 0; s < 8; ++s) {
                    int note = chords[c][pattern[s]] + 24;
                    addNote(b, t0 + s * beat / 2, 0.7, midiHz(note), kBell, 0.1, 0.004, 5.5, true);
                }
            }
            // A soft echo (3/8 note, fed back), also around the ring, for a sense of space.
            const size_t delay = samplesFor(beat * 1.5);
            Buffer wet(b.size(), 0.0f);
            for (int pass = 0; pass < 2; ++pass)
                for (size_t i = 0; i < b.size(); ++i) {
                    size_t from = (i + b.size() - delay) % b.size();
                    wet[i] = 0.35f * (b[from] + wet[from]);
                }
            for (size_t i = 0; i < b.size(); ++i) b[i] += wet[i];
            return finish(b, 0.5);
        },
        true);
}

}  // namespace pf::sounds
