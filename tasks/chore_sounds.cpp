/*
 * Synthesizes the chores' short sounds from lists of notes. Each public function renders its clip
 * once, into a function-local static, and then returns that same shared clip, so a change made to
 * it is heard everywhere it is used.
 */
#include "tasks/chore_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/haptics.h"
#include "platform/audio/synth.h"

namespace tasks::sounds {

namespace {

// Notes may overlap, since each is added into one common buffer.
constexpr float kPi = 3.14159265f;

struct Note {
    float start;      // seconds
    float length;     // seconds
    float freq;       // Hz
    float gain = 1;   // relative
    float slide = 0;  // Hz per second
};

// Soft-edged sine notes with two quiet harmonics, summed and normalised below full scale.
std::shared_ptr<pf::AudioClip> render(const std::string& name, std::initializer_list<Note> notes, float square = 0) {
    constexpr int rate = pf::sounds::kSampleRate;
    float total = 0;
    for (const Note& n : notes) total = std::max(total, n.start + n.length);
    // The buffer ends with the note that finishes last: hubChime lasts 0.07 + 0.22 = 0.29 s. The
    // extra sample keeps it from being empty.
    std::vector<float> mix(static_cast<size_t>(total * rate) + 1, 0.f);
    for (const Note& n : notes) {
        int s0 = static_cast<int>(n.start * rate);
        int len = static_cast<int>(n.length * rate);
        float phase = 0;
        for (int i = 0; i < len && s0 + i < static_cast<int>(mix.size()); ++i) {
            float t = static_cast<float>(i) / rate;
            float f = n.freq + n.slide * t;
            // Phase is accumulated sample by sample so that a sliding pitch stays continuous;
            // keyPress falls from 1320 to 1320 - 2000 * 0.06 = 1200 Hz.
            phase += 2 * kPi * f / rate;
            float attack = std::min(1.f, t / 0.006f);
            float release = std::min(1.f, (n.length - t) / 0.03f);
            // Rises from zero over 6 ms and returns to zero at the note's end, which avoids clicks
            // at both edges.
            float env = attack * release * std::exp(-3.2f * t / n.length);
            float v = std::sin(phase) + 0.28f * std::sin(2 * phase) + 0.12f * std::sin(3 * phase);
            if (square > 0) v = (1 - square) * v + square * (std::sin(phase) >= 0 ? 0.8f : -0.8f);
            mix[static_cast<size_t>(s0 + i)] += n.gain * env * v;
        }
    }
    // The floor keeps a silent mix from dividing by zero.
    float peak = 0.0001f;
    for (float v : mix) peak = std::max(peak, std::abs(v));
    std::vector<int16_t> out(mix.size());
    // The loudest sample lands near 0.6 * 32767 = 19660 whatever the gains, so gain only balances
    // notes within one clip.
    for (size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<int16_t>(mix[i] / peak * 0.6f * 32767);
    return std::make_shared<pf::AudioClip>(name, std::move(out), rate);
}

}  // namespace

std::shared_ptr<pf::AudioClip> hubChime() {
    static auto c = render("hubChime", {{0, 0.16f, 660}, {0.07f, 0.22f, 990, 0.8f}});
    return c;
}

std::shared_ptr<pf::AudioClip> keyPress() {
    static auto c = render("keyPress", {{0, 0.06f, 1320, 1, -2000}}, 0.35f);
    return c;
}

std::shared_ptr<pf::AudioClip> rightInput() {
    static auto c = render("rightInput", {{0, 0.1f, 880}, {0.06f, 0.16f, 1320}});
    return c;
}

std::shared_ptr<pf::AudioClip> wrongInput() {
    static auto c = render("wrongInput", {{0, 0.14f, 220, 1, -200}, {0.12f, 0.24f, 165, 1, -150}}, 0.5f);
    return c;
}

std::shared_ptr<pf::AudioClip> choreDone() {
    static auto c = [] {
        auto clip = render("choreDone", {{0, 0.14f, 523}, {0.1f, 0.14f, 659}, {0.2f, 0.14f, 784}, {0.3f, 0.5f, 1047}});
        // Set inside the initializer, so no caller can receive the clip before its vibration
        // length is in place.
        clip->vibrationMs = pf::haptics::kChoreMs;
        return clip;
    }();
    return c;
}

std::shared_ptr<pf::AudioClip> sequenceStep() {
    static auto c = render("sequenceStep", {{0, 0.18f, 740, 1}, {0, 0.18f, 1480, 0.3f}});
    return c;
}

}  // namespace tasks::sounds
