// Pictures belong to the scenes that use them: going through every scene and back to the
// menu again and again keeps the same pictures alive as the first time round, and the art
// read back from the disk cache is the art painted.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/art/art.h"
#include "app/art/art_common.h"
#include "app_test_support.h"
#include "main/game.h"
#include "platform/ads/ads_service.h"
#include "platform/audio/audio_system.h"
#include "platform/core/disk_cache.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_caches.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_system.h"

namespace {

// The game's scenes in-process, drawn by SDL's software renderer as headless runs draw them.
class SceneRounds : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::setPrintLevel(pf::LogLevel::Error);
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        native = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(native, nullptr) << SDL_GetError();
        renderer = std::make_unique<pf::Renderer>(native);
        engine = std::make_unique<pf::Engine>();
        engine->addSystem(std::make_unique<pf::PrefsSystem>());
        engine->addSystem(std::make_unique<pf::AudioSystem>(true));
        engine->addSystem(std::make_unique<pf::PhysicsSystem>());
        ui = engine->addSystem(std::make_unique<pf::UISystem>());
        engine->addSystem(std::make_unique<pf::ads::AdsService>());
        world = engine->addSystem(std::make_unique<pf::RenderSystem>());
        crew::registerScenes(*engine);
        // As a player's game: pictures painted once, then read back.
        pf::disk_cache::open(prefs.dir().file("cache"));
    }
    void TearDown() override {
        engine.reset();
        renderer.reset();
        SDL_DestroyRenderer(native);
        SDL_FreeSurface(surface);
        SDL_Quit();
        pf::disk_cache::open("");
    }
    void show(int scene) {
        ASSERT_TRUE(engine->loadSceneNow(scene)) << scene;
        for (int i = 0; i < 2; ++i) {
            engine->frame(1 / 60.f);
            renderer->clear(pf::Color::black());
            world->render(*renderer);
            ui->render(*renderer);
            // As the game's loop does after a frame that stored something: what a visit
            // painted is read back on the next one, not painted again (until this, every
            // return to the menu in the first round painted the menu afresh).
            if (pf::disk_cache::pendingCount()) pf::disk_cache::flush();
        }
    }

    apptest::FreshPrefs prefs;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* native = nullptr;
    std::unique_ptr<pf::Renderer> renderer;
    std::unique_ptr<pf::Engine> engine;
    pf::UISystem* ui = nullptr;
    pf::RenderSystem* world = nullptr;
};

}  // namespace

// Also, what the other scenes painted goes with them: back at the menu after each scene of
// the first round, the pictures alive, their pixels and what the renderer keeps are about
// the menu's own (the menu itself varies a little between visits: an advertisement may be
// up, the crew pictures its figure is made of may still be in memory or, once another
// scene drew them at their own size, in the renderer). Before, one round
// left 200 textures and 22 MiB of pixels of scenes that were gone.
TEST_F(SceneRounds, EveryRoundThroughTheScenesEndsWithTheSamePicturesAsTheFirst) {
    std::vector<int> scenes;
    for (const auto& [index, def] : engine->sceneTable())
        if (index != 0) scenes.push_back(index);
    // Some pictures settle over a few pictures (scaled copies come from the second one on).
    auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            renderer->clear(pf::Color::black());
            world->render(*renderer);
            ui->render(*renderer);
        }
    };
    show(0);
    show(0);  // as it is after any scene change
    settle();
    const long menuCount = pf::Texture::liveCount();
    const size_t menuBytes = pf::Texture::livePixelBytes();
    const auto menu = renderer->memoryUse();
    constexpr size_t kSmallPicture = 256 * 256 * 4;
    long count = 0;
    size_t bytes = 0;
    // Three rounds show any growth (bench/scenes_bench.cpp goes ten times round and reports
    // the resident memory).
    for (int round = 0; round < 3; ++round) {
        for (int s : scenes) {
            show(s);
            show(0);
            if (round > 0) continue;
            SCOPED_TRACE(engine->sceneTable().at(s).name);
            settle();
            EXPECT_LE(pf::Texture::liveCount(), menuCount + 4);
            EXPECT_LE(pf::Texture::livePixelBytes(), menuBytes + 4 * kSmallPicture);
            const auto now = renderer->memoryUse();
            EXPECT_LE(now.nativeTextures, menu.nativeTextures + 4);
            EXPECT_LE(now.nativeBytes, menu.nativeBytes + 4 * kSmallPicture);
            EXPECT_LE(now.scaledBytes, menu.scaledBytes + kSmallPicture);
            EXPECT_LE(now.textLines, menu.textLines + 6);
            EXPECT_LE(now.fonts, menu.fonts + 3);
        }
        pf::disk_cache::flush();
        if (round == 0) {
            count = pf::Texture::liveCount();
            bytes = pf::Texture::livePixelBytes();
            continue;
        }
        SCOPED_TRACE(round);
        EXPECT_LE(pf::Texture::liveCount(), count + count / 10);
        EXPECT_LE(pf::Texture::livePixelBytes(), bytes + bytes / 10);
    }
    // Back at the menu, the other scenes' pictures are gone: fewer than the modes use.
    EXPECT_LT(count, 400);
    RecordProperty("live_textures", static_cast<int>(count));
    RecordProperty("live_pixel_bytes", static_cast<int>(bytes));
}

