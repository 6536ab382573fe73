#include "physics_fixture.h"

using namespace pf;
using pft::count;

// What a stay hook does to the scene, on the third step of the overlap.
enum class Change { DisableZoneShape, DeactivateZone, DestroyZone, DisableOwnShape, DestroySelf, CreateInside };

struct ChangeCase {
    const char* name;
    Change change;
    bool playerHearsExit;  // the player (still active) gets its exit on the next step
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ContactChanges : public pft::PhysicsTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ContactChanges, ChangeInsideAStayHookIsSafeAndEndsTheContact) {
    const ChangeCase& c = GetParam();
    // The player's shape is registered first, so its hooks run before the zone's.
    auto* player = engine.createObject("Player");
    player->addComponent<CircleCollider2D>()->radius = 0.3f;
    body(player, BodyType::Dynamic, 0);
    auto* zone = box("Zone", {0, 0}, {2, 2}, true);
    listen(zone, "z");
    auto* log = listen(player, "p");
    int stays = 0;
    log->react = [&](const std::string& hook, Collider& other) {
        if (hook != "tstay" || ++stays != 3) return;
        switch (c.change) {
            case Change::DisableZoneShape: other.setEnabled(false); break;
            case Change::DeactivateZone: other.gameObject().setActive(false); break;
            case Change::DestroyZone: Component::destroy(&other.gameObject()); break;
            case Change::DisableOwnShape: player->getComponent<CircleCollider2D>()->setEnabled(false); break;
            case Change::DestroySelf: Component::destroy(player); break;
            case Change::CreateInside: {
                auto* extra = box("Extra", {0, 0}, {0.5f, 0.5f}, true);
                listen(extra, "x");
                break;
            }
        }
    };

    std::vector<std::string> all;
    std::vector<std::string> changeStep, nextStep;
    for (int i = 0; i < 8; ++i) {
        auto ev = step();
        if (stays == 3 && changeStep.empty()) changeStep = ev;
        else if (!changeStep.empty() && nextStep.empty()) nextStep = ev;
        all.insert(all.end(), ev.begin(), ev.end());
    }
    ASSERT_FALSE(changeStep.empty());

    if (c.change == Change::CreateInside) {
        // The zone contact goes on; the new object's contacts begin on the next step.
        EXPECT_EQ(count(nextStep, "p.tstay:Zone"), 1);
        EXPECT_EQ(count(nextStep, "p.tenter:Extra"), 1);
        EXPECT_EQ(count(nextStep, "x.tenter:Player"), 1);
        return;
    }
    // The zone's own stay hook in that step comes after the player's: it must not run.
    EXPECT_EQ(count(changeStep, "z.tstay:Player"), 0);
    EXPECT_EQ(count(nextStep, "p.tstay:Zone") + count(nextStep, "z.tstay:Player"), 0);
    EXPECT_EQ(count(nextStep, "p.texit:Zone"), c.playerHearsExit ? 1 : 0);
    // Nothing after that, ever: the pair is gone.
    EXPECT_EQ(count(all, "p.tstay:Zone"), 3);
    EXPECT_EQ(count(all, "p.texit:Zone"), c.playerHearsExit ? 1 : 0);
    EXPECT_EQ(physics->touchingPairCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactChanges,
                         testing::Values(ChangeCase{"DisableZoneShape", Change::DisableZoneShape, true},
                                         ChangeCase{"DeactivateZone", Change::DeactivateZone, true},
                                         ChangeCase{"DestroyZone", Change::DestroyZone, false},
                                         ChangeCase{"DisableOwnShape", Change::DisableOwnShape, true},
                                         ChangeCase{"DestroySelf", Change::DestroySelf, false},
                                         ChangeCase{"CreateInside", Change::CreateInside, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class Removal : public pft::PhysicsTest {};

TEST_F(Removal, RemovedObjectsFreeTheirBodiesAndAreNeverReported) {
    auto* zone = box("Zone", {0, 0}, {2, 2}, true);
    auto* a = engine.createObject("A");
    a->addComponent<CircleCollider2D>();
    body(a, BodyType::Dynamic, 0);
    auto* b = engine.createObject("B");
    b->addComponent<CircleCollider2D>();
    body(b, BodyType::Dynamic, 0);
    listen(zone, "z");
    step();
    EXPECT_EQ(physics->bodyCount(), 3);
    // Removed outside any hook: gone at the end of the frame, with no exit to anyone.
    Component::destroy(a);
    auto ev = step();
    EXPECT_EQ(count(ev, "z.tstay:A") + count(ev, "z.texit:A"), 0);
    EXPECT_EQ(count(ev, "z.tstay:B"), 1);
    EXPECT_EQ(physics->bodyCount(), 2);
    EXPECT_TRUE(step() == (std::vector<std::string>{"z.tstay:B"}));
}

TEST_F(Removal, SceneReloadDropsEveryBodyAndPair) {
    engine.registerScene(0, "s", [&](Scene& s) {
        auto* zone = s.createObject("Zone");
        zone->addComponent<BoxCollider2D>()->isTrigger = true;
        auto* p = s.createObject("P");
        p->addComponent<Rigidbody2D>()->gravityScale = 0;
        p->addComponent<CircleCollider2D>();
    });
    engine.loadSceneNow(0);
    steps(3);
    EXPECT_EQ(physics->touchingPairCount(), 1);
    engine.loadScene(0);
    steps(1);  // reloads at the end of this frame
    EXPECT_EQ(physics->bodyCount(), 2);
    steps(3);
    EXPECT_EQ(physics->touchingPairCount(), 1);
}
