/*
 * Drives one run as a chain of timed calls: start() finds the parts and schedules StartGame and
 * Walk, fixedUpdate then adds score and sets the pace, and onTriggerEnter ends the run through
 * Death, which schedules StartLoseMenu. isGame gates the score, the jump and the step sounds, and
 * the obstacles read it too. canJump is spent by ClickJump and given back by ground contact. The
 * time scale is engine-wide, so Death, Reload and Menu each put it back to 1.
 */
#include "runner/player_runner.h"

#include <cmath>
#include <cstdio>

#include "app/ads_controller.h"
#include "app/localization.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/prefs/prefs.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "runner/runner_texts.h"

namespace runner {

namespace {
constexpr int kRunnerScene = 9;
constexpr int kMenuScene = 0;
constexpr float kScorePerStep = 0.03f;
const pf::Vec2 kJumpImpulse{0, 9};

struct Band {
    float from;
    float scale;
};
// Closed below, open above; below the first mark the time scale is left alone.
constexpr Band kBands[] = {{1000, 2.0f}, {900, 1.9f}, {750, 1.8f}, {600, 1.7f}, {450, 1.6f},
                           {300, 1.5f},  {150, 1.4f}, {100, 1.3f}, {50, 1.2f},  {25, 1.1f}};

// The stored best. A damaged store can hold a value that is no number (NaN or an infinity):
// shown as such, and never beaten, it would swallow every later best, so it counts as none.
float storedRecord() {
    float record = pf::Prefs::getFloat(app::keys::kRunnerBest);
    if (std::isfinite(record)) return record;
    pf::log::warning("PlayerRunner: the stored record \"" + std::string(app::keys::kRunnerBest) +
                     "\" is not a number; counted as 0");
    return 0;
}
}  // namespace

PlayerRunner::PlayerRunner() {
    // invoke() reaches these methods by name, so the strings must match the ones passed to it
    // further down.
    bindMethod("StartGame", [this] { StartGame(); });
    bindMethod("Walk", [this] { Walk(); });
    bindMethod("EnableRoad", [this] { EnableRoad(); });
    bindMethod("ReloadStep", [this] { ReloadStep(); });
    bindMethod("StartLoseMenu", [this] { StartLoseMenu(); });
}

std::string PlayerRunner::displayForm(float value) {
    // In float, as the score is kept; rint rounds exact halves to the even integer.
    float hundredths = std::rint(value * 100.0f);
    // A float too large for hundredths is a whole number already: shown as it is.
    float rounded = std::isfinite(hundredths) ? hundredths / 100.0f : value;
    if (rounded == 0) rounded = 0;  // no "-0"
    char buf[48];
    // For example 0.125 becomes 12.5 hundredths, rounds to 12 and prints as "0.12", while 0.375
    // prints as "0.38". From ten million up this format switches to an exponent, as in "1e+07".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(rounded));
    return buf;
}

float PlayerRunner::timeScaleFor(float s) {
    // The first match wins, so the table must run from the highest mark down: 120 fails every mark
    // to 150, meets 100 and gives 1.3. In rising order every score from 25 up would give 1.1.
    for (const Band& b : kBands)
        if (s >= b.from) return b.scale;
    return -1;
}

std::optional<std::string> PlayerRunner::resultText(const std::string& languageId, float s, float record) {
    auto first = text::kScoreLabel.choose(languageId);
    auto second = text::kResultRecordLabel.choose(languageId);
    if (!first || !second) return std::nullopt;
    return *first + displayForm(s) + *second + displayForm(record);
}

void PlayerRunner::setText(const pf::Ref<pf::Text>& t, const std::string& value) {
    if (t) t->text = value;
}

void PlayerRunner::start() {
    canStep = true;
    isGame = false;
    lang = app::storedLanguage();
    if (auto label = text::kRecordLabel.choose(lang)) setText(hightscoreText, *label + displayForm(storedRecord()));
    if (jumpButton) jumpButton->interactable = false;
    canJump = true;
    audioSource = gameObject().getComponent<pf::AudioSource>();
    pf::GameObject* first = gameObject().child(0);
    anim = first ? first->getComponent<pf::Animator>() : nullptr;
    rb = gameObject().getComponent<pf::Rigidbody2D>();
    // A missing part is only reported. Later uses check these pointers, so the run goes on without
    // that part.
    if (!audioSource || !anim || !rb)
        pf::log::warning("PlayerRunner on " + gameObject().path() +
                         ": missing its audio source, its first child's animator or its rigid body");
    invoke("StartGame", 1);
    invoke("Walk", 1);
}

void PlayerRunner::StartGame() { isGame = true; }

void PlayerRunner::Walk() {
    if (!anim) return;
    anim->setBool("isWalk", true);
    anim->setBool("isJump", false);
}

void PlayerRunner::Jump() {
    if (!anim) return;
    anim->setBool("isWalk", false);
    anim->setBool("isJump", true);
}

void PlayerRunner::EnableRoad() {
    if (Road) Road->setEnabled(true);
}

void PlayerRunner::ReloadStep() { canStep = true; }

void PlayerRunner::fixedUpdate() {
    if (!isGame) return;
    // Counted in physics steps: the first speed-up, at 25, comes after about 834 of them.
    score += kScorePerStep;
    setText(scoreText, displayForm(score));
    if (float s = timeScaleFor(score); s > 0) pf::time().timeScale = s;
}

void PlayerRunner::ClickJump() {
    if (!canJump || !isGame) return;
    if (audioSource) {
        audioSource->clip = jump;
        audioSource->play();
    }
    // With Road off, its collider makes no contact that could let onCollisionStay give canJump
    // back right after takeoff.
    if (Road) Road->setEnabled(false);
    invoke("EnableRoad", 0.1f);
    Jump();
    if (rb) rb->addImpulse(kJumpImpulse);
    canJump = false;
}

void PlayerRunner::onCollisionStay(pf::Collider& other) {
    if (other.gameObject().tag != "Ground" || !isGame) return;
    // A step waits until the source is idle, so it does not cut off the jump sound, and canStep
    // then holds the next one back for 0.4 seconds.
    if (audioSource && !audioSource->isPlaying() && canStep) {
        canStep = false;
        invoke("ReloadStep", 0.4f);
        if (!ground.empty()) {
            auto clip = ground[pf::Random::Range(0, static_cast<int>(ground.size()))];
            audioSource->clip = clip;
            audioSource->playOneShot(clip);
        }
    }
    // Must be tested before canJump is set: false here means this is the first contact after a
    // jump, the one moment the walk animation has to return.
    if (!canJump) Walk();
    canJump = true;
}

void PlayerRunner::onTriggerEnter(pf::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "Enemy") {
        if (audioSource) {
            audioSource->clip = death;
            audioSource->play();
        }
        // Death() clears the velocity, so without gravity the body stays where it was hit. The
        // "Hole" branch leaves gravity on and the character keeps falling.
        if (rb) rb->gravityScale = 0;
        Death();
        if (anim) {
            anim->setBool("isWalk", false);
            anim->setBool("isJump", false);
            anim->setBool("isDeath", true);
        }
    } else if (tag == "Hole") {
        if (audioSource) {
            audioSource->clip = fall;
            audioSource->play();
        }
        Death();
    }
}

