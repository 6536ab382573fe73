#include "app/art/art_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/art/art_version.h"
#include "platform/core/disk_cache.h"
#include "platform/core/log.h"

namespace art::detail {

void over(pf::Image& dst, const pf::Image& src, float alpha) {
    if (dst.width != src.width || dst.height != src.height) {
        pf::log::warning("art: layer size mismatch, layer skipped");
        return;
    }
    pf::Painter p(dst);
    p.drawImage(src, {0, 0, float(src.width), float(src.height)}, alpha);
}

void tint(pf::Image& img, pf::Color c) {
    // Per-channel factors in 0..256 fixed point; empty pixels stay empty whatever the tint.
    auto factor = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 256.f + 0.5f); };
    const uint32_t fr = factor(c.r), fg = factor(c.g), fb = factor(c.b), fa = factor(c.a);
    for (uint32_t& px : img.pixels) {
        if ((px >> 24) == 0) continue;
        uint32_t r = ((px & 0xff) * fr + 128) >> 8, g = (((px >> 8) & 0xff) * fg + 128) >> 8;
        uint32_t b = (((px >> 16) & 0xff) * fb + 128) >> 8, a = ((px >> 24) * fa + 128) >> 8;
        px = std::min(r, 255u) | std::min(g, 255u) << 8 | std::min(b, 255u) << 16 | std::min(a, 255u) << 24;
    }
}

SpriteRef makeSprite(const std::string& name, pf::Image img, pf::Vec2 pivot, float ppu) {
    auto s = pf::Sprite::fromImage(name, std::move(img), ppu);
    s->pivot = pivot;
    return s;
}

SpriteRef crewSprite(const std::string& name, pf::Image img) {
    return makeSprite(name, std::move(img), {0.5f, 1.f - kCrewFeetY / kCrewH});
}

const char* artVersion() { return CREW_ART_VERSION; }

pf::Image cachedPicture(const std::string& key, int w, int h, const std::function<pf::Image()>& paint) {
    const size_t bytes = static_cast<size_t>(std::max(0, w)) * std::max(0, h) * 4;
    pf::Image img;
    bool read = pf::disk_cache::read("art-" + key, artVersion(), [&](size_t size) -> void* {
        if (size != bytes || bytes == 0) return nullptr;
        img = pf::Image(w, h);
        return img.pixels.data();
    });
    if (read) return img;
    img = paint();
    if (pf::disk_cache::enabled() && img.width == w && img.height == h) {
        std::vector<unsigned char> copy(bytes);
        std::memcpy(copy.data(), img.pixels.data(), bytes);
        pf::disk_cache::store("art-" + key, artVersion(), std::move(copy));
    }
    return img;
}

namespace {
// A w x h picture read from the disk cache straight into `pixels` (rows `pitch` apart).
bool readPicture(const std::string& key, std::string_view version, int w, int h, void* pixels, int pitch) {
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    if (pitch != w * 4) return false;
    return pf::disk_cache::read(key, version, [&](size_t size) { return size == bytes ? pixels : nullptr; });
}
}  // namespace

