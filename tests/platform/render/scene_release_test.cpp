// What the renderer keeps for a scene (its copies of pictures, scaled copies, text lines,
// fonts) goes once another scene has been built and has drawn its first picture without it;
// what the new scene draws stays, and what is let go draws the same when it is needed again.
#include <gtest/gtest.h>

#include "platform/core/scene_caches.h"
#include "platform/render/texture.h"
#include "tests/platform/render/offscreen.h"

using namespace pf;

namespace {

class SceneRelease : public rendertest::Offscreen {
protected:
    // One picture: the old scene's or the new one's pictures and text.
    void picture(bool oldScene) {
        renderer->clear(Color::black());
        if (oldScene) {
            renderer->drawTexture(oldTex, {}, {0, 0, 40, 40});
            renderer->drawTexture(oldScaled, {}, {100, 0, 120, 90});
            renderer->drawText("Old scene", oldStyle, {0, 200, 400, 60});
        }
        renderer->drawTexture(shared, {}, {300, 0, 40, 40});
        renderer->drawText("Both scenes", sharedStyle, {0, 300, 400, 60});
    }
    Texture oldTex{"old", solid(40, 40, Color::rgb(0xff0000))};
    int oldScaledPaints = 0;
    Texture oldScaled{"old-scaled", 40, 30, [this] {
                          ++oldScaledPaints;
                          return solid(40, 30, Color::rgb(0x00ff00));
                      }};
    Texture shared{"shared", solid(40, 40, Color::rgb(0x0000ff))};
    TextStyle oldStyle = [] {
        TextStyle s;
        s.size = 41;
        return s;
    }();
    TextStyle sharedStyle;
};

}  // namespace

TEST_F(SceneRelease, TheOldScenesCopiesGoAfterTheNewScenesFirstPictureAndComeBackTheSame) {
    for (int i = 0; i < 3; ++i) picture(true);  // the scaled copy is made from the second picture
    const pf::Image before = renderer->readPixels();
    ASSERT_NE(oldTex.native, nullptr);
    ASSERT_GE(renderer->memoryUse().scaledCopies, 1u);
    ASSERT_EQ(renderer->memoryUse().textLines, 2u);
    ASSERT_EQ(renderer->memoryUse().fonts, 2u);

    scene_caches::releaseUnused();  // what the engine does once a new scene is built
    picture(false);
    EXPECT_NE(oldTex.native, nullptr) << "nothing goes before the new scene has drawn";
    picture(false);
    auto use = renderer->memoryUse();
    EXPECT_EQ(oldTex.native, nullptr);
    EXPECT_EQ(use.scaledCopies, 0u);
    EXPECT_EQ(use.scaledBytes, 0u);
    EXPECT_EQ(use.textLines, 1u) << "only the line the new scene draws";
    EXPECT_EQ(use.fonts, 1u);
    EXPECT_NE(shared.native, nullptr) << "drawn by both scenes: kept";
    EXPECT_EQ(use.nativeTextures, 1u);

    // Back to the old scene: everything is made again and looks as it did.
    const int paints = oldScaledPaints;
    scene_caches::releaseUnused();
    for (int i = 0; i < 3; ++i) picture(true);
    EXPECT_EQ(oldScaledPaints, paints + 1) << "its picture made again, once";
    EXPECT_EQ(renderer->readPixels().pixels, before.pixels);
}

TEST_F(SceneRelease, ANewSceneDrawingTheSamePicturesKeepsEveryCopy) {
    for (int i = 0; i < 3; ++i) picture(true);
    const int paints = oldScaledPaints;
    const auto use = renderer->memoryUse();
    scene_caches::releaseUnused();
    for (int i = 0; i < 3; ++i) picture(true);
    EXPECT_EQ(oldScaledPaints, paints);
    const auto after = renderer->memoryUse();
    EXPECT_EQ(after.nativeTextures, use.nativeTextures);
    EXPECT_EQ(after.scaledCopies, use.scaledCopies);
    EXPECT_EQ(after.textLines, use.textLines);
    EXPECT_EQ(after.fonts, use.fonts);
    EXPECT_GT(renderer->stats().textCacheHits, 0);
}
