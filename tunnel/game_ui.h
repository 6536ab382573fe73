#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace pf {
class Camera;
class Canvas;
class RectTransform;
class Text;
}  // namespace pf

namespace Corvane {

// The in-play panel: the score and two record markers that ride on the channel, at the
// heights where the run's score will equal the best and the average.
class GameUI : public pf::Component {
public:
    pf::Ref<pf::Camera> gameCamera;
    pf::Ref<pf::Canvas> parentCanvas;
    pf::Ref<pf::Text> currentScoreText;
    pf::Ref<pf::RectTransform> highScoreMarker;
    pf::Ref<pf::RectTransform> averageScoreMarker;
    pf::Ref<pf::Text> highScoreMarkerText;
    pf::Ref<pf::Text> averageScoreMarkerText;
    float scale = 0;  // UI units per world unit

    void onEnable() override;
    void update() override;
    // Leaves the panel showing the run's final values.
    void onDisable() override;

private:
    void UpdateUI();
    bool m_scaleSet = false;
};

}  // namespace Corvane
