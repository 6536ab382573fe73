#pragma once
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "app/art/art.h"
#include "platform/core/scene_caches.h"
#include "platform/render/paint.h"
#include "platform/render/text_mask.h"

// Shared by the art files: palette, outline weight and small picture operations.
namespace art::detail {

inline constexpr pf::Color kInk = pf::Color::rgb(0x1c1f2e);  // every outline
inline constexpr float kOutline = 7.f;                       // outline width on the crew canvas
inline constexpr pf::Color kGlass = pf::Color::rgb(0x8fd3ee);
inline constexpr pf::Color kGlassDark = pf::Color::rgb(0x3f7fa6);

// `src` over `dst`, same size, pixel for pixel.
void over(pf::Image& dst, const pf::Image& src, float alpha = 1);
// Multiplies the colour channels (what a sprite tint does on screen).
void tint(pf::Image& img, pf::Color c);
SpriteRef makeSprite(const std::string& name, pf::Image img, pf::Vec2 pivot = {0.5f, 0.5f}, float ppu = 100);
SpriteRef crewSprite(const std::string& name, pf::Image img);  // crew canvas pivot

// A sprite of w x h whose picture is made only when it is first drawn or read: read back
// from the disk cache under `key` (which must name every parameter of the painting), or
// painted by `paint` and then stored there. The pixels are let go once the renderer holds
// its copy.
SpriteRef lazySprite(const std::string& name, const std::string& key, int w, int h, std::function<pf::Image()> paint,
                     pf::Vec2 pivot = {0.5f, 0.5f}, float ppu = 100);
SpriteRef lazyCrewSprite(const std::string& name, std::function<pf::Image()> paint);  // crew canvas, key = name
// The picture stored under `key`, or `paint()` (then stored). What lazySprite's source does.
pf::Image cachedPicture(const std::string& key, int w, int h, const std::function<pf::Image()>& paint);
// Version of the art code: a hash of its sources made at build time; cached pictures made
// by other code are not used.
const char* artVersion();

// Sprites of the scenes that use them: an entry stays while anything but the cache holds it,
// and once a new scene has been built without it, it is let go (and made again, from the
// disk cache when there is one, the next time it is asked for).
template <class Key, class Value = SpriteRef>
using SpriteCache = pf::scene_caches::Cache<Key, Value>;

// The picture cache of every art function that keeps one picture (or one set) under a key
// of its own: the first call under `key` makes it with `make`, later calls return it while a
// scene holds it (SpriteCache). `key` must name the picture across the game: the disk-cache
// key serves.
SpriteRef cachedSprite(const std::string& key, const std::function<SpriteRef()>& make);
// lazySprite(name, key, ...) kept so, under `key`.
SpriteRef cachedSprite(const std::string& name, const std::string& key, int w, int h, std::function<pf::Image()> paint,
                       pf::Vec2 pivot = {0.5f, 0.5f}, float ppu = 100);
// What most pictures are: a painting on a clear w x h picture.
using Painting = std::function<void(pf::Painter&)>;
std::function<pf::Image()> painted(int w, int h, Painting paint);
SpriteRef cachedSprite(const std::string& name, const std::string& key, int w, int h, Painting paint,
                       pf::Vec2 pivot = {0.5f, 0.5f}, float ppu = 100);
// The frames of one animation (or any set of sprites that go together), kept as one entry.
const std::vector<SpriteRef>& cachedSprites(const std::string& key,
                                            const std::function<std::vector<SpriteRef>()>& make);
// A texture drawn tiled or stretched, kept so under `key`.
std::shared_ptr<pf::Texture> cachedTexture(const std::string& key,
                                           const std::function<std::shared_ptr<pf::Texture>()>& make);

// Text as an alpha mask, for the art files (platform/render/text_mask.h).
using pf::textMask;
}  // namespace art::detail

namespace art::detail {
// Points along an ellipse arc (degrees, y down), for hat domes and curved shapes.
std::vector<pf::Vec2> ellipseArc(pf::Vec2 c, pf::Vec2 r, float fromDeg, float toDeg, int steps = 32);
// Fill then ink outline, the house look of every item.
void inkedPolygon(pf::Painter& p, const std::vector<pf::Vec2>& pts, const pf::Fill& f, float w = kOutline);
void inkedCircle(pf::Painter& p, pf::Vec2 c, float r, const pf::Fill& f, float w = kOutline);
void inkedEllipse(pf::Painter& p, pf::Vec2 c, pf::Vec2 r, const pf::Fill& f, float w = kOutline, float angle = 0);
void inkedRect(pf::Painter& p, pf::Rect r, float corner, const pf::Fill& f, float w = kOutline);
// `mask` stamped `count` times around a circle of `radius` about `at` (a thick rim), as that
// many fillMask calls with `f` faded by `alpha` would paint it (to within the anti-aliasing),
// blended once.
void stampAround(pf::Painter& p, const pf::Image& mask, pf::Vec2 at, float radius, int count, const pf::Fill& f,
                 float alpha = 1);
// Several such rims of one mask, painted in order (a drop shadow, then an outline), sharing
// the work of measuring the mask.
struct Stamping {
    pf::Vec2 offset;  // from `at`
    float radius;
    int count;
    pf::Fill fill;
    float alpha = 1;
};
void stampAround(pf::Painter& p, const pf::Image& mask, pf::Vec2 at, std::span<const Stamping> rings);
// Keeps `img` only where `mask` has alpha (multiplies alpha).
void clipTo(pf::Image& img, const pf::Image& mask);
}  // namespace art::detail

namespace art::detail {
// The painters behind the cached functions, uncached: each call paints afresh (benchmarks).
pf::Image paintCrewBody(int frame);  // -1 stands still
pf::Image paintCrewDetails(int frame);
std::vector<pf::Image> paintItems(int group);  // 0 hats, 1 costumes, 2 pets
pf::Image paintFlag(int index);
pf::Image paintIcon(const std::string& name);
pf::Image paintQuizPicture(const std::string& name);
pf::Image paintBackground(int variant);
pf::Image paintTitleLogo();
}  // namespace art::detail
