/*
 * Checks a three-option drop-down from opening to picking, closing and setting its value from
 * code. A tap on it creates one button per option on a separate canvas, and a pick updates value
 * and caption, reports the new index to the listener and removes the items. Each reported index is
 * appended to changes, so tests can check both the number of calls and their order. A button
 * placed under the open list counts taps that leak through it.
 */
#include "ui_fixture.h"

using namespace uitest;

namespace {

class DropdownTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        build([&](Scene&, GameObject* root) {
            // The sprites are kept in flags so that tests can compare the caption's image with the
            // chosen option's own sprite.
            flags = {Sprite::fromImage("ru", Image(3, 2, 0xff0000ff)), Sprite::fromImage("en", Image(3, 2, 0xffff0000)),
                     Sprite::fromImage("es", Image(3, 2, 0xff00ffff))};
            dd = ui::makeDropdown(root, "Language",
                                  {{"РУССКИЙ", flags[0]}, {"ENGLISH", flags[1]}, {"ESPAÑOL", flags[2]}},
                                  ui::Place::top({0, 300}, {460, 104}));
            dd->addListener([this](int i) { changes.push_back(i); });
            ui::makeButton(
                root, "Below", "Below", [this] { ++belowClicks; }, ui::Place::top({0, 560}, {460, 104}));
        });
    }
    Dropdown* dd = nullptr;
    std::vector<SpriteRef> flags;
    std::vector<int> changes;
    int belowClicks = 0;
};

}  // namespace

TEST_F(DropdownTest, CaptionShowsTheStartingOption) {
    EXPECT_EQ(dd->value(), 0);
    EXPECT_EQ(dd->captionText->text, "РУССКИЙ");
    EXPECT_EQ(dd->captionImage->sprite, flags[0]);
}

TEST_F(DropdownTest, OpeningCreatesItemsNamedByTheirTextsOnTop) {
    tap("Language");
    // A fatal check, because the item lookups and dd->list() below need an open list.
    ASSERT_TRUE(dd->isExpanded());
    for (const char* name : {"РУССКИЙ", "ENGLISH", "ESPAÑOL"}) {
        GameObject* item = engine.find(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_NE(item->getComponent<Button>(), nullptr) << name;
        // Each item shows its text and its image.
        auto texts = item->getComponentsInChildren<Text>();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front()->text, name);
        EXPECT_NE(item->getComponentInChildren<UIImage>(), nullptr);
        // The item is what a tap at its centre reaches, although it overlaps other widgets.
        EXPECT_EQ(ui->raycast(centreOf(name)).handler, item) << name;
    }
    Canvas* overlay = dd->list()->getComponent<Canvas>();
    EXPECT_GT(overlay->sortOrder, engine.find("Canvas")->getComponent<Canvas>()->sortOrder);
    // Below the drop-down.
    Rect own, first;
    UISystem::screenRectOf(dd->gameObject(), own);
    UISystem::screenRectOf(*engine.find("РУССКИЙ"), first);
    // The drop-down is centred at y 300 and 104 high, so it ends at 352 and the first item must
    // start there or lower; 0.01 absorbs rounding.
    EXPECT_GE(first.y, own.y + own.h - 0.01f);
}

TEST_F(DropdownTest, PickingCallsTheHandlerOnceAndCloses) {
    tap("Language");
    tap("ESPAÑOL");
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(dd->captionText->text, "ESPAÑOL");
    EXPECT_EQ(dd->captionImage->sprite, flags[2]);
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_EQ(engine.find("ESPAÑOL"), nullptr);
    EXPECT_EQ(belowClicks, 0);  // the item lay over this button; the tap stopped at the item
}

TEST_F(DropdownTest, PickingTheCurrentOptionCallsNothing) {
    tap("Language");
    tap("РУССКИЙ");
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(dd->isExpanded());
}

TEST_F(DropdownTest, TappingOutsideClosesWithoutAChange) {
    tap("Language");
    ASSERT_TRUE(dd->isExpanded());
    // Left of the drop-down, which spans x 130..590, and far below both it and the Below button.
    tap(Vec2{40, 1200});
    EXPECT_FALSE(dd->isExpanded());
    EXPECT_TRUE(changes.empty());
    frame();
    EXPECT_EQ(engine.find("ENGLISH"), nullptr);
    // Tapping the drop-down again reopens it.
    tap("Language");
    EXPECT_TRUE(dd->isExpanded());
}

TEST_F(DropdownTest, SetValueNotifiesOnlyOnAChange) {
    struct Step {
        int set;
        std::vector<int> calls;  // all calls so far
    } steps[] = {
        {0, {}},   // the index it has: nothing
        {1, {1}},  // another: once
        {1, {1}},  // again the same: nothing
        {2, {1, 2}},
    };
    // The steps share one drop-down, so their order matters: each starts from the value the
    // previous one left, and calls accumulates.
    for (const Step& s : steps) {
        dd->setValue(s.set);
        EXPECT_EQ(changes, s.calls) << "setValue(" << s.set << ")";
        EXPECT_EQ(dd->value(), s.set);
    }
    EXPECT_EQ(dd->captionText->text, "ESPAÑOL");
    // The silent setter still updates the caption; only the listener is skipped, so changes keeps
    // its two entries.
    dd->setValueWithoutNotify(0);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(dd->captionText->text, "РУССКИЙ");
}

TEST_F(DropdownTest, OutOfRangeIndexWarnsAndKeepsTheValue) {
    dd->setValue(1);
    changes.clear();
    // Three options make 0..2 valid, so -1 and 3 are the nearest indices outside the range.
    for (int bad : {-1, 3, 99}) {
        // Cleared for each index, so a warning from an earlier one cannot satisfy the check.
        log::clear();
        dd->setValue(bad);
        EXPECT_TRUE(log::contains("out of range")) << bad;
        dd->setValueWithoutNotify(bad);
        EXPECT_EQ(dd->value(), 1) << bad;
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, HidingTheDropdownClosesItsList) {
    tap("Language");
    ASSERT_TRUE(dd->isExpanded());
    dd->gameObject().setActive(false);
    frame();
    EXPECT_FALSE(dd->isExpanded());
    // This lookup also sees inactive objects, so it shows that the items are gone and not just
    // hidden with their owner.
    EXPECT_EQ(engine.findIncludingInactive("ENGLISH"), nullptr);
}

TEST_F(DropdownTest, ListOpensUpwardsWhenThereIsNoRoomBelow) {
    // Anchored to the bottom edge: the centre is at 1280 - 80 = 1200 and the box spans y
    // 1148..1252, which leaves 28 units below it.
    dd->gameObject().getComponent<RectTransform>()->setAnchored({0.5f, 1}, {0, -80}, {460, 104});
    tap("Language");
    Rect own, last;
    UISystem::screenRectOf(dd->gameObject(), own);
    UISystem::screenRectOf(*engine.find("ESPAÑOL"), last);
    // ESPAÑOL is the last option, so if its bottom edge is no lower than 1148 the list clears the
    // drop-down.
    EXPECT_LE(last.y + last.h, own.y + 0.01f);
    // Opening upwards must not change which index an item reports: ENGLISH is still 1.
    tap("ENGLISH");
    EXPECT_EQ(changes, (std::vector<int>{1}));
}
