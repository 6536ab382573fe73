#pragma once
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Corvane {

// Stacks the active children of its object top to bottom, `spacing` canvas units apart,
// starting `top` below the object's top edge (rows added at run time line up by themselves);
// with more than one column, they fill each row left to right, `columnSpacing` apart.
class ListLayout : public pf::Component {
public:
    float top = 0;
    float spacing = 100;
    int columns = 1;
    float columnSpacing = 0;

    void lateUpdate() override { arrange(); }
    void onEnable() override { arrange(); }

    void arrange() {
        int i = 0;
        for (pf::GameObject* c : gameObject().children()) {
            if (!c->activeSelf()) continue;
            if (auto* rt = c->getComponent<pf::RectTransform>()) {
                rt->anchorMin = rt->anchorMax = {0.5f, 0};
                const int across = columns > 1 ? columns : 1;
                const int row = i / across, col = i % across;
                rt->anchoredPosition = {(static_cast<float>(col) - static_cast<float>(across - 1) / 2) * columnSpacing,
                                        top + spacing * (static_cast<float>(row) + 0.5f)};
            }
            ++i;
        }
    }
};

}  // namespace Corvane
