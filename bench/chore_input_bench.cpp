// Logic cost of one frame of the card, manifold and temperature chores, opened in the real
// hub scene and played while measured (no drawing: the UI and physics systems only).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "tasks/hub_scene.h"
#include "tasks/write_down_the_temperature.h"

namespace {

// The chores by their place in the hub, as the other chores' frame benchmark numbers them,
// so the two benchmarks' rows never share a name.
enum Chore { kManifolds = 2, kTemperature = 3, kSwipe = 5 };

void BM_ChoreFrameLogic(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    std::string tmpl = (std::filesystem::temp_directory_path() / "crew-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::Prefs::open(tmpl);
    pf::ui::setScreenSize({720, 1280});
    pf::Input::reset();
    {
        pf::Engine engine;
        engine.addSystem(std::make_unique<pf::UISystem>());
        engine.addSystem(std::make_unique<pf::PhysicsSystem>());
        engine.registerScene(3, "ChoreHub", tasks::buildChoreHub);
        engine.loadSceneNow(3);
        engine.frame(1 / 60.f);
        const char* opener = which == kSwipe       ? "SwipeCard"
                             : which == kManifolds ? "UnlockManifolds"
                                                   : "RecordTemperature";
        engine.find(opener)->getComponent<pf::Button>()->click();
        engine.frame(1 / 60.f);

        // The card held and swept back and forth along the slot, 8 units a frame; the
        // manifold keys pressed in turn; the log stepped up and down.
        pf::Vec2 slotLeft{150, 530}, slotRight{540, 530};
        if (which == kSwipe) {
            pf::Input::beginFrame();
            pf::Input::pointerDown(0, {340, 865});
            engine.frame(1 / 60.f);
        }
        auto* temperature = engine.findObjectOfType<tasks::WriteDownTheTemperature>();
        long n = 0;
        for (auto _ : state) {
            pf::Input::beginFrame();
            if (which == kSwipe) {
                float u = static_cast<float>(n % 100) / 50.f;
                float t = u < 1 ? u : 2 - u;
                pf::Input::pointerMove(0, slotLeft + (slotRight - slotLeft) * t);
            } else if (which == kManifolds && n % 6 == 0) {
                engine.find("Buttons" + std::to_string(n / 6 % 10))->getComponent<pf::Button>()->click();
            } else if (which == kTemperature && temperature) {
                n % 2 ? temperature->ClickUp() : temperature->ClickDown();
            }
            engine.frame(1 / 60.f);
            ++n;
        }
    }
    pf::Input::reset();
    pf::ui::clearScreenSize();
    std::filesystem::remove_all(tmpl);
}
BENCHMARK(BM_ChoreFrameLogic)
    ->Arg(kSwipe)
    ->Arg(kManifolds)
    ->Arg(kTemperature)
    ->ArgName("chore")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
