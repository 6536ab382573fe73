#pragma once
// Shared check for a mode's lazily made, disk-cached pictures: every one is made only when
// drawn, and read back from the disk cache exactly as it was painted, under its own entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/disk_cache.h"
#include "platform/core/log.h"
#include "platform/core/scene_caches.h"
#include "platform/render/texture.h"
#include "tests/support/temp_dir.h"

namespace testsupport {

struct CachedPicture {
    std::string name;
    std::function<std::shared_ptr<pf::Texture>()> make;
};

// The scene caches let go of everything (as after a scene change that uses none of it).
inline void forgetScenePictures() { pf::scene_caches::releaseUnused(); }

// A test with the disk cache off at its start and end, and a folder for one.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        pf::disk_cache::open("");
        forgetScenePictures();
    }
    void TearDown() override {
        forgetScenePictures();
        pf::disk_cache::open("");
    }
    testsupport::TempDir m_dir;
};

// Paints every picture with no cache, makes each with a cache (nothing before it is drawn),
// then reads each back straight from the file and through its own source: both must be the
// painted pixels. Two pictures sharing an entry would show one of them the other's pixels.
inline void expectEachReadBackIsThePaintedOne(const std::vector<CachedPicture>& pictures, const std::string& cacheDir) {
    std::vector<pf::Image> painted;
    for (const auto& p : pictures) painted.push_back(p.make()->image());
    forgetScenePictures();

    pf::disk_cache::open(cacheDir);
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        auto t = p.make();
        EXPECT_FALSE(t->hasPixels()) << "made before it was drawn";
        t->image();
    }
    pf::disk_cache::flush();
    forgetScenePictures();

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

}  // namespace testsupport
