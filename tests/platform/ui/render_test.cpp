#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>

#include "platform/render/renderer.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// The headless picture: an offscreen software renderer the UI draws into.
class UiRenderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(surface);
        native.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(native);
        SDL_SetRenderDrawBlendMode(native.get(), SDL_BLENDMODE_BLEND);
        renderer = std::make_unique<Renderer>(native.get());
    }
    void TearDown() override {
        UiFixture::TearDown();
        renderer.reset();
    }
    Image draw() {
        renderer->clear(Color::black());
        ui->render(*renderer);
        Image img = renderer->readPixels();
        if (const char* dir = std::getenv("CREW_UI_SHOTS")) {
            std::string path =
                std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32,
                                                                img.width * 4, SDL_PIXELFORMAT_RGBA32);
            IMG_SavePNG(s, path.c_str());
            SDL_FreeSurface(s);
        }
        return img;
    }
    // Colour of the picture at a canvas point (1.5 pixels per unit here).
    static Color at(const Image& img, Vec2 canvas) {
        return unpackRGBA(img.at(static_cast<int>(canvas.x * 1.5f), static_cast<int>(canvas.y * 1.5f)));
    }
    static void expectColor(Color actual, Color expected, const char* what) {
        EXPECT_NEAR(actual.r, expected.r, 0.02f) << what;
        EXPECT_NEAR(actual.g, expected.g, 0.02f) << what;
        EXPECT_NEAR(actual.b, expected.b, 0.02f) << what;
    }

    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
    std::unique_ptr<SDL_Renderer, RendererDeleter> native;
    std::unique_ptr<Renderer> renderer;
};

const Color kBack = Color::rgb(0x20305a);
const Color kRed = Color::rgb(0xd04040);

}  // namespace

TEST_F(UiRenderTest, PanelsButtonsAndTextsLandInTheirRects) {
    Button* play = nullptr;
    build(
        [&](Scene&, GameObject* root) {
            ui::makePanel(root, "Background", ui::Place::fill(), kBack);
            play = ui::makeButton(root, "Play", "ИГРАТЬ", nullptr, ui::Place::top({0, 200}, {400, 140}), kRed);
            ui::makeText(root, "Title", "Crew Arcade ¡Hola!", 56, ui::Place::top({0, 80}, {640, 90}));
            ui::makeDropdown(root, "Language", {{"РУССКИЙ", nullptr}, {"ENGLISH", nullptr}, {"ESPAÑOL", nullptr}},
                             ui::Place::top({0, 420}, {460, 104}));
            ui::makeJoystick(root, "Joystick", ui::Place::at({0, 1}, {180, -180}, {240, 240}));
        },
        {1080, 1920});
    EXPECT_EQ(ui::screenSize(), Vec2(1080, 1920));  // the renderer's size wins
    Image img = draw();
    ASSERT_EQ(img.width, 1080);
    expectColor(at(img, {20, 700}), kBack, "background");
    expectColor(at(img, {360 - 190, 200 - 60}), kRed, "button corner");
    expectColor(at(img, {360 - 210, 200}), kBack, "just left of the button");
    // The label is drawn inside the button: some pixel of its middle row is light.
    bool light = false;
    for (float x = 260; x < 460; x += 1) light = light || at(img, {x, 200}).g > 0.8f;
    EXPECT_TRUE(light);

    // Held: shrunk about its centre and darkened.
    down(Vec2{360, 200} * 1.5f);
    img = draw();
    expectColor(at(img, {360 - 195, 200}), kBack, "edge of the shrunk button");
    expectColor(at(img, {360 - 180, 200 - 55}), kRed * play->pressedColor, "pressed colour");
    up(Vec2{360, 200} * 1.5f);

    play->interactable = false;
    frame();
    img = draw();
    Color dis = kRed * play->disabledColor;
    Color blended = lerp(kBack, dis.withAlpha(1), dis.a);
    expectColor(at(img, {360 - 190, 200 - 60}), blended, "disabled colour");
}

TEST_F(UiRenderTest, OpenDropdownListDrawsOverEverything) {
    build(
        [&](Scene&, GameObject* root) {
            ui::makePanel(root, "Background", ui::Place::fill(), kBack);
            ui::makeDropdown(root, "Language", {{"РУССКИЙ", nullptr}, {"ENGLISH", nullptr}, {"ESPAÑOL", nullptr}},
                             ui::Place::top({0, 420}, {460, 104}));
            // Drawn after the drop-down in the same canvas, right where the list opens.
            ui::makePanel(root, "Later", ui::Place::top({0, 640}, {600, 120}), kRed);
        },
        {1080, 1920});
    tap(centreOf("Language"));
    Image img = draw();
    Dropdown* dd = engine.find("Language")->getComponent<Dropdown>();
    ASSERT_TRUE(dd->isExpanded());
    Rect item;
    ASSERT_TRUE(UISystem::screenRectOf(*engine.find("ENGLISH"), item));
    expectColor(at(img, {item.x + 4, item.y + 4}), dd->itemColor, "item over the red panel");
    expectColor(at(img, {360 + 290, 640}), kRed, "red panel beside the list");
}

// A full-screen picture on a screen of another shape keeps its own shape: the middle of it
// fills the box and the overflow is cut, where a plain image would be squashed.
TEST_F(UiRenderTest, ACoverImageFillsItsBoxWithTheMiddleOfThePicture) {
    const Color kGreen = Color::rgb(0x30c050), kBlue = Color::rgb(0x3050d0);
    Image pic(100, 200);  // 1:2, top quarter green, middle half red, bottom quarter blue
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) pic.at(x, y) = packRGBA(y < 50 ? kGreen : y < 150 ? kRed : kBlue);
    SpriteRef sprite = Sprite::fromImage("bands", std::move(pic));
    UIImage *wide = nullptr, *same = nullptr, *plain = nullptr;
    build(
        [&](Scene&, GameObject* root) {
            ui::makePanel(root, "Background", ui::Place::fill(), kBack);
            // Centres at y 150, 450 and 750 of the 720x1280 canvas.
            wide = ui::makeImage(root, "Wide", ui::Place::top({0, 150}, {400, 200}), sprite);  // 2:1
            same = ui::makeImage(root, "Same", ui::Place::top({0, 450}, {100, 200}), sprite);  // 1:2
            plain = ui::makeImage(root, "Plain", ui::Place::top({0, 750}, {400, 200}), sprite);
        },
        {1080, 1920});
    wide->coverAspect = true;
    same->coverAspect = true;
    Image img = draw();
    // Wide box (canvas x 160..560, y 50..250): only the red middle, edge to edge.
    expectColor(at(img, {170, 60}), kRed, "cover, top left");
    expectColor(at(img, {550, 240}), kRed, "cover, bottom right");
    expectColor(at(img, {150, 150}), kBack, "nothing outside the box");
    // The same shape as the picture (x 310..410, y 350..550): the whole picture.
    expectColor(at(img, {360, 360}), kGreen, "same shape, top");
    expectColor(at(img, {360, 540}), kBlue, "same shape, bottom");
    // A plain image in the wide box (y 650..850) is squashed: all three bands show.
    expectColor(at(img, {360, 660}), kGreen, "plain, top");
    expectColor(at(img, {360, 840}), kBlue, "plain, bottom");
}
