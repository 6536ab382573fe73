// The three variants played on each of the four ship maps: find a room, free run and the
// imposter hunt, through the real scene with the joystick and the kill button.
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "map_scene_fixture.h"
#include "maps/map_texts.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace {

using mapstest::kMaps;
using mapstest::ShippedMap;
namespace text = maps::text;

// The TEST_P cases below run once per entry of kMaps. The parameter carries the scene name, the
// limits for the room search and the hunt, and the row where the map's room names begin.
class OnEveryMap : public mapstest::MapScene, public ::testing::WithParamInterface<ShippedMap> {
protected:
    // Stores the map data before building the scene, so the walking helpers plan on the same map
    // that begin loads. The seed stays at begin's default of 1, which makes a run repeatable.
    void start(int variant, const std::string& language) {
        useMap(mapstest::loadShipped(GetParam().scene));
        begin(GetParam().scene, variant, language);
    }
};

TEST_P(OnEveryMap, TaskNamesARoomOfTheMapAndTheTimerWaitsForTheFirstMove) {
    const auto& c = GetParam();
    start(0, app::kEnglish);
    // No joystick input yet, so after 1.5 seconds the text must still show the full limit.
    run(1.5f);
    EXPECT_EQ(text("timeLeftText"), maps::GameLogic::f2(c.limit));
    int task = logic()->currTask;
    ASSERT_GE(task, 0);
    ASSERT_LT(task, 7);
    // The name tables hold all maps one after another, seven rooms per map: with firstRow 7 and
    // task 3 the name is read from row 10.
    EXPECT_EQ(text("TasksText"), "TASK: FIND A ROOM " + text::kEnTasks[c.firstRow + task]);
    auto* zone = engine.findWithTag("WinZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->position().xy(), m_map.rooms[task].goal);
    EXPECT_FALSE(player()->isStart);

    // The first step starts the clock; from then on it runs standing still too.
    pf::Input::setVirtualJoystick(pf::Vec2{1, 0});
    frame();
    pf::Input::setVirtualJoystick(pf::Vec2{0, 0});
    run(1.0f);
    EXPECT_TRUE(player()->isStart);
    // The moving frame counts too, so about 61 frames or 1.02 seconds have gone, and the tolerance
    // covers the extra frame.
    EXPECT_NEAR(logic()->timeLeft, c.limit - 1.0f, 0.05f);
}

TEST_P(OnEveryMap, WalkingIntoTheGoalRoomWinsWithTheTimeTaken) {
    const auto& c = GetParam();
    start(0, app::kEnglish);
    pf::Vec2 goal = m_map.rooms[logic()->currTask].goal;
    // The result is not used: touching the zone can end the game before the figure is within 0.3
    // of the centre. Whether isGame has dropped is the real check.
    walkTo(goal, 0.3f, c.limit);
    ASSERT_FALSE(player()->isGame) << "did not reach the goal zone; at " << at().x << "," << at().y;
    // Read after the win stopped the clock, so limit minus this is the very time the result text
    // must show.
    float left = logic()->timeLeft;
    EXPECT_GT(left, 0);
    EXPECT_TRUE(active("WinLosePanel"));
    EXPECT_EQ(text("TasksText"), "PERFORMED!");
    EXPECT_EQ(text("WinLoseText"), "VICTORY!");
    EXPECT_EQ(text("ResText"), "YOU ARE DONE FOR\n" + maps::GameLogic::f2(c.limit - left) + " sec.");
    EXPECT_EQ(sounds("victory"), 1);
    EXPECT_EQ(adShows(), 1);
    // The clock stopped with the win, and the character cannot walk on.
    std::string shown = text("timeLeftText");
    pf::Vec2 was = at();
    pf::Input::setVirtualJoystick(pf::Vec2{0, 1});
    // A whole limit more with the joystick held up: a clock still running would reach zero here
    // and bring the defeat.
    run(c.limit);
    EXPECT_EQ(text("timeLeftText"), shown);
    EXPECT_EQ(at(), was);
    EXPECT_EQ(text("WinLoseText"), "VICTORY!");
    EXPECT_EQ(sounds("defeat"), 0);
}

TEST_P(OnEveryMap, StandingStillAfterOneMoveRunsTheClockOut) {
    const auto& c = GetParam();
    start(0, app::kRussian);
    pf::Input::setVirtualJoystick(pf::Vec2{0, -1});
    frame();
    pf::Input::setVirtualJoystick(pf::Vec2{0, 0});
    // Half a second beyond the limit, so the end is reached although the clock started with the
    // one moving frame.
    run(c.limit + 0.5f);
    // After the end timeLeft holds -100 as a marker, not a time. The text keeps the last real
    // value.
    EXPECT_EQ(logic()->timeLeft, -100);
    std::string last = text("timeLeftText");
    // rfind from position 0 matches at the very start or not at all. A frame lasts about 0.017
    // seconds, so the clock passes zero by less than that and the text starts with -0.0.
    EXPECT_EQ(last.rfind("-0.0", 0), 0u) << last;
    EXPECT_EQ(text("TasksText"), "НЕ УДАЛОСЬ!");
    EXPECT_EQ(text("WinLoseText"), "ПОРАЖЕНИЕ");
    EXPECT_EQ(text("ResText"), "НЕ СТОИТ РАССТРАИВАТЬСЯ, ПОПРОБУЙ ЕЩЕ РАЗ!");
    EXPECT_TRUE(active("WinLosePanel"));
    EXPECT_EQ(sounds("defeat"), 1);
    EXPECT_EQ(adShows(), 1);
    EXPECT_FALSE(player()->isGame);
    // Again: the same map afresh; menu: scene 0.
    engine.findIncludingInactive("AgainMenu")->getComponent<pf::Button>()->click();
    // The first frame carries out the scene change asked for by the click, the second gives the
    // new scene its first update.
    frame();
    frame();
    EXPECT_EQ(engine.activeSceneName(), c.scene);
    EXPECT_FALSE(active("WinLosePanel"));
    EXPECT_EQ(text("timeLeftText"), maps::GameLogic::f2(c.limit));
    EXPECT_TRUE(player()->isGame);
    engine.find("HomeButton")->getComponent<pf::Button>()->click();  // the top bar's way out
    frame();
    EXPECT_EQ(engine.activeSceneIndex(), 0);
}

// Variant 1 has neither goal zone nor hunt, so nothing in the scene may end the game, however long
// it runs.
TEST_P(OnEveryMap, FreeRunHidesTheTaskNamesRoomsAndNeverEnds) {
    const auto& c = GetParam();
    start(1, app::kSpanish);
    EXPECT_FALSE(active("TasksText"));
    EXPECT_FALSE(active("timeLeftText"));
    EXPECT_TRUE(active("RoomName"));
    EXPECT_EQ(engine.findWithTag("WinZone"), nullptr);
    EXPECT_EQ(engine.find("KillButton"), nullptr);
    EXPECT_TRUE(engine.findGameObjectsWithTag("Bot").empty());
    // Walk into the last room of the map: its name shows.
    ASSERT_TRUE(walkTo(m_map.rooms[6].goal, 0.3f, 40));
    frame();
    // Rooms count from 0, so 6 is the last of the seven and its name is the last row of this map's
    // block.
    EXPECT_EQ(text("RoomName"), text::kSpTasks[c.firstRow + 6]);
    // Longer than the limit of the room search, in steps of 1/30 second to halve the number of
    // frames.
    run(c.limit + 2, 1 / 30.f);
    EXPECT_TRUE(player()->isGame);
    EXPECT_FALSE(active("WinLosePanel"));
    // Counts cannot be negative, so a sum of zero means neither sound was played.
    EXPECT_EQ(sounds("victory") + sounds("defeat"), 0);
    EXPECT_EQ(adShows(), 0);
}

TEST_P(OnEveryMap, TheHuntKillsEveryBotAndWins) {
    const auto& c = GetParam();
    start(2, app::kRussian);
    int bots = static_cast<int>(m_map.bots.size());
    // countBots is static and outlives a scene, so this also shows that building the map sets it
    // afresh from the crew in the file.
    EXPECT_EQ(maps::ImposterMode::countBots, bots);
    EXPECT_EQ(text("TasksText"), "Убейте всех членов экипажа");
    EXPECT_EQ(engine.findWithTag("WinZone"), nullptr);
    huntEveryBot(c.hunt);
    ASSERT_FALSE(hunt()->isGame);
    EXPECT_EQ(maps::ImposterMode::countBots, 0);
    // A kill takes the tag away but leaves the object in the scene, which is why the bodies can
    // still be found by name below.
    EXPECT_TRUE(engine.findGameObjectsWithTag("Bot").empty());
    EXPECT_EQ(sounds("kill"), bots);
    EXPECT_EQ(engine.find("KillButton"), nullptr);
    EXPECT_EQ(text("WinLoseText"), "ПОБЕДА!");
    EXPECT_EQ(text("TasksText"), "ВЫПОЛНЕНО!");
    // The win is judged before the frame's time is taken off, so the text was made from a timeLeft
    // one frame higher than the one read here. With 60 seconds and 40.00 left at the end, it shows
    // 60 - 40.017 = 19.98.
    EXPECT_EQ(text("ResText"),
              "ВЫ СПРАВИЛИСЬ ЗА\n" + maps::GameLogic::f2(c.hunt - (hunt()->timeLeft + kFrame)) + " сек.");
    EXPECT_EQ(sounds("victory"), 1);
    EXPECT_EQ(adShows(), 1);
    // Killed bots stay where they fell.
    std::vector<pf::Vec2> fallen;
    // Looked up by name, Bot0 upwards, because a search by tag no longer finds them.
    for (int i = 0; i < bots; ++i) fallen.push_back(engine.find("Bot" + std::to_string(i))->position().xy());
    run(1);
    for (int i = 0; i < bots; ++i) EXPECT_EQ(engine.find("Bot" + std::to_string(i))->position().xy(), fallen[i]);
}

TEST_P(OnEveryMap, TheHuntTimesOutIntoADefeat) {
    const auto& c = GetParam();
    start(2, app::kEnglish);
    // The joystick is never touched: unlike the room search, the hunt's clock runs from the start
    // without a first move.
    run(c.hunt + 0.2f, 1 / 30.f);
    EXPECT_FALSE(hunt()->isGame);
    EXPECT_EQ(hunt()->timeLeft, -100);
    EXPECT_EQ(text("WinLoseText"), "DEFEAT");
    EXPECT_EQ(text("TasksText"), "FAILED!");
    EXPECT_EQ(engine.find("KillButton"), nullptr);
    EXPECT_EQ(sounds("defeat"), 1);
    // Running out of time leaves the counter alone, so it still equals the full crew.
    EXPECT_EQ(maps::ImposterMode::countBots, static_cast<int>(m_map.bots.size()));
    // The living keep wandering after the end.
    pf::Vec2 was = engine.find("Bot0")->position().xy();
    run(0.5f);
    EXPECT_NE(engine.find("Bot0")->position().xy(), was);
}

// The scene name becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Maps, OnEveryMap, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return info.param.scene; });

using MapModes = mapstest::MapScene;

TEST_F(MapModes, TheKillButtonWithNoBotInReachChangesNothing) {
    useMap(mapstest::loadShipped("Halvane"));
    begin("Halvane", 2, app::kEnglish);
    // Bot0 wanders next to the start: step away from every bot first.
    ASSERT_TRUE(walkTo({22.5f, 16.0f}, 0.3f, 5));
    // Several physics steps of 0.02 seconds pass here, so currBot reflects the new place before it
    // is checked.
    run(0.1f);
    ASSERT_EQ(player()->currBot.get(), nullptr);
    auto* button = engine.find("KillButton")->getComponent<pf::Button>();
    EXPECT_FALSE(button->interactable);
    int before = maps::ImposterMode::countBots;
    pf::Vec2 was = at();
    // Both ways to a kill are tried, the direct call and the button, since the guard must hold for
    // each.
    player()->KillBot();
    button->click();
    frame();
    EXPECT_EQ(maps::ImposterMode::countBots, before);
    // A kill puts the player on the victim's spot, so an unchanged position is a sign of its own
    // that none took place.
    EXPECT_EQ(at(), was);
    EXPECT_EQ(sounds("kill"), 0);
    EXPECT_EQ(engine.findGameObjectsWithTag("Bot").size(), m_map.bots.size());
}

TEST_F(MapModes, AKilledBotCannotBeKilledTwice) {
    useMap(mapstest::loadShipped("Halvane"));
    begin("Halvane", 2, app::kEnglish);
    // Bot0 wanders through the hall of the start: wait for it to come into reach.
    for (int i = 0; i < 300 && !player()->currBot; ++i) frame();
    ASSERT_TRUE(player()->currBot);
    // Kept before the kill, because currBot need not point at this bot afterwards. The object
    // itself stays in the scene, so the pointer remains good.
    pf::GameObject* victim = &player()->currBot->gameObject();
    player()->KillBot();
    EXPECT_EQ(victim->tag, "Untagged");
    EXPECT_EQ(at(), victim->position().xy());
    EXPECT_FALSE(engine.find("KillButton")->getComponent<pf::Button>()->interactable);
    int left = maps::ImposterMode::countBots;
    // Standing on the body for half a second gives physics the chance to report it as in reach
    // again. The second call must still find nothing to kill.
    run(0.5f);
    player()->KillBot();
    EXPECT_EQ(maps::ImposterMode::countBots, left);
    EXPECT_EQ(sounds("kill"), 1);
    // The picture and its animator sit on the bot's first child, not on the bot itself.
    EXPECT_EQ(victim->child(0)->getComponent<pf::Animator>()->currentState(), "Dead");
}

TEST_F(MapModes, SoundsAreMadeWhenFirstPlayedNotWhenTheSceneIsBuilt) {
    useMap(mapstest::loadShipped("Halvane"));
    begin("Halvane", 2, app::kEnglish);
    // One frame has already run in begin, so this covers the first update as well as the building
    // of the scene.
    EXPECT_FALSE(hunt()->winAudio);
    EXPECT_FALSE(hunt()->loseAudio);
    EXPECT_FALSE(logic()->winAudio);
    EXPECT_TRUE(player()->stepsSounds.empty());
    for (auto* bot : engine.findGameObjectsWithTag("Bot")) {
        EXPECT_FALSE(bot->getComponent<pf::AudioSource>()->clip) << bot->name;
    }
    for (int i = 0; i < 300 && !player()->currBot; ++i) frame();
    ASSERT_TRUE(player()->currBot);
    pf::GameObject* victim = &player()->currBot->gameObject();
    player()->KillBot();
    ASSERT_TRUE(victim->getComponent<pf::AudioSource>()->clip);
    EXPECT_EQ(victim->getComponent<pf::AudioSource>()->clip->name(), "kill");
    EXPECT_EQ(sounds("kill"), 1);
    // (The end sounds are made at the end: the wins and defeats above hear them.)
}

TEST_F(MapModes, AWinAndATimeoutInTheSameFrameGiveTheWin) {
    useMap(mapstest::loadShipped("Ostrel"));
    begin("Ostrel", 2, app::kEnglish);
    // The last bot falls in the frame the clock runs out.
    hunt()->timeLeft = 0.001f;
    // The win check reads this counter, so setting it to zero stands for the last kill without a
    // hunt.
    maps::ImposterMode::countBots = 0;
    frame();
    EXPECT_FALSE(hunt()->isGame);
    // The clock's end is handled in that frame as well and sets the marker, yet the win came first
    // and must keep its texts and sound.
    EXPECT_EQ(hunt()->timeLeft, -100);
    EXPECT_EQ(text("WinLoseText"), "VICTORY!");
    EXPECT_EQ(text("ResText"), "YOU ARE DONE FOR\n" + maps::GameLogic::f2(60 - 0.001f) + " sec.");
    EXPECT_EQ(sounds("victory"), 1);
    EXPECT_EQ(sounds("defeat"), 0);
    EXPECT_EQ(adShows(), 1);
}

TEST_F(MapModes, AMapWithoutBotsIsWonInTheFirstFrame) {
    // Halvane with its crew left out.
    std::ifstream in(maps::mapFileFor("Halvane"));
    nlohmann::json j = nlohmann::json::parse(in);
    j.erase("bots");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before begin reads it.
    std::ofstream(m_dir.file("empty.json")) << j.dump();
    begin("Halvane", 2, app::kEnglish, m_dir.file("empty.json"));
    EXPECT_FALSE(hunt()->isGame);
    EXPECT_EQ(text("WinLoseText"), "VICTORY!");
    // No time has been taken off when the win is found, so the time used is exactly zero.
    EXPECT_EQ(text("ResText"), "YOU ARE DONE FOR\n0.00 sec.");
    EXPECT_EQ(engine.find("KillButton"), nullptr);
}

TEST_F(MapModes, AnUnknownLanguageLeavesTheAuthoredTexts) {
    useMap(mapstest::loadShipped("Ostrel"));
    begin("Ostrel", 0, "DEUTSCH");
    // An empty string shows the text object is there but unset: text() gives <absent> for a
    // missing one.
    EXPECT_EQ(text("TasksText"), "");
    walkTo(m_map.rooms[logic()->currTask].goal, 0.3f, 25);
    ASSERT_FALSE(player()->isGame);
    EXPECT_EQ(text("TasksText"), "");
    EXPECT_EQ(text("WinLoseText"), "");
    EXPECT_EQ(text("ResText"), "");
    // Only the words depend on the language; the win itself runs as usual.
    EXPECT_EQ(sounds("victory"), 1);
}

TEST_F(MapModes, GoalZonesAlwaysLieInARoomOfTheCurrentMap) {
    for (const auto& c : kMaps) {
        maps::MapData m = mapstest::loadShipped(c.scene);
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(c.scene + " seed " + std::to_string(seed));
            // Seeded before the load, because the scene draws its task from this generator while
            // it starts.
            pf::Random::seed(seed);
            pf::Prefs::setInt(app::keys::kFreeRun, 0);
            // Registered anew for every seed under the map's own index. The builder takes the file
            // from the scene's name and so needs no capture.
            engine.registerScene(c.index, c.scene,
                                 [](pf::Scene& s) { maps::buildMapSceneFrom(s, maps::mapFileFor(s.name()), false); });
            ASSERT_TRUE(engine.loadSceneNow(c.index));
            frame();
            int task = logic()->currTask;
            ASSERT_GE(task, 0);
            ASSERT_LT(task, 7);
            seen.insert(task);
            EXPECT_EQ(engine.findWithTag("WinZone")->position().xy(), m.rooms[task].goal);
            EXPECT_EQ(m.roomAt(m.rooms[task].goal), task);
        }
        // Twelve fixed seeds must reach at least four of the seven rooms, which a task stuck on
        // one room would fail.
        EXPECT_GE(seen.size(), 4u) << c.scene;
    }
}

