/*
 * Drives a button with pointer events fed frame by frame and checks its clicks, tint, scale and
 * blocking. SetUp builds one button in the middle of a 720x1280 screen and a plain panel below it;
 * the button's callback counts into clicks. Tests press and release at two fixed points, then read
 * that counter and the button's image and transform.
 */
#include "ui_fixture.h"

using namespace uitest;

namespace {

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        build([&](Scene&, GameObject* root) {
            button = ui::makeButton(
                root, "Play", "Play", [this] { ++clicks; }, ui::Place::centre({0, 0}, {300, 120}));
            ui::makePanel(root, "Elsewhere", ui::Place::centre({0, 400}, {300, 120}), Color::white());
        });
    }
    Button* button = nullptr;
    int clicks = 0;
    // The button spans x 210..510 and y 580..700, so inside is its centre. The other point is 400
    // lower, at the centre of the Elsewhere panel.
    const Vec2 inside{360, 640};
    const Vec2 outside{360, 1040};
};

}  // namespace

TEST_F(ButtonTest, AClickIsDownAndUpOnTheSameButton) {
    struct Case {
        const char* what;
        Vec2 downAt, upAt;
        int clicks;
    } cases[] = {
        {"down and up inside", inside, inside, 1},
        {"slid off before release", inside, outside, 0},
        {"pressed elsewhere, released on it", outside, inside, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        down(c.downAt);
        up(c.upAt);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(ButtonTest, DownAndUpWithinOneFrameStillClickOnce) {
    Input::beginFrame();
    Input::pointerDown(0, inside);
    Input::pointerUp(0, inside);
    // The second frame gets no new input, so a click handled twice would show up as a count of 2.
    frame();
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheLabelChildPassesTheTapToTheButton) {
    Text* label = engine.find("PlayText")->getComponent<Text>();
    label->raycastTarget = true;  // even when the label itself catches the pointer
    tap(inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableIsGreyedAndBlocksClicksAndWhatLiesBelow) {
    button->interactable = false;
    frame();
    auto* img = button->gameObject().getComponent<UIImage>();
    EXPECT_EQ(img->stateTint, button->normalColor * button->disabledColor);
    tap(inside);
    EXPECT_EQ(clicks, 0);
    button->click();  // a call from code is blocked too
    EXPECT_EQ(clicks, 0);
    // The disabled button is still the handler the raycast finds, so a tap stops there and reaches
    // nothing beneath it.
    EXPECT_EQ(ui->raycast(inside).handler, &button->gameObject());

    button->interactable = true;
    frame();
    EXPECT_EQ(img->stateTint, button->normalColor);
    tap(inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HeldButtonShrinksAndTintsThenRestores) {
    GameObject& o = button->gameObject();
    auto* img = o.getComponent<UIImage>();
    down(inside);
    EXPECT_TRUE(button->pressed());
    EXPECT_FLOAT_EQ(o.localScale.x, 0.95f);
    EXPECT_FLOAT_EQ(o.localScale.y, 0.95f);
    EXPECT_EQ(img->stateTint, button->pressedColor);
    // A release away from the button must still end its press and restore scale and tint.
    up(outside);
    EXPECT_FALSE(button->pressed());
    EXPECT_FLOAT_EQ(o.localScale.x, 1.f);
    EXPECT_EQ(img->stateTint, button->normalColor);
}

TEST_F(ButtonTest, AListenerThatHidesTheButtonIsSafe) {
    button->addListener([this] { button->gameObject().setActive(false); });
    tap(inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(button->gameObject().localScale.x, 1.f);  // no shrink left behind
    // The button is inactive by now, so this tap adds nothing to the 1 from the first.
    tap(inside);
    EXPECT_EQ(clicks, 1);
}
