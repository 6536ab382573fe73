#include "app/install_entry.h"

#include "app/menu_texts.h"
#include "app/mode_chrome.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/system/system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace app {

namespace {

constexpr float kRowHeight = 130;  // what the card grows by while the button shows

// Follows the platform's offer each frame: the offer comes and goes on its own (the browser
// decides when), and a tap that installs ends it.
class InstallEntry : public pf::Component {
public:
    pf::GameObject* button = nullptr;
    pf::RectTransform* card = nullptr;
    bool shown = false;

    void start() override { follow(); }
    void update() override { follow(); }

private:
    void follow() {
        bool offered = pf::sys::installOffered();
        if (offered == shown) return;
        shown = offered;
        button->setActive(shown);
        card->sizeDelta.y += shown ? kRowHeight : -kRowHeight;
    }
};

}  // namespace

void addInstallEntry(pf::GameObject* card) {
    auto* rt = card->getComponent<pf::RectTransform>();
    float foot = rt->sizeDelta.y;  // the button sits in the row added below today's content
    auto* button = makeModeButton(
        card, "InstallApp", menu_text::kInstall, [] { pf::sys::requestInstall(); },
        pf::ui::Place::at({0.5f, 0}, {0, foot + 22}, {460, 104}), pf::Color::rgb(0x49d16a), pf::Color::rgb(0x1f9a45));
    button->gameObject().setActive(false);
    auto* entry = card->addComponent<InstallEntry>();
    entry->button = &button->gameObject();
    entry->card = rt;
}

}  // namespace app
