/*
 * Checks which element a screen point hits and which object then receives the pointer events. A
 * raycast yields both the topmost element and a handler, which may be an ancestor of that element.
 * Tests attach a Probe to an object, feed presses, moves and releases one frame at a time, and
 * compare the recorded hook names with the exact expected sequence. That sequence also proves what
 * was not called, such as a click after a drag or a cancel. The last two tests remove the target
 * during a press and during its own click.
 */
#include "ui_fixture.h"

using namespace uitest;

namespace {

// Records every pointer hook it gets.
struct Probe : Component {
    // Borrowed from the test body, so the vector must outlive every hook call.
    std::vector<std::string>* log;
    std::string id;
    Probe(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
    // Marks the object as a handler, so events for elements beneath it in the hierarchy can end up
    // here.
    bool wantsPointer() const override { return true; }
    void onPointerDown(const PointerEvent&) override { log->push_back(id + ".down"); }
    void onPointerUp(const PointerEvent&) override { log->push_back(id + ".up"); }
    void onPointerClick(const PointerEvent&) override { log->push_back(id + ".click"); }
    void onBeginDrag(const PointerEvent&) override { log->push_back(id + ".begin"); }
    void onDrag(const PointerEvent&) override { log->push_back(id + ".drag"); }
    void onEndDrag(const PointerEvent&) override { log->push_back(id + ".end"); }
};

}  // namespace

TEST_F(UiFixture, LaterSiblingsAndChildrenAreHitFirst) {
    build([&](Scene&, GameObject* root) {
        ui::makePanel(root, "Back", ui::Place::centre({0, 0}, {400, 400}), Color::white());
        // Back spans x 160..560 and Front x 260..660, so they overlap from 260 to 560. Front's
        // children are centred on x 460, at y 640, 790 and 490.
        GameObject* front = ui::makePanel(root, "Front", ui::Place::centre({100, 0}, {400, 400}), Color::white());
        ui::makePanel(front, "Badge", ui::Place::centre({0, 0}, {50, 50}), Color::white());
        ui::makePanel(front, "Ghost", ui::Place::centre({0, 150}, {50, 50}), Color::white())
            ->getComponent<UIImage>()
            ->raycastTarget = false;
        ui::makePanel(front, "Hidden", ui::Place::centre({0, -150}, {50, 50}), Color::white())->setActive(false);
    });
    struct Case {
        Vec2 point;
        const char* hit;
    } cases[] = {
        {{360 - 150, 640}, "Back"},         // only the back panel there
        {{360 + 50, 640}, "Front"},         // overlap: the later sibling is on top
        {{360 + 100, 640}, "Badge"},        // a child draws over its parent
        {{360 + 100, 640 + 150}, "Front"},  // not a raycast target: falls to the parent
        {{360 + 100, 640 - 150}, "Front"},  // inactive: not hit
    };
    for (const Case& c : cases) {
        auto h = ui->raycast(c.point);
        ASSERT_NE(h.element, nullptr) << c.hit;
        EXPECT_EQ(h.element->name, c.hit);
    }
    // A point over no panel gives a null element; the root canvas itself does not count as a hit.
    EXPECT_EQ(ui->raycast({5, 5}).element, nullptr);
}

TEST_F(UiFixture, HigherSortOrderCanvasIsHitFirstWhateverItsCreationOrder) {
    build([&](Scene& s, GameObject* root) {
        GameObject* top = ui::makeCanvas(s, "Overlay", 10);
        ui::makePanel(top, "OverlayPanel", ui::Place::centre({0, 0}, {200, 200}), Color::white());
        // Created later and drawn later within the base canvas, but the base canvas is below.
        ui::makePanel(root, "BasePanel", ui::Place::centre({0, 0}, {600, 600}), Color::white());
    });
    EXPECT_EQ(ui->raycast({360, 640}).element->name, "OverlayPanel");
    // x 560 is past the overlay panel, which ends at 460, but still inside the base panel, which
    // ends at 660.
    EXPECT_EQ(ui->raycast({360 + 200, 640}).element->name, "BasePanel");
    auto order = UISystem::canvasesInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    // Draw order runs from bottom to top, so the last canvas is the one hit first.
    EXPECT_EQ(order.back()->gameObject().name, "Overlay");

    // No frame runs before the next raycast, so a changed sort order must count at once.
    engine.find("Overlay")->getComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(ui->raycast({360, 640}).element->name, "BasePanel");
}

TEST_F(UiFixture, EventsGoToTheNearestHandlerAboveTheElementHit) {
    std::vector<std::string> log;
    build([&](Scene&, GameObject* root) {
        GameObject* row = ui::makeObject(root, "Row", ui::Place::centre({0, 0}, {600, 200}));
        // Only Row has a handler. Cell, between it and the icon, has none and is passed over on
        // the way up.
        row->addComponent<Probe>(&log, "row");
        GameObject* cell = ui::makeObject(row, "Cell", ui::Place::fill());
        // The element hit is a plain image two levels under the handler.
        ui::makePanel(cell, "Icon", ui::Place::centre({0, 0}, {100, 100}), Color::white());
    });
    EXPECT_EQ(ui->raycast({360, 640}).handler, engine.find("Row"));
    tap(Vec2{360, 640});
    EXPECT_EQ(log, (std::vector<std::string>{"row.down", "row.up", "row.click"}));
}

TEST_F(UiFixture, DragReportsToThePressedObjectUntilRelease) {
    std::vector<std::string> log;
    build([&](Scene&, GameObject* root) {
        ui::makePanel(root, "A", ui::Place::centre({-150, 0}, {200, 200}), Color::white())
            ->addComponent<Probe>(&log, "a");
        ui::makePanel(root, "B", ui::Place::centre({150, 0}, {200, 200}), Color::white())
            ->addComponent<Probe>(&log, "b");
    });
    down({210, 640});
    move({212, 641});  // under the drag threshold: no drag yet
    // 90 pixels from the press at x 210, so the drag starts here. This one move logs both a.begin
    // and the first a.drag.
    move({300, 640});
    move({510, 640});  // over B now: still A's drag
    up({510, 640});
    // A gets its release before the end of the drag, with no click, and B gets nothing although
    // the pointer was released over it.
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "a.begin", "a.drag", "a.drag", "a.up", "a.end"}));
}

