// The ship's picture in pieces made only when the camera comes near: each piece is the same
// picture as the whole ship painted at once, none is made while the scene is built, a piece
// let go is made again the same, and a changed map file never shows the old picture.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "map_test_support.h"
#include "maps/map_art.h"
#include "maps/map_data.h"
#include "maps/map_scene.h"
#include "maps/ship_view.h"
#include "platform/core/disk_cache.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "tests/support/temp_dir.h"

namespace {

using mapstest::kMaps;

// Pixels per unit for the comparisons: smaller than the game's, so the whole ship paints
// quickly, yet with the same piece size (many pieces, cut through every kind of shape).
constexpr float kTestPpu = 24;

class ShipPieces : public ::testing::TestWithParam<mapstest::ShippedMap> {};

bool transparent(const pf::Image& img) {
    for (uint32_t p : img.pixels)
        if (p >> 24) return false;
    return true;
}

TEST_P(ShipPieces, EachPieceIsThePictureOfTheWholeShipThere) {
    maps::MapData map = mapstest::loadShipped(GetParam().scene);
    std::map<std::string, maps::MapChunk> whole;
    for (auto& c : maps::paintMapChunks(map, kTestPpu)) whole[c.sprite->name] = c;
    ASSERT_FALSE(whole.empty());
    size_t matched = 0;
    for (auto& piece : maps::mapPieces(map, kTestPpu)) {
        SCOPED_TRACE(piece.sprite->name);
        const pf::Image& img = piece.sprite->texture->image();
        auto it = whole.find(piece.sprite->name);
        if (it == whole.end()) {
            // Left out of the whole picture's pieces because nothing is painted there.
            EXPECT_TRUE(transparent(img));
            continue;
        }
        ++matched;
        EXPECT_EQ(piece.centre.x, it->second.centre.x);
        EXPECT_EQ(piece.centre.y, it->second.centre.y);
        const pf::Image& ref = it->second.sprite->texture->image();
        ASSERT_EQ(img.width, ref.width);
        ASSERT_EQ(img.height, ref.height);
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < img.pixels.size(); ++i)
            if (img.pixels[i] != ref.pixels[i] && !differ++) first = i;
        EXPECT_EQ(differ, 0u) << "pixels differ, the first at (" << first % img.width << ", " << first / img.width
                              << "): " << std::hex << img.pixels[first] << " instead of " << ref.pixels[first];
    }
    // No piece with paint on it is missing.
    EXPECT_EQ(matched, whole.size());
}

TEST_P(ShipPieces, NoPieceIsMadeUntilItIsDrawnAndALetGoPieceComesBackTheSame) {
    maps::MapData map = mapstest::loadShipped(GetParam().scene);
    auto pieces = maps::mapPieces(map, kTestPpu);
    ASSERT_FALSE(pieces.empty());
    for (auto& p : pieces) {
        EXPECT_FALSE(p.sprite->texture->hasPixels()) << p.sprite->name;
        EXPECT_TRUE(p.sprite->texture->hasSource());
    }
    // The middle piece: painted on demand, let go, painted again.
    pf::Texture& tex = *pieces[pieces.size() / 2].sprite->texture;
    pf::Image first = tex.image();
    tex.dropPixels();
    EXPECT_FALSE(tex.hasPixels());
    EXPECT_EQ(tex.image().pixels, first.pixels);
}

INSTANTIATE_TEST_SUITE_P(Maps, ShipPieces, ::testing::ValuesIn(kMaps),
                         [](const auto& info) { return info.param.scene; });

// The shipped Halvane with another hull colour (a map file edited after it was cached).
std::string halvaneText(const std::string& hull) {
    std::ifstream in(maps::mapFileFor("Halvane"));
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    size_t at = text.find("\"hull\"");
    if (at != std::string::npos && !hull.empty()) {
        size_t open = text.find('"', text.find(':', at)) + 1, close = text.find('"', open);
        text.replace(open, close - open, hull);
    }
    return text;
}

class ShipPiecesCached : public ::testing::Test {
protected:
    void SetUp() override { pf::disk_cache::open((m_dir.path() / "cache").string()); }
    void TearDown() override { pf::disk_cache::open(""); }

    // The map in `file` after writing `text` there, its first piece drawn (and stored).
    pf::Image firstPiece(const std::string& text) {
        std::ofstream(m_dir.file("halvane.json")) << text;
        std::string error;
        auto map = maps::loadMap(m_dir.file("halvane.json"), error);
        EXPECT_TRUE(map.has_value()) << error;
        if (!map) return {};
        auto pieces = maps::mapPieces(*map, kTestPpu);
        EXPECT_FALSE(pieces.empty());
        if (pieces.empty()) return {};
        pf::Image img = pieces.front().sprite->texture->image();
        pf::disk_cache::flush();
        return img;
    }
    static pf::Image paintedFirstPiece(const std::string& text) {
        std::string error;
        auto map = maps::parseMap(text, "halvane.json", error);
        EXPECT_TRUE(map.has_value()) << error;
        auto whole = maps::paintMapChunks(*map, kTestPpu);
        return whole.empty() ? pf::Image() : whole.front().sprite->texture->image();
    }

    testsupport::TempDir m_dir;
};

TEST_F(ShipPiecesCached, AChangedMapFileGivesTheNewPictureAndTheSameFileTheStoredOne) {
    const std::string grey = halvaneText(""), red = halvaneText("#c04040");
    ASSERT_NE(grey, red);
    pf::Image before = firstPiece(grey);
    EXPECT_EQ(before.pixels, paintedFirstPiece(grey).pixels);

    // The same file again: read back from the cache, the same picture.
    EXPECT_EQ(firstPiece(grey).pixels, before.pixels);
    // The hull's colour changed: the new picture, not the stored one.
    pf::Image after = firstPiece(red);
    EXPECT_NE(after.pixels, before.pixels);
    EXPECT_EQ(after.pixels, paintedFirstPiece(red).pixels);
}