void PlayerRunner::Death() {
    pf::time().timeScale = 1;
    if (auto* box = gameObject().getComponent<pf::BoxCollider2D>()) box->setEnabled(false);
    if (rb) rb->setVelocity({0, 0});
    isGame = false;
    invoke("StartLoseMenu", 2.4f);
}

void PlayerRunner::StartLoseMenu() {
    app::AdsController::Show();
    if (audioSource) {
        audioSource->clip = lose;
        audioSource->play();
    }
    // Saved before the result text is built, so a score of 50 over a stored 40 shows 50 as the
    // record too. An equal score writes nothing.
    if (score > storedRecord()) pf::Prefs::setFloat(app::keys::kRunnerBest, score);
    if (hightscoreText) hightscoreText->gameObject().setActive(false);
    if (scoreText) scoreText->gameObject().setActive(false);
    if (btnMenu) btnMenu->setActive(false);
    if (LosePanel) LosePanel->setActive(true);
    if (auto t = resultText(lang, score, storedRecord())) setText(resText, *t);
}

void PlayerRunner::Reload() {
    pf::time().timeScale = 1;
    pf::engine().loadScene(kRunnerScene);
}

void PlayerRunner::Menu() {
    pf::time().timeScale = 1;
    pf::engine().loadScene(kMenuScene);
}

}  // namespace runner
