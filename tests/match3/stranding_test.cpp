// A scripted player who only ever makes swaps that match, over many "match only" games of
// the real scene: how many games reach a board where no swap matches. With the reshuffle
// none may; with it switched off the same player shows how often the board strands.
// CREW_STRANDING_GAMES=N and CREW_STRANDING_SECONDS=S set the size of the run (in the suite
// 6 games of 120 s each way; the full figure is 42 games of 240 s); the figures are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "match3/board_moves.h"
#include "match3/match3_control.h"
#include "match3/match3_scene.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"

namespace {

using match3::Match3Control;
namespace moves = match3::moves;

struct Outcome {
    bool stranded = false;
    double at = 0;  // seconds of play when it stranded
    int swaps = 0;
    int shuffles = 0;
};

int envInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

// One game: the board's own seed, a player who looks for a while at each board at rest and
// then plays one of its matching swaps (picked at random) as two taps.
Outcome play(uint64_t seed, bool reshuffle, double seconds) {
    pf::events::clear();
    pf::Input::reset();
    pf::Engine engine;
    engine.addSystem(std::make_unique<pf::PhysicsSystem>());
    engine.registerScene(0, "Menu", [](pf::Scene&) {});
    engine.registerScene(10, "MatchThree", match3::buildMatch3Scene);
    pf::Random::seed(seed);
    engine.loadSceneNow(10);
    const float dt = 1 / 60.f;
    auto frame = [&] {
        engine.frame(dt);
        pf::Input::beginFrame();
    };
    frame();
    Match3Control* board = engine.findObjectOfType<Match3Control>();
    board->reshuffle = reshuffle;
    pf::Camera* cam = pf::Camera::main();
    auto tap = [&](int x, int y) {
        pf::Vec2 s = cam->worldToScreenPoint({board->position(x, y), 0});
        pf::Input::pointerDown(0, s);
        pf::Input::pointerUp(0, s);
        frame();
    };
    std::mt19937 player(static_cast<uint32_t>(seed) * 7919u + 1);
    Outcome out;
    double t = 0, restSince = -1;
    while (t < seconds) {
        frame();
        t += dt;
        if (!board->atRest()) {
            restSince = -1;
            continue;
        }
        if (restSince < 0) restSince = t;
        if (t - restSince < 0.4) continue;  // a look at the board
        moves::Colours c = board->colours();
        std::vector<moves::Swap> matching;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (moves::Swap s : {moves::Swap{x, y, x + 1, y}, moves::Swap{x, y, x, y + 1}})
                    if (s.bx < c.width && s.by < c.height && moves::swapMatches(c, s)) matching.push_back(s);
        if (matching.empty()) {
            if (moves::hasRun(c)) {  // a run left by the scan: any swap clears it
                tap(0, 0);
                tap(1, 0);
                continue;
            }
            out.stranded = true;
            out.at = t;
            break;
        }
        moves::Swap s = matching[std::uniform_int_distribution<size_t>(0, matching.size() - 1)(player)];
        tap(s.ax, s.ay);
        tap(s.bx, s.by);
        ++out.swaps;
        restSince = -1;
    }
    out.shuffles = board->shuffles();
    return out;
}

TEST(Stranding, AScriptedMatchingPlayerIsNeverLeftWithoutAMove) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::Camera::setScreenSizeOverride(720, 1280);
    const int games = envInt("CREW_STRANDING_GAMES", 6);
    const double seconds = envInt("CREW_STRANDING_SECONDS", 120);
    for (bool reshuffle : {false, true}) {
        int stranded = 0, swaps = 0, shuffles = 0;
        double first = 1e9, last = 0;
        for (int g = 1; g <= games; ++g) {
            Outcome o = play(static_cast<uint64_t>(g), reshuffle, seconds);
            swaps += o.swaps;
            shuffles += o.shuffles;
            if (!o.stranded) continue;
            ++stranded;
            first = std::min(first, o.at);
            last = std::max(last, o.at);
            if (reshuffle) ADD_FAILURE() << "game " << g << " stranded after " << o.at << " s with the reshuffle on";
        }
        std::printf("stranding: reshuffle %s: %d of %d games of %.0f s stranded", reshuffle ? "on " : "off", stranded,
                    games, seconds);
        if (stranded) std::printf(" (after %.0f to %.0f s)", first, last);
        std::printf("; %d matching swaps played, %d reshuffles\n", swaps, shuffles);
    }
    pf::Camera::setScreenSizeOverride(0, 0);
}

}  // namespace