SpriteRef lazySprite(const std::string& name, const std::string& key, int w, int h, std::function<pf::Image()> paint,
                     pf::Vec2 pivot, float ppu) {
    auto s = pf::Sprite::fromSource(
        name, w, h, [key, w, h, paint = std::move(paint)] { return cachedPicture(key, w, h, paint); }, ppu);
    s->pivot = pivot;
    // A picture already in the disk cache goes straight from the file to the renderer.
    if (pf::disk_cache::enabled())
        s->texture->setDirectFill([key, w, h](void* pixels, int pitch) {
            return readPicture("art-" + key, artVersion(), w, h, pixels, pitch);
        });
    // Big pictures drawn at another size (backgrounds, the title, figures in a window that is
    // not the reference size) keep their scaled copies too, so later starts never make the
    // full-size picture. A few entries per picture, whatever the window sizes seen.
    constexpr int kKeptMinPixels = 128 * 128, kSlots = 4;
    if (pf::disk_cache::enabled() && w * h >= kKeptMinPixels) {
        auto entry = [key](const pf::Texture::ScaledCopy& c) {
            const unsigned slot =
                static_cast<unsigned>(c.sx * 31 + c.sy * 37 + c.sw * 41 + c.sh * 43 + c.w * 47 + c.h * 53) % kSlots;
            char size[96];
            std::snprintf(size, sizeof size, "@%d,%d,%d,%d:%dx%d", c.sx, c.sy, c.sw, c.sh, c.w, c.h);
            return std::pair{"art-" + key + "-scaled" + std::to_string(slot), artVersion() + std::string(size)};
        };
        s->texture->setScaledKeeper(
            {[entry](const pf::Texture::ScaledCopy& c) { return pf::disk_cache::has(entry(c).first); },
             [entry](const pf::Texture::ScaledCopy& c, void* pixels, int pitch) {
                 auto [k, version] = entry(c);
                 return readPicture(k, version, c.w, c.h, pixels, pitch);
             },
             // At most a few writes a run: a picture whose drawn size keeps changing (an
             // animation, a window being resized) does not keep rewriting its entries.
             [entry, writes = std::make_shared<int>(0)](const pf::Texture::ScaledCopy& c, const void* pixels,
                                                        int pitch) {
                 if (pitch != c.w * 4 || *writes >= kSlots) return;
                 ++*writes;
                 const auto* p = static_cast<const unsigned char*>(pixels);
                 auto [k, version] = entry(c);
                 pf::disk_cache::store(k, version,
                                       std::vector<unsigned char>(p, p + static_cast<size_t>(c.w) * c.h * 4));
             }});
    }
    return s;
}

SpriteRef lazyCrewSprite(const std::string& name, std::function<pf::Image()> paint) {
    return lazySprite(name, name, kCrewW, kCrewH, std::move(paint), {0.5f, 1.f - kCrewFeetY / kCrewH});
}

SpriteRef cachedSprite(const std::string& key, const std::function<SpriteRef()>& make) {
    static SpriteCache<std::string> cache;
    return cache.get(key, make);
}

SpriteRef cachedSprite(const std::string& name, const std::string& key, int w, int h, std::function<pf::Image()> paint,
                       pf::Vec2 pivot, float ppu) {
    return cachedSprite(key, [&] { return lazySprite(name, key, w, h, std::move(paint), pivot, ppu); });
}

std::function<pf::Image()> painted(int w, int h, Painting paint) {
    return [w, h, paint = std::move(paint)] {
        pf::Image img(w, h);
        pf::Painter p(img);
        paint(p);
        return img;
    };
}

SpriteRef cachedSprite(const std::string& name, const std::string& key, int w, int h, Painting paint, pf::Vec2 pivot,
                       float ppu) {
    return cachedSprite(name, key, w, h, painted(w, h, std::move(paint)), pivot, ppu);
}

const std::vector<SpriteRef>& cachedSprites(const std::string& key,
                                            const std::function<std::vector<SpriteRef>()>& make) {
    static SpriteCache<std::string, std::vector<SpriteRef>> cache;
    return cache.get(key, make);
}

std::shared_ptr<pf::Texture> cachedTexture(const std::string& key,
                                           const std::function<std::shared_ptr<pf::Texture>()>& make) {
    static SpriteCache<std::string, std::shared_ptr<pf::Texture>> cache;
    return cache.get(key, make);
}

}  // namespace art::detail

namespace art::detail {

std::vector<pf::Vec2> ellipseArc(pf::Vec2 c, pf::Vec2 r, float fromDeg, float toDeg, int steps) {
    std::vector<pf::Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * i / steps) * pf::kDeg2Rad;
        pts.push_back({c.x + std::cos(a) * r.x, c.y + std::sin(a) * r.y});
    }
    return pts;
}

void inkedPolygon(pf::Painter& p, const std::vector<pf::Vec2>& pts, const pf::Fill& f, float w) {
    p.fillPolygon(pts, f);
    p.strokePolygon(pts, w, kInk);
}
void inkedCircle(pf::Painter& p, pf::Vec2 c, float r, const pf::Fill& f, float w) {
    p.fillCircle(c, r, f);
    p.strokeCircle(c, r, w, kInk);
}
void inkedEllipse(pf::Painter& p, pf::Vec2 c, pf::Vec2 r, const pf::Fill& f, float w, float angle) {
    p.fillEllipse(c, r, f, angle);
    p.strokeEllipse(c, r, w, kInk, angle);
}
void inkedRect(pf::Painter& p, pf::Rect r, float corner, const pf::Fill& f, float w) {
    p.fillRoundedRect(r, corner, f);
    p.strokeRoundedRect(r, corner, w, kInk);
}

