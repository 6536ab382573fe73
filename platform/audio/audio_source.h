#pragma once
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace pf {

// Plays clips from an object. play() uses the source's own mixer channel, so a new play()
// cuts the previous one from the start; playOneShot() overlaps freely on shared channels.
// Every sound started is recorded as a "sound" event (clip, source path, listener volume).
// A streamed clip plays as the mixer's one music stream (a later streamed play anywhere
// takes it over).
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;

    ~AudioSource() override;

    void play();
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void stop();
    bool isPlaying() const;
    // One-shots of this source still sounding.
    int oneShotsPlaying() const;

    // The audio device opened after this source started (AudioSystem::openDevice).
    void deviceOpened();

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    void record(const AudioClip& c);
    void startOnDevice();
    void releaseChannel();
    int m_channel = -1;
    bool m_ownChannel = false;     // kept for us by the audio system (else a shared one)
    Mix_Chunk* m_chunk = nullptr;  // what our channel plays, to tell it from a later sound
    bool m_music = false;          // our clip is streamed and plays as the mixer's music
    bool musicIsOurs() const;
    bool m_playing = false;  // play() ran and stop() has not
    double m_startedAt = 0;
    struct OneShot {
        double end;
        int channel;
        Mix_Chunk* chunk;
    };
    mutable std::vector<OneShot> m_oneShots;
};

}  // namespace pf
