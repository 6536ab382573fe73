/*
 * Turns a clip's samples into something the mixer can play, by one of two routes. An in-memory
 * clip gives a chunk, converted to the device's format if needed; a streamed clip gives music read
 * through a custom SDL_RWops that puts a made-up WAV header before a region of a file. Both are
 * built on first request and cached until the clip dies or releaseAllChunks() runs, and neither is
 * made while no device is open. All live clips sit in one global linked list, which takes no lock.
 */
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
void AudioClip::MusicFree::operator()(Mix_Music* m) const { Mix_FreeMusic(m); }

namespace {
// A file region of raw mono 16-bit samples read as a WAV file: the 44-byte header is made
// here, the samples come from the file as the mixer asks for them.
struct WavRegion {
    SDL_RWops* file = nullptr;
    uint64_t offset = 0, bytes = 0, pos = 0;
    unsigned char header[44] = {};

    // WAV fields are little-endian, so the lowest byte goes first. For 1000 bytes of samples the
    // RIFF size is 1036 (the header less its first 8 bytes, plus the data), the data size is 1000
    // and the whole stream is 1044 bytes long.
    WavRegion(SDL_RWops* f, uint64_t at, uint64_t n, int rate) : file(f), offset(at), bytes(n) {
        auto put32 = [&](int i, uint32_t v) {
            for (int k = 0; k < 4; ++k) header[i + k] = static_cast<unsigned char>(v >> (8 * k));
        };
        auto put16 = [&](int i, uint16_t v) {
            header[i] = v & 0xff, header[i + 1] = static_cast<unsigned char>(v >> 8);
        };
        std::memcpy(header, "RIFF", 4);
        put32(4, static_cast<uint32_t>(36 + n));
        std::memcpy(header + 8, "WAVEfmt ", 8);
        put32(16, 16);
        put16(20, 1);  // PCM
        put16(22, 1);  // mono
        put32(24, static_cast<uint32_t>(rate));
        // Bytes per second: one channel of two-byte samples, so 44100 Hz gives 88200.
        put32(28, static_cast<uint32_t>(rate) * 2);
        put16(32, 2);
        put16(34, 16);
        std::memcpy(header + 36, "data", 4);
        put32(40, static_cast<uint32_t>(n));
    }
    static WavRegion* of(SDL_RWops* rw) { return static_cast<WavRegion*>(rw->hidden.unknown.data1); }
    // Positions and sizes here count the header too, so the mixer sees an ordinary WAV file and
    // nothing of what surrounds the region in the real one.
    static Sint64 size(SDL_RWops* rw) { return static_cast<Sint64>(sizeof header + of(rw)->bytes); }
    static Sint64 seek(SDL_RWops* rw, Sint64 where, int whence) {
        WavRegion* r = of(rw);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(r->pos) : size(rw);
        Sint64 to = base + where;
        // The very end is a legal position, where a read returns 0. A refused seek leaves pos as
        // it was.
        if (to < 0 || to > size(rw)) return SDL_SetError("seek outside the clip");
        r->pos = static_cast<uint64_t>(to);
        return to;
    }
    static size_t read(SDL_RWops* rw, void* out, size_t item, size_t count) {
        WavRegion* r = of(rw);
        if (item == 0) return 0;
        // The request is cut to what is left of header plus region, so a read never runs on into
        // the file's bytes after the clip. The product is taken in 64 bits before the cut.
        size_t want =
            static_cast<size_t>(std::min<uint64_t>(uint64_t(item) * count, sizeof header + r->bytes - r->pos));
        size_t done = 0;
        auto* dst = static_cast<unsigned char*>(out);
        if (r->pos < sizeof header) {
            size_t n = std::min(want, static_cast<size_t>(sizeof header - r->pos));
            std::memcpy(dst, r->header + r->pos, n);
            done = n;
        }
        if (done < want) {
            // A read may straddle the header and the samples. With pos 40 and 100 bytes wanted,
            // the header gives 4 and the file offset becomes offset + (40 + 4 - 44), the first
            // sample, for the other 96.
            const uint64_t from = r->offset + (r->pos + done - sizeof header);
            if (SDL_RWseek(r->file, static_cast<Sint64>(from), RW_SEEK_SET) < 0) return done / item;
            done += SDL_RWread(r->file, dst + done, 1, want - done);
        }
        r->pos += done;
        return done / item;
    }
    static size_t write(SDL_RWops*, const void*, size_t, size_t) { return 0; }
    // Frees all three parts made by openWavRegion(): the file, the region and the SDL_RWops
    // itself.
    static int close(SDL_RWops* rw) {
        WavRegion* r = of(rw);
        SDL_RWclose(r->file);
        delete r;
        SDL_FreeRW(rw);
        return 0;
    }
};

SDL_RWops* openWavRegion(const std::string& path, uint64_t offset, uint64_t bytes, int rate) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return nullptr;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_RWclose(file);
        return nullptr;
    }
    rw->size = WavRegion::size;
    rw->seek = WavRegion::seek;
    rw->read = WavRegion::read;
    rw->write = WavRegion::write;
    rw->close = WavRegion::close;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new WavRegion(file, offset, bytes, rate);
    return rw;
}
}  // namespace

