/*
 * Synthesizes the tunnel's two sound effects in code instead of loading recordings. A paint
 * function fills a buffer of doubles at the shared sample rate, toClip scales it to 16-bit
 * samples, and a function-local static keeps the finished clip. The first call to each public
 * function therefore pays for the synthesis, and later calls share the same clip.
 */
#include "tunnel/tunnel_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/haptics.h"
#include "platform/audio/synth.h"

namespace Corvane::sounds {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = pf::sounds::kSampleRate;

std::shared_ptr<pf::AudioClip> toClip(const char* name, std::vector<double> buf, double peak) {
    // The tiny floor keeps an all-zero or empty buffer from dividing by zero. Peak must not exceed
    // 1, or samples overflow int16; 0.8 puts the loudest at 26214.
    double m = 1e-9;
    for (double v : buf) m = std::max(m, std::abs(v));
    std::vector<int16_t> out(buf.size());
    for (size_t i = 0; i < buf.size(); ++i) out[i] = static_cast<int16_t>(std::lround(buf[i] / m * peak * 32767));
    return std::make_shared<pf::AudioClip>(name, std::move(out), kRate);
}

std::vector<double> paintCrash() {
    const size_t n = static_cast<size_t>(0.7 * kRate);
    std::vector<double> buf(n);
    uint32_t s = 0x1234abcd;
    double low = 0, band = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Unsigned wraparound is intended; the fixed seed makes every run paint the same noise.
        s = s * 1664525u + 1013904223u;
        // The top 24 bits map to the range from -1 up to, but not including, 1.
        double white = (s >> 8) / 8388608.0 - 1.0;
        // A resonant filter sweeping down gives the noise a clang that fades to rumble.
        double f = 2 * std::sin(kPi * (2600 * std::exp(-6 * t) + 180) / kRate);
        // Order matters: low uses the previous sample's band, and high needs the updated low.
        low += f * band;
        double high = white - low - 0.35 * band;
        band += f * high;
        double noise = band * std::exp(-7 * t);
        double thumpHz = 95 * std::exp(-4 * t) + 38;
        double thump = std::sin(2 * kPi * thumpHz * t) * std::exp(-6 * t);
        // Ramps of 3 ms in and 20 ms out bring both ends to zero, avoiding clicks.
        double attack = std::min(1.0, t / 0.003);
        double release = std::min(1.0, (0.7 - t) / 0.02);
        buf[i] = (0.55 * noise + 0.8 * thump) * attack * release;
    }
    return buf;
}

std::vector<double> paintPickup() {
    const size_t n = static_cast<size_t>(0.22 * kRate);
    std::vector<double> buf(n);
    const double notes[2] = {1318.5, 1975.5};  // E6 then B6
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (int k = 0; k < 2; ++k) {
            double start = k * 0.06;
            double u = t - start;
            // The second note stays silent for its first 60 ms, then overlaps the first one's
            // decay.
            if (u < 0) continue;
            double env = std::min(1.0, u / 0.004) * std::exp(-18 * u);
            v += env * (std::sin(2 * kPi * notes[k] * u) + 0.25 * std::sin(4 * kPi * notes[k] * u));
        }
        double release = std::min(1.0, (0.22 - t) / 0.01);
        buf[i] = v * release;
    }
    return buf;
}

}  // namespace

std::shared_ptr<pf::AudioClip> crash() {
    static auto c = [] {
        auto clip = toClip("tunnelCrash", paintCrash(), 0.8);
        clip->vibrationMs = pf::haptics::kCrashMs;
        return clip;
    }();
    return c;
}

std::shared_ptr<pf::AudioClip> pickup() {
    static auto c = toClip("tunnelPickup", paintPickup(), 0.55);
    return c;
}

}  // namespace Corvane::sounds