TEST_F(ShipPiecesCached, KeysNameTheFileContentAndThePiece) {
    std::string error;
    auto a = maps::parseMap(halvaneText(""), "a.json", error);
    auto b = maps::parseMap(halvaneText("#9aa4b9"), "a.json", error);
    ASSERT_TRUE(a && b);
    EXPECT_NE(maps::pieceKey(*a, 64, 0, 0), maps::pieceKey(*b, 64, 0, 0));
    EXPECT_NE(maps::pieceKey(*a, 64, 0, 0), maps::pieceKey(*a, 64, 1, 0));
    EXPECT_NE(maps::pieceKey(*a, 64, 0, 0), maps::pieceKey(*a, 32, 0, 0));
    // Used as the cache file's own name.
    EXPECT_EQ(pf::disk_cache::fileName("art-" + maps::pieceKey(*a, 64, 0, 0)).find('/'), std::string::npos);
}

bool overlaps(const pf::Rect& a, const pf::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
pf::Rect grown(const pf::Rect& r, float d) { return {r.x - d, r.y - d, r.w + 2 * d, r.h + 2 * d}; }

// The view: pieces near the camera are drawn, far ones are not and let go of their pictures.
TEST(ShipViewTest, DrawsOnlyWhatIsNearTheViewAndLetsGoOfWhatIsFar) {
    maps::MapData map = mapstest::loadShipped("TheAirship");
    pf::Engine engine;
    engine.registerScene(1, "View", [&](pf::Scene& s) {
        auto* ship = s.createObject("Ship");
        auto* view = ship->addComponent<maps::ShipView>();
        int n = 0;
        for (auto& c : maps::mapPieces(map, kTestPpu)) {
            auto* o = s.createObject("Deck" + std::to_string(n++), ship);
            auto* sr = o->addComponent<pf::SpriteRenderer>();
            sr->sprite = c.sprite;
            pf::Vec2 size = c.sprite->worldSize();
            view->pieces.push_back({sr, {c.centre.x - size.x / 2, c.centre.y - size.y / 2, size.x, size.y}});
        }
    });
    ASSERT_TRUE(engine.loadSceneNow(1));
    auto* view = engine.findObjectOfType<maps::ShipView>();
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->pieces.size(), 8u);
    // Margins in proportion to the test's big pieces, so each ring holds pieces of its own.
    view->aheadMargin = 6;
    view->keepMargin = 14;
    // Pieces near the view are made ahead, one at a time, and only those.
    const pf::Rect seen{map.start.x - 3, map.start.y - 5, 6, 10};
    int made = 0;
    while (view->makeOneAhead(seen)) ++made;
    EXPECT_GT(made, 0);
    for (auto& p : view->pieces)
        EXPECT_EQ(p.renderer->sprite->texture->hasPixels(), overlaps(p.world, grown(seen, view->aheadMargin)))
            << p.renderer->sprite->name;

    // Every piece painted (as if the whole ship had been seen), then the view comes back:
    // drawn only near it, pictures let go far from it.
    for (auto& p : view->pieces) (void)p.renderer->sprite->texture->image();
    view->showFor(seen);
    int drawn = 0, kept = 0;
    for (auto& p : view->pieces) {
        SCOPED_TRACE(p.renderer->sprite->name);
        EXPECT_EQ(p.renderer->enabled(), overlaps(p.world, grown(seen, view->drawMargin)));
        EXPECT_EQ(p.renderer->sprite->texture->hasPixels(), overlaps(p.world, grown(seen, view->keepMargin)));
        drawn += p.renderer->enabled();
        kept += p.renderer->sprite->texture->hasPixels();
    }
    EXPECT_GT(drawn, 0);
    EXPECT_GT(kept, drawn);
    EXPECT_LT(kept, static_cast<int>(view->pieces.size()));
}

// A map scene loaded from another at the end of a frame is drawn before its first update:
// the pieces the camera shows are drawn already then, and no piece has been made.
TEST(ShipViewTest, TheFirstPictureAfterASceneChangeShowsTheShipAroundTheStart) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    pf::Engine engine;
    engine.registerScene(0, "MainMenu", [](pf::Scene&) {});
    engine.registerScene(5, "Halvane", [](pf::Scene& s) { maps::buildMapSceneFrom(s, maps::mapFileFor("Halvane")); });
    ASSERT_TRUE(engine.loadSceneNow(0));
    engine.frame(1 / 60.f);
    engine.loadScene(5);
    engine.frame(1 / 60.f);
    auto* view = engine.findObjectOfType<maps::ShipView>();
    ASSERT_NE(view, nullptr);
    auto* cam = pf::Camera::main();
    ASSERT_NE(cam, nullptr);
    const pf::Rect seen = maps::ShipView::viewOf(*cam);
    int drawn = 0;
    for (auto& p : view->pieces) {
        SCOPED_TRACE(p.renderer->sprite->name);
        EXPECT_EQ(p.renderer->enabled(), overlaps(p.world, grown(seen, view->drawMargin)));
        EXPECT_FALSE(p.renderer->sprite->texture->hasPixels());
        drawn += p.renderer->enabled();
    }
    EXPECT_GT(drawn, 4);
    EXPECT_LT(drawn, static_cast<int>(view->pieces.size()));
}

}  // namespace
