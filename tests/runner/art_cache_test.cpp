// The runner's pictures: made only when drawn, and read back from the disk cache exactly as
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
#include "runner/runner_art.h"
#include "tests/support/picture_cache_check.h"

namespace {

namespace art = runner::art;
using pf::Color;

using Picture = testsupport::CachedPicture;

// Every picture of the mode, with every parameter value it is painted for (two body colours,
// so a key without the colour shows up).
std::vector<Picture> allPictures() {
    std::vector<Picture> v = {
        {"Deck", [] { return art::deckTexture(); }},
        {"Hull", [] { return art::hullTexture(); }},
        {"Drone", [] { return art::drone()->texture; }},
        {"LaserBeam", [] { return art::laserBeam()->texture; }},
        {"LaserSplash", [] { return art::laserSplash()->texture; }},
        {"Crystals", [] { return art::crystals()->texture; }},
        {"Particle", [] { return art::particle()->texture; }},
    };
    const std::pair<const char*, Color> bodies[] = {{"Red", Color::rgb(0xd63c3c)}, {"Green", Color::rgb(0x3cd66a)}};
    for (auto [colour, body] : bodies) {
        const std::string c = colour;
        v.push_back({c + "Stand", [body] { return art::standFrame(body)->texture; }});
        using Frames = std::vector<pf::SpriteRef> (*)(Color);
        const std::pair<const char*, Frames> sets[] = {
            {"Walk", art::walkFrames}, {"Jump", art::jumpFrames}, {"Death", art::deathFrames}};
        for (auto [set, frames] : sets)
            for (size_t i = 0; i < frames(body).size(); ++i)
                v.push_back({c + set + std::to_string(i), [body, frames, i] { return frames(body)[i]->texture; }});
    }
    for (size_t i = 0; i < art::mineSkins().size(); ++i)
        v.push_back({"Mine" + std::to_string(i), [i] { return art::mineSkins()[i]->texture; }});
    const std::pair<const char*, art::Pit> pits[] = {
        {"Breach", art::Pit::Breach}, {"Acid", art::Pit::Acid}, {"Chasm", art::Pit::Chasm}};
    for (auto [name, kind] : pits) {
        const std::string n = name;
        v.push_back({n + "Shaft", [kind] { return art::pitShaft(kind)->texture; }});
        for (size_t i = 0; i < art::pitLips(kind).size(); ++i)
            v.push_back({n + "Lip" + std::to_string(i), [kind, i] { return art::pitLips(kind)[i]->texture; }});
    }
    return v;
}

class RunnerArtCache : public testsupport::PictureCacheTest {};

TEST_F(RunnerArtCache, EachPictureReadBackFromTheCacheIsThePaintedOne) {
    testsupport::expectEachReadBackIsThePaintedOne(allPictures(), m_dir.file("cache"));
}

TEST_F(RunnerArtCache, ADeathFrameMissingFromTheCacheIsPaintedWithTheOthersAlike) {
    // The death frames are painted as one batch; a cache holding only some of them must still
    // give the others as painted on their own.
    const Color body = Color::rgb(0x4f8dff);
    std::vector<pf::Image> painted;
    for (const auto& f : art::deathFrames(body)) painted.push_back(f->texture->image());
    testsupport::forgetScenePictures();
    pf::disk_cache::open(m_dir.file("cache"));
    art::deathFrames(body)[2]->texture->image();  // only this one drawn and stored
    pf::disk_cache::flush();
    testsupport::forgetScenePictures();
    auto frames = art::deathFrames(body);
    ASSERT_EQ(frames.size(), painted.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(frames[i]->texture->image().pixels == painted[i].pixels);
    }
}

}  // namespace
