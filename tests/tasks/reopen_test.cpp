// Closing a chore half-way reloads the hub; opening the chore again gives a new puzzle.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "hub_fixture.h"
#include "platform/ui/image.h"
#include "tasks/buy_drinks.h"
#include "tasks/calibrate_disributor_logic.h"
#include "tasks/chore_builders.h"
#include "tasks/prime_shileds.h"
#include "tasks/rotate_circle.h"
#include "tasks/start_reactor.h"

namespace {

// One chore in the suite: its builder, and a reader that flattens its drawn puzzle into text. Text
// lets puzzles of quite different types be compared in the same set.
struct ReopenCase {
    const char* name;
    pf::GameObject* (*build)(pf::GameObject*);
    std::function<std::string(pf::GameObject*)> puzzle;  // what the player faces, as text
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }

class Reopen : public taskstest::ChoreFixture, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(Reopen, CloseHalfWayThenOpenAgainGivesANewPuzzle) {
    const ReopenCase& c = GetParam();
    // Built and seeded once, before the loop, so a different puzzle has to come from the visits
    // themselves.
    buildChore(c.build, "ENGLISH", 5);
    std::set<std::string> seen;
    for (int visit = 0; visit < 4; ++visit) {
        open();
        seen.insert(c.puzzle(chore));
        frames(3);
        press("CloseGame");  // the hub reloads with every chore fresh
        ASSERT_FALSE(chore->activeSelf());
    }
    // One repeat by chance is allowed among four visits: puzzles A, B, A, C leave three entries
    // and pass, while A, B, A, B leave two and fail.
    EXPECT_GE(seen.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Chores, Reopen,
    ::testing::Values(ReopenCase{"Drinks", tasks::buildBuyDrinks,
                                 [](pf::GameObject* o) {
                                     auto* d = o->getComponent<tasks::BuyDrinks>();
                                     std::string s = d->Code;
                                     // The slot names are joined in list order, so the same slots
                                     // in another order count as a new puzzle.
                                     for (auto& slot : d->visitedItems) s += "/" + slot->gameObject().name;
                                     return s;
                                 }},
                      ReopenCase{"Distributor", tasks::buildCalibrateDistributor,
                                 [](pf::GameObject* o) {
                                     std::ostringstream s;
                                     // One circle's speed stands for the whole puzzle. The
                                     // stream's default of six significant digits means that
                                     // speeds differing only beyond them count as equal.
                                     s << o->getComponent<tasks::CalibrateDisributorLogic>()->Circle1->speed;
                                     return s.str();
                                 }},
                      ReopenCase{"Shields", tasks::buildPrimeShields,
                                 [](pf::GameObject* o) {
                                     auto* p = o->getComponent<tasks::PrimeShileds>();
                                     std::string s;
                                     // One letter for each cell in list order: red, other, red
                                     // gives "RWR".
                                     for (auto& c : p->Shileds) s += c->color == p->Red ? 'R' : 'W';
                                     return s;
                                 }},
                      ReopenCase{"Reactor", tasks::buildStartReactor,
                                 [](pf::GameObject* o) {
                                     std::string s;
                                     // Joining without a separator is unambiguous, as the keys are
                                     // the single digits 0 to 8.
                                     for (int k : o->getComponent<tasks::StartReactor>()->arrPassword)
                                         s += std::to_string(k);
                                     return s;
                                 }}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
