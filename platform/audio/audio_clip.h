#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace pf {

// A sound kept in memory as mono 16-bit samples. The mixer's copy (converted to the
// device's format) is made on first play while a device is open, and dropped when the
// device closes, so a clip outlives any number of audio devices.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate = 44100);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return m_name; }
    float duration() const;  // seconds
    int sampleRate() const { return m_rate; }
    const std::vector<int16_t>& samples() const { return m_samples; }

    // A buzz of the device that goes with every play of this clip (0: none); see haptics.h.
    int vibrationMs = 0;

    // A clip played straight from a file: `count` mono 16-bit samples at `offset` bytes into
    // it (a music loop kept in the disk cache). Only the mixer's small read buffer is in
    // memory; samples() is empty. The mixer plays it as its one music stream, so two
    // streamed clips never sound at once.
    static std::shared_ptr<AudioClip> streamed(std::string name, std::string path, uint64_t offset, uint64_t count,
                                               int sampleRate = 44100);
    bool isStreamed() const { return !m_path.empty(); }
    // The mixer's music for a streamed clip on the open device; nullptr otherwise.
    _Mix_Music* music();

    // The mixer chunk for the open device; nullptr when there is no device.
    Mix_Chunk* chunk();
    // Frees every clip's mixer chunk (the audio system calls it before closing the device).
    static void releaseAllChunks();
    // Clips alive and the bytes they hold (samples and mixer copies), for benchmarks and tests.
    static size_t liveCount();
    static size_t liveBytes();

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const;
    };
    struct MusicFree {
        void operator()(_Mix_Music* m) const;
    };
    std::string m_name;
    std::vector<int16_t> m_samples;
    int m_rate;
    std::vector<uint8_t> m_converted;  // the chunk points into this, in the device's format
    std::unique_ptr<Mix_Chunk, ChunkFree> m_chunk;
    std::string m_path;  // a streamed clip's file
    uint64_t m_offset = 0, m_count = 0;
    std::unique_ptr<_Mix_Music, MusicFree> m_music;
    // Every live clip, in an intrusive list: plain pointers need no destructor, so clips in
    // static caches may die in any order at exit.
    AudioClip* m_prev = nullptr;
    AudioClip* m_next = nullptr;
};

}  // namespace pf
