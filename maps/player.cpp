/*
 * Turns the joystick into movement, walk animation, facing and footsteps, and turns trigger
 * contacts into game events. The body moves only while isGame holds; entering the goal zone in the
 * task variant clears it and reports the win to gameLogic. Stay and exit contacts with bots keep
 * currBot, the one KillBot will strike, in step with the kill button. start has to run first,
 * since it finds the body and the sound source.
 */
#include "maps/player.h"

#include "app/localization.h"
#include "maps/game_logic.h"
#include "maps/imposter_mode.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/prefs/prefs.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"

namespace maps {

void Player::start() {
    // In any variant but the hunt, stored as 2, the wide reach circle is switched off and the feet
    // circle alone makes contacts.
    if (pf::Prefs::getInt(app::keys::kFreeRun) != 2)
        if (auto* c = crImposter.get()) c->setEnabled(false);
    isStart = false;
    rbPlayer = gameObject().getComponent<pf::Rigidbody2D>();
    asPlayer = gameObject().getComponent<pf::AudioSource>();
}

void Player::fixedUpdate() {
    if (!rbPlayer) return;
    if (!isGame) {
        if (auto* a = animPlayer.get()) a->setBool("isWalk", false);
        // Without this the body would glide on at its last speed after the game has ended.
        rbPlayer->setVelocity({0, 0});
        return;
    }
    pf::Vec2 axes{};
    if (auto* j = joystick.get()) axes = {j->horizontal(), j->vertical()};
    rbPlayer->setVelocity(axes * speed);

    pf::Vec2 v = rbPlayer->velocity();
    if (v.x != 0 || v.y != 0) {
        isStart = true;
        if (auto* a = animPlayer.get()) a->setBool("isWalk", true);
        // One step at a time: the next starts only once the last has ended.
        if (stepsSounds.empty() && makeStepsSounds) stepsSounds = makeStepsSounds();
        if (asPlayer && !asPlayer->isPlaying() && asPlayer->oneShotsPlaying() == 0 && !stepsSounds.empty()) {
            asPlayer->clip = stepsSounds[pf::Random::Range(0, static_cast<int>(stepsSounds.size()))];
            asPlayer->playOneShot(asPlayer->clip);
        }
    } else if (auto* a = animPlayer.get()) {
        a->setBool("isWalk", false);
    }
    if (auto* sr = srPlayer.get()) {
        if (v.x > 0) sr->flipX = false;
        if (v.x < 0) sr->flipX = true;
    }
}

void Player::onTriggerEnter(pf::Collider& other) {
    if (other.gameObject().tag != "WinZone") return;
    // Only free run and the hunt ignore the goal; any other stored value plays the task
    // (as the find-a-room controller does), so its goal zone must end the game.
    int variant = pf::Prefs::getInt(app::keys::kFreeRun);
    if (variant == 1 || variant == 2) return;
    isGame = false;
    if (auto* g = gameLogic.get()) g->Win();
}

void Player::onTriggerStay(pf::Collider& other) {
    if (other.gameObject().tag != "Bot") return;
    currBot = &other;
    setKillButton(true);
}

void Player::onTriggerExit(pf::Collider& other) {
    if (other.gameObject().tag != "Bot") return;
    // With two bots in reach, one leaving clears the target even if it was the other; the next
    // stay contact with the one that remains sets it again.
    currBot = nullptr;
    setKillButton(false);
}

void Player::setKillButton(bool interactable) {
    if (auto* o = pf::engine().find("KillButton"))
        if (auto* b = o->getComponent<pf::Button>()) b->interactable = interactable;
}

void Player::KillBot() {
    pf::Collider* bot = currBot.get();
    if (!bot) return;
    --ImposterMode::countBots;
    pf::GameObject& victim = bot->gameObject();
    // The character jumps onto its victim.
    pf::Vec3 p = victim.position();
    gameObject().setPosition({p.x, p.y, gameObject().position().z});
    // The player now stands on the body, so stay contacts can go on. Without the "Bot" tag they
    // are ignored, and the same victim cannot be picked and counted twice.
    victim.tag = "Untagged";
    if (auto* src = victim.getComponent<pf::AudioSource>()) {
        if (!src->clip && makeKillAudio) src->clip = makeKillAudio();
        src->play();
    }
    if (pf::GameObject* figure = victim.child(0))
        if (auto* a = figure->getComponent<pf::Animator>()) {
            a->setBool("isWalk", false);
            a->setTrigger("Death");
        }
    setKillButton(false);
    currBot = nullptr;
}

}  // namespace maps
