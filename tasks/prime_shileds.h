#pragma once
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "tasks/chore_frame.h"

namespace pf {
class AudioClip;
class UIImage;
}  // namespace pf

namespace tasks {

// The shields: a random pattern of red (unprimed) cells among white ones; every red cell
// tapped turns white and moves the gauge a colour on. The last one completes the chore and
// sets the gauge spinning.
class PrimeShileds : public ChoreFrame {
public:
    static constexpr int kMaxRed = 6;
    static constexpr int kMinRed = 3;
    static constexpr float kSpinPerStep = 2.5f;  // degrees per physics step, once completed

    std::vector<pf::Ref<pf::UIImage>> Shileds;
    pf::Color White, Red;
    pf::Ref<pf::UIImage> Gauge;
    std::vector<pf::Color> BlueStades;  // at least six
    pf::ObjectRef GaugeObj;
    std::shared_ptr<pf::AudioClip> TrueResult, Complete;
    int k = 0;      // cells primed so far
    int count = 0;  // red cells left; -1 once completed

    // Every cell's button passes its own image.
    void ClickShiled(pf::UIImage* Shiled);

    void start() override;
    void fixedUpdate() override;

private:
    void drawPattern();
    void complete();
    void setGauge(int stade);
    void play(const std::shared_ptr<pf::AudioClip>& clip);
};

}  // namespace tasks
