#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace pf {
class AudioClip;
class AudioSource;
class Text;
}  // namespace pf

namespace maps {

class Player;

// The find-a-room task: names a random room of the map, places the goal zone there and
// counts down from the map's limit once the character first moves. Free run hides its
// texts; the imposter hunt leaves the scene to ImposterMode. Its two button handlers (again,
// menu) serve every variant.
class GameLogic : public pf::Component {
public:
    GameLogic();

    pf::AudioSource* AudioS = nullptr;
    std::shared_ptr<pf::AudioClip> winAudio;
    std::shared_ptr<pf::AudioClip> loseAudio;
    // Make winAudio and loseAudio when the game ends without them (sounds are made when
    // first played, not when the scene is built).
    std::function<std::shared_ptr<pf::AudioClip>()> makeWinAudio, makeLoseAudio;
    pf::Ref<Player> player;
    pf::Ref<pf::Text> TasksText;
    pf::Ref<pf::Text> timeLeftText;
    pf::Prefab WinZone;
    pf::ObjectRef WinLosePanel;
    pf::Ref<pf::Text> WinLoseText;
    pf::Ref<pf::Text> ResText;
    std::string lang;
    int currTask = 0;
    std::vector<pf::ObjectRef> objPos;
    float timeLeft = 0;
    float timeStart = 0;
    std::vector<std::string> ruTasks, enTasks, spTasks;

    void Win();
    void Lose();
    void GoMenu();
    void AgainMenu();

    void start() override;
    void update() override;

    // Limit and first row of the room table for a map scene; false for another name.
    static bool mapLimits(const std::string& sceneName, float& limit, int& firstRow);
    // "f2": two decimals.
    static std::string f2(float seconds);

private:
    void showEnd(bool won);
};

}  // namespace maps
