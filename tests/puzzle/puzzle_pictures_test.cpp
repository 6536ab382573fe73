// The puzzle's pictures: enough of them, square, and cut into pieces a player can tell apart.
#include "puzzle/puzzle_pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/core/disk_cache.h"
#include "platform/core/log.h"
#include "platform/core/scene_caches.h"
#include "tests/support/temp_dir.h"

namespace {

struct PieceStats {
    double mean[3] = {0, 0, 0};
    double spread = 0;             // mean absolute deviation from the piece's mean colour, 0..255
    double largestFlat = 0;        // share of the piece taken by its most common (coarse) colour
    std::vector<double> edges[4];  // mean colour per pixel along left, top, right, bottom
};

int channel(uint32_t p, int c) { return int((p >> (8 * c)) & 0xff); }

PieceStats stats(const pf::Image& img, int piece) {
    const int s = puzzle::kPieceSize, x0 = (piece % 3) * s, y0 = (piece / 3) * s;
    PieceStats st;
    std::map<int, int> buckets;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            uint32_t p = img.at(x0 + x, y0 + y);
            for (int c = 0; c < 3; ++c) st.mean[c] += channel(p, c);
            // Colours in steps of 8: a flat area falls in one bucket, a gradient or texture does not.
            ++buckets[(channel(p, 0) >> 3) | ((channel(p, 1) >> 3) << 5) | ((channel(p, 2) >> 3) << 10)];
        }
    for (double& m : st.mean) m /= double(s) * s;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            uint32_t p = img.at(x0 + x, y0 + y);
            for (int c = 0; c < 3; ++c) st.spread += std::abs(channel(p, c) - st.mean[c]);
        }
    st.spread /= 3.0 * s * s;
    int most = 0;
    for (auto& [k, n] : buckets) most = std::max(most, n);
    st.largestFlat = double(most) / (double(s) * s);
    return st;
}

double colourDistance(const PieceStats& a, const PieceStats& b) {
    double d = 0;
    for (int c = 0; c < 3; ++c) d += (a.mean[c] - b.mean[c]) * (a.mean[c] - b.mean[c]);
    return std::sqrt(d);
}

// Mean difference between two pieces pixel by pixel: how unlike they look laid side by side.
double pixelDistance(const pf::Image& img, int a, int b) {
    const int s = puzzle::kPieceSize;
    double d = 0;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            uint32_t p = img.at((a % 3) * s + x, (a / 3) * s + y), q = img.at((b % 3) * s + x, (b / 3) * s + y);
            for (int c = 0; c < 3; ++c) d += std::abs(channel(p, c) - channel(q, c));
        }
    return d / (3.0 * s * s);
}

class Pictures : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { pf::log::setPrintLevel(pf::LogLevel::Error); }
};

TEST(PictureList, AtLeastFiveNamedPictures) {
    EXPECT_GE(puzzle::pictureNames().size(), 5u);
    puzzle::Album album;
    EXPECT_EQ(album.count(), int(puzzle::pictureNames().size()));
    EXPECT_EQ(album.pieces().size(), 9u * album.count());
    EXPECT_EQ(album.pieces()[9 * 2 + 4]->name, puzzle::pictureNames()[2] + ".4");
}

TEST_P(Pictures, PiecesAreBusyAndUnlikeEachOther) {
    int index = GetParam();
    pf::Image img = puzzle::paintPicture(index);
    ASSERT_EQ(img.width, puzzle::kPictureSize);
    ASSERT_EQ(img.height, puzzle::kPictureSize);
    if (const char* out = std::getenv("PUZZLE_PICTURES_OUT")) {  // to look at them by eye
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32, img.width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, (std::string(out) + "/" + puzzle::pictureNames()[index] + ".png").c_str());
        SDL_FreeSurface(s);
    }
    PieceStats st[9];
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        st[i] = stats(img, i);
        EXPECT_EQ(channel(img.at((i % 3) * 210 + 105, (i / 3) * 210 + 105), 3), 255) << "pictures are opaque";
        EXPECT_GT(st[i].spread, 10.0) << "a piece with next to nothing on it";
        EXPECT_LT(st[i].largestFlat, 0.35) << "a flat area fills much of the piece";
    }
    for (int a = 0; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b) {
            SCOPED_TRACE("pieces " + std::to_string(a) + " and " + std::to_string(b));
            EXPECT_GT(colourDistance(st[a], st[b]) + pixelDistance(img, a, b), 30.0);
        }
}

