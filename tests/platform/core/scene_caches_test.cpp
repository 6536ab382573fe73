// A scene cache keeps an entry while anything but the cache holds it, lets it go once a scene
// has been built without it, and makes it again when it is next asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_caches.h"

namespace {

using Frames = std::vector<std::shared_ptr<int>>;

TEST(SceneCache, AHeldEntryStaysAndAnUnheldOneIsMadeAgainAfterTheNextScene) {
    pf::scene_caches::Cache<std::string, std::shared_ptr<int>> cache;
    int made = 0;
    auto make = [&] { return std::make_shared<int>(++made); };

    std::shared_ptr<int> held = cache.get("held", make);
    const std::shared_ptr<int>* dropped = &cache.get("dropped", make);
    EXPECT_EQ(cache.get("held", make), held) << "asked again, the same entry";
    EXPECT_EQ(made, 2);
    EXPECT_EQ(**dropped, 2);

    pf::scene_caches::releaseUnused();
    EXPECT_EQ(cache.get("held", make), held) << "still held by the scene";
    EXPECT_EQ(*cache.get("dropped", make), 3) << "let go, then made again";
}

TEST(SceneCache, FramesOfOneEntryGoTogetherOnceNoneIsHeld) {
    pf::scene_caches::Cache<int, Frames> cache;
    int made = 0;
    auto make = [&] { return Frames{std::make_shared<int>(++made), std::make_shared<int>(++made)}; };

    std::shared_ptr<int> oneFrame = cache.get(0, make)[1];
    pf::scene_caches::releaseUnused();
    EXPECT_EQ(cache.get(0, make)[1], oneFrame) << "one frame held keeps the whole set";
    EXPECT_EQ(made, 2);

    oneFrame.reset();
    pf::scene_caches::releaseUnused();
    EXPECT_EQ(*cache.get(0, make)[0], 3) << "none held: the set goes and is made again";
}

}  // namespace
