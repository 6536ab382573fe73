#include "tasks/wide_console.h"

#include "app/wide_layout.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "tasks/chore_look.h"

namespace tasks::wide {

bool active() { return app::wide::active(); }

void useWideCanvas(pf::GameObject* canvas) { app::wide::useWideCanvas(canvas); }

float bannerStrip(pf::GameObject* canvas) { return app::wide::bannerStrip(canvas); }

void arrange(pf::GameObject* console, const std::function<pf::Vec2(const std::string& name, pf::Vec2 centre)>& where) {
    app::wide::arrange(console, look::kConsoleSize, kConsoleSize, where,
                       [](const std::string& name) { return name == "TitlePlate" || name == "CloseGame"; });
}

void scaleTree(pf::GameObject* root, float k) {
    app::wide::scaleTree(root, k);
    for (auto* b : root->getComponentsInChildren<pf::BoxCollider2D>(true)) {
        b->size = b->size * k;
        b->offset = b->offset * k;
    }
    for (auto* c : root->getComponentsInChildren<pf::CircleCollider2D>(true)) {
        c->radius *= k;
        c->offset = c->offset * k;
    }
}

}  // namespace tasks::wide
