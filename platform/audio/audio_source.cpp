/*
 * Plays a component's clip on a mixer channel or the music stream, and keeps its own record of
 * what should be sounding so that the answers hold without a device. play() logs the sound, stops
 * the old one, notes the clock and then tries the device. Channels and the music stream can pass
 * to other sources, so m_chunk and g_musicOwner are checked before a sound is touched.
 */
#include "platform/audio/audio_source.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/haptics.h"
#include "platform/core/events.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace pf {

namespace {
// Rounds to the nearest mixer step: 0.7 * 128 + 0.5 is 90.1, so 90. NaN is caught first because
// clamp would pass it on to the integer cast.
int mixVolume(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
// The source whose streamed clip the mixer's music stream plays.
const AudioSource* g_musicOwner = nullptr;
// The listener's volume does not reach the music stream through the master volume.
int musicVolume(float v) { return mixVolume(v * AudioListener::volume()); }
}  // namespace

// m_music alone is not enough: it stays set when another source takes the stream over, and
// g_musicOwner then tells the two apart.
bool AudioSource::musicIsOurs() const { return m_music && g_musicOwner == this && AudioSystem::deviceOpen(); }

AudioSource::~AudioSource() {
    releaseChannel();
    if (g_musicOwner == this) g_musicOwner = nullptr;
}

void AudioSource::record(const AudioClip& c) {
    std::string path = gameObject().path();
    float listener = AudioListener::volume();
    events::record("sound", {{"clip", c.name()}, {"source", path}, {"volume", listener}});
    haptics::buzz(c.vibrationMs);
    if (!AudioSystem::deviceOpen()) {
        char vol[16];
        std::snprintf(vol, sizeof vol, "%g", listener);
        log::info("sound: " + c.name() + " from " + path + " (listener volume " + vol + ")");
    }
}

void AudioSource::play() {
    if (!clip) {
        log::warning("AudioSource on " + gameObject().path() + ": play() with no clip");
        return;
    }
    record(*clip);
    // Must come before startOnDevice(): stop() knows the old sound by m_chunk and m_music, which
    // the new start overwrites.
    stop();  // one sound per source: a new play cuts the previous one
    m_playing = true;
    m_startedAt = audioClock();
    startOnDevice();
}

void AudioSource::deviceOpened() {
    // Only a loop is still what it was when it started; a short sound would start late.
    if (m_playing && loop && clip && !m_chunk && !m_music && isActiveAndEnabled()) startOnDevice();
}

void AudioSource::startOnDevice() {
    auto* sys = AudioSystem::current();
    if (!sys || !AudioSystem::deviceOpen()) return;
    if (clip->isStreamed()) {
        Mix_Music* music = clip->music();
        if (!music) return;
        if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
            log::warning(std::string("audio: cannot play ") + clip->name() + ": " + Mix_GetError());
            return;
        }
        Mix_VolumeMusic(musicVolume(volume));
        m_music = true;
        g_musicOwner = this;
        return;
    }
    // A source that found no channel of its own asks again at its next play. Until then it passes
    // -1 below, and the mixer picks a free channel outside the reserved ones.
    if (!m_ownChannel) {
        m_channel = sys->acquireChannel();
        m_ownChannel = m_channel >= 0;
    }
    Mix_Chunk* chunk = clip->chunk();
    if (!chunk) return;
    int ch = Mix_PlayChannel(m_ownChannel ? m_channel : -1, chunk, loop ? -1 : 0);
    if (ch < 0) {
        log::warning(std::string("audio: cannot play ") + clip->name() + ": " + Mix_GetError());
        return;
    }
    m_channel = ch;  // when sharing: remember where it went, to stop it
    m_chunk = chunk;
    Mix_Volume(ch, mixVolume(volume));
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        log::warning("AudioSource on " + gameObject().path() + ": playOneShot() with no clip");
        return;
    }
    record(*oneShot);
    // The end time comes from the clip's length and not from the mixer, so the count is the same
    // with no device or when the sound was skipped.
    OneShot shot{audioClock() + oneShot->duration(), -1, nullptr};
    if (AudioSystem::deviceOpen()) {
        if (Mix_Chunk* chunk = oneShot->chunk()) {
            int ch = Mix_PlayChannel(-1, chunk, 0);
            if (ch >= 0) {
                Mix_Volume(ch, mixVolume(volume * volumeScale));
                shot.channel = ch;
                shot.chunk = chunk;
            } else {
                log::warning("audio: every one-shot channel is busy; " + oneShot->name() + " is skipped");
            }
        }
    }
    m_oneShots.push_back(shot);
}

void AudioSource::stop() {
    m_playing = false;
    if (musicIsOurs()) {
        Mix_HaltMusic();
        g_musicOwner = nullptr;
    }
    m_music = false;
    // A shared channel may since have been given to another sound; comparing chunks keeps this
    // from cutting that one off.
    if (m_channel >= 0 && AudioSystem::deviceOpen() && m_chunk && Mix_GetChunk(m_channel) == m_chunk)
        Mix_HaltChannel(m_channel);
    m_chunk = nullptr;
}

// The mixer is asked when the sound really started there. Otherwise the clock decides: a 2 second
// clip started at 10 plays until 12, while a loop goes on until stop().
bool AudioSource::isPlaying() const {
    if (!m_playing || !clip) return false;
    if (m_music) return musicIsOurs() && Mix_PlayingMusic();
    if (m_chunk && m_channel >= 0 && AudioSystem::deviceOpen())
        return Mix_Playing(m_channel) && Mix_GetChunk(m_channel) == m_chunk;
    return loop || audioClock() - m_startedAt < clip->duration();
}

int AudioSource::oneShotsPlaying() const {
    double now = audioClock();
    // Finished entries are dropped when the count is asked for, which is why this const method
    // changes the list.
    m_oneShots.erase(
        std::remove_if(m_oneShots.begin(), m_oneShots.end(), [&](const OneShot& s) { return s.end <= now; }),
        m_oneShots.end());
    return static_cast<int>(m_oneShots.size());
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    m_oneShots.clear();
}

void AudioSource::lateUpdate() {
    // The volume field may change while a sound plays (fades, the dresser's switch).
    if (musicIsOurs()) Mix_VolumeMusic(musicVolume(volume));
    if (m_chunk && m_channel >= 0 && AudioSystem::deviceOpen() && Mix_GetChunk(m_channel) == m_chunk)
        Mix_Volume(m_channel, mixVolume(volume));
}

void AudioSource::onDestroy() { releaseChannel(); }

// Runs from both onDestroy() and the destructor; the second call finds -1 and returns. A shared
// channel is forgotten but not handed back, as it was never reserved for this source.
void AudioSource::releaseChannel() {
    if (m_channel < 0) return;
    if (auto* sys = AudioSystem::current(); sys && m_ownChannel) sys->releaseChannel(m_channel);
    m_channel = -1;
    m_ownChannel = false;
    m_chunk = nullptr;
}

}  // namespace pf
