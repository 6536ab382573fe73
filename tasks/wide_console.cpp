#include "tasks/wide_console.h"

#include "app/wide_layout.h"
#include "tasks/chore_look.h"

namespace tasks::wide {

bool active() { return app::wide::active(); }

void useWideCanvas(pf::GameObject* canvas) { app::wide::useWideCanvas(canvas); }

float bannerStrip(pf::GameObject* canvas) { return app::wide::bannerStrip(canvas); }

void arrange(pf::GameObject* console, const std::function<pf::Vec2(const std::string& name, pf::Vec2 centre)>& where) {
    app::wide::arrange(console, look::kConsoleSize, kConsoleSize, where,
                       [](const std::string& name) { return name == "TitlePlate" || name == "CloseGame"; });
}

void scaleTree(pf::GameObject* root, float k) { app::wide::scaleTree(root, k); }

}  // namespace tasks::wide
