/*
 * Draws the app's icons in code and serves them by name as sprites. icon() checks the name and
 * hands the cache a maker that wraps detail::paintIcon in a lazy sprite. paintIcon checks the name
 * again, since it can be called directly, lets paintGlyph draw on a clear canvas, or draws the
 * placeholder, and then puts a shadow under the result. The list in iconNames() and the branches
 * of paintGlyph have to agree.
 */
#include <map>

#include "app/art/art_common.h"
#include "platform/core/log.h"

namespace art {
using namespace detail;
using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;
using pf::Rect;
using pf::Vec2;

namespace {

// The glyphs below use fixed coordinates on a 128 by 128 canvas, so changing this size would not
// scale them.
constexpr int kIcon = 128;
const Color W = Color::white();

// Walks around the centre in steps of 180 / tips degrees, using the outer radius for even points
// and the inner for odd ones. It starts at -90 degrees, which is straight up because y grows
// downwards. With 5 tips that gives 10 points 36 degrees apart; with centre (64, 68) and outer
// radius 58 the first is (64, 10).
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int tips = 5) {
    std::vector<Vec2> pts;
    for (int i = 0; i < tips * 2; ++i) {
        float a = (-90 + i * 180.f / tips) * pf::kDeg2Rad, r = i % 2 ? inner : outer;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return pts;
}

// Centres the text by the size of its mask and paints it white; an empty mask draws nothing.
void glyphText(Painter& p, const char* text, int size) {
    Image m = textMask(text, size);
    if (m.empty()) return;
    p.fillMask(m, {(kIcon - m.width) / 2.f, (kIcon - m.height) / 2.f}, W);
}

// Works on its own copy of the white figure, so tinting it leaves the picture from crewPicture
// unchanged for other users.
void crewSilhouette(Painter& p, Color body, Color visor) {
    Image c = crewPicture(Color::white());
    tint(c, body);
    p.drawImage(c, {20, 8, kCrewW * 0.34f, kCrewH * 0.34f});
    // The visor is given in the crew picture's own pixels and has to use the same 0.34 scale and
    // (20, 8) offset as the image above. Its left end, (178, 150), lands at about (80.5, 59).
    p.fillCapsule({20 + 178 * 0.34f, 8 + 150 * 0.34f}, {20 + 212 * 0.34f, 8 + 150 * 0.34f}, 28 * 0.34f, visor);
}

void gear(Painter& p) {
    // The teeth are rounded boxes around the centre; draw them rotated about (64, 64).
    Image teeth(kIcon, kIcon);
    Painter pt(teeth);
    // Angles run clockwise from the top: tooth 0 sits at (64, 22) and tooth 2 at (106, 64). The
    // position needs radians, while the box rotation is given in degrees.
    for (int i = 0; i < 8; ++i) {
        float a = i * 45 * pf::kDeg2Rad;
        Vec2 c{64 + std::sin(a) * 42, 64 - std::cos(a) * 42};
        pt.fillRoundedRect({c.x - 12, c.y - 13, 24, 26}, 5, W, i * 45.f);
    }
    over(p.image(), teeth);
    // Each tooth reaches from 29 to 55 pixels from the centre, so this disc of radius 40 joins
    // their inner ends. The hole is erased only afterwards, or the disc would fill it again.
    p.fillCircle({64, 64}, 40, W);
    p.setBlend(pf::Blend::Erase);
    p.fillCircle({64, 64}, 16, W);
    p.setBlend(pf::Blend::Normal);
}

// Draws one glyph on the clear canvas; a name without a branch leaves it clear.
void paintGlyph(const std::string& name, Painter& p) {
    if (name == "quiz") {
        p.fillCircle({64, 64}, 54, Color::rgb(0x7b2ff7));
        glyphText(p, "?", 84);
    } else if (name == "dresser") {
        p.fillEllipse({64, 98}, {54, 12}, W);
        p.fillRoundedRect({30, 22, 68, 76}, 8, W);
        p.fillRect({32, 70, 64, 12}, Color::rgb(0xe63946));
    } else if (name == "chores") {
        p.fillRoundedRect({22, 16, 84, 104}, 12, W);
        p.fillRoundedRect({44, 8, 40, 18}, 6, Color::rgb(0x8d99ae));
        for (int i = 0; i < 3; ++i) {
            float y = 44 + i * 24;
            p.polyline(std::vector<Vec2>{{34, y}, {40, y + 7}, {52, y - 6}}, 5, Color::rgb(0x2a9d8f));
            p.line({60, y}, {94, y}, 6, Color::rgb(0x8d99ae));
        }
    } else if (name == "puzzle") {
        // The knobs stand on the middle of the top and right edges. The matching notches are cut
        // last, out of the finished body. The blend stays on Erase here, which works because
        // paintIcon draws nothing more through this painter after a glyph.
        p.fillRoundedRect({24, 34, 70, 70}, 8, W);
        p.fillCircle({59, 30}, 14, W);
        p.fillCircle({98, 69}, 14, W);
        p.setBlend(pf::Blend::Erase);
        p.fillCircle({24, 69}, 12, W);
        p.fillCircle({59, 106}, 12, W);
    } else if (name == "map") {
        std::vector<Vec2> m{{14, 30}, {50, 18}, {80, 30}, {114, 18}, {114, 100}, {80, 112}, {50, 100}, {14, 112}};
        p.fillPolygon(m, W);
        // The fold lines sit at x 50 and 80, where the outline of the sheet bends.
        p.line({50, 22}, {50, 98}, 3, Color::rgb(0xadb5bd));
        p.line({80, 32}, {80, 108}, 3, Color::rgb(0xadb5bd));
        p.fillCircle({64, 52}, 16, Color::rgb(0xe63946));
        p.fillPolygon(std::vector<Vec2>{{50, 58}, {78, 58}, {64, 84}}, Color::rgb(0xe63946));
        p.fillCircle({64, 52}, 6, W);
    } else if (name == "free") {
        crewSilhouette(p, W, kGlass);
        for (int i = 0; i < 3; ++i) p.line({4, 50.f + i * 18}, {18, 50.f + i * 18}, 5, W);
    } else if (name == "imposter") {
        crewSilhouette(p, Color::rgb(0xd7263d), kInk);
        p.fillCircle({88, 60}, 4, Color::rgb(0xff4d4d));
    } else if (name == "animation") {
        p.fillRoundedRect({14, 24, 100, 80}, 10, W);
        p.setBlend(pf::Blend::Erase);
        for (int i = 0; i < 5; ++i) {
            p.fillRect({22.f + i * 19, 30, 10, 10}, W);
            p.fillRect({22.f + i * 19, 88, 10, 10}, W);
        }
        // Without this the triangle would cut a hole instead of painting blue.
        p.setBlend(pf::Blend::Normal);
        p.fillPolygon(std::vector<Vec2>{{54, 48}, {80, 64}, {54, 80}}, Color::rgb(0x3a86ff));
    } else if (name == "runner") {
        for (int i = 0; i < 2; ++i) {
            // The second arrow starts at x 64, so its tip reaches 122 and still fits the canvas.
            float x = 30 + i * 34;
            p.fillPolygon(std::vector<Vec2>{{x, 24}, {x + 20, 24}, {x + 58, 64}, {x + 20, 104}, {x, 104}, {x + 38, 64}},
                          W);
        }
    } else if (name == "match3") {
        p.fillCircle({36, 40}, 22, Color::rgb(0xe63946));
        p.fillPolygon(std::vector<Vec2>{{92, 16}, {116, 40}, {92, 64}, {68, 40}}, Color::rgb(0x3a86ff));
        p.fillPolygon(std::vector<Vec2>{{36, 68}, {60, 110}, {12, 110}}, Color::rgb(0xffd166));
        p.fillRoundedRect({70, 70, 42, 42}, 8, Color::rgb(0x2ec4b6));
        for (Vec2 c : {Vec2{30, 32}, Vec2{88, 30}, Vec2{80, 80}}) p.fillCircle(c, 5, Color{1, 1, 1, 0.7f});
    } else if (name == "tunnel") {
        // The frames shrink around the same centre, with sides 104, 78, 52 and 26, and fade from
        // alpha 1 to 0.46.
        for (int i = 0; i < 4; ++i) {
            float s = 104 - i * 26;
            p.strokeRoundedRect({64 - s / 2, 64 - s / 2, s, s}, s * 0.2f, 6, W.withAlpha(1 - i * 0.18f));
        }
        p.fillCircle({64, 64}, 8, Color::rgb(0xffd166));
    } else if (name == "settings") {
        gear(p);
    } else if (name == "policy") {
        pf::PathBuilder s;
        // The two curves mirror each other about x 64; filling the polygon closes the last edge
        // from (20, 26) back to the top.
        s.moveTo({64, 10})
            .lineTo({108, 26})
            .cubicTo({108, 76}, {90, 104}, {64, 118})
            .cubicTo({38, 104}, {20, 76}, {20, 26});
        p.fillPolygon(s.points(), W);
        p.polyline(std::vector<Vec2>{{44, 64}, {58, 78}, {86, 48}}, 10, Color::rgb(0x2a9d8f));
    } else if (name == "sound") {
        p.fillPolygon(std::vector<Vec2>{{16, 48}, {38, 48}, {66, 22}, {66, 106}, {38, 80}, {16, 80}}, W);
        pf::PathBuilder a, b;
        a.arc({66, 64}, 22, -45, 45);
        b.arc({66, 64}, 42, -50, 50);
        p.polyline(a.points(), 8, W);
        p.polyline(b.points(), 8, W);
    } else if (name == "video") {
        p.fillRoundedRect({10, 24, 108, 80}, 22, Color::rgb(0xe63946));
        p.fillPolygon(std::vector<Vec2>{{52, 44}, {84, 64}, {52, 84}}, W);
    } else if (name == "store") {
        p.fillRoundedRect({20, 42, 88, 74}, 12, W);
        pf::PathBuilder h;
        // Both ends of the handle lie at y 44, just inside the bag that starts at 42, so no gap
        // shows between them.
        h.arc({64, 44}, 22, 180, 360);
        p.polyline(h.points(), 8, W);
        p.fillPolygon(std::vector<Vec2>{{54, 62}, {80, 78}, {54, 94}}, Color::rgb(0x2a9d8f));
    } else if (name == "social") {
        p.fillRoundedRect({12, 18, 104, 74}, 24, W);
        p.fillPolygon(std::vector<Vec2>{{30, 84}, {56, 88}, {26, 112}}, W);
        for (int i = 0; i < 3; ++i) p.fillCircle({40.f + i * 24, 55}, 8, Color::rgb(0x3a86ff));
    } else if (name == "app") {
        Color cs[4] = {Color::rgb(0xe63946), Color::rgb(0x3a86ff), Color::rgb(0xffd166), Color::rgb(0x2ec4b6)};
        // i % 2 gives the column and i / 2 the row: tile 3 starts at (68, 68). A step of 52 leaves
        // 8 pixels between tiles of 44.
        for (int i = 0; i < 4; ++i) p.fillRoundedRect({16.f + (i % 2) * 52, 16.f + (i / 2) * 52, 44, 44}, 12, cs[i]);
    } else if (name == "back") {
        p.fillPolygon(std::vector<Vec2>{{14, 64}, {60, 20}, {60, 46}, {112, 46}, {112, 82}, {60, 82}, {60, 108}}, W);
    } else if (name == "play") {
        pf::PathBuilder t;
        t.moveTo({34, 18}).lineTo({110, 64}).lineTo({34, 110});
        p.fillPolygon(t.points(), W);
        p.strokePolygon(t.points(), 10, W);
    } else if (name == "close") {
        p.line({28, 28}, {100, 100}, 20, W);
        p.line({100, 28}, {28, 100}, 20, W);
    } else if (name == "star") {
        auto s = starPoints({64, 68}, 58, 26);
        p.fillPolygon(s, Fill::linear({0, 10}, Color::rgb(0xffe066), {0, 120}, Color::rgb(0xf4a300)));
        p.strokePolygon(s, 6, Color::rgb(0xc77d00));
        p.fillEllipse({50, 44}, {8, 14}, Color{1, 1, 1, 0.5f}, -30);
    }
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. A new icon needs an entry here and a branch in paintGlyph: with only the entry it comes
// out fully transparent, with only the branch it shows the placeholder.
const std::vector<std::string>& iconNames() {
    static const std::vector<std::string> names = {"quiz",     "dresser",   "chores", "puzzle", "map",    "free",
                                                   "imposter", "animation", "runner", "match3", "tunnel", "settings",
                                                   "policy",   "sound",     "video",  "store",  "social", "app",
                                                   "back",     "play",      "close",  "star"};
    return names;
}

SpriteRef icon(const std::string& name) {
    static SpriteCache<std::string> cache;
    return cache.get(name, [&] {
        bool known = std::find(iconNames().begin(), iconNames().end(), name) != iconNames().end();
        if (!known) pf::log::warning("art: no icon named '" + name + "', showing a placeholder");
        const std::string spriteName = known ? "icon_" + name : "icon_placeholder";
        const std::string painted = known ? name : "";  // every unknown name shows the one placeholder
        // The lambda holds its own copy of the name, so it stays valid even if the painting
        // happens after icon() has returned.
        return lazySprite(spriteName, spriteName, kIcon, kIcon, [painted] { return detail::paintIcon(painted); });
    });
}

Image detail::paintIcon(const std::string& name) {
    bool known = std::find(iconNames().begin(), iconNames().end(), name) != iconNames().end();
    Image glyph(kIcon, kIcon);
    Painter p(glyph);
    if (known) {
        paintGlyph(name, p);
    } else {
        // An empty name asks for the placeholder itself (icon() has warned already).
        if (!name.empty()) pf::log::warning("art: no icon named '" + name + "', showing a placeholder");
        p.fillRoundedRect({8, 8, 112, 112}, 18, Color::rgb(0xff00aa));
        p.strokeRoundedRect({8, 8, 112, 112}, 18, 6, W);
        glyphText(p, "?", 80);
    }
    // A soft drop shadow keeps white glyphs readable on light panels too.
    Image out(kIcon, kIcon);
    Image shadow = glyph;
    // Keeps each pixel's alpha and replaces its colour with one dark tone: 0x80ffffff becomes
    // 0x801a1010. Clear pixels stay clear, so holes cut with Erase are holes in the shadow too.
    for (uint32_t& px : shadow.pixels) px = (px & 0xff000000u) | 0x1a1010u;
    Painter po(out);
    // The shadow goes down first, 4 pixels lower and at 35 percent, so that the glyph covers all
    // but its lower rim.
    po.drawImage(shadow, {0, 4, float(kIcon), float(kIcon)}, 0.35f);
    po.drawImage(glyph, {0, 0, float(kIcon), float(kIcon)});
    return out;
}

}  // namespace art