// The sample vector stays empty and the path marks the clip as streamed, so an empty path would
// make an ordinary clip with no sound. The file is not opened until music() needs it.
std::shared_ptr<AudioClip> AudioClip::streamed(std::string name, std::string path, uint64_t offset, uint64_t count,
                                               int sampleRate) {
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>{}, sampleRate);
    clip->m_path = std::move(path);
    clip->m_offset = offset;
    clip->m_count = count;
    return clip;
}

Mix_Music* AudioClip::music() {
    if (!isStreamed() || !AudioSystem::deviceOpen()) return nullptr;
    if (m_music) return m_music.get();
    SDL_RWops* rw = openWavRegion(m_path, m_offset, m_count * sizeof(int16_t), m_rate);
    if (!rw) {
        log::warning("AudioClip '" + m_name + "': cannot open " + m_path + ": " + SDL_GetError());
        return nullptr;
    }
    // The final 1 hands rw to the mixer, which closes it when the music is freed or if loading
    // fails, so it must not be closed here as well.
    m_music.reset(Mix_LoadMUSType_RW(rw, MUS_WAV, 1));
    if (!m_music) log::warning("AudioClip '" + m_name + "': " + Mix_GetError());
    return m_music.get();
}

// The fallback rate also keeps duration() from dividing by zero. The new clip goes in at the head
// of the live list, which holds its address; that is why a clip cannot be copied.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_rate(sampleRate > 0 ? sampleRate : 44100) {
    if (sampleRate <= 0) log::warning("AudioClip '" + m_name + "': bad sample rate, using 44100");
    m_next = g_firstClip;
    if (m_next) m_next->m_prev = this;
    g_firstClip = this;
}

// Music and chunk are freed before the members they read from: the chunk points into m_samples or
// m_converted and does not own those bytes.
AudioClip::~AudioClip() {
    m_music.reset();
    if (m_prev) m_prev->m_next = m_next;
    else g_firstClip = m_next;
    if (m_next) m_next->m_prev = m_prev;
    m_chunk.reset();
}

// Taken from the sample count, so it needs no device: 22050 samples at 44100 Hz last 0.5 seconds.
float AudioClip::duration() const {
    const uint64_t n = isStreamed() ? m_count : m_samples.size();
    return static_cast<float>(n) / static_cast<float>(m_rate);
}

Mix_Chunk* AudioClip::chunk() {
    if (!AudioSystem::deviceOpen()) return nullptr;
    if (m_chunk) return m_chunk.get();
    // Streamed clips stop here too, since their samples are never in memory; they play through
    // music().
    if (m_samples.empty()) return nullptr;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
    SDL_AudioCVT cvt;
    // The source is described as the clip's own layout, mono 16-bit at m_rate, and the target as
    // what the mixer reports for the open device.
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, m_rate, format, static_cast<Uint8>(channels), freq) < 0) {
        log::warning("AudioClip '" + m_name + "': cannot convert to the device format: " + SDL_GetError());
        return nullptr;
    }
    size_t bytes = m_samples.size() * sizeof(int16_t);
    int len = 0;
    if (!cvt.needed) {
        // The device plays the clip's own format: the chunk reads the samples in place (they
        // never change after construction, and the chunk goes before them).
        m_chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(m_samples.data())),
                                        static_cast<Uint32>(bytes)));
        if (!m_chunk) log::warning("AudioClip '" + m_name + "': " + Mix_GetError());
        return m_chunk.get();
    }
    if (cvt.needed && cvt.rate_incr == 1.0) {
        // Same rate, other layout (mono to stereo): each sample converts on its own, so the
        // clip goes through a small work buffer a block at a time into a buffer of exactly
        // the final size, instead of one buffer len_mult times the clip (seconds of music).
        constexpr size_t kBlock = 16384;  // samples
        // Bytes of output for one input sample. Mono to stereo at 16 bits has a ratio of 2, so 2 *
        // 2 = 4; the added 0.5 guards against a ratio that falls just short of a whole number.
        const size_t outPerSample = static_cast<size_t>(cvt.len_ratio * sizeof(int16_t) + 0.5);
        m_converted.assign(m_samples.size() * outPerSample, 0);
        // SDL converts in place and may need len_mult times the input on the way, so the work
        // buffer is sized for that and not just for the result.
        std::vector<uint8_t> work(kBlock * sizeof(int16_t) * static_cast<size_t>(std::max(1, cvt.len_mult)));
        size_t written = 0;
        for (size_t at = 0; at < m_samples.size(); at += kBlock) {
            const size_t n = std::min(kBlock, m_samples.size() - at);
            std::memcpy(work.data(), m_samples.data() + at, n * sizeof(int16_t));
            cvt.buf = work.data();
            cvt.len = static_cast<int>(n * sizeof(int16_t));
            // The size check comes before the copy below, so a block that grows more than
            // outPerSample foretold ends the conversion instead of writing past m_converted.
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
        // A change of rate needs neighbouring samples, so the clip is converted whole, in a buffer
        // large enough for SDL's in-place work; the chunk then takes just the len_cvt bytes that
        // came out.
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

// The chunk goes before m_converted because it points into it. The samples and the file path stay,
// so the next chunk() or music() builds the mixer's copy again for a new device.
void AudioClip::releaseAllChunks() {
    for (AudioClip* c = g_firstClip; c; c = c->m_next) {
        c->m_music.reset();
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
    for (const AudioClip* c = g_firstClip; c; c = c->m_next)
        n += c->m_samples.size() * sizeof(int16_t) + c->m_converted.size();
    return n;
}

}  // namespace pf
