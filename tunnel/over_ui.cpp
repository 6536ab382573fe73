/*
 * Fills the game-over panel whenever it is enabled, after asking for an advert. The score and
 * records are written once per showing, while the drop total is read again each frame and so
 * follows changes made while the panel is open.
 */
#include "tunnel/over_ui.h"

#include "app/ads_controller.h"
#include "app/localization.h"
#include "platform/ui/text.h"
#include "tunnel/game_manager.h"
#include "tunnel/number_format.h"
#include "tunnel/tunnel_texts.h"

namespace Corvane {

void OverUI::onEnable() {
    app::AdsController::Show();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const std::string lang = app::storedLanguage();
    if (scoreText) scoreText->text = std::to_string(gm->CurrentScore());
    if (highScoreText)
        if (auto t = text::kOverHigh.choose(lang)) highScoreText->text = *t + std::to_string(GameManager::HighScore());
    if (averageScoreText)
        if (auto t = text::kOverAverage.choose(lang))
            averageScoreText->text = *t + std::to_string(GameManager::AverageScore());
    // Run directly so the drop total is current from the moment the panel appears.
    update();
}

void OverUI::update() {
    if (!coinsAmountText) return;
    std::string drops = generalNumber(GameManager::DropsCollected());
    if (coinsAmountText->text != drops) coinsAmountText->text = drops;
}

}  // namespace Corvane
