// Textured triangles on the software renderer: axis-aligned pieces as copies, large
// triangles of a repeating texture as rows of a pattern painted once in screen axes, the rest
// cut into texture repeats for SDL's triangle fill.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/renderer_parts.h"

namespace pf {

namespace {

using renderer_parts::sdlColor;

// One corner of a triangle being cut into texture tiles.
struct ClipVertex {
    Vec2 p;
    Color c;
    Vec2 uv;
};

ClipVertex mixVertex(const ClipVertex& a, const ClipVertex& b, float t) {
    return {a.p + (b.p - a.p) * t, lerp(a.c, b.c, t), a.uv + (b.uv - a.uv) * t};
}

// What a polygon is clipped by: its texture coordinates or its position.
enum class ClipBy { Uv, Position };

// Keeps the part of `poly` where sign * (coordinate[axis] - bound) >= 0 (one
// Sutherland-Hodgman pass), the coordinate being the vertices' texture coordinates or position.
void clipPolygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, ClipBy by, int axis, float bound,
                 float sign) {
    scratch.clear();
    auto side = [&](const ClipVertex& v) {
        Vec2 c = by == ClipBy::Uv ? v.uv : v.p;
        return sign * ((axis == 0 ? c.x : c.y) - bound);
    };
    for (size_t i = 0; i < poly.size(); ++i) {
        const ClipVertex& a = poly[i];
        const ClipVertex& b = poly[(i + 1) % poly.size()];
        float da = side(a), db = side(b);
        if (da >= 0) scratch.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // Cut each edge from the same end whichever side asks, so the pieces meeting
            // there get bit-identical corners and the rasterizer leaves no seam.
            bool aFirst = a.p.x < b.p.x || (a.p.x == b.p.x && a.p.y < b.p.y);
            scratch.push_back(aFirst ? mixVertex(a, b, da / (da - db)) : mixVertex(b, a, db / (db - da)));
        }
    }
    poly.swap(scratch);
}

// More tiles than this under one triangle is broken data (or a texture scale gone wild):
// the triangle is drawn once with clamped UVs instead of flooding the frame.
constexpr long kMaxTilesPerTriangle = 4096;

}  // namespace

void Renderer::dropPatterns() {
    m_patternRows = {};
    m_patterns.clear();
}

void Renderer::flushPatternRows() {
    PatternRows& pr = m_patternRows;
    if (!pr.pattern || pr.r1 < pr.r0) {
        pr.pattern = nullptr;
        return;
    }
    // Each row's spans sorted and joined where they meet or overlap: the same pixels, as the
    // pattern shows the same texel at a screen pixel whichever triangle covers it.
    std::vector<std::pair<int, int>> open;  // the joined spans of the rows from `from` on
    int from = pr.r0;
    auto emit = [&](int rowEnd) {
        for (auto [c0, c1] : open) {
            SDL_Rect src{c0 + pr.ox, from + pr.oy, c1 - c0, rowEnd - from}, dst{c0, from, c1 - c0, rowEnd - from};
            SDL_RenderCopy(m_native, pr.pattern->tex, &src, &dst);
        }
    };
    std::vector<std::pair<int, int>> joined;
    for (int r = pr.r0; r <= pr.r1; ++r) {
        auto& row = pr.spans[static_cast<size_t>(r)];
        std::sort(row.begin(), row.end());
        joined.clear();
        for (auto s : row) {
            if (!joined.empty() && s.first <= joined.back().second)
                joined.back().second = std::max(joined.back().second, s.second);
            else joined.push_back(s);
        }
        row.clear();
        if (joined != open) {
            emit(r);
            open = joined;
            from = r;
        }
    }
    emit(pr.r1 + 1);
    pr.pattern = nullptr;
    pr.r0 = 0, pr.r1 = -1;
}

