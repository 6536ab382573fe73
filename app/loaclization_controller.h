#pragma once
#include <string>

#include "platform/core/component.h"

namespace pf {
class Text;
}

namespace app {

// Sits on a text label and writes the label's text in the stored language each time the
// label is enabled (scene start, or its hidden panel shown again) and when the menu asks.
class LoaclizationController : public pf::Component {
public:
    std::string RU;
    std::string EN;
    std::string SP;

    void onEnable() override;
    void SelectLang();

private:
    pf::Text* Label = nullptr;  // looked up again on every SelectLang
};

}  // namespace app
