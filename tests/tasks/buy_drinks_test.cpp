/*
 * Plays the drink-buying chore through its keypad and checks stock, display, sounds, ad requests
 * and the fall of the bought drink. Each test builds the chore with a language and a seed, opens
 * it, then presses keys by object name and reads the results from the component and the fixture's
 * counters. The seed decides which drink is wanted, so tests that need the right code read it from
 * the component after opening instead of writing it down.
 */
#include "tasks/buy_drinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "hub_fixture.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/image.h"
#include "tasks/chore_builders.h"
#include "tasks/drink_code.h"

namespace {

using taskstest::ChoreFixture;

class BuyDrinksTest : public ChoreFixture {
protected:
    // Leaves the chore built and open, with `drinks` pointing at the newly built component. A test
    // that must change the slots before opening does these steps itself.
    void start(const std::string& lang = "ENGLISH", uint64_t seed = 1) {
        buildChore(tasks::buildBuyDrinks, lang, seed);
        drinks = chore->getComponent<tasks::BuyDrinks>();
        ASSERT_NE(drinks, nullptr);
        open();
    }
    // Presses the keypad keys for each element, in order ("A", "1", "Enter", "Clear").
    void type(const std::vector<std::string>& elements) {
        for (auto& e : elements) press("Key" + e);
    }
    // Splits the code into one key name per character, as type() expects: "A1" becomes "A", "1".
    std::vector<std::string> codeElements() const {
        std::vector<std::string> out;
        for (char c : drinks->Code) out.emplace_back(1, c);
        return out;
    }
    std::string display() const { return drinks->currCodeText->text; }
    // Skips slots whose objects are gone and keeps the order of closeItmes, which lets the tests
    // compare the result with visitedItems index by index.
    std::vector<pf::UIImage*> liveSlots() const {
        std::vector<pf::UIImage*> out;
        for (auto& s : drinks->closeItmes)
            if (s) out.push_back(s.get());
        return out;
    }

    tasks::BuyDrinks* drinks = nullptr;
};

// Over many draws: six different drinks in six slots, every other slot gone, the six
// entries of visitedItems exactly those slots in slot order, and a target among them
// whose code and picture the chore shows.
TEST_F(BuyDrinksTest, StocksSixSlotsAndPicksOneOfThem) {
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        start("ENGLISH", seed);
        auto live = liveSlots();
        ASSERT_EQ(live.size(), 6u);
        // A set of sprite pointers: two slots showing the same drink would leave fewer than six
        // entries.
        std::set<const pf::Sprite*> pictures;
        for (auto* s : live) {
            EXPECT_EQ(s->gameObject().tag, "Visited");
            pictures.insert(s->sprite.get());
        }
        EXPECT_EQ(pictures.size(), 6u);
        ASSERT_EQ(drinks->visitedItems.size(), 6u);
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(drinks->visitedItems[i].get(), live[i]);

        ASSERT_TRUE(drinks->currItem);
        EXPECT_NE(std::find(live.begin(), live.end(), drinks->currItem.get()), live.end());
        EXPECT_EQ(drinks->Code, drinks->currItem->gameObject().getComponent<tasks::DrinkCode>()->Code);
        EXPECT_EQ(drinks->Code.size(), 2u);
        auto it = std::find(drinks->itemsSprite.begin(), drinks->itemsSprite.end(), drinks->currItem->sprite);
        ASSERT_NE(it, drinks->itemsSprite.end());
        // The two sprite lists run in parallel: the drink's index in itemsSprite is also the index
        // of its task picture in tasksSprite.
        EXPECT_EQ(drinks->Task->sprite, drinks->tasksSprite[static_cast<size_t>(it - drinks->itemsSprite.begin())]);
        EXPECT_TRUE(pf::log::contains("BuyDrinks: the code of the drink to get is " + drinks->Code));
        EXPECT_TRUE(drinks->isGame);
        EXPECT_EQ(display(), "");
    }
}

