#include "platform/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"

namespace pf {

namespace {
AudioClip* g_firstClip = nullptr;
}  // namespace

void AudioClip::ChunkFree::operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_rate(sampleRate > 0 ? sampleRate : 44100) {
    if (sampleRate <= 0) log::warning("AudioClip '" + m_name + "': bad sample rate, using 44100");
    m_next = g_firstClip;
    if (m_next) m_next->m_prev = this;
    g_firstClip = this;
}

AudioClip::~AudioClip() {
    if (m_prev) m_prev->m_next = m_next;
    else g_firstClip = m_next;
    if (m_next) m_next->m_prev = m_prev;
    m_chunk.reset();
}

float AudioClip::duration() const { return static_cast<float>(m_samples.size()) / static_cast<float>(m_rate); }

Mix_Chunk* AudioClip::chunk() {
    if (!AudioSystem::deviceOpen()) return nullptr;
    if (m_chunk) return m_chunk.get();
    if (m_samples.empty()) return nullptr;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, m_rate, format, static_cast<Uint8>(channels), freq) < 0) {
        log::warning("AudioClip '" + m_name + "': cannot convert to the device format: " + SDL_GetError());
        return nullptr;
    }
    size_t bytes = m_samples.size() * sizeof(int16_t);
    int len = 0;
    if (cvt.needed && cvt.rate_incr == 1.0) {
        // Same rate, other layout (mono to stereo): each sample converts on its own, so the
        // clip goes through a small work buffer a block at a time into a buffer of exactly
        // the final size, instead of one buffer len_mult times the clip (seconds of music).
        constexpr size_t kBlock = 16384;  // samples
        const size_t outPerSample = static_cast<size_t>(cvt.len_ratio * sizeof(int16_t) + 0.5);
        m_converted.assign(m_samples.size() * outPerSample, 0);
        std::vector<uint8_t> work(kBlock * sizeof(int16_t) * static_cast<size_t>(std::max(1, cvt.len_mult)));
        size_t written = 0;
        for (size_t at = 0; at < m_samples.size(); at += kBlock) {
            const size_t n = std::min(kBlock, m_samples.size() - at);
            std::memcpy(work.data(), m_samples.data() + at, n * sizeof(int16_t));
            cvt.buf = work.data();
            cvt.len = static_cast<int>(n * sizeof(int16_t));
            if (SDL_ConvertAudio(&cvt) != 0 || written + static_cast<size_t>(cvt.len_cvt) > m_converted.size()) {
                log::warning("AudioClip '" + m_name + "': conversion failed: " + SDL_GetError());
                m_converted.clear();
                m_converted.shrink_to_fit();
                return nullptr;
            }
            std::memcpy(m_converted.data() + written, work.data(), static_cast<size_t>(cvt.len_cvt));
            written += static_cast<size_t>(cvt.len_cvt);
        }
        len = static_cast<int>(written);
    } else {
        m_converted.assign(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)), 0);
        std::memcpy(m_converted.data(), m_samples.data(), bytes);
        cvt.len = static_cast<int>(bytes);
        cvt.buf = m_converted.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            log::warning("AudioClip '" + m_name + "': conversion failed: " + SDL_GetError());
            return nullptr;
        }
        len = cvt.needed ? cvt.len_cvt : cvt.len;
    }
    m_chunk.reset(Mix_QuickLoad_RAW(m_converted.data(), static_cast<Uint32>(len)));
    if (!m_chunk) log::warning("AudioClip '" + m_name + "': " + Mix_GetError());
    return m_chunk.get();
}

void AudioClip::releaseAllChunks() {
    for (AudioClip* c = g_firstClip; c; c = c->m_next) {
        c->m_chunk.reset();
        c->m_converted.clear();
        c->m_converted.shrink_to_fit();
    }
}

size_t AudioClip::liveCount() {
    size_t n = 0;
    for (const AudioClip* c = g_firstClip; c; c = c->m_next) ++n;
    return n;
}

size_t AudioClip::liveBytes() {
    size_t n = 0;
    for (const AudioClip* c = g_firstClip; c; c = c->m_next) n += c->m_samples.size() * sizeof(int16_t) + c->m_converted.size();
    return n;
}

}  // namespace pf
