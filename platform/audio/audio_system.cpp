#include "platform/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pf {

namespace {
AudioSystem* g_current = nullptr;
bool g_deviceOpen = false;
// Sources each keep one of the first channels; one-shots share the rest.
constexpr int kSourceChannels = 32;
constexpr int kOneShotChannels = 32;
}  // namespace

AudioSystem::AudioSystem(bool headless, Open open) : m_headless(headless), m_previous(g_current) {
    g_current = this;
    if (headless) {
        log::warning("audio: headless run, sounds are logged and not played");
        return;
    }
    m_pending = true;
    if (open == Open::Now) openDevice();
}

void AudioSystem::openDevice() {
    if (!m_pending) return;
    m_pending = false;
    if (g_deviceOpen) {
        log::warning("audio: the device is already open elsewhere; this engine plays silently");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("audio: no audio (") + SDL_GetError() + "); carrying on silently");
        return;
    }
    m_sdlAudio = true;
    // 1024 frames at 44.1 kHz is ~23 ms: taps sound at once without underruns on phones.
    // Mono, the clips' own format, and no change allowed: the mixer then plays every clip
    // from its own samples (no second copy of seconds of music in another layout), and SDL
    // converts the mixed output to whatever the sound card takes, a buffer at a time.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        log::warning(std::string("audio: cannot open a device (") + Mix_GetError() + "); carrying on silently");
        return;
    }
    m_open = g_deviceOpen = true;
    Mix_AllocateChannels(kSourceChannels + kOneShotChannels);
    Mix_ReserveChannels(kSourceChannels);
    m_channelUsed.assign(kSourceChannels, false);
    applyMasterVolume();
    if (m_pausedSince) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
    // Loops already going (a scene's hum, the menu's music) join the device now.
    if (Engine* e = Engine::current())
        e->forEachObject([](GameObject& o) {
            for (AudioSource* s : o.getComponents<AudioSource>()) s->deviceOpened();
        });
}

AudioSystem::~AudioSystem() {
    if (m_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        AudioClip::releaseAllChunks();
        Mix_CloseAudio();
        g_deviceOpen = false;
    }
    if (m_sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (g_current == this) g_current = m_previous;
}

AudioSystem* AudioSystem::current() { return g_current; }
bool AudioSystem::deviceOpen() { return g_deviceOpen; }

void AudioSystem::applyMasterVolume() {
    if (g_deviceOpen) Mix_MasterVolume(static_cast<int>(AudioListener::volume() * MIX_MAX_VOLUME + 0.5f));
}

double AudioSystem::now() {
    Engine* e = Engine::current();
    return e ? e->time().unscaledTime : 0.0;
}

double AudioSystem::clock() const {
    double t = m_pausedSince ? *m_pausedSince : now();
    return t - m_pausedTotal;
}

void AudioSystem::pauseAll() {
    if (m_pausedSince) return;
    m_pausedSince = now();
    if (m_open) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

void AudioSystem::resumeAll() {
    if (!m_pausedSince) return;
    m_pausedTotal += now() - *m_pausedSince;
    m_pausedSince.reset();
    if (m_open) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

int AudioSystem::acquireChannel() {
    if (!m_open) return -1;
    for (size_t i = 0; i < m_channelUsed.size(); ++i)
        if (!m_channelUsed[i]) {
            m_channelUsed[i] = true;
            return static_cast<int>(i);
        }
    log::warning("audio: more playing sources than channels; this one shares the one-shot channels");
    return -1;
}

void AudioSystem::releaseChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(m_channelUsed.size())) return;
    if (m_open) Mix_HaltChannel(channel);
    m_channelUsed[static_cast<size_t>(channel)] = false;
}

double audioClock() {
    if (auto* a = AudioSystem::current()) return a->clock();
    Engine* e = Engine::current();
    return e ? e->time().unscaledTime : 0.0;
}

}  // namespace pf
