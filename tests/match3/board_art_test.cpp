// The board's pictures come back from the disk cache exactly as they were painted, each
// under its own entry: a second visit (or a later run) shows the same board.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match3/match3_art.h"
#include "platform/core/disk_cache.h"
#include "platform/core/log.h"
#include "platform/core/scene_caches.h"
#include "tests/support/temp_dir.h"

namespace {

struct Picture {
    std::string what;
    std::function<pf::SpriteRef()> sprite;
};

std::vector<Picture> pictures() {
    std::vector<Picture> out{
        {"tile body", [] { return match3::art::tileBody(); }},
        {"highlight", [] { return match3::art::tileHighlight(); }},
        {"burst", [] { return match3::art::clearBurst(); }},
        // Boards of the same size in one direction: their entries must still be apart.
        {"board 7x10", [] { return match3::art::boardFrame(7, 10); }},
        {"board 7x9", [] { return match3::art::boardFrame(7, 9); }},
        {"board 8x10", [] { return match3::art::boardFrame(8, 10); }},
    };
    for (int i = 0; i < static_cast<int>(match3::art::tileKinds().size()); ++i)
        out.push_back(
            {std::string("symbol ") + match3::art::tileKinds()[i].name, [i] { return match3::art::tileSymbol(i); }});
    return out;
}

// What a scene change does to the board's sprites once no scene holds them.
void letGo() { pf::scene_caches::releaseUnused(); }

class BoardArtCache : public ::testing::Test {
protected:
    void SetUp() override { pf::log::setPrintLevel(pf::LogLevel::Error); }
    void TearDown() override {
        pf::disk_cache::open("");
        letGo();
    }
    testsupport::TempDir m_dir;
};

TEST_F(BoardArtCache, EveryPictureReadBackIsThePaintedOneUnderItsOwnEntry) {
    const auto cases = pictures();
    // Painted with no cache at all, as the first run ever shows them.
    std::vector<pf::Image> painted;
    for (const auto& c : cases) painted.push_back(c.sprite()->texture->image());
    letGo();

    pf::disk_cache::open(m_dir.file("cache"));
    // Each is stored as soon as it is made, so an entry shared by two pictures would hand
    // the later one the earlier one's pixels.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what + ", first visit");
        pf::SpriteRef s = cases[i].sprite();
        EXPECT_FALSE(s->texture->hasPixels()) << "made before it is drawn";
        EXPECT_EQ(s->texture->image().pixels, painted[i].pixels);
        pf::disk_cache::flush();
    }
    letGo();

    // The next visit: read back, by the sprite and straight into a renderer's memory.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what + ", second visit");
        pf::SpriteRef s = cases[i].sprite();
        ASSERT_EQ(s->texture->width(), painted[i].width);
        ASSERT_EQ(s->texture->height(), painted[i].height);
        std::vector<uint32_t> direct(painted[i].pixels.size());
        EXPECT_TRUE(s->texture->fillDirect(direct.data(), painted[i].width * 4));
        EXPECT_EQ(direct, painted[i].pixels);
        EXPECT_EQ(s->texture->image().pixels, painted[i].pixels);
    }
    // And the pictures are worth keeping apart: no two are the same.
    for (size_t a = 0; a < cases.size(); ++a)
        for (size_t b = a + 1; b < cases.size(); ++b)
            if (painted[a].width == painted[b].width && painted[a].height == painted[b].height) {
                EXPECT_NE(painted[a].pixels, painted[b].pixels) << cases[a].what << " / " << cases[b].what;
            }
}

}  // namespace
