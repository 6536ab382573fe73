#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace pf {
class AudioClip;
class AudioSource;
class Text;
}  // namespace pf

namespace maps {

class Player;

// The imposter hunt: every bot on the map must be killed before the time runs out. The
// countdown starts with the scene. Other variants remove the kill button and stand aside.
class ImposterMode : public pf::Component {
public:
    pf::AudioSource* AudioS = nullptr;
    std::shared_ptr<pf::AudioClip> winAudio;
    std::shared_ptr<pf::AudioClip> loseAudio;
    // Make winAudio and loseAudio when the game ends without them (sounds are made when
    // first played, not when the scene is built).
    std::function<std::shared_ptr<pf::AudioClip>()> makeWinAudio, makeLoseAudio;
    pf::Ref<Player> player;
    pf::ObjectRef KillButton;
    pf::Ref<pf::Text> TasksText;
    pf::Ref<pf::Text> timeLeftText;
    pf::ObjectRef WinLosePanel;
    pf::Ref<pf::Text> WinLoseText;
    pf::Ref<pf::Text> ResText;
    bool isGame = false;
    // Bots still alive, for the whole process; the kill lowers it.
    static inline int countBots = 0;
    std::string lang;
    float timeLeft = 0;
    float timeStart = 0;

    void Win();
    void Lose();

    void start() override;
    void update() override;

private:
    void showEnd(bool won);
};

}  // namespace maps
