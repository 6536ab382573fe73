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
    const auto& hl = text::kOverHigh;
    const auto& al = text::kOverAverage;
    if (highScoreText)
        if (auto t = app::choose(lang, hl.ru, hl.en, hl.es)) highScoreText->text = *t + std::to_string(GameManager::HighScore());
    if (averageScoreText)
        if (auto t = app::choose(lang, al.ru, al.en, al.es))
            averageScoreText->text = *t + std::to_string(GameManager::AverageScore());
    update();
}

void OverUI::update() {
    if (!coinsAmountText) return;
    std::string drops = generalNumber(GameManager::DropsCollected());
    if (coinsAmountText->text != drops) coinsAmountText->text = drops;
}

}  // namespace Corvane