// One key sequence that must not complete the chore, with the display and sound counts it leaves.
// Character keys and Clear click, Enter does not: "A", "2", "Clear" is 3 clicks, while "A",
// "Enter" is 1 click and 1 error.
struct KeyCase {
    const char* name;
    std::string lang;
    std::vector<std::string> keys;  // "<code>" stands for the expected code's elements
    std::string shown;              // the display afterwards
    int clicks, errors;
};
// GoogleTest finds this by the argument's namespace and prints the case's name when a test fails.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class BuyDrinksKeys : public BuyDrinksTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BuyDrinksKeys, KeysBuildTheCodeAndEnterChecksIt) {
    const KeyCase& c = GetParam();
    start(c.lang, 7);
    // "<code>" expands to two key presses, as codes have two characters; followed by "1" it makes
    // three clicks, and Enter then rejects the longer text.
    for (auto& k : c.keys)
        if (k == "<code>") type(codeElements());
        else press("Key" + k);
    EXPECT_EQ(display(), c.shown);
    EXPECT_EQ(sounds("keyPress"), c.clicks);
    EXPECT_EQ(sounds("wrongInput"), c.errors);
    // No case here enters exactly the right code, so the chore must still be running and no ad
    // requested.
    EXPECT_TRUE(drinks->isGame);
    EXPECT_EQ(adRequests(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuyDrinksKeys,
    ::testing::Values(KeyCase{"EnterWithNothingTypedIsWrong", "ENGLISH", {"Enter"}, "ERROR", 0, 1},
                      KeyCase{"RussianErrorWord", "РУССКИЙ", {"A", "Enter"}, "ОШИБКА", 1, 1},
                      KeyCase{"EmptyIdIsRussian", "-", {"A", "Enter"}, "ОШИБКА", 1, 1},
                      KeyCase{"SpanishErrorWord", "ESPAÑOL", {"B", "Enter"}, "ERROR", 1, 1},
                      KeyCase{"NextKeyReplacesTheErrorWord", "ENGLISH", {"A", "Enter", "3"}, "3", 2, 1},
                      KeyCase{"RussianErrorWordIsReplacedToo", "РУССКИЙ", {"A", "Enter", "C", "4"}, "C4", 3, 1},
                      KeyCase{"ClearEmptiesAndClicks", "ENGLISH", {"A", "2", "Clear"}, "", 3, 0},
                      KeyCase{"ClearEmptiesTheErrorWord", "ENGLISH", {"Enter", "Clear"}, "", 1, 1},
                      KeyCase{"NoLimitOnLength", "ENGLISH", {"A", "1", "B", "2", "C", "3", "4"}, "A1B2C34", 7, 0},
                      KeyCase{"UnknownIdKeepsTheTypedText", "KLINGON", {"A", "1", "Enter", "2"}, "A12", 3, 1},
                      KeyCase{"RightCodeThenMoreIsWrong", "ENGLISH", {"<code>", "1", "Enter"}, "ERROR", 3, 1}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

class BuyDrinksSuccess : public BuyDrinksTest, public ::testing::WithParamInterface<taskstest::LanguageCase> {};

// Follows one purchase from a still drink to the tray, then checks that the finished chore takes
// no more input. It runs once per language because the title and the success word are translated.
TEST_P(BuyDrinksSuccess, RightCodeDropsTheDrinkAndCompletesOnce) {
    const auto& lang = GetParam();
    start(lang.id, 3);
    pf::GameObject* target = &drinks->currItem->gameObject();
    auto* body = target->getComponent<pf::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // Taken before any time passes, as the reference for both the holding still and the fall.
    float before = rectOf(target).y;
    seconds(0.5f);
    EXPECT_EQ(rectOf(target).y, before) << "a drink holds still until bought";

    type(codeElements());
    press("KeyEnter");
    EXPECT_FALSE(drinks->isGame);
    EXPECT_EQ(sounds("choreDone"), 1);
    EXPECT_EQ(sounds("wrongInput"), 0);
    EXPECT_EQ(title(), lang.completed);
    EXPECT_EQ(display(), std::string(lang.id == "РУССКИЙ" ? "УСПЕХ" : lang.id == "ENGLISH" ? "SUCCESS" : "ÉXITO"));
    EXPECT_EQ(adRequests(), 1);
    EXPECT_EQ(body->gravityScale, 1);
    // The bought drink moves to a fixed place among its siblings, directly before the tray flap.
    EXPECT_EQ(target->siblingIndex(), tasks::BuyDrinks::kFallingSiblingIndex);
    EXPECT_EQ(target->parent()->child(tasks::BuyDrinks::kFallingSiblingIndex + 1)->name, "TrayFlap");

    // It falls, and comes to rest on the tray's floor.
    seconds(2.5f);
    pf::Rect landed = rectOf(target);
    // y grows downwards, so falling raises it. At rest the drink's bottom edge (y + h) meets the
    // top of the floor, within 6 units.
    EXPECT_GT(landed.y, before + 50);
    pf::Rect floor = rectOf(find("TrayFloor"));
    EXPECT_NEAR(landed.y + landed.h, floor.y, 6);

    // Every key is ignored from now on.
    int clicks = sounds("keyPress");
    // Clear and "A" would each click and Enter would sound an error if the keypad still listened.
    // The click count is compared with the one taken just before, since typing the code had
    // already clicked.
    type({"A", "Clear", "Enter"});
    EXPECT_EQ(sounds("keyPress"), clicks);
    EXPECT_EQ(sounds("wrongInput"), 0);
    EXPECT_EQ(adRequests(), 1);
    EXPECT_EQ(title(), lang.completed);
}

INSTANTIATE_TEST_SUITE_P(Languages, BuyDrinksSuccess, ::testing::ValuesIn(taskstest::kLanguages),
                         [](const auto& i) { return std::string(i.param.name); });

// An id with no translations loses only the words: the sound, the ad request and the end of the
// game do not depend on the language.
TEST_F(BuyDrinksTest, UnknownLanguageKeepsTheTitleButStillCompletes) {
    start("KLINGON", 4);
    std::string before = title();
    type(codeElements());
    press("KeyEnter");
    EXPECT_FALSE(drinks->isGame);
    EXPECT_EQ(title(), before);
    EXPECT_EQ(display(), drinks->Code);  // no word replaces the code either
    EXPECT_EQ(sounds("choreDone"), 1);
    EXPECT_EQ(adRequests(), 1);
}

TEST_F(BuyDrinksTest, TooFewSlotsIsLoggedAndStillPlayable) {
    buildChore(tasks::buildBuyDrinks, "ENGLISH", 2);
    drinks = chore->getComponent<tasks::BuyDrinks>();
    // Destroys every slot from index 4 on, after the build but before opening, and runs a frame in
    // between. Four slots are left for a chore that normally stocks six.
    for (size_t i = 4; i < drinks->closeItmes.size(); ++i) pf::Component::destroy(&drinks->closeItmes[i]->gameObject());
    frames(1);
    open();
    EXPECT_TRUE(pf::log::contains("stocking only 4"));
    EXPECT_EQ(liveSlots().size(), 4u);
    // With fewer drinks there must still be a target with a working code, so the chore can be
    // finished.
    ASSERT_TRUE(drinks->currItem);
    type(codeElements());
    press("KeyEnter");
    EXPECT_FALSE(drinks->isGame);
}

}  // namespace
