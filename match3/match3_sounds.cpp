/*
 * Builds the board's sound effects from sine waves and filtered noise, without audio files. Each
 * sound function mixes a buffer of doubles at whatever level comes out, then toPcm scales that
 * buffer to a chosen peak and rounds it to 16-bit samples. The finished clip sits in a
 * function-local static, so the synthesis runs on the first call and later calls share the same
 * clip.
 */
#include "match3/match3_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/audio/synth.h"

namespace match3::sounds {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = pf::sounds::kSampleRate;

// Divides by the buffer's own loudest sample, so the final level depends on peak alone and not on
// how many notes were mixed. With peak 0.5 the loudest sample becomes 0.5 * 32767 = 16383.5,
// rounded to 16384; peak must stay within 0 to 1 to fit int16_t. The 1e-9 floor keeps a silent
// buffer from dividing by zero.
std::vector<int16_t> toPcm(const std::vector<double>& b, double peak) {
    double m = 1e-9;
    for (double v : b) m = std::max(m, std::abs(v));
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); ++i) out[i] = static_cast<int16_t>(std::lround(b[i] / m * peak * 32767));
    return out;
}

// A bell-like note (fundamental plus soft partials) with a quick attack and an exponential tail.
void bell(std::vector<double>& out, double start, double length, double hz, double gain, double decay) {
    size_t first = static_cast<size_t>(start * kRate);
    size_t n = static_cast<size_t>(length * kRate);
    const double partials[3][2] = {{1, 1}, {2, 0.35}, {3, 0.12}};
    for (size_t i = 0; i < n && first + i < out.size(); ++i) {
        double t = i / kRate;
        // Three factors shape the note: a 4 ms linear attack, the exponential decay, and a linear
        // fade over the last 10 ms that brings it to zero without a click.
        double env = std::min(1.0, t / 0.004) * std::exp(-decay * t) * std::min(1.0, (length - t) / 0.01);
        double s = 0;
        for (auto& p : partials) s += p[1] * std::sin(2 * kPi * hz * p[0] * t);
        out[first + i] += gain * env * s;
    }
}

}  // namespace

std::shared_ptr<pf::AudioClip> match() {
    static auto clip = [] {
        std::vector<double> b(static_cast<size_t>(0.42 * kRate), 0.0);
        bell(b, 0.00, 0.30, 1318.5, 0.8, 11);  // E6
        bell(b, 0.07, 0.35, 1975.5, 0.7, 10);  // B6
        return std::make_shared<pf::AudioClip>("match3-match", toPcm(b, 0.55));
    }();
    return clip;
}

std::shared_ptr<pf::AudioClip> noMatch() {
    static auto clip = [] {
        const double length = 0.22;
        std::vector<double> b(static_cast<size_t>(length * kRate), 0.0);
        double phase = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = i / kRate;
            double hz = 190 * std::exp(-2.2 * t);  // sags as it fades: a "nope"
            // The pitch moves, so the phase is summed sample by sample; computing sin(2 * kPi * hz
            // * t) from the current hz would bend the sweep further than the formula for hz says.
            phase += 2 * kPi * hz / kRate;
            double env = std::min(1.0, t / 0.006) * std::exp(-14 * t) * std::min(1.0, (length - t) / 0.01);
            b[i] = env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase));
        }
        return std::make_shared<pf::AudioClip>("match3-nomatch", toPcm(b, 0.5));
    }();
    return clip;
}

std::shared_ptr<pf::AudioClip> pop() {
    static auto clip = [] {
        const double length = 0.11;
        std::vector<double> b(static_cast<size_t>(length * kRate), 0.0);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> noise(-1, 1);
        double phase = 0, lp = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = i / kRate;
            double hz = 700 * std::exp(5.5 * t);  // a quick upward blip
            phase += 2 * kPi * hz / kRate;
            double env = std::min(1.0, t / 0.002) * std::exp(-38 * t) * std::min(1.0, (length - t) / 0.008);
            lp += 0.25 * (noise(rng) - lp);  // a little soft noise for the "snap"
            b[i] = env * (std::sin(phase) + 0.5 * lp * std::exp(-60 * t));
        }
        // A clear of six plays six at once, in step: each is quiet so they add up without clipping.
        return std::make_shared<pf::AudioClip>("match3-pop", toPcm(b, 0.16));
    }();
    return clip;
}

std::shared_ptr<pf::AudioClip> shuffle() {
    static auto clip = [] {
        const double length = 0.62;
        std::vector<double> b(static_cast<size_t>(length * kRate), 0.0);
        std::mt19937 rng(23);
        std::uniform_real_distribution<double> noise(-1, 1);
        double lp = 0, band = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = i / kRate;
            // Noise through a filter that opens and closes: the whoosh of tiles turning over.
            double k = 0.04 + 0.3 * std::sin(kPi * t / length);
            lp += k * (noise(rng) - lp);
            // Taking band away from lp removes the slowest part of the noise, leaving a middle
            // band that moves up as k grows from 0.04 to 0.34 at the midpoint and back.
            band += k * (lp - band);
            double env = std::sin(kPi * std::min(1.0, t / length));
            b[i] = 0.55 * env * (lp - band);
        }
        const double notes[] = {659.3, 784.0, 987.8, 1318.5};  // E5 G5 B5 E6
        for (int n = 0; n < 4; ++n) bell(b, 0.12 + n * 0.07, 0.3, notes[n], 0.35, 12);
        return std::make_shared<pf::AudioClip>("match3-shuffle", toPcm(b, 0.45));
    }();
    return clip;
}

}  // namespace match3::sounds
