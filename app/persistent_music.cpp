/*
 * Puts the music off to a coroutine that resumes on the next frame, keeps a clip the source
 * already has, and gives up quietly without a source or clip.
 */
#include "app/persistent_music.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace app {

void PersistentMusic::start() {
    if (gameObject().isDestroyed()) return;
    startCoroutine(startAfterFirstFrame());
}

pf::Task PersistentMusic::startAfterFirstFrame() {
    co_await pf::nextFrame();
    auto* source = gameObject().getComponent<pf::AudioSource>();
    if (!source) co_return;
    if (!source->clip && makeClip) source->clip = makeClip();
    if (source->clip && !source->isPlaying()) source->play();
}

}  // namespace app
