/*
 * Checks the pictures that the art functions supply, by reading the pixels, size, pivot and
 * borders of the sprites they return. The tests cover how many items there are, whether layers
 * line up on the body, caching, and the fallback for unknown names and indexes. Most of them pass
 * their sprites through one helper that requires a texture with visible paint. The last test draws
 * the pictures onto one sheet, saves it as a PNG and loads it back.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/art/art.h"
#include "platform/core/log.h"
#include "platform/render/paint.h"
#include "tests/support/temp_dir.h"

namespace {

// Alpha sits in the top byte of a packed pixel, so one pixel with a non-zero top byte is enough.
bool hasPaint(const pf::Image& img) {
    for (uint32_t p : img.pixels)
        if (p >> 24) return true;
    return false;
}

// An ASSERT that fails here returns from this helper but not from the calling test. The label in
// what tells which picture failed.
void expectSprite(const pf::SpriteRef& s, const std::string& what) {
    ASSERT_TRUE(s) << what;
    ASSERT_TRUE(s->texture) << what;
    EXPECT_FALSE(s->texture->image().empty()) << what;
    EXPECT_TRUE(hasPaint(s->texture->image())) << what;
}

TEST(Art, CountsOfDresserItemsColoursAndFlags) {
    EXPECT_GE(art::hats().size(), 8u);
    EXPECT_GE(art::costumes().size(), 6u);
    EXPECT_GE(art::pets().size(), 6u);
    ASSERT_EQ(art::crewColors().size(), 12u);
    for (const char* name :
         {"red", "blue", "green", "pink", "orange", "yellow", "black", "white", "purple", "brown", "cyan", "lime"}) {
        bool found = false;
        // Goes through the whole list and keeps a match once found, so the order of the colours
        // does not matter.
        for (auto& c : art::crewColors()) found |= c.name == name;
        EXPECT_TRUE(found) << name;
    }
    for (int i = 0; i < 3; ++i) expectSprite(art::flag(i), "flag");
    // The three flags differ from one another.
    EXPECT_NE(art::flag(0)->texture->image().pixels, art::flag(1)->texture->image().pixels);
    // Flags 1 and 2 are not compared with each other here; both are compared with flag 0.
    EXPECT_NE(art::flag(0)->texture->image().pixels, art::flag(2)->texture->image().pixels);
}

// Details, walk frames, hats, costumes and pets are laid over the body at the same place. They
// line up only if canvas size, pivot and pixels per unit all agree with the body's.
TEST(Art, ItemsShareTheBodyCanvasAndPivot) {
    auto body = art::crewBody();
    expectSprite(body, "body");
    expectSprite(art::crewDetails(), "details");
    std::vector<pf::SpriteRef> layered{art::crewDetails()};
    for (int f = 0; f < art::kWalkFrames; ++f)
        layered.push_back(art::crewWalkBody(f)), layered.push_back(art::crewWalkDetails(f));
    for (auto* list : {&art::hats(), &art::costumes(), &art::pets()})
        for (auto& s : *list) layered.push_back(s);
    for (auto& s : layered) {
        expectSprite(s, s->name);
        EXPECT_EQ(s->texture->width(), body->texture->width()) << s->name;
        EXPECT_EQ(s->texture->height(), body->texture->height()) << s->name;
        EXPECT_EQ(s->pivot, body->pivot) << s->name;
        EXPECT_EQ(s->pixelsPerUnit, body->pixelsPerUnit) << s->name;
    }
}

// Frames 0 and 2 must differ in their pixels. The index wraps at both ends: 5 gives frame 1 and -1
// gives frame 3. A plain C++ remainder would not do for the second, since -1 % 4 is -1.
TEST(Art, WalkFramesMoveTheLegsAndWrap) {
    EXPECT_NE(art::crewWalkBody(0)->texture->image().pixels, art::crewWalkBody(2)->texture->image().pixels);
    EXPECT_EQ(art::crewWalkBody(5), art::crewWalkBody(1));
    EXPECT_EQ(art::crewWalkBody(-1), art::crewWalkBody(3));
}

TEST(Art, BodyIsNeutralSoATintColoursIt) {
    // Grey means that red, green and blue are nearly equal, here within 0.03, or about 7 steps of
    // 255. A colour cast in the body would shift each crew colour laid over it.
    for (uint32_t p : art::crewBody()->texture->image().pixels) {
        pf::Color c = pf::unpackRGBA(p);
        // Pixels less than half opaque, such as the empty surround and faint edges, are left out.
        if (c.a < 0.5f) continue;
        ASSERT_NEAR(c.r, c.g, 0.03f);
        ASSERT_NEAR(c.g, c.b, 0.03f);
    }
}

TEST(Art, CachedCallsReturnTheSameSprite) {
    EXPECT_EQ(art::crewBody(), art::crewBody());
    EXPECT_EQ(art::icon("star"), art::icon("star"));
    EXPECT_EQ(art::quizPicture("ship"), art::quizPicture("ship"));
    // Both calls build their colours anew, so the match has to come from the colour values.
    EXPECT_EQ(art::roundedPanel(pf::Color::black(), pf::Color::white()),
              art::roundedPanel(pf::Color::black(), pf::Color::white()));
}

TEST(Art, UiSpritesAreNineSliced) {
    for (auto s : {art::roundedPanel(pf::Color::rgb(0x222244), pf::Color::white()),
                   art::button(pf::Color::rgb(0x88ee88), pf::Color::rgb(0x228822))}) {
        expectSprite(s, s->name);
        float w = float(s->texture->width()), h = float(s->texture->height());
        EXPECT_GT(s->border[0], 0);
        EXPECT_GT(s->border[1], 0);
        // Borders 0 and 2 share the width, 1 and 3 the height. Their sums must stay below the full
        // size, or no middle would be left to stretch.
        EXPECT_LT(s->border[0] + s->border[2], w);
        EXPECT_LT(s->border[1] + s->border[3], h);
    }
}

TEST(Art, EveryNamedPictureExistsAndUnknownNamesWarn) {
    for (auto& n : art::iconNames()) expectSprite(art::icon(n), n);
    for (auto& n : art::quizPictureNames()) expectSprite(art::quizPicture(n), n);
    // The log is emptied before each lookup, so the text found afterwards can only come from that
    // lookup.
    pf::log::clear();
    auto unknown = art::icon("no-such-icon");
    expectSprite(unknown, "placeholder");
    EXPECT_TRUE(pf::log::contains("no-such-icon"));
    EXPECT_NE(unknown->texture->image().pixels, art::icon("star")->texture->image().pixels);
    pf::log::clear();
    expectSprite(art::quizPicture("no-such-picture"), "question fallback");
    EXPECT_TRUE(pf::log::contains("no-such-picture"));
    pf::log::clear();
    // The flags in use are 0 to 2, so 7 must still give a drawable sprite and leave a warning.
    expectSprite(art::flag(7), "flag fallback");
    EXPECT_TRUE(pf::log::contains("flag"));
}

TEST(Art, BackgroundsAndLogo) {
    for (int v = 0; v < art::kBackgroundVariants; ++v) {
        auto s = art::spaceBackground(v);
        expectSprite(s, "background");
        // Stored small but placed as a full 720x1280 canvas picture: same world size as at
        // 100 pixels per unit, and opaque to every edge (nothing of the camera shows through).
        const pf::Image& img = s->texture->image();
        // The stored image is smaller by the background scale, so multiplying back must give the
        // canvas exactly, with no rounding. At 100 pixels per unit a width of 720 is 7.2 world
        // units.
        EXPECT_EQ(img.width * art::kBackgroundScale, art::kBackgroundW);
        EXPECT_EQ(img.height * art::kBackgroundScale, art::kBackgroundH);
        EXPECT_FLOAT_EQ(s->worldSize().x, art::kBackgroundW / 100.f);
        EXPECT_FLOAT_EQ(s->worldSize().y, art::kBackgroundH / 100.f);
        // Counts the pixels that are not fully opaque, so a bad picture gives one failure with a
        // total instead of one for each pixel.
        size_t clear = 0;
        for (uint32_t px : img.pixels) clear += (px >> 24) != 255;
        EXPECT_EQ(clear, 0u) << "variant " << v;
    }
    // A variant out of range falls back to the first background.
    EXPECT_EQ(art::spaceBackground(99), art::spaceBackground(0));
    expectSprite(art::titleLogo(), "logo");
}

// Lays every picture out on one sheet for a person to look at: kept in the folder named by
// CREW_ART_SHEET when it is set.
TEST(Art, WritesContactSheet) {
    pf::Image sheet(1800, 1700, pf::packRGBA(pf::Color::rgb(0x30344a)));
    pf::Painter p(sheet);
    float x = 10, y = 10, rowH = 0;
    // Places pictures from left to right and starts a new row when one would pass the right edge.
    // A picture 200 wide at x = 1650 would end at 1850, past 1800, so it goes to x = 10, below the
    // tallest picture of the row by a gap of 10.
    auto put = [&](const pf::Image& img, float scale) {
        float w = img.width * scale, h = img.height * scale;
        if (x + w > sheet.width) x = 10, y += rowH + 10, rowH = 0;
        p.drawImage(img, {x, y, w, h});
        x += w + 10, rowH = std::max(rowH, h);
    };
    const auto& colors = art::crewColors();
    for (size_t i = 0; i < colors.size(); ++i) {
        // The first four colours pass 0 to 3 as the second argument and the others pass -1, so the
        // sheet shows different poses.
        pf::Image img = art::crewPicture(colors[i].color, i < 4 ? int(i) : -1);
        // The costume is painted first, then the pet, then the hat, so later layers cover earlier
        // ones. The remainder reuses items when a list is shorter than the colours: with 6
        // costumes, colour 6 wears costume 0 again.
        pf::Painter(img).drawImage(art::costumes()[i % art::costumes().size()]->texture->image(),
                                   {0, 0, float(img.width), float(img.height)});
        pf::Painter(img).drawImage(art::pets()[i % art::pets().size()]->texture->image(),
                                   {0, 0, float(img.width), float(img.height)});
        pf::Painter(img).drawImage(art::hats()[i % art::hats().size()]->texture->image(),
                                   {0, 0, float(img.width), float(img.height)});
        put(img, 0.6f);
    }
    for (int i = 0; i < 3; ++i) put(art::flag(i)->texture->image(), 1);
    put(art::roundedPanel(pf::Color::rgb(0x2b2f55), pf::Color::rgb(0x8fd3ee))->texture->image(), 1);
    put(art::button(pf::Color::rgb(0x7ee081), pf::Color::rgb(0x2a9d4c))->texture->image(), 1);
    put(art::titleLogo()->texture->image(), 0.6f);
    for (auto& n : art::iconNames()) put(art::icon(n)->texture->image(), 0.6f);
    // The scale factor makes up for the small stored size, so a background takes 0.2 of its canvas
    // on the sheet: 144 by 256 for 720x1280.
    for (int v = 0; v < art::kBackgroundVariants; ++v)
        put(art::spaceBackground(v)->texture->image(), 0.2f * art::kBackgroundScale);
    for (auto& n : art::quizPictureNames()) put(art::quizPicture(n)->texture->image(), 0.45f);
    // The surface borrows the sheet's pixels without copying them, so the sheet must live until
    // the surface is freed, and freeing it leaves the pixels alone. The row length is 4 bytes for
    // each pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(sheet.pixels.data(), sheet.width, sheet.height, 32,
                                                        sheet.width * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    testsupport::TempDir tmp;
    const char* keep = std::getenv("CREW_ART_SHEET");
    // Without the environment variable the file goes to the temporary folder, which is removed
    // when tmp goes out of scope.
    const std::string path = keep ? std::string(keep) + "/art-sheet.png" : tmp.file("art-sheet.png");
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    // Loading the file again shows that a readable PNG of the right size was written, beyond what
    // the save's return code tells.
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_TRUE(back) << path;
    EXPECT_EQ(back->w, sheet.width);
    EXPECT_EQ(back->h, sheet.height);
    SDL_FreeSurface(back);
}

}  // namespace
