// The tunnel's pictures: made only when drawn, and read back from the disk cache exactly as
// they were painted, each under its own entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/disk_cache.h"
#include "platform/core/log.h"
#include "platform/core/scene_caches.h"
#include "tests/support/picture_cache_check.h"
#include "tunnel/tunnel_art.h"

namespace {

namespace art = Corvane::art;

using Picture = testsupport::CachedPicture;

// Every picture of the mode, with every parameter value it is painted for.
std::vector<Picture> allPictures() {
    std::vector<Picture> v = {
        {"HullTile", [] { return art::hullTexture(); }},     {"SpaceTile", [] { return art::spaceTexture(); }},
        {"Drop", [] { return art::dropSprite()->texture; }}, {"DropIcon", [] { return art::dropIcon()->texture; }},
        {"Glow", [] { return art::glowSprite()->texture; }},
    };
    for (int style = 0; style < art::kBallStyles; ++style)
        v.push_back({"BallStyle" + std::to_string(style), [style] { return art::ballSprite(style)->texture; }});
    return v;
}

class TunnelArtCache : public testsupport::PictureCacheTest {};

TEST_F(TunnelArtCache, EachPictureReadBackFromTheCacheIsThePaintedOne) {
    testsupport::expectEachReadBackIsThePaintedOne(allPictures(), m_dir.file("cache"));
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