INSTANTIATE_TEST_SUITE_P(Each, Pictures, ::testing::Range(0, int(puzzle::pictureNames().size())),
                         [](const auto& info) { return puzzle::pictureNames()[info.param]; });

TEST(PictureAlbum, PaintsAPictureOnceAndOnlyWhenAsked) {
    puzzle::Album album;
    for (int p = 0; p < album.count(); ++p) EXPECT_FALSE(album.painted(p));
    album.prepare(3);
    EXPECT_TRUE(album.painted(3));
    EXPECT_FALSE(album.painted(2));
    auto texture = album.pieces()[27]->texture;
    ASSERT_NE(texture, nullptr);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(album.pieces()[27 + i]->texture, texture);
    EXPECT_EQ(album.whole(3)->texture, texture);
    EXPECT_EQ(album.pieces()[27 + 5]->pixelRect(), (pf::Rect{420, 210, 210, 210}));
    album.prepare(3);
    EXPECT_EQ(album.pieces()[27]->texture, texture);  // not painted again
    album.prepare(99);                                // out of range: logged, nothing else
    EXPECT_EQ(album.whole(99), nullptr);
}

// A dealt picture is kept in the disk cache under its own name: the next deal of it, on a
// later visit, shows exactly the painted picture, and never another picture's pixels.
TEST(PictureAlbum, EachPictureAndTheRingReadBackFromTheDiskCacheAreThePaintedOnes) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    testsupport::TempDir dir;
    std::vector<pf::Image> painted;
    for (int p = 0; p < int(puzzle::pictureNames().size()); ++p) painted.push_back(puzzle::paintPicture(p));
    const pf::Image ring = puzzle::selectionRing()->texture->image();  // no cache: painted
    pf::scene_caches::releaseUnused();

    pf::disk_cache::open(dir.file("cache"));
    {
        puzzle::Album first;  // a visit dealing every picture in turn
        for (int p = 0; p < first.count(); ++p) {
            SCOPED_TRACE(puzzle::pictureNames()[p] + ", first deal");
            first.prepare(p);
            EXPECT_FALSE(first.whole(p)->texture->hasPixels()) << "painted before it is drawn";
            EXPECT_EQ(first.whole(p)->texture->image().pixels, painted[p].pixels);
            pf::disk_cache::flush();  // stored at once: a shared entry would show below
        }
        EXPECT_EQ(puzzle::selectionRing()->texture->image().pixels, ring.pixels);
        pf::disk_cache::flush();
    }
    pf::scene_caches::releaseUnused();

    puzzle::Album second;  // a later visit: read straight into the renderer's memory
    std::vector<uint32_t> direct(size_t(puzzle::kPictureSize) * puzzle::kPictureSize);
    for (int p = 0; p < second.count(); ++p) {
        SCOPED_TRACE(puzzle::pictureNames()[p] + ", second deal");
        second.prepare(p);
        EXPECT_TRUE(second.whole(p)->texture->fillDirect(direct.data(), puzzle::kPictureSize * 4));
        EXPECT_EQ(direct, painted[p].pixels);
        for (int q = 0; q < p; ++q) EXPECT_NE(painted[q].pixels, painted[p].pixels) << "pictures " << q << ", " << p;
    }
    auto again = puzzle::selectionRing();
    std::vector<uint32_t> ringDirect(ring.pixels.size());
    EXPECT_TRUE(again->texture->fillDirect(ringDirect.data(), ring.width * 4));
    EXPECT_EQ(ringDirect, ring.pixels);
    pf::disk_cache::open("");
}

}  // namespace
