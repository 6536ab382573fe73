/*
 * Picks one of three texts by the stored language and writes it to the label on the same object;
 * an unknown language id leaves the label unchanged.
 */
#include "app/loaclization_controller.h"

#include "app/localization.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace app {

void LoaclizationController::onEnable() { SelectLang(); }

void LoaclizationController::SelectLang() {
    Label = gameObject().getComponent<pf::Text>();
    if (!Label) {
        pf::log::warning("LoaclizationController on '" + gameObject().name + "' has no text to write");
        return;
    }
    Localized{RU, EN, SP}.apply(Label->text);
}

}  // namespace app