TEST_F(UiFixture, CancelledPressNeverClicks) {
    std::vector<std::string> log;
    build([&](Scene&, GameObject* root) {
        ui::makePanel(root, "A", ui::Place::fill(), Color::white())->addComponent<Probe>(&log, "a");
    });
    down({100, 100});
    Input::beginFrame();
    Input::pointerCancel(0);
    frame();
    // A cancel still sends the up hook, so a pressed object can reset itself, but no click follows
    // even though the pointer never moved.
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "a.up"}));
}

TEST_F(UiFixture, TwoFingersPressTwoElementsIndependently) {
    std::vector<std::string> log;
    build([&](Scene&, GameObject* root) {
        ui::makePanel(root, "A", ui::Place::centre({-150, 0}, {200, 200}), Color::white())
            ->addComponent<Probe>(&log, "a");
        ui::makePanel(root, "B", ui::Place::centre({150, 0}, {200, 200}), Color::white())
            ->addComponent<Probe>(&log, "b");
    });
    // The presses overlap in time, so each pointer id must remember its own pressed object for
    // both to click.
    down({210, 640}, 0);
    down({510, 640}, 1);
    up({210, 640}, 0);
    up({510, 640}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "b.down", "a.up", "a.click", "b.up", "b.click"}));
}

TEST_F(UiFixture, PressedObjectRemovedMidPressIsForgotten) {
    std::vector<std::string> log;
    build([&](Scene&, GameObject* root) {
        ui::makePanel(root, "A", ui::Place::fill(), Color::white())->addComponent<Probe>(&log, "a");
    });
    down({100, 100});
    // Starts a drag first, so the removal interrupts both a press and a drag.
    move({200, 200});
    Component::destroy(engine.find("A"));
    frame();
    move({300, 300});
    up({300, 300});
    // Nothing follows the removal: the later move and release must not reach the destroyed object,
    // not even as an up or end.
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "a.begin", "a.drag"}));
}

TEST_F(UiFixture, AClickThatRemovesItsButtonIsSafe) {
    int clicks = 0;
    build([&](Scene&, GameObject* root) {
        ui::makeButton(
            root, "Close", "X",
            [&] {
                ++clicks;
                // Runs inside the button's own click, so the object is destroyed while its event
                // is still being handled.
                Component::destroy(engine.find("Close"));
            },
            ui::Place::centre({0, 0}, {200, 200}));
    });
    tap(Vec2{360, 640});
    frame();
    // Same point as before; with the button gone, the count must stay at 1.
    tap(Vec2{360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine.find("Close"), nullptr);
}
