/*
 * Builds a small scene in memory, runs one frame and checks the JSON dump of it. An interface
 * image and a world sprite must both carry their picture's name, and an image without a picture
 * must have no such entry.
 */
#include <gtest/gtest.h>

#include "platform/backend/dump.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builders.h"

namespace {

// Gives the first match, or null. The pointer leads into the dump, so the dump must outlive it.
const nlohmann::json* objectNamed(const nlohmann::json& dump, const std::string& name) {
    for (auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

TEST(DumpSprites, ObjectsNameThePictureTheyShow) {
    pf::Engine engine;
    engine.registerScene(0, "s", [](pf::Scene& s) {
        auto* canvas = pf::ui::makeCanvas(s);
        pf::ui::makeImage(canvas, "Key", pf::ui::Place::fill(), pf::Sprite::fromImage("key_7", pf::Image(2, 2)));
        pf::ui::makeImage(canvas, "Plain", pf::ui::Place::fill(), nullptr);
        s.createObject("Crew")->addComponent<pf::SpriteRenderer>()->sprite =
            pf::Sprite::fromImage("crew", pf::Image(2, 2));
    });
    ASSERT_TRUE(engine.loadSceneNow(0));
    engine.frame(1 / 60.f);
    nlohmann::json d = pf::dumpFrame(engine);
    ASSERT_NE(objectNamed(d, "Key"), nullptr);
    EXPECT_EQ((*objectNamed(d, "Key"))["sprite"], "key_7");
    EXPECT_EQ((*objectNamed(d, "Crew"))["sprite"], "crew");
    EXPECT_FALSE(objectNamed(d, "Plain")->contains("sprite"));
}

}  // namespace
