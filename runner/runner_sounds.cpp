/*
 * Synthesizes the runner's sounds in code instead of loading them. Each sound is first mixed as
 * floats at kRate with no care for level, then toClip scales it to a chosen peak and turns it into
 * 16-bit samples. The clips are built on the first request and kept in function statics, so later
 * calls hand out the same objects.
 */
#include "runner/runner_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth.h"

namespace runner::sounds {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = pf::sounds::kSampleRate;

std::shared_ptr<pf::AudioClip> toClip(const std::string& name, const std::vector<float>& b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    // Scaling by the loudest sample lets the mixes exceed 1 freely: a maximum of 1.6 with peak 0.4
    // gives k = 0.25. A silent or empty buffer gets 0 rather than a division by zero.
    float k = m > 0 ? peak / m : 0;
    std::vector<int16_t> pcm(b.size());
    for (size_t i = 0; i < b.size(); ++i) pcm[i] = static_cast<int16_t>(std::lround(b[i] * k * 32767));
    return std::make_shared<pf::AudioClip>(name, std::move(pcm), kRate);
}

// A boot on a metal plate: a filtered noise scuff, a low thump and a short ring of the plate.
std::vector<float> step(double ringHz, double thumpHz, uint32_t seed) {
    const size_t n = size_t(0.12 * kRate);
    std::vector<float> b(n);
    uint32_t state = seed;
    double lp = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state map to -1 up to just below 1. The seed is fixed, so a
        // variant sounds the same in every session.
        double noise = (state >> 8) / 8388608.0 - 1.0;
        lp += 0.35 * (noise - lp);  // soften the hiss
        double fadeIn = std::min(1.0, t / 0.002);
        double scuff = lp * std::exp(-t * 60);
        // The factor (1 - 2t) makes the pitch sag: 118 Hz at the start falls to about 61 Hz by
        // 0.12 s.
        double thump = std::sin(2 * kPi * thumpHz * t * (1 - t * 2)) * std::exp(-t * 38);
        double ring = std::sin(2 * kPi * ringHz * t) * std::exp(-t * 45) * 0.35;
        // Ramps the last 10 ms to zero so the cut end does not click.
        double release = std::min(1.0, (0.12 - t) / 0.01);
        b[i] = float(fadeIn * release * (0.9 * scuff + thump + ring));
    }
    return b;
}

}  // namespace

const std::vector<std::shared_ptr<pf::AudioClip>>& steps() {
    static std::vector<std::shared_ptr<pf::AudioClip>> clips;
    if (clips.empty()) {
        clips.push_back(toClip("runnerStep0", step(1180, 118, 11), 0.4f));
        clips.push_back(toClip("runnerStep1", step(1420, 104, 29), 0.4f));
        clips.push_back(toClip("runnerStep2", step(980, 126, 47), 0.4f));
    }
    return clips;
}

std::shared_ptr<pf::AudioClip> lose() {
    static std::shared_ptr<pf::AudioClip> clip;
    if (clip) return clip;
    // Three falling notes, the last one held and wavering.
    const double notes[] = {67, 63, 58};
    // Each note starts 20 ms before the previous one ends, which is why samples are added to the
    // buffer, not assigned. The last ends at 1.02 s, inside the 1.05 s buffer.
    const double starts[] = {0, 0.16, 0.32};
    const double lengths[] = {0.18, 0.18, 0.7};
    const size_t n = size_t(1.05 * kRate);
    std::vector<float> b(n);
    for (int k = 0; k < 3; ++k) {
        // Notes are MIDI numbers, 69 being 440 Hz: 67 gives about 392 Hz and 58 about 233 Hz.
        double hz = 440.0 * std::pow(2.0, (notes[k] - 69) / 12);
        size_t first = size_t(starts[k] * kRate), len = size_t(lengths[k] * kRate);
        double phase = 0;
        for (size_t i = 0; i < len && first + i < n; ++i) {
            double t = double(i) / kRate;
            double vib = k == 2 ? 1 + 0.012 * std::sin(2 * kPi * 5.5 * t) : 1;
            // Phase is accumulated, so the vibrato bends the pitch by 1.2% without jumps in the
            // wave.
            phase += 2 * kPi * hz * vib / kRate;
            double env =
                std::min(1.0, t / 0.01) * std::exp(-t * (k == 2 ? 2.5 : 6)) * std::min(1.0, (lengths[k] - t) / 0.02);
            double s = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase);
            b[first + i] += float(env * s);
        }
    }
    clip = toClip("runnerLose", b, 0.5f);
    return clip;
}

}  // namespace runner::sounds
