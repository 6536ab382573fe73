#include "app/persistent_music.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace app {

void PersistentMusic::start() {
    if (gameObject().isDestroyed()) return;
    auto* source = gameObject().getComponent<pf::AudioSource>();
    if (source && !source->isPlaying()) source->play();
}

}  // namespace app
