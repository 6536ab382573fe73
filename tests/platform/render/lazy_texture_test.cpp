/*
 * Checks textures whose pixels come from a callback when they are first needed, comparing what
 * they draw, pixel by pixel, with ordinary textures holding the same gradient. Counters inside the
 * callbacks show how often a picture is made, filled directly, read from a keeper or handed to
 * one. The order of the draws matters, since the renderer keeps its own copy after an upload and
 * makes a scaled copy once a size has been drawn repeatedly. The last test counts live textures
 * and their pixel bytes without a renderer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/render/texture.h"
#include "tests/platform/render/offscreen.h"

using namespace pf;

namespace {

// A picture with a gradient, so every pixel tells where it came from.
Image gradient(int w, int h, uint8_t alpha = 255) {
    // Red runs from 0 to 255 left to right, green from top to bottom, blue stays at 0x40 and alpha
    // sits in the top byte. The max with 1 avoids dividing by zero when a side is one pixel long.
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.at(x, y) = uint32_t(x * 255 / std::max(1, w - 1)) | uint32_t(y * 255 / std::max(1, h - 1)) << 8 |
                           0x40u << 16 | uint32_t(alpha) << 24;
    return img;
}

// Adds nothing to Offscreen; it gives these tests their own name and the offscreen renderer.
class LazyTexture : public rendertest::Offscreen {};

}  // namespace

TEST_F(LazyTexture, MadeOnFirstDrawLetGoOnceUploadedAndDrawnLikeAPlainOne) {
    int made = 0;
    Texture lazy("lazy", 64, 48, [&] {
        ++made;
        return gradient(64, 48);
    });
    Texture plain("plain", gradient(64, 48));
    EXPECT_EQ(lazy.width(), 64);
    EXPECT_EQ(lazy.height(), 48);
    EXPECT_EQ(made, 0) << "nothing is made before it is needed";
    EXPECT_FALSE(lazy.hasPixels());

    // At its own size, then scaled over several pictures (the scaled copy comes from the
    // renderer's copy, since the pixels here are gone by then).
    const Rect sizes[] = {{10, 10, 64, 48}, {100, 10, 130, 97}, {100, 10, 130, 97}, {100, 10, 130, 97}};
    // Both textures go through the same draws in the same order, so their scaled copies settle on
    // the same picture and each pair can be compared exactly.
    for (const Rect& at : sizes) {
        renderer->clear(Color::black());
        renderer->drawTexture(lazy, {}, at);
        Image a = renderer->readPixels();
        renderer->clear(Color::black());
        renderer->drawTexture(plain, {}, at);
        Image b = renderer->readPixels();
        EXPECT_EQ(a.pixels, b.pixels) << at.x << "," << at.w;
        EXPECT_FALSE(lazy.hasPixels()) << "one copy of the picture is enough";
    }
    // Four pictures at two sizes needed the source once; the scaled copy did not call it again.
    EXPECT_EQ(made, 1);
    // Opacity is still known although the pixels have been let go.
    EXPECT_TRUE(lazy.opaque());

    // Reading the pixels makes them again; a device reset uploads them again.
    EXPECT_EQ(lazy.image().pixels, gradient(64, 48).pixels);
    // The pixels had been dropped after the upload, so image() had to call the source a second
    // time.
    EXPECT_EQ(made, 2);
    renderer->deviceReset();
    renderer->clear(Color::black());
    renderer->drawTexture(lazy, {}, {10, 10, 64, 48});
    // The bottom-right pixel of the picture, where red is 63 * 255 / 63 = 255. On the cleared
    // black target it would be 0.
    EXPECT_EQ(pixel(10 + 63, 10 + 47).r, 255);
}

TEST_F(LazyTexture, ASourceOfTheWrongSizeIsLoggedAndDrawsNothing) {
    // The size given to the constructor is a promise about what the source returns; here 32 x 32
    // is promised and 16 x 16 comes.
    Texture bad("bad", 32, 32, [] { return gradient(16, 16); });
    renderer->clear(Color::black());
    renderer->drawTexture(bad, {}, {0, 0, 32, 32});
    EXPECT_TRUE(log::contains("bad")) << "the size mismatch is named";
    EXPECT_EQ(pixel(5, 5).r, 0);
    EXPECT_EQ(bad.image().width, 32) << "the promised size holds";
    // An empty image is a wrong size too, and the promised width still holds.
    Texture empty("empty", 8, 8, [] { return Image(); });
    EXPECT_EQ(empty.image().width, 8);
}

TEST_F(LazyTexture, ADirectFillGoesStraightToTheRendererAndAFailedOneFallsBackToTheSource) {
    int made = 0, filled = 0;
    Texture tex("direct", 40, 30, [&] {
        ++made;
        return gradient(40, 30, 128);
    });
    tex.setDirectFill([&](void* pixels, int pitch) {
        ++filled;
        Image img = gradient(40, 30, 128);
        // Copied row by row, because the pitch is the renderer's and may be larger than the 40 * 4
        // = 160 bytes of a row.
        for (int y = 0; y < 30; ++y) std::memcpy(static_cast<uint8_t*>(pixels) + y * pitch, &img.pixels[y * 40], 160);
        return true;
    });
    Texture plain("plain", gradient(40, 30, 128));
    auto drawn = [&](Texture& t) {
        renderer->clear(Color::black());
        renderer->drawTexture(t, {}, {20, 20, 40, 30});
        return renderer->readPixels();
    };
    EXPECT_EQ(drawn(tex).pixels, drawn(plain).pixels);
    EXPECT_EQ(filled, 1);
    // The direct fill took the place of the source, which was not called at all.
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(tex.opaque()) << "half-transparent pixels were seen while filling";

    Texture refused("refused", 40, 30, [&] {
        ++made;
        return gradient(40, 30);
    });
    // Returning false declines the fill, and the texture then uses its source.
    refused.setDirectFill([](void*, int) { return false; });
    Texture plainOpaque("plain", gradient(40, 30));
    EXPECT_EQ(drawn(refused).pixels, drawn(plainOpaque).pixels);
    // The counter was still 0 after the first texture, so this one call belongs to the refused
    // fill.
    EXPECT_EQ(made, 1);
}

// Scaled copies kept between runs (by a keeper standing in for the disk cache): the next run
// draws the kept copy from its first picture on, the same pixels, without ever making the
// full-size picture; a keeper with no copy of that size changes nothing.
TEST_F(LazyTexture, AKeptScaledCopyStandsInFromTheFirstPictureWithoutTheFullSizePicture) {
    // Outlives both textures below, as a store on disk would outlive a run.
    std::map<std::string, std::vector<uint8_t>> kept;
    int reads = 0, keeps = 0;
    // The key holds the source rectangle and the target size, for example "0,0,64,48:130x97". The
    // texture's name is not in it, which lets "next" find what "first" left behind.
    auto keyOf = [](const Texture::ScaledCopy& c) {
        return std::to_string(c.sx) + "," + std::to_string(c.sy) + "," + std::to_string(c.sw) + "," +
               std::to_string(c.sh) + ":" + std::to_string(c.w) + "x" + std::to_string(c.h);
    };
    // Three callbacks: whether a copy is kept, read it into the renderer's memory, and store a new
    // one.
    Texture::ScaledKeeper keeper{[&](const Texture::ScaledCopy& c) { return kept.count(keyOf(c)) > 0; },
                                 [&](const Texture::ScaledCopy& c, void* pixels, int pitch) {
                                     ++reads;
                                     auto it = kept.find(keyOf(c));
                                     // The read is one memcpy of the whole copy, so it accepts
                                     // only rows packed without padding. Otherwise it returns
                                     // false and writes nothing.
                                     if (it == kept.end() || pitch != c.w * 4) return false;
                                     std::memcpy(pixels, it->second.data(), it->second.size());
                                     return true;
                                 },
                                 [&](const Texture::ScaledCopy& c, const void* pixels, int pitch) {
                                     ++keeps;
                                     const auto* p = static_cast<const uint8_t*>(pixels);
                                     kept[keyOf(c)] = std::vector<uint8_t>(p, p + size_t(pitch) * c.h);
                                 }};
    const Rect at{100, 10, 130, 97};
    auto draw = [&](Texture& t) {
        renderer->clear(Color::black());
        renderer->drawTexture(t, {}, at);
        return renderer->readPixels();
    };

    int made = 0;
    Image settled;
    {
        // Lives in its own block, so it is gone before "next" is made and only the kept map links
        // the two runs.
        Texture first("first", 64, 48, [&] {
            ++made;
            return gradient(64, 48);
        });
        first.setScaledKeeper(keeper);
        // Repeated at one size until the renderer has filtered its scaled copy; the last picture
        // is the one to match later.
        for (int i = 0; i < 3; ++i) settled = draw(first);
    }
    EXPECT_EQ(made, 1);
    ASSERT_EQ(keeps, 1) << "the copy the renderer filtered is shown to the keeper once";
    // Stops the test here if the copy is missing, since the second run depends on it.
    ASSERT_EQ(kept.count("0,0,64,48:130x97"), 1u);

    made = 0;
    Texture next("next", 64, 48, [&] {
        ++made;
        return gradient(64, 48);
    });
    next.setScaledKeeper(keeper);
    // Reads are compared from this point, so the first run's calls do not count.
    const int readsBefore = reads;
    EXPECT_EQ(draw(next).pixels, settled.pixels) << "the kept copy, from the first picture on";
    EXPECT_EQ(draw(next).pixels, settled.pixels);
    EXPECT_EQ(made, 0) << "the full-size picture is never made";
    // Two pictures, one read: the second was drawn from what the renderer already held.
    EXPECT_EQ(reads, readsBefore + 1);
    EXPECT_TRUE(next.opaque()) << "opacity is known from a copy of the whole picture";

    // Another size: nothing kept, so the usual way (made once, filtered once the size has
    // settled, then kept too).
    const Rect other{100, 10, 100, 75};
    // Five pictures at the new size give it time to settle, so the scaled copy is made and handed
    // to the keeper.
    for (int i = 0; i < 5; ++i) {
        renderer->clear(Color::black());
        renderer->drawTexture(next, {}, other);
    }
    // The kept 130 x 97 copy does not serve for 100 x 75, so the full-size picture is needed after
    // all, once.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(kept.count("0,0,64,48:100x75"), 1u);
}

TEST(TextureCount, LiveTexturesAndTheirPixelBytesAreCounted) {
    // Other textures may be alive already, so the checks compare with these starting values and
    // not with zero.
    const long count = Texture::liveCount();
    const size_t bytes = Texture::livePixelBytes();
    {
        Texture a("a", Image(10, 10));
        Texture b("b", 20, 20, [] { return Image(20, 20); });
        EXPECT_EQ(Texture::liveCount(), count + 2);
        // Texture a holds 10 * 10 * 4 = 400 bytes. Texture b is counted as live but has no pixels
        // yet.
        EXPECT_EQ(Texture::livePixelBytes(), bytes + 400);
        b.image();
        // Asking for the image makes b's pixels, 20 * 20 * 4 = 1600 bytes more.
        EXPECT_EQ(Texture::livePixelBytes(), bytes + 400 + 1600);
        // b can give up its pixels because its source can make them again.
        b.dropPixels();
        a.dropPixels();  // no source: kept
        EXPECT_EQ(Texture::livePixelBytes(), bytes + 400);
    }
    EXPECT_EQ(Texture::liveCount(), count);
    // Leaving the block destroyed both textures, which takes a's 400 bytes off the total as well.
    EXPECT_EQ(Texture::livePixelBytes(), bytes);
}
