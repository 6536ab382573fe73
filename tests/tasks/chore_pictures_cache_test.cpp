// The chores' pictures go through the disk cache: each one read back is exactly the one
// painted without a cache, and no two pictures share an entry (a key that left out one of
// a picture's parameters would hand one chore's picture to another).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/disk_cache.h"
#include "platform/core/log.h"
#include "platform/core/scene_caches.h"
#include "platform/render/texture.h"
#include "tasks/card_art.h"
#include "tasks/chore_art.h"
#include "tasks/chore_look.h"
#include "tasks/distributor_art.h"
#include "tasks/drinks_art.h"
#include "tasks/manifolds_art.h"
#include "tasks/reactor_art.h"
#include "tasks/shields_art.h"
#include "tasks/temperature_art.h"
#include "tests/support/temp_dir.h"

namespace {

// Makes every listed picture three times, first painted without a cache folder, then stored into a
// new one, then read back, and compares the later two passes with the first. Pictures are held as
// callables, so the same list can be run again under each cache state. Between passes the unused
// sprites are released from memory, since a sprite still held there could answer the next request
// without touching the disk. Counting the stored files then shows whether two pictures ended up
// under one key.
struct Picture {
    std::string what;
    std::function<pf::SpriteRef()> sprite;
};

std::vector<Picture> everyPicture() {
    namespace look = tasks::look;
    namespace pictures = tasks::pictures;
    namespace art = tasks::art;
    // The two greens differ only in alpha, so a key built from red, green and blue alone would
    // make them collide.
    std::vector<Picture> all{
        {"console yellow", [] { return look::consoleSprite(pf::Color::rgb(0xffc93d)); }},
        {"console green", [] { return look::consoleSprite(pf::Color::rgb(0x7ee05a)); }},
        {"console half-faded green", [] { return look::consoleSprite(pf::Color::rgb(0x7ee05a, 0.5f)); }},
        {"screen", [] { return look::screenSprite(); }},
        {"key", [] { return look::keySprite(); }},
        {"lamp", [] { return look::lampSprite(); }},
        {"socket", [] { return look::socketSprite(); }},
        {"dial face", [] { return pictures::dialFace(); }},
        {"dial target", [] { return pictures::targetBand(); }},
        {"dial wire", [] { return pictures::wire(); }},
        {"reactor key", [] { return pictures::displayKeyBase(); }},
        {"reactor key lit", [] { return pictures::displayKeyLit(); }},
        {"reactor core", [] { return pictures::reactorCore(); }},
        {"shield cell", [] { return pictures::shieldCell(); }},
        {"gauge dial", [] { return pictures::gaugeDial(); }},
        {"gauge rotor", [] { return pictures::gaugeRotor(); }},
        {"vending cabinet", [] { return pictures::vendingCabinet(); }},
        {"vending glass", [] { return pictures::vendingGlass(); }},
        {"tray flap", [] { return pictures::trayFlap(); }},
        {"crew card", [] { return art::crewCard(); }},
        {"reader back", [] { return art::readerBack(); }},
        {"reader front", [] { return art::readerFront(); }},
        {"wallet back", [] { return art::walletBack(); }},
        {"wallet front", [] { return art::walletFront(); }},
        {"manifold board", [] { return art::manifoldBoard(); }},
        {"thermometer", [] { return art::thermometer(); }},
        {"liquid column", [] { return art::liquidColumn(); }},
        {"liquid bulb", [] { return art::liquidBulb(); }},
        {"log display", [] { return art::logDisplay(); }},
        {"cold backdrop", [] { return art::coldPanel(); }},
        {"hot backdrop", [] { return art::hotPanel(); }},
    };
    // The index is captured by value because the callables run long after the loop variable is
    // gone.
    for (int i = 0; i < 8; ++i)
        all.push_back({"chore icon " + std::to_string(i), [i] { return pictures::choreIcon(i); }});
    for (int i = 0; i < pictures::kDrinkKinds; ++i) {
        all.push_back({"drink " + std::to_string(i), [i] { return pictures::drink(i); }});
        all.push_back({"drink order " + std::to_string(i), [i] { return pictures::drinkOrder(i); }});
    }
    for (int i = 0; i < 10; ++i)
        all.push_back({"manifold key " + std::to_string(i), [i] { return art::manifoldKey(i); }});
    // With K drink kinds the list holds 31 named pictures, 8 icons, 2K drink pictures and 10 keys,
    // so 49 + 2K in all. The entry count in the test follows this size, so a picture added here
    // must also store exactly one entry of its own.
    return all;
}

// A copy of all that is compared, held by value so that it outlives the sprite and texture it was
// taken from.
struct Made {
    pf::Image image;
    pf::Vec2 pivot;
    float pixelsPerUnit;
    float border[4];
};

Made make(const Picture& p) {
    // Holding the reference keeps the sprite alive while its fields are copied; it is dropped on
    // return, which lets releaseUnused() let go of the picture.
    pf::SpriteRef s = p.sprite();
    Made m{s->texture->image(), s->pivot, s->pixelsPerUnit, {}};
    std::copy(std::begin(s->border), std::end(s->border), m.border);
    EXPECT_EQ(s->texture->width(), m.image.width) << "the size given before painting is the size painted";
    EXPECT_EQ(s->texture->height(), m.image.height);
    return m;
}

void expectSame(const Made& a, const Made& b) {
    EXPECT_EQ(a.image.width, b.image.width);
    EXPECT_EQ(a.image.height, b.image.height);
    // Compared inside EXPECT_TRUE so that a mismatch prints a short message and not two whole
    // pixel buffers. The floats below are compared exactly too, since a stored value should come
    // back unchanged.
    EXPECT_TRUE(a.image.pixels == b.image.pixels) << "pixels differ";
    EXPECT_EQ(a.pivot.x, b.pivot.x);
    EXPECT_EQ(a.pivot.y, b.pivot.y);
    EXPECT_EQ(a.pixelsPerUnit, b.pixelsPerUnit);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.border[i], b.border[i]);
}

TEST(ChorePicturesFromDiskCache, EachReadBackIsThePicturePaintedWithoutACacheUnderItsOwnEntry) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    const std::vector<Picture> all = everyPicture();
    // Painted, as with no cache folder.
    pf::disk_cache::open("");
    std::vector<Made> painted;
    for (const Picture& p : all) painted.push_back(make(p));
    // Without this the storing pass could be served the sprites just painted, and nothing would
    // reach the cache folder.
    pf::scene_caches::releaseUnused();

    testsupport::TempDir dir;
    pf::disk_cache::open(dir.file("cache"));
    // The first run paints each picture and stores it; every entry a picture of its own.
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].what + " (stored)");
        expectSame(make(all[i]), painted[i]);
    }
    // Pending writes have to be on disk before the folder is listed, or the count could come out
    // short.
    pf::disk_cache::flush();
    pf::scene_caches::releaseUnused();  // as the next scene would
    // The chores' own entries (the card's crew member comes from the shared art's entries).
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("cache")))
        entries += e.path().filename().string().starts_with("art-tasks_");
    EXPECT_EQ(entries, all.size());
    // Later visits read them back.
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].what + " (read back)");
        expectSame(make(all[i]), painted[i]);
    }
    pf::scene_caches::releaseUnused();
    // The cache is process-wide, so it is moved off the temporary folder before `dir` goes out of
    // scope and later tests start without it.
    pf::disk_cache::open("");
}

}  // namespace