void clipTo(pf::Image& img, const pf::Image& mask) {
    if (img.width != mask.width || img.height != mask.height) return;
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        uint32_t a = (img.pixels[i] >> 24) * (mask.pixels[i] >> 24) / 255;
        img.pixels[i] = (img.pixels[i] & 0x00ffffffu) | (a << 24);
    }
}

}  // namespace art::detail

namespace art::detail {

namespace {

// Squared distance from every pixel of a box (the mask grown by `pad` on each side) to the
// nearest pixel centre of the mask's solid part (alpha at least half), and which pixel that
// is: two passes of the exact squared-distance transform (columns, then the lower envelope
// of parabolas along rows).
struct NearestInk {
    int w = 0, h = 0;
    std::vector<float> dist2;  // a huge value where no ink exists at all
    std::vector<int> nearest;  // index into the mask's pixels
};

NearestInk nearestInk(const pf::Image& mask, int pad) {
    NearestInk r;
    r.w = mask.width + 2 * pad, r.h = mask.height + 2 * pad;
    const int w = r.w, h = r.h;
    constexpr int kNone = 1 << 28;
    std::vector<uint8_t> solid(static_cast<size_t>(w) * h, 0);
    for (int my = 0; my < mask.height; ++my)
        for (int mx = 0; mx < mask.width; ++mx)
            solid[static_cast<size_t>(my + pad) * w + mx + pad] =
                (mask.pixels[static_cast<size_t>(my) * mask.width + mx] >> 24) >= 128;
    // Column pass: the nearest solid row in each column, for each pixel; swept a row at a
    // time (down, then up) so memory is walked in order.
    std::vector<int> nearRow(static_cast<size_t>(w) * h, kNone);
    for (int y = 0; y < h; ++y) {
        int* row = &nearRow[static_cast<size_t>(y) * w];
        const int* above = y > 0 ? row - w : nullptr;
        const uint8_t* sol = &solid[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) row[x] = sol[x] ? y : above ? above[x] : kNone;
    }
    std::vector<int> below(w, kNone);
    for (int y = h - 1; y >= 0; --y) {
        int* row = &nearRow[static_cast<size_t>(y) * w];
        const uint8_t* sol = &solid[static_cast<size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            if (sol[x]) below[x] = y;
            if (below[x] != kNone && (row[x] == kNone || below[x] - y < y - row[x])) row[x] = below[x];
        }
    }
    r.dist2.assign(static_cast<size_t>(w) * h, 1e18f);
    r.nearest.assign(static_cast<size_t>(w) * h, 0);
    // Row pass: lower envelope of the parabolas (x - q)^2 + g(q)^2 over the columns q.
    std::vector<int> v(w);
    std::vector<float> z(w + 1), g2(w);
    for (int y = 0; y < h; ++y) {
        const int* row = &nearRow[static_cast<size_t>(y) * w];
        int k = -1;
        for (int q = 0; q < w; ++q) {
            if (row[q] == kNone) continue;
            float gy = float(row[q] - y);
            g2[q] = gy * gy;
            float s = -1e30f;
            while (k >= 0) {
                int p = v[k];
                s = ((g2[q] + float(q) * q) - (g2[p] + float(p) * p)) / (2.f * (q - p));
                if (s > z[k]) break;
                --k;
            }
            ++k;
            v[k] = q;
            z[k] = k == 0 ? -1e30f : s;
            z[k + 1] = 1e30f;
        }
        if (k < 0) continue;
        int j = 0;
        for (int x = 0; x < w; ++x) {
            while (z[j + 1] < x) ++j;
            int q = v[j];
            float dx = float(x - q);
            size_t i = static_cast<size_t>(y) * w + x;
            r.dist2[i] = dx * dx + g2[q];
            r.nearest[i] = (row[q] - pad) * mask.width + (q - pad);
        }
    }
    return r;
}

}  // namespace

void stampAround(pf::Painter& p, const pf::Image& mask, pf::Vec2 at, float radius, int count, const pf::Fill& f,
                 float alpha) {
    const Stamping ring{{0, 0}, radius, count, f, alpha};
    stampAround(p, mask, at, {&ring, 1});
}

void stampAround(pf::Painter& p, const pf::Image& mask, pf::Vec2 at, std::span<const Stamping> rings) {
    if (mask.empty() || rings.empty()) return;
    // Stamping the mask around a circle grows it by the radius; where several stamps overlap,
    // one colour n times over itself leaves 1 - (1 - alpha)^n of it. Both follow from the
    // distance to the mask's edge: at distance e outside a straight edge the stamps whose
    // offset reaches past e cover the pixel, a share acos(e / radius) / pi of them. That is
    // worked out per pixel from one distance transform shared by every ring, instead of
    // blending every stamp.
    float maxRadius = 0;
    for (const Stamping& r : rings) maxRadius = std::max(maxRadius, std::max(0.f, r.radius));
    const int pad = static_cast<int>(std::ceil(maxRadius)) + 2;
    const NearestInk ink = nearestInk(mask, pad);
    pf::Image cover(ink.w, ink.h);
    for (const Stamping& ring : rings) {
        const float radius = ring.radius;
        if (ring.count <= 0 || !(radius >= 0)) continue;
        // Coverage depends on the edge distance alone: tabulated finely over the rim's width.
        constexpr int kSteps = 16;
        constexpr float eLo = -1.f;
        const int n = static_cast<int>((radius + 1.5f - eLo) * kSteps) + 2;
        std::vector<float> table(n);
        const float keepOne = 1.f - std::clamp(ring.alpha, 0.f, 1.f);
        for (int i = 0; i < n; ++i) {
            float e = eLo + float(i) / kSteps;
            float c = std::clamp(radius + 0.5f - e, 0.f, 1.f);  // the outermost stamp's edge
            if (c > 0.f && ring.alpha < 1.f) {
                float share = std::acos(std::clamp(e / std::max(radius, 1e-3f), -1.f, 1.f)) / 3.14159265f;
                c *= 1.f - std::pow(keepOne, std::max(1.f, share * ring.count));
            }
            table[i] = c;
        }
        const float reach2 = (radius + 2.f) * (radius + 2.f);
        for (int y = 0; y < ink.h; ++y) {
            int my = y - pad;
            const uint32_t* mrow =
                my >= 0 && my < mask.height ? &mask.pixels[static_cast<size_t>(my) * mask.width] : nullptr;
            uint32_t* out = &cover.pixels[static_cast<size_t>(y) * ink.w];
            for (int x = 0; x < ink.w; ++x) {
                size_t i = static_cast<size_t>(y) * ink.w + x;
                int mx = x - pad;
                float own = mrow && mx >= 0 && mx < mask.width ? (mrow[mx] >> 24) / 255.f : 0.f;
                float e;
                if (own >= 0.5f) {
                    e = 0.5f - own;
                } else if (ink.dist2[i] < reach2) {
                    // A solid pixel of alpha a has its edge about a - 1/2 past its centre.
                    e = std::sqrt(ink.dist2[i]) - ((mask.pixels[ink.nearest[i]] >> 24) / 255.f - 0.5f);
                } else {
                    out[x] = 0x00ffffffu;
                    continue;
                }
                float t = std::max(0.f, (e - eLo) * kSteps);
                if (t >= n - 1) {
                    out[x] = 0x00ffffffu;
                    continue;
                }
                int k = static_cast<int>(t);
                float c = table[k] + (table[k + 1] - table[k]) * (t - k);
                out[x] = static_cast<uint32_t>(c * 255.f + 0.5f) << 24 | 0xffffffu;
            }
        }
        p.fillMask(cover, {std::round(at.x + ring.offset.x) - pad, std::round(at.y + ring.offset.y) - pad}, ring.fill);
    }
}

}  // namespace art::detail