TEST(ArtFromDiskCache, ReadsBackExactlyWhatWasPaintedAndOtherCodesEntriesAreNotUsed) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    apptest::TempDir dir;
    pf::disk_cache::open(dir.file("cache"));
    struct Case {
        const char* what;
        std::function<pf::SpriteRef()> sprite;
        std::function<pf::Image()> painted;
    };
    const pf::Color top = pf::Color::rgb(0x49d16a), bottom = pf::Color::rgb(0x1f9a45);
    const Case cases[] = {
        {"menu background", [] { return art::spaceBackground(0); }, [] { return art::detail::paintBackground(0); }},
        {"title", [] { return art::titleLogo(); }, [] { return art::detail::paintTitleLogo(); }},
        {"crew body", [] { return art::crewBody(); }, [] { return art::detail::paintCrewBody(-1); }},
        {"walk details", [] { return art::crewWalkDetails(2); }, [] { return art::detail::paintCrewDetails(2); }},
        {"flag", [] { return art::flag(2); }, [] { return art::detail::paintFlag(2); }},
        {"icon", [] { return art::icon("star"); }, [] { return art::detail::paintIcon("star"); }},
        {"quiz picture", [] { return art::quizPicture("ship"); }, [] { return art::detail::paintQuizPicture("ship"); }},
        {"hat", [] { return art::hats()[1]; }, [] { return art::detail::paintItems(0)[1]; }},
        {"button", [&] { return art::button(top, bottom); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Image first = c.sprite()->texture->image();  // painted, and stored
        if (c.painted) {
            EXPECT_EQ(first.pixels, c.painted().pixels);
        }
        pf::disk_cache::flush();
        pf::scene_caches::releaseUnused();  // as a new scene would
        pf::Image again = c.sprite()->texture->image();
        EXPECT_EQ(again.pixels, first.pixels);
    }
    EXPECT_GE(std::distance(std::filesystem::directory_iterator(dir.file("cache")), {}), 8);
    // Entries written by other art code read as absent: a damaged-looking entry under the
    // background's key is painted over, and the picture is still right.
    pf::disk_cache::store("art-space_1", "some other version", std::vector<unsigned char>(720 * 1280 * 4, 0));
    pf::disk_cache::flush();
    EXPECT_EQ(art::spaceBackground(1)->texture->image().pixels, art::detail::paintBackground(1).pixels);
    pf::disk_cache::open("");
}

// The dresser's stage disc, drawn on the first visit, goes straight from the disk cache into
// the renderer on the next one (both dresser scenes stand on it), and it is the same picture.
TEST_F(SceneRounds, TheDresserStageIsReadBackOnTheNextVisitAsItWasPainted) {
    auto stage = [&] {
        auto* o = engine->find("Stage");
        auto* r = o ? o->getComponent<pf::SpriteRenderer>() : nullptr;
        return r ? r->sprite : nullptr;
    };
    show(2);
    ASSERT_NE(stage(), nullptr);
    const pf::Image painted = stage()->texture->image();
    pf::disk_cache::flush();
    for (int scene : {8, 2}) {
        SCOPED_TRACE(scene);
        show(0);
        show(scene);
        auto s = stage();
        ASSERT_NE(s, nullptr);
        std::vector<uint32_t> direct(painted.pixels.size());
        EXPECT_TRUE(s->texture->fillDirect(direct.data(), painted.width * 4));
        EXPECT_EQ(direct, painted.pixels);
    }
}