bool Renderer::drawPatternTriangle(SDL_Texture* tex, const Vertex* v[3]) {
    // Texture coordinates as an affine function of the screen position: uv = M p + d.
    const double x1 = v[1]->position.x - v[0]->position.x, y1 = v[1]->position.y - v[0]->position.y;
    const double x2 = v[2]->position.x - v[0]->position.x, y2 = v[2]->position.y - v[0]->position.y;
    const double det = x1 * y2 - x2 * y1;
    if (std::abs(det) < 1) return false;
    const double u1 = v[1]->uv.x - v[0]->uv.x, u2 = v[2]->uv.x - v[0]->uv.x;
    const double w1 = v[1]->uv.y - v[0]->uv.y, w2 = v[2]->uv.y - v[0]->uv.y;
    const double m0 = (u1 * y2 - u2 * y1) / det, m1 = (u2 * x1 - u1 * x2) / det;
    const double m2 = (w1 * y2 - w2 * y1) / det, m3 = (w2 * x1 - w1 * x2) / det;
    const double mdet = m0 * m3 - m1 * m2;
    if (std::abs(mdet) < 1e-12) return false;
    // One repeat of the texture in screen pixels: the lattice L1 (per unit of u), L2 (of v).
    const double l1x = m3 / mdet, l1y = -m2 / mdet, l2x = -m1 / mdet, l2y = m0 / mdet;
    const int W = width(), H = height();
    const double extX = std::abs(l1x) + std::abs(l2x), extY = std::abs(l1y) + std::abs(l2y);
    if (extX > 2048 || extY > 2048 || W <= 0 || H <= 0) return false;
    Pattern* pat = nullptr;
    for (auto& p : m_patterns) {
        bool same = p->source == tex && p->outW == W && p->outH == H;
        const double mm[4] = {m0, m1, m2, m3};
        for (int i = 0; same && i < 4; ++i) same = std::abs(p->m[i] - mm[i]) <= 1e-6 * (1 + std::abs(mm[i]));
        if (same) pat = p.get();
    }
    if (!pat) {
        flushPatternRows();  // the cache may drop the pattern whose rows are waiting
        auto p = std::make_unique<Pattern>();
        p->source = tex;
        p->m[0] = float(m0), p->m[1] = float(m1), p->m[2] = float(m2), p->m[3] = float(m3);
        p->outW = W, p->outH = H;
        p->pmin = {float(std::min({0.0, l1x, l2x, l1x + l2x})), float(std::min({0.0, l1y, l2y, l1y + l2y}))};
        const int pw = W + static_cast<int>(std::ceil(extX)) + 2, ph = H + static_cast<int>(std::ceil(extY)) + 2;
        // Painted here from the texture's own pixels, texel by texel (nearest, as the
        // rasterizer samples), in the texture's own format.
        Uint32 format = 0;
        int access = 0, tw = 0, th = 0;
        if (SDL_QueryTexture(tex, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
            tw <= 0 || th <= 0)
            return false;
        p->tex = SDL_CreateTexture(m_native, format, SDL_TEXTUREACCESS_STREAMING, pw, ph);
        if (!p->tex) return false;
        void* src = nullptr;
        void* dst = nullptr;
        int srcPitch = 0, dstPitch = 0;
        if (SDL_LockTexture(tex, nullptr, &src, &srcPitch) != 0) return false;
        if (SDL_LockTexture(p->tex, nullptr, &dst, &dstPitch) != 0) {
            SDL_UnlockTexture(tex);
            return false;
        }
        for (int y = 0; y < ph; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * dstPitch);
            const double qy = y + 0.5 + p->pmin.y;
            for (int x = 0; x < pw; ++x) {
                const double qx = x + 0.5 + p->pmin.x;
                double u = m0 * qx + m1 * qy, w = m2 * qx + m3 * qy;
                u -= std::floor(u), w -= std::floor(w);
                int tx = std::min(tw - 1, static_cast<int>(u * tw)), ty = std::min(th - 1, static_cast<int>(w * th));
                row[x] = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src) +
                                                           static_cast<size_t>(ty) * srcPitch)[tx];
            }
        }
        SDL_UnlockTexture(p->tex);
        SDL_UnlockTexture(tex);
        SDL_SetTextureBlendMode(p->tex, SDL_BLENDMODE_NONE);
        // Each is a screen and a repeat large (some 7 MiB at 720x1280): only the ones this
        // picture drew already are kept beside the new one, and never more than four.
        m_patterns.erase(std::remove_if(m_patterns.begin(), m_patterns.end(),
                                        [&](const std::unique_ptr<Pattern>& q) { return q->lastUse != m_picture; }),
                         m_patterns.end());
        if (m_patterns.size() >= 4) m_patterns.erase(m_patterns.begin());
        m_patterns.push_back(std::move(p));
        pat = m_patterns.back().get();
    }
    pat->lastUse = m_picture;
    // Screen pixel p shows pattern pixel p + o, o = M^-1 frac(d) - pmin.
    const double d0 = v[0]->uv.x - (m0 * v[0]->position.x + m1 * v[0]->position.y);
    const double d1 = v[0]->uv.y - (m2 * v[0]->position.x + m3 * v[0]->position.y);
    const double f0 = d0 - std::floor(d0), f1 = d1 - std::floor(d1);
    const int ox = static_cast<int>(std::lround(f0 * l1x + f1 * l2x - pat->pmin.x));
    const int oy = static_cast<int>(std::lround(f0 * l1y + f1 * l2y - pat->pmin.y));
    PatternRows& pr = m_patternRows;
    if (pr.pattern != pat || pr.ox != ox || pr.oy != oy) {
        flushPatternRows();
        pr.pattern = pat, pr.ox = ox, pr.oy = oy;
    }
    if (pr.spans.size() < static_cast<size_t>(H)) pr.spans.resize(static_cast<size_t>(H));
    // Rows of the triangle by pixel centres.
    float ymin = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    float ymax = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y});
    int r0 = std::max(0, static_cast<int>(std::ceil(ymin - 0.5f))),
        r1 = std::min(H - 1, static_cast<int>(std::floor(ymax - 0.5f)));
    for (int r = r0; r <= r1; ++r) {
        const float yc = r + 0.5f;
        float xl = 1e30f, xr = -1e30f;
        for (int e = 0; e < 3; ++e) {
            Vec2 a = v[e]->position, b = v[(e + 1) % 3]->position;
            if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc)) {
                float x = a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x);
                xl = std::min(xl, x), xr = std::max(xr, x);
            }
        }
        if (xl > xr) continue;
        int c0 = std::max(0, static_cast<int>(std::ceil(xl - 0.5f))),
            c1 = std::min(W, static_cast<int>(std::ceil(xr - 0.5f)));
        if (c1 <= c0) continue;
        if (pr.r1 < pr.r0) pr.r0 = pr.r1 = r;
        pr.r0 = std::min(pr.r0, r), pr.r1 = std::max(pr.r1, r);
        pr.spans[static_cast<size_t>(r)].push_back({c0, c1});
    }
    ++m_stats.drawCalls;
    return true;
}

