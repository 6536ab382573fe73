#pragma once
#include <optional>
#include <vector>

#include "platform/core/engine.h"

namespace pf {

// Owns the audio device. Without one (headless runs, or no sound card) the game carries on
// silently: sources then play "on paper", following their clip's length in real time, so
// isPlaying() and the sound log behave the same.
class AudioSystem : public System {
public:
    // When the device opens: at once, or on openDevice() (a window opens it after its first
    // picture is on screen, which the device's start would otherwise hold back).
    enum class Open { Now, Later };
    explicit AudioSystem(bool headless = false, Open open = Open::Now);
    ~AudioSystem() override;

    // Opens the device of a system made with Open::Later (once; nothing for a headless one).
    // Looping sounds started before then start on the device; a one-shot or a short sound
    // already started stays silent.
    void openDevice();
    bool devicePending() const { return m_pending; }

    static AudioSystem* current();
    static bool deviceOpen();
    static void applyMasterVolume();  // listener volume → mixer
    bool headless() const { return m_headless; }

    // App going to the background and back.
    void pauseAll();
    void resumeAll();
    bool paused() const { return m_pausedSince.has_value(); }

    // Real seconds that sounds have been able to play (real time minus paused time).
    double clock() const;

    // A mixer channel kept for one source (so its play() cuts only its own sound); -1 if none.
    int acquireChannel();
    void releaseChannel(int channel);

private:
    static double now();
    bool m_headless;
    bool m_pending = false;  // made with Open::Later and not opened yet
    bool m_open = false;
    bool m_sdlAudio = false;
    std::vector<bool> m_channelUsed;
    double m_pausedTotal = 0;
    std::optional<double> m_pausedSince;
    AudioSystem* m_previous = nullptr;
};

// The clock sources measure their sounds by: the audio system's, or the engine's real time.
double audioClock();

}  // namespace pf
