#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace pf {
class AudioClip;
class AudioSource;
class Animator;
class CircleCollider2D;
class Collider;
class Joystick;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace pf

namespace maps {

class GameLogic;

// The crew character the player steers on a ship map, in every variant: it walks under the
// joystick, reports the goal zone to the find-a-room controller and, in the imposter hunt,
// arms the kill button while a bot is in reach and carries out the kill.
class Player : public pf::Component {
public:
    pf::AudioSource* asPlayer = nullptr;
    std::vector<std::shared_ptr<pf::AudioClip>> stepsSounds;
    // Makes a victim's death sound at its death when it has none yet.
    std::function<std::shared_ptr<pf::AudioClip>()> makeKillAudio;
    // Makes stepsSounds at the first step when there are none.
    std::function<std::vector<std::shared_ptr<pf::AudioClip>>()> makeStepsSounds;
    pf::Ref<pf::CircleCollider2D> crImposter;
    bool isStart = false;
    float speed = 0;  // set by the scene
    pf::Ref<GameLogic> gameLogic;
    pf::Ref<pf::Joystick> joystick;
    pf::Rigidbody2D* rbPlayer = nullptr;
    pf::Ref<pf::Animator> animPlayer;
    pf::Ref<pf::SpriteRenderer> srPlayer;
    bool isGame = true;
    pf::Ref<pf::Collider> currBot;

    // The kill button's handler.
    void KillBot();

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(pf::Collider& other) override;
    void onTriggerStay(pf::Collider& other) override;
    void onTriggerExit(pf::Collider& other) override;

private:
    static void setKillButton(bool interactable);
};

}  // namespace maps
