/*
 * Checks sound playback at three levels: sources timed by the engine with no device, sources
 * playing through SDL_mixer on SDL's dummy driver, and the samples of the synthesized clips
 * themselves. A source starts its clip either as its one main play or as an overlapping one-shot,
 * and each start is recorded as a "sound" event. Without a device a sound exists on paper only,
 * and engine frames decide when it ends. With a device the tests ask the mixer what it is playing,
 * and for streamed music they also capture its output. The listener's volume, the log and the
 * driver's environment variable belong to the process, so tests that depend on them set them
 * first.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "tests/support/temp_dir.h"

using namespace pf;

namespace {

// Makes a mono sine at 44100 samples a second, so 1.0 s gives 44100 samples. Each sample moves on
// by 0.05 radians, which comes to about 351 Hz. The peak of 8000 is well inside the 16-bit range.
std::shared_ptr<AudioClip> tone(const std::string& name, float seconds) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    return std::make_shared<AudioClip>(name, std::move(s));
}

// An engine with a headless audio system and one source on "Panel/Speaker".
class HeadlessAudio : public ::testing::Test {
protected:
    // The flag passed to the audio system makes it headless. The closing frame lets the new source
    // start up before a test uses it.
    void SetUp() override {
        log::setPrintLevel(LogLevel::Error);
        events::clear();
        log::clear();
        AudioListener::setVolume(1);
        audio = engine.addSystem(std::make_unique<AudioSystem>(true));
        auto* panel = engine.createObject("Panel");
        speaker = engine.createObject("Speaker", panel);
        source = speaker->addComponent<AudioSource>();
        engine.frame(0.01f);
    }
    // The volume is static and would otherwise carry over into the next test.
    void TearDown() override {
        AudioListener::setVolume(1);
        log::setPrintLevel(LogLevel::Info);
    }
    // Runs frames of at most 0.05 s and a shorter last one: 0.12 s becomes 0.05, 0.05 and 0.02.
    // The small tolerance keeps rounding in the running sum from adding one more, nearly empty
    // frame.
    void advance(float seconds) {
        for (float t = 0; t < seconds - 1e-6f; t += 0.05f) engine.frame(std::min(0.05f, seconds - t));
    }

    // The engine owns the system, the object and the source; the pointers only refer to them.
    Engine engine;
    AudioSystem* audio = nullptr;
    GameObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

// The two later checks stand at 0.9 s and 1.1 s, on either side of the clip's end, so a small
// rounding error in the time does not matter.
TEST_F(HeadlessAudio, IsPlayingLastsForTheClipsDuration) {
    source->clip = tone("beep", 1.0f);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_TRUE(source->isPlaying());
    advance(0.9f);
    EXPECT_TRUE(source->isPlaying());
    advance(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudio, RealTimeCountsNotGameTime) {
    source->clip = tone("beep", 1.0f);
    engine.time().timeScale = 0;  // an open interstitial freezes the game, not the sound
    source->play();
    // Game time stands still here. If the clip were timed by it, the source would still be playing
    // after this.
    advance(1.1f);
    EXPECT_FALSE(source->isPlaying());
}

// The first check comes 1.4 s after the first play but only 0.7 s into the second, so the source
// can only be playing if the time was counted afresh. The last one is 1.1 s into the second play.
TEST_F(HeadlessAudio, PlayAgainRestartsFromTheStart) {
    source->clip = tone("beep", 1.0f);
    source->play();
    advance(0.7f);
    source->play();
    advance(0.7f);
    EXPECT_TRUE(source->isPlaying()) << "the second play runs its full length";
    advance(0.4f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudio, ALoopPlaysUntilStopped) {
    source->clip = tone("hum", 0.2f);
    source->loop = true;
    source->play();
    // Ten times the clip's length.
    advance(2.0f);
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

// The first shot runs from 0 to 0.5 s and the second from 0.2 to 0.7 s. The checks at 0.2, 0.6 and
// 1.0 s therefore find two, one and none, while the 2 s main clip plays on throughout.
TEST_F(HeadlessAudio, OneShotsOverlapAndLeaveThePlayAlone) {
    auto shot = tone("shot", 0.5f);
    source->clip = tone("main", 2.0f);
    source->play();
    source->playOneShot(shot);
    advance(0.2f);
    source->playOneShot(shot);
    EXPECT_EQ(source->oneShotsPlaying(), 2);
    EXPECT_TRUE(source->isPlaying());
    advance(0.4f);
    EXPECT_EQ(source->oneShotsPlaying(), 1);
    advance(0.4f);
    EXPECT_EQ(source->oneShotsPlaying(), 0);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(HeadlessAudio, EverySoundStartedIsRecordedWithClipSourceAndListenerVolume) {
    source->clip = tone("click", 0.1f);
    source->play();
    // A start with the volume at zero must still be recorded, with the volume that applied at that
    // moment.
    AudioListener::setVolume(0);
    source->playOneShot(tone("victory", 0.1f));
    AudioListener::setVolume(1);
    source->play();

    ASSERT_EQ(events::count("sound"), 3);
    std::vector<GameEvent> e;
    for (auto& ev : events::all())
        if (ev.kind == "sound") e.push_back(ev);
    // The whole object is compared, so a missing or extra field would fail too. The source is
    // named by its path from the root object.
    EXPECT_EQ(e[0].data, (nlohmann::json{{"clip", "click"}, {"source", "Panel/Speaker"}, {"volume", 1.0}}));
    EXPECT_EQ(e[1].data, (nlohmann::json{{"clip", "victory"}, {"source", "Panel/Speaker"}, {"volume", 0.0}}));
    EXPECT_EQ(e[2].data["volume"], 1.0);
    EXPECT_TRUE(log::contains("sound: click from Panel/Speaker")) << "headless sounds are logged";
}

// Tries both ways to start a sound, one with no clip set on the source and one with a null clip
// passed in.
TEST_F(HeadlessAudio, PlayWithoutAClipWarnsAndRecordsNothing) {
    source->play();
    source->playOneShot(nullptr);
    EXPECT_EQ(events::count("sound"), 0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log::contains("no clip"));
}

TEST_F(HeadlessAudio, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    AudioSource* music = nullptr;
    GameObject* other = nullptr;
    // The clip and the flag are set inside the builder, so they are in place by the time the
    // source is enabled.
    engine.registerScene(1, "Menu", [&](Scene&) {  // as a scene builder wires it
        other = engine.createObject("Music");
        music = other->addComponent<AudioSource>();
        music->clip = tone("music", 5.0f);
        music->playOnAwake = true;
    });
    ASSERT_TRUE(engine.loadSceneNow(1));
    engine.frame(0.01f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(events::count("sound", {{"source", "Music"}}), 1);
    // Takes effect at once; no frame runs before the check.
    other->setActive(false);
    EXPECT_FALSE(music->isPlaying());
}

// Half a second of the clip is left when the pause begins. The 3 s spent paused must not use it
// up, and once resumed it ends within the next 0.6 s.
TEST_F(HeadlessAudio, PausingFreezesSoundsUntilResumed) {
    source->clip = tone("beep", 1.0f);
    source->play();
    advance(0.5f);
    audio->pauseAll();
    advance(3.0f);
    audio->resumeAll();
    EXPECT_TRUE(source->isPlaying());
    advance(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioListener, VolumeIsClampedToZeroOrOneRange) {
    // NaN needs a case of its own: comparisons with it are false, so a plain minimum and maximum
    // could let it through. It has to come out as silence.
    const std::pair<float, float> cases[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 0}, {NAN, 0}};
    for (auto [given, expected] : cases) {
        AudioListener::setVolume(given);
        EXPECT_EQ(AudioListener::volume(), expected) << given;
    }
    AudioListener::setVolume(1);
}

// With a real (dummy-driver) device: the mixer's own view of what is playing.
class DeviceAudio : public ::testing::Test {
protected:
    // SDL reads the driver's name when audio is initialised, so the variable must be set before
    // the system is built. A skip here also skips the test body, so a and b are never used while
    // null.
    void SetUp() override {
        log::setPrintLevel(LogLevel::Error);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = engine.addSystem(std::make_unique<AudioSystem>(false));
        if (!AudioSystem::deviceOpen()) GTEST_SKIP() << "no audio device even with the dummy driver";
        a = engine.createObject("A")->addComponent<AudioSource>();
        b = engine.createObject("B")->addComponent<AudioSource>();
        engine.frame(0.01f);
    }
    void TearDown() override { log::setPrintLevel(LogLevel::Info); }

    Engine engine;
    AudioSystem* audio = nullptr;
    AudioSource* a = nullptr;
    AudioSource* b = nullptr;
};

// Mix_Playing(-1) counts the channels in use. The clips last 5 s so that none ends by itself while
// the test looks. Playing a twice leaves one channel, and b adds a second.
TEST_F(DeviceAudio, APlayCutsThePreviousOneOnThatSourceOnly) {
    a->clip = tone("long", 5.0f);
    b->clip = tone("long", 5.0f);
    a->play();
    a->play();
    EXPECT_EQ(Mix_Playing(-1), 1);
    b->play();
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_TRUE(a->isPlaying());
    a->stop();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(DeviceAudio, OneShotsTakeChannelsOfTheirOwn) {
    auto shot = tone("shot", 5.0f);
    a->clip = tone("long", 5.0f);
    a->play();
    a->playOneShot(shot);
    a->playOneShot(shot);
    EXPECT_EQ(Mix_Playing(-1), 3);
    // The play gives up its old channel and takes one again, so the total stays at three: one play
    // and two one-shots.
    a->play();  // restarting the source leaves its one-shots sounding
    EXPECT_EQ(Mix_Playing(-1), 3);
}

// An argument of -1 asks for the master volume without changing it. No frame runs in between, so
// setVolume() must reach the mixer directly.
TEST_F(DeviceAudio, ListenerVolumeReachesTheMixer) {
    AudioListener::setVolume(0);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    AudioListener::setVolume(1);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

// Clips are mono 44.1 kHz and the device mixes in that format, so a clip is played from its
// own samples: seconds of music are in memory once, not again in a stereo copy.
TEST_F(DeviceAudio, TheMixerPlaysAClipFromItsOwnSamples) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how many times the device has been opened, so zero means that it is
    // closed and the values were not filled in.
    ASSERT_TRUE(Mix_QuerySpec(&freq, &format, &channels));
    EXPECT_EQ(freq, 44100);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(format, AUDIO_S16SYS);
    auto clip = tone("music", 3.0f);
    Mix_Chunk* chunk = clip->chunk();
    ASSERT_NE(chunk, nullptr);
    // Equal addresses prove that nothing was copied. The chunk's length is in bytes, so 3 s, or
    // 132300 samples, must give 264600.
    EXPECT_EQ(static_cast<const void*>(chunk->abuf), static_cast<const void*>(clip->samples().data()));
    EXPECT_EQ(chunk->alen, clip->samples().size() * sizeof(int16_t));
    a->clip = clip;
    a->play();
    EXPECT_EQ(Mix_Playing(-1), 1);
}

// A streamed clip plays as the mixer's music straight from its region of a file: what the
// mixer puts out is exactly the region's samples, looping without a gap; the listener's volume
// reaches it, stop() halts it, and another streamed play takes the music over.
TEST_F(DeviceAudio, AStreamedClipPlaysItsFileRegionAsTheMusic) {
    testsupport::TempDir dir;
    std::vector<int16_t> samples(6000);
    // The values climb by 37 and wrap at 20000, and no two of the 6000 are equal, so output
    // shifted by even one sample would not match. The first is -10000, which is never mistaken for
    // the silence before the music.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(int(i * 37 % 20000) - 10000);
    {
        std::ofstream f(dir.file("music.bin"), std::ios::binary);
        const std::string junk(100, '\x7f');  // what lies before the region is never heard
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
        f.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    // The start of the region is given in bytes and its length in samples: it begins after the 100
    // bytes of junk and holds 6000 samples, which is 12000 bytes.
    auto clip = AudioClip::streamed("stream", dir.file("music.bin"), 100, samples.size());
    EXPECT_TRUE(clip->isStreamed());
    EXPECT_TRUE(clip->samples().empty()) << "nothing of it is held";
    EXPECT_NEAR(clip->duration(), 6000 / 44100.f, 1e-4f);

    // The hook below is a plain function pointer and cannot capture, so what it needs is static.
    // It runs on the mixer's audio thread, hence the lock.
    static std::mutex lock;
    static std::vector<int16_t> heard;
    heard.clear();
    Mix_SetPostMix(
        [](void*, Uint8* stream, int len) {
            std::lock_guard<std::mutex> g(lock);
            const auto* p = reinterpret_cast<const int16_t*>(stream);
            // The length is in bytes and the device plays 16-bit mono, so half of it is the number
            // of samples.
            heard.insert(heard.end(), p, p + len / 2);
        },
        nullptr);
    a->clip = clip;
    a->loop = true;
    a->play();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Waits up to 3 s for more than 20000 samples. Two loops need 12000, and the rest leaves room
    // for silence before the music began.
    for (int waited = 0; waited < 3000; waited += 10) {
        {
            std::lock_guard<std::mutex> g(lock);
            if (heard.size() > 20000) break;
        }
        SDL_Delay(10);
    }
    // Taking the hook off first means that nothing more is added while the result is copied.
    Mix_SetPostMix(nullptr, nullptr);
    std::vector<int16_t> got;
    {
        std::lock_guard<std::mutex> g(lock);
        got = heard;
    }
    // The device may put out silence before the music starts, so the comparison begins at the
    // first sample that is not zero.
    auto first = std::find_if(got.begin(), got.end(), [](int16_t v) { return v != 0; });
    ASSERT_GE(got.end() - first, 2 * 6000) << "the music was heard for two loops";
    // Runs over two loops: sample 6000 must equal sample 0 again, with no gap or repeat at the
    // join.
    for (size_t i = 0; i < 2 * samples.size(); ++i)
        ASSERT_EQ(first[static_cast<long>(i)], samples[i % samples.size()]) << "sample " << i;

    // The music takes up the listener's volume when the engine runs a frame, so a frame has to
    // pass before the mixer is asked.
    AudioListener::setVolume(0);
    engine.frame(0.01f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0) << "sound off silences the music too";
    AudioListener::setVolume(1);
    engine.frame(0.01f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    // The mixer has a single music stream, unlike its many channels, so this play has to take it
    // away from a.
    b->clip = AudioClip::streamed("other", dir.file("music.bin"), 100, samples.size());
    b->play();
    EXPECT_FALSE(a->isPlaying()) << "one music stream: the later play has it";
    EXPECT_TRUE(b->isPlaying());
    // a no longer holds the stream, so its stop() must check who does before it halts anything.
    a->stop();
    EXPECT_TRUE(b->isPlaying()) << "a source that lost the music does not halt another's";
    b->stop();
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// A window opens its device after the first picture: what started before then is on paper
// until the device opens, and only what is still going when it opens reaches the mixer.
TEST(AudioSystemStart, ADeviceOpenedLaterTakesOverTheLoopsAlreadyGoing) {
    log::setPrintLevel(LogLevel::Error);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // The block ends the engine's life before the last check, which expects the device to be
        // closed along with it.
        Engine engine;
        auto* audio = engine.addSystem(std::make_unique<AudioSystem>(false, AudioSystem::Open::Later));
        EXPECT_TRUE(audio->devicePending());
        EXPECT_FALSE(AudioSystem::deviceOpen());
        auto* hum = engine.createObject("Hum")->addComponent<AudioSource>();
        hum->clip = tone("hum", 1.0f);
        hum->loop = true;
        auto* click = engine.createObject("Click")->addComponent<AudioSource>();
        click->clip = tone("click", 5.0f);
        auto* idle = engine.createObject("Idle")->addComponent<AudioSource>();
        idle->clip = tone("idle", 5.0f);
        idle->loop = true;
        engine.frame(0.01f);
        hum->play();
        click->play();
        // Started and stopped before the device opens, this shows that the loop setting alone is
        // not enough to be handed over; the source must still be playing.
        idle->play();
        idle->stop();
        EXPECT_TRUE(hum->isPlaying());
        EXPECT_TRUE(click->isPlaying()) << "on paper";

        // Of the three sources only hum both loops and is still playing, so the mixer ends up with
        // one channel.
        audio->openDevice();
        if (!AudioSystem::deviceOpen()) GTEST_SKIP() << "no audio device even with the dummy driver";
        EXPECT_FALSE(audio->devicePending());
        EXPECT_EQ(Mix_Playing(-1), 1) << "only the loop still going joins the mixer";
        EXPECT_TRUE(hum->isPlaying());
        EXPECT_TRUE(click->isPlaying()) << "a short sound already started stays on paper";
        EXPECT_FALSE(idle->isPlaying());
        hum->stop();
        EXPECT_EQ(Mix_Playing(-1), 0);
        // A repeated call must leave the open device as it is.
        audio->openDevice();  // once only
        EXPECT_TRUE(AudioSystem::deviceOpen());
    }
    EXPECT_FALSE(AudioSystem::deviceOpen());
    log::setPrintLevel(LogLevel::Info);
}

TEST(AudioSystemStart, WithoutADeviceItWarnsOnceAndCarriesOn) {
    log::setPrintLevel(LogLevel::Error);
    // Warnings from earlier tests would spoil the count at the end.
    log::clear();
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // setenv may invalidate the pointer that getenv returned, so the text is copied first. After
    // that the pointer only tells whether the variable was set at all.
    std::string keep = saved ? saved : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        Engine engine;
        engine.addSystem(std::make_unique<AudioSystem>(false));
        EXPECT_FALSE(AudioSystem::deviceOpen());
        auto* s = engine.createObject("S")->addComponent<AudioSource>();
        s->clip = tone("beep", 1.0f);
        s->play();
        // With no device the source falls back to timing the clip on paper, so game code that
        // waits for a sound still works.
        EXPECT_TRUE(s->isPlaying());
    }
    if (saved) ::setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    int warnings = 0;
    // Counted after the engine is gone, so a second warning from play() or from shutdown would be
    // noticed too.
    for (auto& e : log::entries()) warnings += e.level == LogLevel::Warning && e.message.starts_with("audio:");
    EXPECT_EQ(warnings, 1);
    log::setPrintLevel(LogLevel::Info);
}

// ---- synthesized sounds ----------------------------------------------------------------

struct SoundCase {
    // Used twice: as the name the clip must carry and as the last part of the test's name.
    const char* name;
    // A plain function pointer without arguments, so a sound that takes one needs a small wrapper.
    std::shared_ptr<AudioClip> (*make)();
    float maxSeconds;
};

// Fixes the index so that the first key's beep fits into the table.
std::shared_ptr<AudioClip> keyBeep0() { return sounds::keyBeep(0); }

class Synth : public ::testing::TestWithParam<SoundCase> {};

// The peak must lie between 8000 and 32000, where 16-bit samples end at 32767. The limit for the
// last sample is tighter than for the first, so a clip may start with some attack but has to fade
// out.
TEST_P(Synth, IsShortAudibleUnclippedAndCached) {
    auto clip = GetParam().make();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), GetParam().name);
    EXPECT_GT(clip->duration(), 0.03f);
    EXPECT_LE(clip->duration(), GetParam().maxSeconds);
    int peak = 0;
    for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_LT(peak, 32000) << "headroom: no clipping when sounds mix";
    // Starts and ends near silence, so it never pops.
    EXPECT_LT(std::abs(clip->samples().front()), 2000);
    EXPECT_LT(std::abs(clip->samples().back()), 500);
    // A second call must return the same object and not merely an equal one, so the sound is built
    // once and shared.
    EXPECT_EQ(GetParam().make().get(), clip.get());
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, Synth,
    ::testing::Values(SoundCase{"click", sounds::click, 0.2f}, SoundCase{"victory", sounds::victory, 2.5f},
                      SoundCase{"defeat", sounds::defeat, 2.5f}, SoundCase{"footstep", sounds::footstep, 0.3f},
                      SoundCase{"jump", sounds::jump, 0.5f}, SoundCase{"fall", sounds::fall, 1.0f},
                      SoundCase{"kill", sounds::kill, 1.0f}, SoundCase{"keyBeep0", keyBeep0, 0.4f},
                      SoundCase{"success", sounds::success, 1.0f}, SoundCase{"error", sounds::error, 1.0f},
                      SoundCase{"completion", sounds::completion, 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SynthKeys, EachKeyHasItsOwnPitch) {
    // Counts sign changes between neighbouring samples. A tone crosses zero twice in each period,
    // so 440 Hz for 0.1 s gives about 88, and among clips of equal length a larger count means a
    // higher pitch.
    auto zeroCrossings = [](const AudioClip& c) {
        int n = 0;
        for (size_t i = 1; i < c.samples().size(); ++i) n += (c.samples()[i - 1] < 0) != (c.samples()[i] < 0);
        return n;
    };
    // Starting from zero makes the first key pass only if it crosses zero at least once.
    int last = 0;
    for (int i = 0; i < 9; ++i) {
        int z = zeroCrossings(*sounds::keyBeep(i));
        EXPECT_GT(z, last) << "key " << i << " is higher than the one before";
        last = z;
    }
    // A negative index has to give a usable clip, here one as long as the first key's.
    EXPECT_EQ(sounds::keyBeep(-3)->samples().size(), sounds::keyBeep(0)->samples().size()) << "any index is safe";
}

TEST(SynthMusic, IsALongSeamlessLoop) {
    auto m = sounds::musicLoop();
    EXPECT_EQ(m->name(), "music");
    EXPECT_GE(m->duration(), 8.0f);
    EXPECT_LE(m->duration(), 16.0f);
    const auto& s = m->samples();
    int peak = 0;
    // A clip of 16 s has about 700000 steps, and steps of several thousand each would add up to
    // more than 32 bits can hold.
    long long sumStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
        // The first sample has no neighbour before it, which is why the mean divides by one less
        // than the number of samples.
        if (i) sumStep += std::abs(s[i] - s[i - 1]);
    }
    EXPECT_LT(peak, 32000);
    EXPECT_GT(peak, 8000);
    // The mean step is the yardstick for the loop point: with a mean of 300, the jump from the
    // last sample back to the first may be up to 1250.
    double meanStep = static_cast<double>(sumStep) / static_cast<double>(s.size() - 1);
    // The wrap from the last sample to the first is no bigger a jump than the music makes
    // anyway: no click at the loop point.
    EXPECT_LT(std::abs(s.front() - s.back()), 4 * meanStep + 50);
    // Sound at the loop point (the last bar's tails run under the first).
    int nearStart = 0;
    // The first 2000 samples are about 45 ms. A loop that faded in from silence would stay under
    // the limit and leave a hole at each repeat.
    for (size_t i = 0; i < 2000; ++i) nearStart = std::max(nearStart, std::abs(static_cast<int>(s[i])));
    EXPECT_GT(nearStart, 1000);
}

}  // namespace
