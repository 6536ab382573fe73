// A press that lands on a widget (a button of the top bar, an open advertisement) is the
// widget's, not the board's.
#include <gtest/gtest.h>

#include "match3_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_builders.h"
#include "platform/ui/ui_system.h"

namespace {

class BoardUnderWidgets : public m3test::Board {
protected:
    BoardUnderWidgets() {
        pf::ui::setScreenSize({720, 1280});
        engine.addSystem(std::make_unique<pf::UISystem>());
    }
    ~BoardUnderWidgets() override { pf::ui::clearScreenSize(); }
};

TEST_F(BoardUnderWidgets, APressOnAWidgetOverTheBoardDoesNotSelectATile) {
    build(5, 6);
    paintNoRuns();
    // Something that covers the whole screen, as an interstitial does.
    auto* canvas = pf::ui::makeCanvas(engine.activeScene(), "AdCanvas", 100);
    auto* cover = pf::ui::makePanel(canvas, "Cover", pf::ui::Place::fill(), pf::Color(0, 0, 0, 0.8f));
    frame();
    tap(2, 2);
    EXPECT_EQ(board->current(), nullptr);
    cover->setActive(false);
    frame();
    tap(2, 2);
    EXPECT_EQ(board->current(), node(2, 2));
}

}  // namespace