namespace {

// SDL's software triangle fill works in 32-bit arithmetic on half pixels: twice a triangle's
// area (in quarter pixels) times the largest texel coordinate must stay below 2^31, or it
// reads texels far outside the texture (a crash on screens some 6000 pixels tall). Larger
// triangles are cut to what lies on the output, in square cells that keep well inside it.
constexpr double kTriangleLimit = double(1 << 30);
constexpr float kMaxPieceExtent = 4096;

double twiceArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::abs(double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x));
}

// The polygon is an axis-aligned rectangle in one colour whose texture coordinates run along
// its edges (u with x, v with y): a plain (scaled) copy of part of the texture draws it.
struct AxisRect {
    float x0, y0, x1, y1;  // screen
    float u0, v0, u1, v1;  // texture coordinates at (x0, y0) and (x1, y1)
    Color color;
};
bool asAxisRect(const std::vector<ClipVertex>& poly, AxisRect& out) {
    if (poly.size() < 4) return false;
    float x0 = poly[0].p.x, x1 = x0, y0 = poly[0].p.y, y1 = y0;
    for (auto& v : poly) {
        x0 = std::min(x0, v.p.x), x1 = std::max(x1, v.p.x);
        y0 = std::min(y0, v.p.y), y1 = std::max(y1, v.p.y);
    }
    if (!(x1 - x0 >= 1 && y1 - y0 >= 1)) return false;
    constexpr float eps = 1e-3f, uvEps = 1e-5f;
    bool seen[4] = {false, false, false, false};
    float u[2] = {0, 0}, vv[2] = {0, 0};
    bool haveU[2] = {false, false}, haveV[2] = {false, false};
    for (auto& v : poly) {
        if (!(v.c == poly[0].c)) return false;
        int cx = std::abs(v.p.x - x0) <= eps ? 0 : std::abs(v.p.x - x1) <= eps ? 1 : -1;
        int cy = std::abs(v.p.y - y0) <= eps ? 0 : std::abs(v.p.y - y1) <= eps ? 1 : -1;
        if (cx < 0 || cy < 0) return false;
        seen[cy * 2 + cx] = true;
        if (haveU[cx] && std::abs(u[cx] - v.uv.x) > uvEps) return false;
        if (haveV[cy] && std::abs(vv[cy] - v.uv.y) > uvEps) return false;
        u[cx] = v.uv.x, haveU[cx] = true;
        vv[cy] = v.uv.y, haveV[cy] = true;
    }
    if (!(seen[0] && seen[1] && seen[2] && seen[3])) return false;
    out = {x0, y0, x1, y1, u[0], vv[0], u[1], vv[1], poly[0].c};
    return true;
}

}  // namespace