TEST_F(MapModes, ABrokenMapFileShowsAMessageAndTheMenuButton) {
    // rooms is a number where a list of seven is expected: valid JSON that fails the map's own
    // checks.
    std::ofstream(m_dir.file("broken.json")) << "{\"name\": \"Halvane\", \"rooms\": 3}";
    begin("Halvane", 0, app::kEnglish, m_dir.file("broken.json"));
    EXPECT_TRUE(pf::log::contains("broken.json: rooms: expected 7 rooms")) << "the error names the file and the field";
    // Without a player, player() gives null, so helpers such as at() and walkTo must not be used
    // in this test.
    EXPECT_EQ(engine.find("Player"), nullptr);
    EXPECT_TRUE(active("MapErrorText"));
    EXPECT_EQ(text("MapErrorText"), "The ship map could not be loaded.");
    auto* menu = engine.find("GoMenu");
    ASSERT_NE(menu, nullptr);
    menu->getComponent<pf::Button>()->click();
    frame();
    EXPECT_EQ(engine.activeSceneIndex(), 0);
}

TEST_F(MapModes, TheCharacterFacesItsLastSidewaysMoveAndStepsOneAtATime) {
    useMap(mapstest::loadShipped("Halvane"));
    // Free run, so no clock or goal can end the game while the moves are tried.
    begin("Halvane", 1, app::kEnglish);
    auto* sprite = player()->srPlayer.get();
    pf::Input::setVirtualJoystick(pf::Vec2{-1, 0});
    run(0.2f);
    EXPECT_TRUE(sprite->flipX);
    pf::Input::setVirtualJoystick(pf::Vec2{0, 1});
    run(0.2f);
    EXPECT_TRUE(sprite->flipX) << "straight up keeps the facing";
    pf::Input::setVirtualJoystick(pf::Vec2{1, 0});
    run(0.2f);
    EXPECT_FALSE(sprite->flipX);
    EXPECT_TRUE(player()->animPlayer->getBool("isWalk"));
    pf::Input::setVirtualJoystick(pf::Vec2{0, 0});
    run(0.1f);
    EXPECT_FALSE(player()->animPlayer->getBool("isWalk"));
    EXPECT_EQ(player()->rbPlayer->velocity(), pf::Vec2(0, 0));
    // Footsteps follow each other without overlapping.
    std::vector<double> starts;
    // Picks the sounds whose clip name starts with footstep, in the order they were logged, with
    // their start times.
    for (auto& e : pf::events::all())
        if (e.kind == "sound" && e.data.value("clip", "").rfind("footstep", 0) == 0) starts.push_back(e.t);
    // Three starts give at least two gaps; with fewer the loop below would prove little.
    ASSERT_GE(starts.size(), 3u);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 0.06) << i;
}

}  // namespace

namespace {

// A stored variant the menu never writes (a damaged preference file) plays as the task, and
// the task can be won: the goal zone it places must end the game like in variant 0.
TEST_F(MapModes, AnUnknownStoredVariantPlaysTheTaskToItsEnd) {
    useMap(mapstest::loadShipped("Quarn"));
    // One value above and one below the known variants 0 to 2.
    for (int variant : {3, -1}) {
        SCOPED_TRACE("FreeRun " + std::to_string(variant));
        // Both rounds share one event log. Without clearing it the second round would count two
        // victory sounds.
        pf::events::clear();
        begin("Quarn", variant, app::kEnglish);
        ASSERT_NE(engine.findWithTag("WinZone"), nullptr);
        EXPECT_EQ(engine.find("KillButton"), nullptr);
        walkTo(m_map.rooms[logic()->currTask].goal, 0.3f, 30);
        EXPECT_FALSE(player()->isGame) << "the goal zone did nothing";
        EXPECT_EQ(text("WinLoseText"), "VICTORY!");
        EXPECT_EQ(sounds("victory"), 1);
        EXPECT_TRUE(pf::log::contains("FreeRun")) << "the odd value is logged";
    }
}

}  // namespace
