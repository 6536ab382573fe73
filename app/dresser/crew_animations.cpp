#include "app/dresser/crew_animations.h"

#include <array>
#include <vector>

#include "app/art/art.h"
#include "app/art/art_common.h"
#include "platform/core/log.h"
#include "platform/render/animator.h"
#include "platform/render/paint.h"

namespace app {

namespace {

const std::array<std::string, 7> kStates = {"Idle", "Walk", "Run", "Jump", "Wave", "Dance", "Vanish"};

using ::art::detail::kInk;

// Whole pictures share the crew canvas pivot (between the feet), so frames never jump.
pf::SpriteRef crewFrame(const std::string& name, pf::Image img) {
    auto s = pf::Sprite::fromImage(name, std::move(img));
    s->pivot = {0.5f, 1.f - art::kCrewFeetY / art::kCrewH};
    return s;
}

pf::SpriteRef standing(pf::Color body) { return crewFrame("viewer_idle", art::crewPicture(body)); }

pf::SpriteRef walking(pf::Color body, int frame) {
    return crewFrame("viewer_walk_" + std::to_string(frame), art::crewPicture(body, frame));
}

// The crew has no arms to spare: waving grows one from behind the visor side, its mitten
// swaying left and right over four frames. The body is painted last so the shoulder tucks
// under it.
pf::SpriteRef waving(pf::Color body, int frame) {
    static constexpr float kSway[] = {-16, 0, 16, 0};
    pf::Image img(art::kCrewW, art::kCrewH);
    pf::Painter p(img);
    pf::Vec2 shoulder{206, 214};
    pf::Vec2 hand{262 + kSway[frame % 4], 118 + (frame % 2) * 6.f};
    p.fillCapsule(shoulder, hand, 17 + 3.5f, kInk);
    p.fillCapsule(shoulder, hand, 17 - 3.5f, pf::shade(body, -0.1f));
    p.fillCircle(hand, 23 + 3.5f, kInk);
    p.fillCircle(hand, 23 - 3.5f, body);
    p.fillCircle(hand + pf::Vec2{5, -6}, 7, pf::shade(body, 0.45f));
    p.drawImage(art::crewPicture(body), {0, 0, float(art::kCrewW), float(art::kCrewH)});
    return crewFrame("viewer_wave_" + std::to_string(frame), std::move(img));
}

}  // namespace

const std::string& crewAnimationState(int index) {
    static const std::string none;
    if (index < 0 || index >= static_cast<int>(kStates.size())) return none;
    return kStates[index];
}

void addCrewAnimations(pf::Animator& animator, pf::Color body) {
    std::vector<pf::SpriteRef> walk;
    for (int i = 0; i < art::kWalkFrames; ++i) walk.push_back(walking(body, i));

    pf::AnimState idle;  // slow breathing: a small rise and a soft squash
    idle.name = kStates[0];
    idle.frames = {standing(body)};
    idle.bobAmplitude = 0.04f;
    idle.bobFrequency = 0.6f;
    idle.squash = 0.025f;
    idle.squashFrequency = 0.6f;

    pf::AnimState walkState;
    walkState.name = kStates[1];
    walkState.frames = walk;
    walkState.fps = 7;

    pf::AnimState run;  // the walk cycle twice as fast, with a bounce on every step
    run.name = kStates[2];
    run.frames = walk;
    run.fps = 15;
    run.hopHeight = 0.14f;
    run.hopFrequency = 3.75f;
    run.squash = 0.035f;
    run.squashFrequency = 3.75f;

    pf::AnimState jump;
    jump.name = kStates[3];
    jump.frames = {standing(body)};
    jump.hopHeight = 1.5f;
    jump.hopFrequency = 0.9f;
    jump.squash = 0.05f;
    jump.squashFrequency = 0.9f;

    pf::AnimState wave;
    wave.name = kStates[4];
    for (int i = 0; i < 4; ++i) wave.frames.push_back(waving(body, i));
    wave.fps = 8;
    wave.swing = 3;
    wave.swingFrequency = 0.5f;

    pf::AnimState dance;  // feet apart and together, swaying and hopping to a beat
    dance.name = kStates[5];
    dance.frames = {walk[0], walk[2]};
    dance.fps = 4;
    dance.swing = 14;
    dance.swingFrequency = 1;
    dance.hopHeight = 0.3f;
    dance.hopFrequency = 2;

    pf::AnimState vanish;  // wobbles, swells and fades to nothing, then comes back and does it again
    vanish.name = kStates[6];
    vanish.frames = {standing(body)};
    vanish.swing = 10;
    vanish.swingFrequency = 2;
    vanish.fadeTo = 0;
    vanish.fadeDuration = 1.4f;
    vanish.scalePulse = 0.12f;
    vanish.scalePulseFrequency = 1.2f;

    for (auto* s : {&idle, &walkState, &run, &jump, &wave, &dance, &vanish}) animator.addState(std::move(*s));

    animator.addTransition(kStates[6], kStates[6],
                           [](pf::Animator& a) { return a.getInteger("currAnimation") == 6 && a.stateTime() > 2.2f; });
    for (int i = 0; i < static_cast<int>(kStates.size()); ++i)
        animator.addTransition("*", kStates[i], [i](pf::Animator& a) { return a.getInteger("currAnimation") == i; });
}

}  // namespace app