void Renderer::drawTriangles(SDL_Texture* tex, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    std::vector<SDL_Vertex> out;
    std::vector<int> outIdx;
    out.reserve(vertices.size() * 2);
    outIdx.reserve(indices.size() * 2);
    auto emit = [&](Vec2 p, Color c, Vec2 uv) {
        out.push_back({{p.x, p.y}, sdlColor(c), {std::clamp(uv.x, 0.f, 1.f), std::clamp(uv.y, 0.f, 1.f)}});
        return static_cast<int>(out.size()) - 1;
    };
    auto flush = [&] {
        if (outIdx.empty()) return;
        if (SDL_RenderGeometry(m_native, tex, out.data(), static_cast<int>(out.size()), outIdx.data(),
                               static_cast<int>(outIdx.size())) != 0) {
            if (m_text->warned.insert("geometry").second)
                log::error(std::string("Renderer: SDL_RenderGeometry failed: ") + SDL_GetError());
        }
        ++m_stats.drawCalls;
        out.clear();
        outIdx.clear();
    };
    int texW = 0, texH = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
    const float outW = static_cast<float>(width()), outH = static_cast<float>(height());
    const double texMax = std::max({texW, texH, 1});
    bool copied = false;
    Uint8 modR = 255, modG = 255, modB = 255, modA = 255;
    if (tex) {
        SDL_GetTextureColorMod(tex, &modR, &modG, &modB);
        SDL_GetTextureAlphaMod(tex, &modA);
    }
    // A rectangle of the texture drawn as a copy: whole texels from the texture, the screen
    // rectangle grown to match and clipped back to where the piece lies.
    auto copyRect = [&](const AxisRect& r) {
        float su0 = r.u0 * texW, su1 = r.u1 * texW, sv0 = r.v0 * texH, sv1 = r.v1 * texH;
        bool flipX = su1 < su0, flipY = sv1 < sv0;
        float a0 = std::min(su0, su1), a1 = std::max(su0, su1), b0 = std::min(sv0, sv1), b1 = std::max(sv0, sv1);
        int ix0 = std::clamp(static_cast<int>(std::floor(a0 + 1e-3f)), 0, texW - 1);
        int ix1 = std::clamp(static_cast<int>(std::ceil(a1 - 1e-3f)), ix0 + 1, texW);
        int iy0 = std::clamp(static_cast<int>(std::floor(b0 + 1e-3f)), 0, texH - 1);
        int iy1 = std::clamp(static_cast<int>(std::ceil(b1 - 1e-3f)), iy0 + 1, texH);
        float kx = (r.x1 - r.x0) / std::max(a1 - a0, 1e-6f), ky = (r.y1 - r.y0) / std::max(b1 - b0, 1e-6f);
        // Screen edges of the whole texels, mirrored where the texture runs backwards.
        float dx0 = flipX ? r.x0 + (a1 - ix1) * kx : r.x0 - (a0 - ix0) * kx;
        float dy0 = flipY ? r.y0 + (b1 - iy1) * ky : r.y0 - (b0 - iy0) * ky;
        SDL_Rect src{ix0, iy0, ix1 - ix0, iy1 - iy0};
        // Whole pixels here: the software renderer cuts a fractional rectangle's position and
        // size apart, which can leave a column uncovered where two pieces meet.
        int px0 = static_cast<int>(std::floor(dx0)), py0 = static_cast<int>(std::floor(dy0));
        SDL_Rect dst{px0, py0, static_cast<int>(std::ceil(dx0 + (ix1 - ix0) * kx)) - px0,
                     static_cast<int>(std::ceil(dy0 + (iy1 - iy0) * ky)) - py0};
        SDL_Rect piece{static_cast<int>(std::lround(r.x0)), static_cast<int>(std::lround(r.y0)), 0, 0};
        piece.w = static_cast<int>(std::lround(r.x1)) - piece.x;
        piece.h = static_cast<int>(std::lround(r.y1)) - piece.y;
        SDL_Rect clip;
        bool clipped = SDL_RenderIsClipEnabled(m_native);
        SDL_RenderGetClipRect(m_native, &clip);
        SDL_Rect cut = piece;
        if (clipped && !SDL_IntersectRect(&clip, &piece, &cut)) return;
        if (cut.w <= 0 || cut.h <= 0) return;
        SDL_RenderSetClipRect(m_native, &cut);
        SDL_Color c = sdlColor(r.color);
        SDL_SetTextureColorMod(tex, c.r * modR / 255, c.g * modG / 255, c.b * modB / 255);
        SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(c.a * modA / 255));
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (flip) SDL_RenderCopyEx(m_native, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else SDL_RenderCopy(m_native, tex, &src, &dst);
        SDL_RenderSetClipRect(m_native, clipped ? &clip : nullptr);
        copied = true;
        ++m_stats.drawCalls;
    };
    std::vector<ClipVertex> cell, cellScratch;
    // One convex piece (texture coordinates already within one repeat).
    auto emitPolygon = [&](std::vector<ClipVertex>& poly, Vec2 uvShift) {
        flushPatternRows();  // what came before is drawn first
        float x0 = poly[0].p.x, x1 = x0, y0 = poly[0].p.y, y1 = y0;
        for (auto& v : poly) {
            x0 = std::min(x0, v.p.x), x1 = std::max(x1, v.p.x);
            y0 = std::min(y0, v.p.y), y1 = std::max(y1, v.p.y);
        }
        if (!std::isfinite(x0 + x1 + y0 + y1)) return;
        if (x1 < 0 || y1 < 0 || x0 > outW || y0 > outH) return;  // wholly off the output
        if (tex && m_software) {
            for (auto& v : poly) v.uv = v.uv - uvShift;
            AxisRect r;
            bool rect = asAxisRect(poly, r);
            for (auto& v : poly) v.uv = v.uv + uvShift;
            if (rect) {
                flush();
                copyRect(r);
                return;
            }
        }
        auto fan = [&](const std::vector<ClipVertex>& p) {
            int first = -1;
            for (size_t q = 0; q < p.size(); ++q) {
                int id = emit(p[q].p, p[q].c, p[q].uv - uvShift);
                if (q == 0) first = id;
                if (q >= 2) {
                    outIdx.push_back(first);
                    outIdx.push_back(id - 1);
                    outIdx.push_back(id);
                }
            }
        };
        bool fits = x1 - x0 <= kMaxPieceExtent && y1 - y0 <= kMaxPieceExtent;
        for (size_t q = 2; fits && q < poly.size(); ++q)
            fits = 4.0 * twiceArea(poly[0].p, poly[q - 1].p, poly[q].p) * texMax < kTriangleLimit;
        if (fits) {
            fan(poly);
            return;
        }
        // Too large for the rasterizer: only what lies on the output, in pieces it can fill.
        const float step =
            std::min(kMaxPieceExtent, static_cast<float>(std::floor(std::sqrt(kTriangleLimit / (4.0 * texMax)))));
        float cx0 = std::max(x0, -1.f), cx1 = std::min(x1, outW + 1), cy0 = std::max(y0, -1.f),
              cy1 = std::min(y1, outH + 1);
        for (float gy = cy0; gy < cy1; gy += step)
            for (float gx = cx0; gx < cx1; gx += step) {
                cell = poly;
                clipPolygon(cell, cellScratch, ClipBy::Position, 0, gx, 1);
                if (cell.size() >= 3) clipPolygon(cell, cellScratch, ClipBy::Position, 0, std::min(gx + step, cx1), -1);
                if (cell.size() >= 3) clipPolygon(cell, cellScratch, ClipBy::Position, 1, gy, 1);
                if (cell.size() >= 3) clipPolygon(cell, cellScratch, ClipBy::Position, 1, std::min(gy + step, cy1), -1);
                if (cell.size() >= 3) fan(cell);
            }
    };
    bool badIndex = false;
    std::vector<ClipVertex> poly, scratch;
    // Opaque, unmodulated and unblended: rows of a repeating pattern look the same.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (tex) SDL_GetTextureBlendMode(tex, &blend);
    const bool patterned =
        tex && m_software && blend == SDL_BLENDMODE_NONE && modR == 255 && modG == 255 && modB == 255 && modA == 255;
    for (size_t k = 0; k + 2 < indices.size(); k += 3) {
        int ia = indices[k], ib = indices[k + 1], ic = indices[k + 2];
        int n = static_cast<int>(vertices.size());
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) {
            badIndex = true;
            continue;
        }
        const Vertex* v[3] = {&vertices[ia], &vertices[ib], &vertices[ic]};
        float minU = std::min({v[0]->uv.x, v[1]->uv.x, v[2]->uv.x}),
              maxU = std::max({v[0]->uv.x, v[1]->uv.x, v[2]->uv.x});
        float minV = std::min({v[0]->uv.y, v[1]->uv.y, v[2]->uv.y}),
              maxV = std::max({v[0]->uv.y, v[1]->uv.y, v[2]->uv.y});
        poly.clear();
        if (!tex || !std::isfinite(minU + maxU + minV + maxV)) {
            for (auto* x : v) poly.push_back({x->position, x->color, tex ? Vec2{} : x->uv});
            emitPolygon(poly, {});
            continue;
        }
        long i0 = static_cast<long>(std::floor(minU)), i1 = std::max(i0, static_cast<long>(std::ceil(maxU)) - 1);
        long j0 = static_cast<long>(std::floor(minV)), j1 = std::max(j0, static_cast<long>(std::ceil(maxV)) - 1);
        if (patterned && (i0 != i1 || j0 != j1)) {
            float ext = std::max({v[0]->position.x, v[1]->position.x, v[2]->position.x}) -
                        std::min({v[0]->position.x, v[1]->position.x, v[2]->position.x});
            bool white = true;
            for (auto* x : v)
                white = white && sdlColor(x->color).r == 255 && sdlColor(x->color).g == 255 &&
                        sdlColor(x->color).b == 255 && sdlColor(x->color).a == 255;
            if (white && ext > 64) {
                flush();
                if (drawPatternTriangle(tex, v)) continue;
            }
        }
        if (i0 == i1 && j0 == j1) {
            // One tile: just shift it into 0..1.
            for (auto* x : v) poly.push_back({x->position, x->color, x->uv});
            emitPolygon(poly, {float(i0), float(j0)});
            continue;
        }
        if ((i1 - i0 + 1) * (j1 - j0 + 1) > kMaxTilesPerTriangle) {
            if (m_text->warned.insert("tiles").second)
                log::warning("Renderer: a triangle spans too many texture repeats; drawn with clamped UVs");
            for (auto* x : v) poly.push_back({x->position, x->color, x->uv});
            emitPolygon(poly, {});
            continue;
        }
        for (long j = j0; j <= j1; ++j)
            for (long i = i0; i <= i1; ++i) {
                poly.clear();
                for (auto* x : v) poly.push_back({x->position, x->color, x->uv});
                clipPolygon(poly, scratch, ClipBy::Uv, 0, float(i), 1);
                if (poly.size() >= 3) clipPolygon(poly, scratch, ClipBy::Uv, 0, float(i + 1), -1);
                if (poly.size() >= 3) clipPolygon(poly, scratch, ClipBy::Uv, 1, float(j), 1);
                if (poly.size() >= 3) clipPolygon(poly, scratch, ClipBy::Uv, 1, float(j + 1), -1);
                if (poly.size() < 3) continue;
                emitPolygon(poly, {float(i), float(j)});
            }
    }
    if (badIndex && m_text->warned.insert("index").second)
        log::warning("Renderer: triangles with out-of-range vertex indices skipped");
    flushPatternRows();
    flush();
    if (copied) {
        SDL_SetTextureColorMod(tex, modR, modG, modB);
        SDL_SetTextureAlphaMod(tex, modA);
    }
}

}  // namespace pf
