/*
 * Pins down the order of component hooks, the moment at which scene loads and removals take
 * effect, and how objects are found, parented and built from templates. Each test loads a scene
 * with loadSceneNow, and those that need time to pass step the engine by hand with frame(0.02f).
 * Recorder components write their hooks into a list owned by the test, and take() empties it so
 * that the next expectation covers only what happened since. loadScene and destroy leave work for
 * the end of a frame, so their tests look both before and after one.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace pf;

namespace {

// Turns each hook into a string such as "a.awake", so that call order can be compared as a plain
// list. `out` is borrowed and must stay valid for as long as hooks can run.
struct Recorder : Component {
    std::vector<std::string>* out;
    std::string id;
    Recorder(std::vector<std::string>* o, std::string i) : out(o), id(std::move(i)) {}
    void awake() override { out->push_back(id + ".awake"); }
    void onEnable() override { out->push_back(id + ".enable"); }
    void start() override { out->push_back(id + ".start"); }
    void update() override { out->push_back(id + ".update"); }
    void fixedUpdate() override { out->push_back(id + ".fixed"); }
    void onDisable() override { out->push_back(id + ".disable"); }
    void onDestroy() override { out->push_back(id + ".destroy"); }
};

// Clears the list in place, because the recorders keep a pointer to this very vector.
std::vector<std::string> take(std::vector<std::string>& v) {
    auto r = v;
    v.clear();
    return r;
}

}  // namespace

TEST(Lifecycle, SceneBuildRunsAwakeEnableThenStartBeforeFirstUpdate) {
    std::vector<std::string> log;  // outlives the engine, whose shutdown still records
    Engine e;
    e.registerScene(0, "menu", [&](Scene& s) {
        auto* a = s.createObject("A");
        a->addComponent<Recorder>(&log, "a");
        log.push_back("built");  // wiring happens before awake
    });
    e.loadSceneNow(0);
    EXPECT_EQ(take(log), (std::vector<std::string>{"built", "a.awake", "a.enable"}));
    // The fixed step equals the frame's length, so exactly one a.fixed is expected, ahead of the
    // update.
    e.time().fixedDeltaTime = 0.02f;
    e.frame(0.02f);
    EXPECT_EQ(take(log), (std::vector<std::string>{"a.start", "a.fixed", "a.update"}));
}

// The recorder sits on a child of the panel, so this also shows that hiding a parent silences its
// children. The panel is hidden while the scene is being built, which holds back even awake until
// the first show; the second show brings enable alone.
TEST(Lifecycle, InactiveObjectGetsNoCallsUntilShownAndEnableRunsAgainOnEachShow) {
    std::vector<std::string> log;  // outlives the engine, whose shutdown still records
    Engine e;
    GameObject* panel = nullptr;
    e.registerScene(0, "s", [&](Scene& s) {
        panel = s.createObject("Panel");
        auto* label = s.createObject("Label", panel);
        label->addComponent<Recorder>(&log, "l");
        panel->setActive(false);
    });
    e.loadSceneNow(0);
    e.frame(0.02f);
    EXPECT_TRUE(log.empty());
    panel->setActive(true);
    EXPECT_EQ(take(log), (std::vector<std::string>{"l.awake", "l.enable"}));
    panel->setActive(false);
    EXPECT_EQ(take(log), (std::vector<std::string>{"l.disable"}));
    panel->setActive(true);
    EXPECT_EQ(take(log), (std::vector<std::string>{"l.enable"}));
}

TEST(Lifecycle, RemovedObjectIsGoneAtOnceAndFreedAtEndOfFrame) {
    std::vector<std::string> log;  // outlives the engine, whose shutdown still records
    Engine e;
    e.registerScene(0, "s", [](Scene&) {});
    e.loadSceneNow(0);
    auto* obj = e.createObject("Bot");
    obj->tag = "Bot";
    obj->addComponent<Recorder>(&log, "b");
    // Turns false as soon as destroy is called, although the object's disable and destroy hooks
    // have yet to run.
    ObjectRef ref(obj);
    e.frame(0.02f);
    // Drops the hooks of the object's normal life, so that the list holds only what the removal
    // causes.
    take(log);
    Component::destroy(obj);
    EXPECT_FALSE(ref);
    EXPECT_EQ(e.findWithTag("Bot"), nullptr);
    EXPECT_EQ(e.find("Bot"), nullptr);
    EXPECT_TRUE(log.empty());  // hooks wait for the end of the frame
    e.frame(0.02f);
    EXPECT_EQ(take(log), (std::vector<std::string>{"b.disable", "b.destroy"}));
    EXPECT_TRUE(e.activeScene().objects().empty());
}

TEST(Scenes, LoadEndsPreviousSceneButKeepsSurvivor) {
    std::vector<std::string> log;  // outlives the engine, whose shutdown still records
    Engine e;
    e.registerScene(0, "menu", [&](Scene& s) {
        s.createObject("MenuThing")->addComponent<Recorder>(&log, "m");
        // The builder runs again on every return to the menu while the first Music object lives
        // on. Without this test the five returns below would leave six objects tagged Audio
        // instead of one.
        if (!e.findWithTag("Audio")) {
            auto* music = s.createObject("Music");
            music->tag = "Audio";
            e.dontDestroyOnLoad(music);
        }
    });
    e.registerScene(3, "hub", [&](Scene& s) { s.createObject("HubThing"); });
    e.loadSceneNow(0);
    e.frame(0.02f);
    e.loadScene(3);
    EXPECT_EQ(e.activeSceneIndex(), 0);  // not before the end of the frame
    e.frame(0.02f);
    EXPECT_EQ(e.activeSceneIndex(), 3);
    EXPECT_EQ(e.activeSceneName(), "hub");
    EXPECT_EQ(e.find("MenuThing"), nullptr);
    EXPECT_NE(e.find("HubThing"), nullptr);
    EXPECT_NE(e.findWithTag("Audio"), nullptr);
    for (int i = 0; i < 5; ++i) {
        e.loadScene(0);
        e.frame(0.02f);
        e.loadScene(3);
        e.frame(0.02f);
    }
    EXPECT_EQ(e.findGameObjectsWithTag("Audio").size(), 1u);
}

TEST(Scenes, UnknownIndexIsLoggedAndIgnored) {
    Engine e;
    e.registerScene(0, "menu", [](Scene& s) { s.createObject("X"); });
    e.loadSceneNow(0);
    e.loadScene(42);
    e.frame(0.02f);
    EXPECT_EQ(e.activeSceneIndex(), 0);
    // This test has no local list called `log`, so the name means the pf::log namespace here.
    EXPECT_TRUE(log::contains("build index 42"));
}

// The flag of setParent picks what is kept. With true, A stays at world (1, 1) and its local
// position has to change to suit the parent. With false, B keeps local (1, 1), which the parent's
// scale of 2 and offset of 10 turn into x = 10 + 1 * 2 = 12 and y = 0 + 1 * 2 = 2.
TEST(Hierarchy, WorldPlacementKeptOrNotUnderNewParent) {
    Engine e;
    e.loadSceneNow(-1);
    auto* parent = e.createObject("P");
    parent->localPosition = {10, 0, 0};
    parent->localScale = {2, 2, 1};
    auto* a = e.createObject("A");
    a->localPosition = {1, 1, 0};
    auto* b = e.createObject("B");
    b->localPosition = {1, 1, 0};
    a->setParent(parent, true);
    b->setParent(parent, false);
    EXPECT_FLOAT_EQ(a->position().x, 1);
    EXPECT_FLOAT_EQ(a->position().y, 1);
    EXPECT_FLOAT_EQ(b->position().x, 12);
    EXPECT_FLOAT_EQ(b->position().y, 2);
    // B was attached second, so finding it at child(0) proves the move.
    b->setSiblingIndex(0);
    EXPECT_EQ(parent->child(0), b);
    EXPECT_EQ(b->path(), "P/B");
    EXPECT_EQ(parent->find("A"), a);
}

// C itself is never switched off; its hidden parent is enough to leave it out of the plain search.
TEST(Hierarchy, FindByTypeSkipsInactiveUnlessAsked) {
    std::vector<std::string> log;  // outlives the engine, whose shutdown still records
    Engine e;
    e.loadSceneNow(-1);
    auto* p = e.createObject("P");
    e.createObject("C", p)->addComponent<Recorder>(&log, "c");
    p->setActive(false);
    EXPECT_TRUE(e.findObjectsOfType<Recorder>().empty());
    EXPECT_EQ(e.findObjectsOfType<Recorder>(true).size(), 1u);
}

TEST(Templates, InstantiateBuildsThenAwakes) {
    std::vector<std::string> log;  // outlives the engine, whose shutdown still records
    Engine e;
    e.loadSceneNow(-1);
    auto* parent = e.createObject("Row");
    parent->localPosition = {5, 0, 0};
    // The template's builder sets a position of its own, x = 1, and the three calls below differ
    // in what becomes of it. Taken as local under Row at x = 5 it gives 6, taken as world it stays
    // 1, and an explicit position replaces it.
    Prefab tile{"Tile", [&](GameObject& root) {
                    root.localPosition = {1, 0, 0};
                    root.addComponent<Recorder>(&log, "t");
                    log.push_back("built");
                }};
    auto* local = e.instantiate(tile, parent, false);
    EXPECT_EQ(take(log), (std::vector<std::string>{"built", "t.awake", "t.enable"}));
    EXPECT_FLOAT_EQ(local->position().x, 6);
    auto* world = e.instantiate(tile, parent, true);
    EXPECT_FLOAT_EQ(world->position().x, 1);
    auto* placed = e.instantiate(tile, Vec3{3, 4, 0});
    EXPECT_FLOAT_EQ(placed->position().y, 4);
}
