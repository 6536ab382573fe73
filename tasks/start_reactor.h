#pragma once
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/task.h"
#include "tasks/chore_frame.h"

namespace pf {
class AudioClip;
}

namespace tasks {

// The reactor: a display of nine keys lights the first n keys of a hidden password, n from
// 1 to 5; the player repeats them on a keypad of nine. A wrong key clears every lamp and
// starts again from stage 1 with the same password.
class StartReactor : public ChoreFrame {
public:
    static constexpr int kKeys = 9;
    static constexpr int kStages = 5;
    static constexpr float kFirstShowDelay = 1.4f;
    static constexpr float kKeyLitTime = 0.5f;
    static constexpr float kPause = 1.0f;

    StartReactor();

    bool isEnter = false;  // the keypad is open
    bool isGame = true;    // not completed
    std::vector<int> arrPassword = std::vector<int>(kKeys, 0);
    int currStepPassword = 1;
    int playerStep = 0;
    // Images shown mean lit.
    std::vector<pf::ObjectRef> LeftPanelButtons;  // nine display keys
    std::vector<pf::ObjectRef> LeftPanelLamps;    // five
    std::vector<pf::ObjectRef> RightPanelLamps;   // five
    std::shared_ptr<pf::AudioClip> AudioStep, AudioTrueResult, AudioFalseResult, AudioComplete;

    // The keypad: `key` 1 to 9 answers display key `key` - 1.
    void ClickButton(int key);

    void start() override;

private:
    void GeneratePassword();
    void StrtCorFromSec();
    pf::Task ShowPassword();
    void play(const std::shared_ptr<pf::AudioClip>& clip);
    static void light(const std::vector<pf::ObjectRef>& list, int index, bool on);
};

}  // namespace tasks
