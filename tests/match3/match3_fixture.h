#pragma once
// A board built in a bare engine (physics, no window) and ticked by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ads_controller.h"
#include "match3/match3_control.h"
#include "match3/match3_node.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/events.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace m3test {

constexpr int kLayer = 8;

inline std::shared_ptr<pf::AudioClip> clip(const std::string& name) {
    return std::make_shared<pf::AudioClip>(name, std::vector<int16_t>(64, 0));
}

// A tile: a contact shape on the tile layer, a body, a highlight child.
inline pf::Prefab plainTile() {
    return {"Tile", [](pf::GameObject& root) {
                root.layer = kLayer;
                root.addComponent<pf::BoxCollider2D>()->size = {0.9f, 0.9f};
                auto* body = root.addComponent<pf::SpriteRenderer>();
                auto* node = root.addComponent<match3::Match3Node>();
                node->sprite = body;
                auto* h = root.scene()->createObject("Highlight", &root);
                h->setActive(false);
                node->highlight = h;
            }};
}

class Board : public ::testing::Test {
protected:
    using Mode = match3::Match3Control::Mode;

    pf::Engine engine;
    match3::Match3Control* board = nullptr;
    pf::Camera* camera = nullptr;
    float dt = 1 / 60.f;

    Board() {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::events::clear();
        pf::Input::reset();
        app::AdsController::resetProcessState();
        pf::Camera::setScreenSizeOverride(720, 1280);
        engine.time().fixedDeltaTime = 0.02f;
        engine.addSystem(std::make_unique<pf::PhysicsSystem>());
    }
    ~Board() override {
        pf::Camera::setScreenSizeOverride(0, 0);
        pf::Input::reset();
        app::AdsController::resetProcessState();
    }

    // Builds and starts a board of `w` x `h` with `colours` colours; `tune` runs on the
    // controller before it starts.
    void build(int w, int h, int colours = 6, Mode mode = Mode::MatchOnly, uint64_t seed = 1,
               const std::function<void(match3::Match3Control&)>& tune = nullptr) {
        pf::Random::seed(seed);
        engine.registerScene(0, "Menu", [](pf::Scene&) {});
        engine.registerScene(10, "Board", [=, this](pf::Scene& s) {
            auto* cam = s.createObject("Main Camera");
            cam->tag = "MainCamera";
            cam->localPosition = {0, 0, -10};
            camera = cam->addComponent<pf::Camera>();
            camera->orthographicSize = 6.4f;
            auto* o = s.createObject("Board");
            board = o->addComponent<match3::Match3Control>();
            board->gridWidth = w;
            board->gridHeight = h;
            board->mode = mode;
            board->layerMask = 1 << kLayer;
            board->sampleObject = plainTile();
            for (int i = 0; i < colours; ++i) board->color.push_back(pf::Color(i / 10.f, 0, 0));
            board->audioSource = o->addComponent<pf::AudioSource>();
            board->trueRes = clip("trueRes");
            board->falseRes = clip("falseRes");
            board->destroyRes = clip("destroyRes");
            board->timeLeft = 1000;
            if (tune) tune(*board);
        });
        ASSERT_TRUE(engine.loadSceneNow(10));
        frame();  // start: the board builds itself
        ASSERT_EQ(board->nodeArray().size(), size_t(w) * h);
        pf::events::clear();
    }

    // Recolours the board from rows of letters ('A' is colour 0); a '.' keeps the cell.
    void paint(const std::vector<std::string>& rows) {
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
                if (rows[y][x] != '.') node(x, y)->setId(rows[y][x] - 'A');
    }
    // A board with no run anywhere: every row is the one above shifted by two.
    void paintNoRuns() {
        std::vector<std::string> rows;
        for (int y = 0; y < board->gridHeight; ++y) {
            std::string r;
            for (int x = 0; x < board->gridWidth; ++x) r += char('A' + (x + 2 * y) % 5);
            rows.push_back(r);
        }
        paint(rows);
    }
    std::string row(int y) const {
        std::string r;
        for (int x = 0; x < board->gridWidth; ++x) {
            auto* n = board->grid()[x][y];
            r += n ? char('A' + n->id()) : '.';
        }
        return r;
    }

    match3::Match3Node* node(int x, int y) const { return board->grid()[x][y]; }

    void frame(float seconds = -1) {
        engine.frame(seconds < 0 ? dt : seconds);
        pf::Input::beginFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A press and release within one frame at a screen point.
    void tapScreen(pf::Vec2 screen) {
        pf::Input::pointerDown(0, screen);
        pf::Input::pointerUp(0, screen);
        frame();
    }
    void tapWorld(pf::Vec2 world) { tapScreen(camera->worldToScreenPoint({world, 0})); }
    void tap(int x, int y) { tapWorld(board->position(x, y)); }

    // Frames until the board rests (false if it has not within `limit` frames).
    bool settle(int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (board->atRest()) return true;
            frame();
        }
        return board->atRest();
    }
    // Frames until the first clear has happened (runs deactivated, the fall begun).
    bool untilFirstClear(int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (board->isMove()) return true;
            frame();
        }
        return false;
    }

    static int sounds(const std::string& clipName) { return pf::events::count("sound", {{"clip", clipName}}); }
    std::vector<std::string> soundOrder() const {
        std::vector<std::string> out;
        for (auto& e : pf::events::all())
            if (e.kind == "sound") out.push_back(e.data.value("clip", ""));
        return out;
    }
    int activeTiles() const {
        int n = 0;
        for (auto* t : board->nodeArray()) n += t->gameObject().activeSelf();
        return n;
    }
};

}  // namespace m3test
