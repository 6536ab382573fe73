/*
 * Renders small scenes through the whole path from game objects to pixels and checks the colours
 * that come out. Each test places objects in an engine scene, frame() lets the render system draw
 * them through the scene's cameras, and the image read back is probed at chosen points. Expected
 * positions come from one mapping: pixel x is 360 + 128 * x and pixel y is 640 - 128 * y, since
 * world y points up and screen y points down. Tests may change a component and call frame() again,
 * because the scene stays alive until TearDown.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/render/offscreen.h"

using namespace pf;
using rendertest::Offscreen;

namespace {

// A scene with a main camera of size 5 at the origin: 128 pixels per unit, the world
// origin at pixel (360, 640).
class WorldRender : public Offscreen {
protected:
    void SetUp() override {
        Offscreen::SetUp();
        engine = std::make_unique<Engine>();
        engine->registerScene(0, "s", [](Scene&) {});
        engine->loadSceneNow(0);
        auto* camObj = engine->createObject("Main Camera");
        camObj->tag = "MainCamera";
        camObj->localPosition = {0, 0, -10};
        cam = camObj->addComponent<Camera>();
        // The size is half the view height in world units, so 1280 pixels / (2 * 5) gives the 128
        // pixels per unit that the numbers in these tests depend on.
        cam->orthographicSize = 5;
        cam->backgroundColor = Color(0, 0, 0);
        system = engine->addSystem(std::make_unique<RenderSystem>());
    }
    // Undoes SetUp in reverse: the engine and its objects go while the base fixture is still up.
    void TearDown() override {
        engine.reset();
        Offscreen::TearDown();
    }

    // Adds a square sprite of one colour. At 128 pixels per unit, px = 128 makes it one unit wide,
    // and a parent makes pos relative to that parent.
    SpriteRenderer* sprite(const std::string& name, Vec3 pos, Color c, int px = 128, GameObject* parent = nullptr) {
        auto* o = engine->createObject(name, parent);
        o->localPosition = pos;
        auto* sr = o->addComponent<SpriteRenderer>();
        sr->sprite = Sprite::fromImage(name, solid(px, px, c), 128);
        return sr;
    }
    Image frame() {
        system->render(*renderer);
        return renderer->readPixels();
    }

    std::unique_ptr<Engine> engine;
    // Both pointers refer to things the engine owns, so they are valid only until the engine is
    // reset.
    Camera* cam = nullptr;
    RenderSystem* system = nullptr;
};

}  // namespace

TEST_F(WorldRender, SpriteIsDrawnWhereTheCameraPutsIt) {
    sprite("Red", {1, 2, 0}, Color(1, 0, 0));  // 1 x 1 unit, centred at (1, 2)
    Image img = frame();
    Vec2 c = cam->worldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(c.x, 488, 1e-3);
    EXPECT_NEAR(c.y, 384, 1e-3);
    // The sprite reaches 64 pixels to each side of (488, 384), covering 424..552 by 320..448. One
    // pixel is left out along each edge so that edge blending cannot upset the exact count.
    EXPECT_EQ(count(img, 424 + 1, 320 + 1, 552 - 1, 448 - 1, 255, 0, 0), 126 * 126);
    EXPECT_TRUE(near(at(img, 422, 384), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 554, 384), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 488, 318), 0, 0, 0));

    // Only x and y change. z stays at -10, in front of the sprite at z 0.
    cam->gameObject().localPosition = {1, 2, -10};  // the camera follows: the sprite is centred
    img = frame();
    EXPECT_TRUE(near(at(img, 360, 640), 255, 0, 0));
    EXPECT_TRUE(near(at(img, 488, 384), 0, 0, 0));
}

TEST_F(WorldRender, PivotScaleAndParentTransformApply) {
    auto* parent = engine->createObject("Parent");
    parent->localPosition = {-1, 0, 0};
    parent->localScale = {2, 2, 1};
    // The parent's scale applies to the child's offset too: -1 + 2 * 0.5 = 0.
    auto* sr = sprite("Green", {0.5f, 0, 0}, Color(0, 1, 0), 128, parent);  // world (0, 0), 2 x 2 units
    sr->sprite->pivot = {0, 0};  // bottom-left on the position: fills x 0..2, y 0..2
    Image img = frame();
    // With the pivot corner at pixel (360, 640), the sprite reaches right and up from it. The
    // probes lie close to that corner on both sides, so a wrong pivot or a flipped y axis shows at
    // once.
    EXPECT_TRUE(near(at(img, 365, 635), 0, 255, 0));
    EXPECT_TRUE(near(at(img, 610, 400), 0, 255, 0));
    EXPECT_TRUE(near(at(img, 355, 635), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 365, 645), 0, 0, 0));
    Rect r;
    ASSERT_TRUE(RenderSystem::screenRectOf(sr->gameObject(), r));
    EXPECT_NEAR(r.x, 360, 0.5);
    // The rectangle starts at its top edge: two units above the origin is 640 - 256 = 384.
    EXPECT_NEAR(r.y, 384, 0.5);
    EXPECT_NEAR(r.w, 256, 0.5);
    EXPECT_NEAR(r.h, 256, 0.5);
}

TEST_F(WorldRender, FlipXMirrorsTheSprite) {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) img.at(x, y) = packRGBA(x < 64 ? Color(1, 0, 0) : Color(0, 0, 1));
    auto* o = engine->createObject("Halves");
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->sprite = Sprite::fromImage("halves", std::move(img), 128);
    Image a = frame();
    EXPECT_TRUE(near(at(a, 330, 640), 255, 0, 0));
    // The sprite's centre is at pixel 360, so mirroring swaps the halves in place: 330 turns from
    // red to blue and 390 shows the red.
    sr->flipX = true;
    Image b = frame();
    EXPECT_TRUE(near(at(b, 330, 640), 0, 0, 255));
    EXPECT_TRUE(near(at(b, 390, 640), 255, 0, 0));
}

TEST_F(WorldRender, OrderIsSortingOrderThenFartherFirstThenHierarchy) {
    struct Case {
        int orderA, orderB;
        float zA, zB;
        bool aOnTop;
    } cases[] = {
        {0, 0, 0, 0, false},   // same: later in the hierarchy on top
        {1, 0, 0, 0, true},    // higher sorting order on top
        {0, 0, -1, 0, true},   // nearer the camera (smaller z) on top
        {0, 1, -5, 0, false},  // sorting order beats depth
    };
    // A is created before B, which makes B the later one in the hierarchy. Both cover the same
    // pixels, so the colour at the centre tells which was drawn last.
    for (auto& k : cases) {
        auto* a = sprite("A", {0, 0, k.zA}, Color(1, 0, 0));
        auto* b = sprite("B", {0, 0, k.zB}, Color(0, 0, 1));
        a->sortingOrder = k.orderA;
        b->sortingOrder = k.orderB;
        Image img = frame();
        EXPECT_TRUE(k.aOnTop ? near(at(img, 360, 640), 255, 0, 0) : near(at(img, 360, 640), 0, 0, 255))
            << k.orderA << " " << k.orderB << " " << k.zA << " " << k.zB;
        engine->destroy(&a->gameObject());
        engine->destroy(&b->gameObject());
        // A frame runs after the two destroys and before the next case puts its own pair at the
        // same spot, where a leftover sprite could hide the result.
        engine->frame(0.02f);
    }
}

TEST_F(WorldRender, InactiveOrDisabledRenderersAreNotDrawn) {
    auto* sr = sprite("Red", {0, 0, 0}, Color(1, 0, 0));
    sr->setEnabled(false);
    EXPECT_TRUE(near(at(frame(), 360, 640), 0, 0, 0));
    // Enabled again before the object is made inactive, so each check has a single possible reason
    // for the empty pixel.
    sr->setEnabled(true);
    sr->gameObject().setActive(false);
    EXPECT_TRUE(near(at(frame(), 360, 640), 0, 0, 0));
    Rect r;
    EXPECT_FALSE(RenderSystem::screenRectOf(sr->gameObject(), r));
    sr->gameObject().setActive(true);
    sr->sprite.reset();  // no sprite: nothing drawn, no crash
    EXPECT_TRUE(near(at(frame(), 360, 640), 0, 0, 0));
    EXPECT_FALSE(RenderSystem::screenRectOf(sr->gameObject(), r));
}

TEST_F(WorldRender, VisualOffsetsMoveTheDrawingButNotTheObject) {
    auto* sr = sprite("Red", {0, 0, 0}, Color(1, 0, 0));
    sr->visualOffset = {2, 0};
    sr->alpha = 0.5f;
    Image img = frame();
    EXPECT_TRUE(near(at(img, 360, 640), 0, 0, 0));
    // Two units of offset are 256 pixels. Half alpha over black leaves about 128 of 255 in red,
    // with a little room for rounding.
    EXPECT_TRUE(near(at(img, 360 + 256, 640), 128, 0, 0, 4));
    EXPECT_EQ(sr->gameObject().position(), Vec3(0, 0, 0));
}

TEST_F(WorldRender, CamerasDrawByDepthIntoTheirViewports) {
    cam->backgroundColor = Color(0, 0, 1);
    auto* o = engine->createObject("Inset");
    o->localPosition = {100, 100, -10};  // looks at nothing
    auto* inset = o->addComponent<Camera>();
    // The viewport is given in fractions of the screen from the top left: a quarter each way is
    // 180 by 320 pixels, which holds (50, 50) but not (500, 900).
    inset->viewport = {0, 0, 0.25f, 0.25f};
    inset->backgroundColor = Color(0, 1, 0);
    inset->depth = 1;
    Image img = frame();
    EXPECT_TRUE(near(at(img, 50, 50), 0, 255, 0));
    EXPECT_TRUE(near(at(img, 500, 900), 0, 0, 255));
    inset->depth = -1;  // drawn first, then covered by the main camera
    img = frame();
    EXPECT_TRUE(near(at(img, 50, 50), 0, 0, 255));
}

TEST_F(WorldRender, MeshWithRepeatingUVsFillsItsQuadWithTiles) {
    // A 3 x 1 unit quad with u 0..3 and a texture red on the left, blue on the right.
    Image tex(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) tex.at(x, y) = packRGBA(x < 8 ? Color(1, 0, 0) : Color(0, 0, 1));
    auto* o = engine->createObject("Strip");
    o->localPosition = {-1.5f, -0.5f, 0};
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}};
    // u runs to 3 over three units, so the texture has to repeat once per unit; clamping would
    // stretch its last column over the rest of the strip.
    mesh->uv = {{0, 0}, {3, 0}, {3, 1}, {0, 1}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    o->addComponent<MeshFilter>()->mesh = mesh;
    auto* mr = o->addComponent<MeshRenderer>();
    mr->material = std::make_shared<Material>();
    mr->material->mainTexture = Texture::create("halves", std::move(tex));
    // Each texel covers 8 screen pixels. Without smoothing the red and blue halves keep hard
    // borders, which the colour counts below need.
    mr->material->mainTexture->linearFilter = false;
    Image img = frame();
    // The quad spans x 168..552 and y 576..704 on screen; each tile is 128 pixels wide.
    for (int k = 0; k < 3; ++k) {
        int x0 = 168 + 128 * k;
        // Each half tile is 64 pixels wide and is counted 4 pixels in from both sides: 56 by 120
        // pixels, of which more than nine tenths must match.
        EXPECT_GT(count(img, x0 + 4, 580, x0 + 60, 700, 255, 0, 0), 56 * 120 * 9 / 10) << "tile " << k;
        EXPECT_GT(count(img, x0 + 68, 580, x0 + 124, 700, 0, 0, 255), 56 * 120 * 9 / 10) << "tile " << k;
    }
    EXPECT_TRUE(near(at(img, 160, 640), 0, 0, 0));
    EXPECT_TRUE(near(at(img, 360, 570), 0, 0, 0));

    // Scrolling the offset by half a tile swaps the colours.
    mr->material->mainTextureOffset = {0.5f, 0};
    img = frame();
    // 30 pixels into a tile is u 0.23, and adding 0.5 gives 0.73, the blue half. At 98 pixels the
    // sum is 1.27, which wraps to 0.27, the red half.
    EXPECT_TRUE(near(at(img, 168 + 30, 640), 0, 0, 255));
    EXPECT_TRUE(near(at(img, 168 + 98, 640), 255, 0, 0));
    Rect r;
    ASSERT_TRUE(RenderSystem::screenRectOf(*o, r));
    EXPECT_NEAR(r.x, 168, 0.5);
    EXPECT_NEAR(r.w, 384, 0.5);
}

TEST_F(WorldRender, DrawingAfterDeviceResetStillShowsTheWorld) {
    sprite("Red", {0, 0, 0}, Color(1, 0, 0));
    // This first frame draws the sprite before the reset, so the second frame has to recover
    // something that was already in use.
    EXPECT_TRUE(near(at(frame(), 360, 640), 255, 0, 0));
    renderer->deviceReset();
    renderer->clear(Color::black());
    EXPECT_TRUE(near(at(frame(), 360, 640), 255, 0, 0));
}
