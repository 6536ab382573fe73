#pragma once
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace pf {
class Text;
}

namespace Corvane {

class PlayerSelectListItem;
enum class GameState;

// The ball-select panel: one row per ball, made on the first showing and rebound on every
// showing, and the drops owned.
class PlayerSelectUI : public pf::Component {
public:
    pf::Ref<pf::Text> coinsAmountText;
    pf::Prefab itemTemplate;  // its root carries a PlayerSelectListItem
    pf::ObjectRef listContent;
    std::optional<std::vector<pf::Ref<PlayerSelectListItem>>> listItems;

    // Back to where the panel was opened from: the start panel when it came from there,
    // else the game-over panel.
    void BackClicked();

    void onEnable() override;
    void update() override;

private:
    int m_returnState = 3;  // GameState::Over
};

}  // namespace Corvane
