// The tunnel's pictures: made only when drawn, and read back from the disk cache exactly as
// they were painted, each under its own entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "platform/core/disk_cache.h"
#include "platform/core/log.h"
#include "platform/core/scene_caches.h"
#include "tunnel/tunnel_art.h"

namespace {

namespace art = Corvane::art;

struct Picture {
    std::string name;
    std::function<std::shared_ptr<pf::Texture>()> make;
};

// Every picture of the mode, with every parameter value it is painted for.
std::vector<Picture> allPictures() {
    std::vector<Picture> v = {
        {"HullTile", [] { return art::hullTexture(); }},
        {"SpaceTile", [] { return art::spaceTexture(); }},
        {"Drop", [] { return art::dropSprite()->texture; }},
        {"DropIcon", [] { return art::dropIcon()->texture; }},
        {"Glow", [] { return art::glowSprite()->texture; }},
    };
    for (int style = 0; style < art::kBallStyles; ++style)
        v.push_back({"BallStyle" + std::to_string(style), [style] { return art::ballSprite(style)->texture; }});
    return v;
}

// The scene caches let go of everything (as after a scene change that uses none of it).
void forgetAll() { pf::scene_caches::releaseUnused(); }

class TunnelArtCache : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::disk_cache::open("");
        forgetAll();
    }
    void TearDown() override {
        forgetAll();
        pf::disk_cache::open("");
    }
    testsupport::TempDir m_dir;
};

TEST_F(TunnelArtCache, EachPictureReadBackFromTheCacheIsThePaintedOne) {
    const auto pictures = allPictures();
    // Painted with no cache at all.
    std::vector<pf::Image> painted;
    for (const auto& p : pictures) painted.push_back(p.make()->image());
    forgetAll();

    // A first visit with a cache: made when drawn, then stored.
    pf::disk_cache::open(m_dir.file("cache"));
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        auto t = p.make();
        EXPECT_FALSE(t->hasPixels()) << "made before it was drawn";
        t->image();
    }
    pf::disk_cache::flush();
    forgetAll();

    // A later visit: straight from the file into the renderer's memory, and through the
    // picture's own source, both the same pixels as painted. Two pictures sharing an entry
    // would show one of them the other's pixels here.
    for (size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(pictures[i].name);
        auto t = pictures[i].make();
        ASSERT_TRUE(t->hasDirectFill());
        std::vector<uint32_t> direct(static_cast<size_t>(t->width()) * t->height());
        ASSERT_TRUE(t->fillDirect(direct.data(), t->width() * 4)) << "not in the cache";
        EXPECT_EQ(t->width(), painted[i].width);
        EXPECT_EQ(t->height(), painted[i].height);
        EXPECT_TRUE(direct == painted[i].pixels) << "the cached picture differs from the painted one";
        EXPECT_TRUE(t->image().pixels == painted[i].pixels);
    }
}

TEST_F(TunnelArtCache, BallStylesArePaintedApart) {
    // The style is part of the key; were the styles alike, the test above could not tell.
    const pf::Image first = art::ballSprite(0)->texture->image();
    for (int style = 1; style < art::kBallStyles; ++style) {
        SCOPED_TRACE(style);
        EXPECT_FALSE(art::ballSprite(style)->texture->image().pixels == first.pixels);
    }
}

}  // namespace
