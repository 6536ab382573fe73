/*
 * Checks how anchored rectangles and coordinate conversions follow the screen's size and shape.
 * The parameterised test builds the same panels on three screens and compares their rects with
 * values worked out from the canvas size. It then goes the other way, from an element's screen
 * centre back to the element through a raycast. Two plain tests cover the reference mapping
 * without a scene and objects that have no screen rect.
 */
#include "ui_fixture.h"

using namespace uitest;

namespace {

struct ScreenCase {
    const char* name;
    Vec2 screen;
    // The smaller of width / 720 and height / 1280. For 1080x2340 these are 1.5 and about 1.83, so
    // the scale is 1.5 and the canvas is 720x1560.
    float scale;  // screen pixels per canvas unit
    Vec2 canvas;  // canvas size in units
};

class LayoutTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

const ScreenCase kScreens[] = {
    {"reference", {720, 1280}, 1.f, {720, 1280}},
    {"tall_phone", {1080, 2340}, 1.5f, {720, 1560}},
    {"landscape", {1280, 720}, 0.5625f, {1280 / 0.5625f, 1280}},
};

}  // namespace

TEST_P(LayoutTest, AnchoredRectsFollowTheScreenEdges) {
    const ScreenCase& sc = GetParam();
    Canvas* canvas = nullptr;
    build(
        [&](Scene&, GameObject* root) {
            canvas = root->getComponent<Canvas>();
            ui::makePanel(root, "Title", ui::Place::top({0, 70}, {440, 64}), Color::white());
            // Anchored to the bottom right corner with its centre 54 units in from both edges;
            // half of 84 is the 42 in the expected rect.
            ui::makePanel(root, "Corner", ui::Place::at({1, 1}, {-54, -54}, {84, 84}), Color::white());
            GameObject* card = ui::makePanel(root, "Card", ui::Place::fill(40, 100, 40, 200), Color::white());
            // Nested: stretched inside the card, then a left-top pivot anchored at its middle.
            GameObject* inner = ui::makePanel(card, "Inner", ui::Place::fill(10, 20, 30, 40), Color::white());
            // Both anchors at the middle, pivot at the left top, then offset and size. On the
            // reference screen Inner is {50, 120, 600, 920}, so Dot starts at x 50 + 300 + 5 = 355
            // and y 120 + 460 - 5 = 575.
            ui::Place p{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {5, -5}, {50, 60}};
            ui::makePanel(inner, "Dot", p, Color::white());
        },
        sc.screen);

    ASSERT_NE(canvas, nullptr);
    EXPECT_NEAR(canvas->scaleFactor(), sc.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x, sc.canvas.x, 0.01f);
    EXPECT_NEAR(canvas->size().y, sc.canvas.y, 0.01f);
    // The whole reference area is always visible.
    EXPECT_GE(canvas->size().x + 0.01f, 720.f);
    EXPECT_GE(canvas->size().y + 0.01f, 1280.f);

    const float W = sc.canvas.x, H = sc.canvas.y;
    auto rectOf = [&](const char* n) { return engine.find(n)->getComponent<RectTransform>()->rect(); };
    expectRect(rectOf("Title"), {W / 2 - 220, 70 - 32, 440, 64}, "Title");
    expectRect(rectOf("Corner"), {W - 54 - 42, H - 54 - 42, 84, 84}, "Corner");
    Rect card{40, 100, W - 80, H - 300};
    expectRect(rectOf("Card"), card, "Card");
    Rect inner{card.x + 10, card.y + 20, card.w - 40, card.h - 60};
    expectRect(rectOf("Inner"), inner, "Inner");
    expectRect(rectOf("Dot"), {inner.x + inner.w / 2 + 5, inner.y + inner.h / 2 - 5, 50, 60}, "Dot");

    // The rect the scripted runner aims at maps back onto the element on screen.
    for (const char* n : {"Title", "Corner", "Dot"}) {
        // Card is created after Title and Corner and would win where they overlap, but their
        // centres lie outside it: Title's is at y 70 and Card starts at 100.
        Vec2 s = centreOf(n);
        EXPECT_EQ(ui->raycast(s).element, engine.find(n)) << n;
    }
    Vec2 corner = canvas->canvasToScreen({W, H});
    EXPECT_NEAR(corner.x, sc.screen.x, 0.01f);
    EXPECT_NEAR(corner.y, sc.screen.y, 0.01f);
    EXPECT_NEAR(canvas->screenToCanvas(sc.screen).x, W, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, ReferenceMappingScalesWithoutOffset) {
    ui::setScreenSize({1080, 2340});
    EXPECT_NEAR(ui::referenceScale(), 1.5f, 1e-5f);
    // 640 * 1.5 = 960. Centring the reference area on the 2340 pixel height would add 210, so this
    // rules out an offset.
    Vec2 s = ui::referenceToScreen({360, 640});
    EXPECT_NEAR(s.x, 540, 1e-3f);
    EXPECT_NEAR(s.y, 960, 1e-3f);
    // The screen's bottom maps to 1560, beyond the reference height of 1280, and is not clamped.
    Vec2 r = ui::screenToReference({1080, 2340});
    EXPECT_NEAR(r.x, 720, 1e-3f);
    EXPECT_NEAR(r.y, 1560, 1e-3f);
}

TEST_F(UiFixture, ObjectsOutsideACanvasHaveNoScreenRect) {
    build([&](Scene& s, GameObject* root) {
        // Loose has a RectTransform but no canvas above it, and Plain is the reverse; a screen
        // rect needs both.
        auto* loose = s.createObject("Loose");
        loose->addComponent<RectTransform>();
        s.createObject("Plain", root);  // under the canvas but no RectTransform
    });
    Rect r;
    EXPECT_FALSE(UISystem::screenRectOf(*engine.find("Loose"), r));
    EXPECT_FALSE(UISystem::screenRectOf(*engine.find("Plain"), r));
    EXPECT_TRUE(UISystem::screenRectOf(*engine.find("Canvas"), r));
    expectRect(r, {0, 0, 720, 1280}, "Canvas");
}
