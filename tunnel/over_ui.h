#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace pf {
class Text;
}

namespace Corvane {

// The game-over panel: the run's score, the records and the drops owned. Each showing asks
// for an interstitial.
class OverUI : public pf::Component {
public:
    pf::Ref<pf::Text> scoreText;
    pf::Ref<pf::Text> highScoreText;
    pf::Ref<pf::Text> averageScoreText;
    pf::Ref<pf::Text> coinsAmountText;

    void onEnable() override;
    void update() override;
};

}  // namespace Corvane
