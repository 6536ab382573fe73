#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace pf {
class AudioClip;
class AudioSource;
class Animator;
class Rigidbody2D;
class BoxCollider2D;
class Button;
class Text;
}  // namespace pf

namespace runner {

// The runner's character and the mode's controller: waits a second, then runs on the spot
// while the world scrolls at it; one action, jump. An enemy or a hole ends the run; the
// score grows every physics step, the whole game speeds up in bands as it grows, and the
// best score is kept in the preference store.
class PlayerRunner : public pf::Component {
public:
    PlayerRunner();

    pf::AudioSource* audioSource = nullptr;  // taken from the character when the scene starts
    std::shared_ptr<pf::AudioClip> fall;
    std::vector<std::shared_ptr<pf::AudioClip>> ground;  // step sounds, picked at random
    std::shared_ptr<pf::AudioClip> jump;
    std::shared_ptr<pf::AudioClip> lose;
    std::shared_ptr<pf::AudioClip> death;
    pf::Animator* anim = nullptr;   // on the character's first child
    pf::Rigidbody2D* rb = nullptr;  // on the character
    pf::Ref<pf::Button> jumpButton;
    pf::Ref<pf::Text> scoreText;
    pf::Ref<pf::Text> hightscoreText;
    pf::Ref<pf::Text> resText;
    pf::Ref<pf::BoxCollider2D> Road;  // switched off for a moment at every jump
    bool canJump = false;
    bool canStep = false;
    bool isGame = false;
    float score = 0;
    std::string lang;
    pf::ObjectRef LosePanel;
    pf::ObjectRef btnMenu;

    void ClickJump();
    void Reload();
    void Menu();

    void StartGame();
    void Walk();
    void Jump();
    void EnableRoad();
    void ReloadStep();
    void Death();
    void StartLoseMenu();

    void start() override;
    void fixedUpdate() override;
    void onCollisionStay(pf::Collider& other) override;
    void onTriggerEnter(pf::Collider& other) override;

    // Rounded to two decimals (halves to even), then the shortest form with up to seven
    // significant digits: 12.3 shows as "12.3", 7 as "7".
    static std::string displayForm(float value);
    // The time scale for a score, or a negative value below the first band (left alone).
    static float timeScaleFor(float score);
    // "SCORE: 12.3\nHIGHT SCORE: 40" and its translations; nothing for an unknown id.
    static std::optional<std::string> resultText(const std::string& languageId, float score, float record);

private:
    void setText(const pf::Ref<pf::Text>& t, const std::string& value);
};

}  // namespace runner
