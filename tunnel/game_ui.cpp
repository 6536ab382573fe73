/*
 * Keeps the score text and two record markers in step with the run, refreshing them each frame and
 * also when the panel is switched on or off. The first enabling that finds a canvas and camera
 * fixes the world-to-canvas scale; later refreshes use it to turn the controller's world heights
 * into marker offsets.
 */
#include "tunnel/game_ui.h"

#include "app/localization.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tunnel/game_manager.h"
#include "tunnel/tunnel_texts.h"
#include "tunnel/utilities.h"

namespace Corvane {

void GameUI::onEnable() {
    // Measured once and then kept: a canvas 1280 units high over a view 10 world units high gives
    // a scale of 128.
    if (!m_scaleSet && parentCanvas && gameCamera) {
        float h = Utilities::WorldHeight(*gameCamera);
        if (h > 0) scale = parentCanvas->size().y / h;
        m_scaleSet = true;
    }
    UpdateUI();
}

void GameUI::update() { UpdateUI(); }

void GameUI::onDisable() {
    // At scene unload the controller may be gone already: nothing to show then.
    if (GameManager::Exists()) UpdateUI();
}

void GameUI::UpdateUI() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const std::string lang = app::storedLanguage();
    const int h = GameManager::HighScore();
    const int a = GameManager::AverageScore();
    if (highScoreMarker) highScoreMarker->gameObject().setActive(h != 0);
    // Equal records would put both markers at one height, so only the best shows: 40 and 40 give
    // one marker, 40 and 25 give two.
    if (averageScoreMarker) averageScoreMarker->gameObject().setActive(a != 0 && a != h);
    if (currentScoreText) currentScoreText->text = std::to_string(gm->CurrentScore());
    if (highScoreMarkerText)
        if (auto t = text::kMarkerHigh.choose(lang)) highScoreMarkerText->text = *t + std::to_string(h);
    if (averageScoreMarkerText)
        if (auto t = text::kMarkerAverage.choose(lang)) averageScoreMarkerText->text = *t + std::to_string(a);
    // Anchored at the middle of the screen, where world y = 0; our UI's y runs down.
    if (highScoreMarker) highScoreMarker->anchoredPosition.y = -gm->HighScoreYPos() * scale;
    // With a scale of 128, a height of 3 world units becomes -384, which is above the middle.
    if (averageScoreMarker) averageScoreMarker->anchoredPosition.y = -gm->AverageScoreYPos() * scale;
}

}  // namespace Corvane
