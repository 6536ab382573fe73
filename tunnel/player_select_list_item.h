#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {
class Text;
class UIImage;
}  // namespace pf

namespace Corvane {

// One row of the ball-select list: the ball's icon and price, an unlock button while it is
// locked and a select button once it is not; the selected ball's row is tinted.
class PlayerSelectListItem : public pf::Component {
public:
    pf::Ref<pf::UIImage> iconImage;
    pf::Ref<pf::Text> coinAmountText;
    pf::ObjectRef unlockButton;
    pf::ObjectRef selectButton;
    pf::Ref<pf::UIImage> backgroundImage;
    pf::Color normalColor = pf::Color::white();
    pf::Color selectedColor = pf::Color::white();
    int playerInfoIndex = 0;

    void Setup(int playerInfoIndex);
    void UnlockClicked();
    void SelectClicked();

    void update() override;
};

}  // namespace Corvane
