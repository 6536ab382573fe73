/*
 * Paints the illustrations for quiz questions and serves them by name as sprites. quizPicture()
 * turns an unknown name into "question" before it asks the cache, so such names share one entry.
 * detail::paintQuizPicture builds the picture in layers: background, stars, floor shadow, the
 * subject from paintSubject, then rounded corners and a border. The helpers at the top place crew
 * figures and outlined text for the subjects.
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

// W is a width here but a colour in icons.cpp. Both are in unnamed namespaces, so they do not
// clash as long as the two files are compiled separately.
constexpr int W = 480, H = 320;
const Color kRed = Color::rgb(0xe63946), kYellow = Color::rgb(0xffd166), kBlue = Color::rgb(0x3a86ff),
            kGreen = Color::rgb(0x2ec4b6), kMetal = Color::rgb(0x8d99ae);

// Places a crew figure by its feet: the picture is centred on feet.x and raised so that its row
// kCrewFeetY lands on feet.y at any scale.
void crewAt(Painter& p, Vec2 feet, float scale, Color c, bool mirror = false) {
    const Image& img = crewPicture(c);
    float w = kCrewW * scale, h = kCrewH * scale;
    Rect r{feet.x - w / 2, feet.y - kCrewFeetY * scale, w, h};
    if (mirror) {
        // Maps x to 2 * feet.x - x, which flips the figure about its own centre line. With feet.x
        // at 310, a point at 260 moves to 360 and the figure stays in place.
        p.setTransform({2 * feet.x, 0}, {-1, 1});
        r.x = feet.x - w / 2;
    }
    p.drawImage(img, r);
    // This also clears a transform set by the caller, so callers should not rely on one across
    // this call.
    p.resetTransform();
}

// Draws text centred on a point with a dark rim. The ink copies go first, so the coloured glyph
// covers their middle; an empty mask draws nothing.
void bigGlyph(Painter& p, const char* text, int size, Vec2 center, Color c) {
    Image m = textMask(text, size);
    if (m.empty()) return;
    Vec2 at{center.x - m.width / 2.f, center.y - m.height / 2.f};
    stampAround(p, m, at, 6, 16, kInk);
    p.fillMask(m, at, c);
}

// Draws the subject in panel coordinates, 480 by 320, from back to front, so the order of calls
// within a branch decides what hides what. Shapes may run into the panel's corners, because
// paintQuizPicture clips them afterwards.
void paintSubject(const std::string& n, Painter& p) {
    if (n == "crew") {
        crewAt(p, {170, 290}, 0.62f, crewColors()[1].color);
        crewAt(p, {310, 290}, 0.62f, crewColors()[5].color, true);
    } else if (n == "imposter") {
        Image shadow = crewPicture(Color::white());
        tint(shadow, Color{0.05f, 0.05f, 0.08f, 0.9f});
        p.drawImage(shadow, {150, 20, kCrewW * 0.8f, kCrewH * 0.8f});
        // The eyes are placed in panel coordinates and do not follow the figure. Their row, y 140,
        // is picture row 150 at the figure's scale and offset: 20 + 150 * 0.8.
        p.fillEllipse({320, 140}, {14, 7}, Color::rgb(0xff2d2d));
        p.fillEllipse({350, 140}, {10, 6}, Color::rgb(0xff2d2d));
        crewAt(p, {140, 300}, 0.55f, crewColors()[0].color);
        bigGlyph(p, "?", 70, {60, 80}, kYellow);
    } else if (n == "vent") {
        inkedRect(p, {110, 150, 260, 120}, 14,
                  Fill::linear({0, 150}, Color::rgb(0x6c757d), {0, 270}, Color::rgb(0x343a40)));
        for (int i = 0; i < 6; ++i) p.line({140, 172.f + i * 16}, {340, 172.f + i * 16}, 7, Color::rgb(0x212529));
        for (Vec2 s : {Vec2{124, 164}, Vec2{356, 164}, Vec2{124, 256}, Vec2{356, 256}}) inkedCircle(p, s, 6, kMetal, 3);
        bigGlyph(p, "!", 60, {240, 90}, kYellow);
    } else if (n == "meeting") {
        inkedEllipse(p, {240, 240}, {170, 50}, Color::rgb(0x4361ee));
        inkedEllipse(p, {240, 226}, {34, 14}, kMetal, 5);
        inkedEllipse(p, {240, 214}, {26, 12}, kRed, 5);
        // The figures are drawn after the table but stand behind it, because their feet end above
        // its far edge: at x 100 that edge is at about y 212 and the feet are at 200.
        crewAt(p, {100, 200}, 0.32f, crewColors()[2].color);
        crewAt(p, {380, 200}, 0.32f, crewColors()[3].color, true);
        crewAt(p, {240, 175}, 0.3f, crewColors()[4].color);
    } else if (n == "vote") {
        inkedRect(p, {150, 170, 180, 120}, 12, Color::rgb(0x4895ef));
        p.fillRoundedRect({190, 182, 100, 12}, 6, kInk);
        // The ballot overlaps the top of the box, which starts at y 170, so it has to come after
        // it. It ends at 180, just above the slot at 182.
        inkedRect(p, {196, 60, 90, 120}, 6, Color::white(), 6);
        p.polyline(std::vector<Vec2>{{214, 118}, {234, 140}, {270, 88}}, 12, Color::rgb(0x2a9d8f));
    } else if (n == "reactor") {
        p.fillCircle({240, 170}, 120,
                     Fill::radial({240, 170}, 120, Color::rgb(0x72efdd).withAlpha(0.6f), Color{0, 0, 0, 0}));
        inkedCircle(p, {240, 170}, 70, Fill::radial({225, 155}, 80, Color::rgb(0xe0fbfc), Color::rgb(0x0096c7)));
        // The two rings tilt 20 degrees each way and come after the core, so they pass in front of
        // it.
        p.strokeEllipse({240, 170}, {110, 34}, 8, kMetal, 20);
        p.strokeEllipse({240, 170}, {110, 34}, 8, kMetal, -20);
        for (int i = 0; i < 8; ++i)
            p.fillPolygon(std::vector<Vec2>{{float(i * 60), 300},
                                            {float(i * 60 + 30), 300},
                                            {float(i * 60 + 50), 320},
                                            {float(i * 60 + 20), 320}},
                          kYellow);
    } else if (n == "lights") {
        // Darkens only the right half, before the lamp is drawn, so the lamp itself stays bright
        // on both sides.
        p.fillRect({240, 0, 240, float(H)}, Color{0, 0, 0, 0.55f});
        for (int i = 0; i < 8; ++i) {
            float a = (i * 45) * pf::kDeg2Rad;
            // Rays run from 90 to 120 pixels around (240, 140). The one pointing down starts at y
            // 230, exactly where the lamp's base ends.
            p.line({240 + std::cos(a) * 90, 140 + std::sin(a) * 90}, {240 + std::cos(a) * 120, 140 + std::sin(a) * 120},
                   8, kYellow);
        }
        inkedCircle(p, {240, 130}, 62, Fill::radial({220, 110}, 80, Color::rgb(0xfffbe6), kYellow));
        inkedRect(p, {212, 186, 56, 44}, 8, kMetal);
        p.line({216, 200}, {264, 200}, 4, kInk);
        p.line({216, 214}, {264, 214}, 4, kInk);
    } else if (n == "tasks") {
        inkedRect(p, {150, 40, 180, 250}, 16, Color::rgb(0xf1faee));
        inkedRect(p, {200, 26, 80, 32}, 8, kMetal);
        for (int i = 0; i < 4; ++i) {
            float y = 100 + i * 45;
            inkedRect(p, {172, y - 14, 28, 28}, 6, Color::white(), 4);
            // Three of the four boxes get a tick; the last stays open.
            if (i < 3) p.polyline(std::vector<Vec2>{{176, y}, {184, y + 8}, {198, y - 10}}, 6, Color::rgb(0x2a9d8f));
            p.line({214, y}, {306, y}, 8, Color::rgb(0xadb5bd));
        }
    } else if (n == "cameras") {
        // The pole comes first, so that the bracket and the camera body hide its two ends.
        p.line({330, 60}, {330, 120}, 14, kInk);
        inkedRect(p, {300, 40, 60, 24}, 6, kMetal);
        inkedRect(p, {140, 110, 220, 90}, 18, Color::rgb(0xdee2e6));
        inkedRect(p, {110, 135, 50, 60}, 10, Color::rgb(0x495057));
        inkedCircle(p, {130, 166}, 22, Fill::radial({124, 160}, 24, Color::rgb(0x90e0ef), Color::rgb(0x023e8a)));
        p.fillCircle({320, 135}, 9, kRed);
    } else if (n == "wires") {
        Color cs[4] = {kRed, kBlue, kYellow, Color::rgb(0xf15bb5)};
        // Wire i runs from left socket i to right socket to[i]: wire 0 goes from y 60 to y 60 + 2
        // * 64 = 188. Each number from 0 to 3 has to occur once, or two wires would share a
        // socket.
        int to[4] = {2, 0, 3, 1};
        for (int i = 0; i < 4; ++i) {
            Vec2 a{70, 60.f + i * 64}, b{410, 60.f + to[i] * 64};
            pf::PathBuilder w;
            // Each control point has the height of the nearer end, so the wire leaves both sockets
            // level.
            w.moveTo(a).cubicTo({220, a.y}, {260, b.y}, b);
            // The same path is drawn dark at width 22 and then coloured at 14, which leaves a rim
            // of 4 pixels on each side. The sockets follow and cover the wire's ends.
            p.polyline(w.points(), 22, kInk);
            p.polyline(w.points(), 14, cs[i]);
            inkedRect(p, {30, a.y - 18, 44, 36}, 6, kMetal, 5);
            inkedRect(p, {406, b.y - 18, 44, 36}, 6, kMetal, 5);
        }
    } else if (n == "card") {
        inkedRect(p, {100, 60, 280, 180}, 20,
                  Fill::linear({100, 60}, Color::rgb(0xf8f9fa), {380, 240}, Color::rgb(0xced4da)));
        p.fillRoundedRect({100, 60, 280, 40}, 20, kBlue);
        // Squares off the lower corners of the blue band, while its upper ones keep the curve of
        // the card.
        p.fillRect({100, 84, 280, 16}, kBlue);
        // The band has painted over the inner part of the card's outline, so the outline is drawn
        // again.
        p.strokeRoundedRect({100, 60, 280, 180}, 20, kOutline, kInk);
        p.drawImage(crewPicture(crewColors()[0].color), {120, 104, kCrewW * 0.35f, kCrewH * 0.35f});
        for (int i = 0; i < 3; ++i)
            p.line({240, 130.f + i * 30}, {350.f - i * 30, 130.f + i * 30}, 10, Color::rgb(0x8d99ae));
    } else if (n == "shields") {
        for (int i = 0; i < 7; ++i) {
            float a = i * 60 * pf::kDeg2Rad;
            // Six cells stand around the centre at steps of 60 degrees, and the seventh, i == 6,
            // fills the middle.
            Vec2 c = i == 6 ? Vec2{240, 160} : Vec2{240 + std::cos(a) * 80, 160 + std::sin(a) * 80};
            std::vector<Vec2> hex;
            for (int k = 0; k < 6; ++k) {
                // Starting at 30 degrees turns the flat sides towards the neighbours. Each side is
                // 44 * cos(30), about 38, from its cell's centre, so cells 80 apart leave a gap of
                // about 4 pixels before outlines.
                float b = (k * 60 + 30) * pf::kDeg2Rad;
                hex.push_back({c.x + std::cos(b) * 44, c.y + std::sin(b) * 44});
            }
            // i % 3 is zero for cells 0, 3 and 6, which are the right, left and middle ones, so
            // the pink cells form a row.
            inkedPolygon(p, hex, i % 3 ? Color::rgb(0x4cc9f0).withAlpha(0.85f) : Color::rgb(0xf72585), 6);
        }
    } else if (n == "map") {
        Rect rooms[] = {
            {50, 50, 110, 80}, {200, 30, 120, 90}, {350, 60, 90, 90}, {60, 190, 120, 90}, {240, 180, 150, 100}};
        // Corridors join the centres of the rooms: the first room, at (50, 50) and 110 by 80, has
        // its centre at (105, 90). They are drawn first so the rooms cover their ends. Moving a
        // room means moving its corridor ends too.
        p.line({105, 90}, {260, 75}, 22, Color::rgb(0x6c757d));
        p.line({260, 75}, {395, 105}, 22, Color::rgb(0x6c757d));
        p.line({120, 235}, {315, 230}, 22, Color::rgb(0x6c757d));
        p.line({105, 90}, {120, 235}, 22, Color::rgb(0x6c757d));
        p.line({315, 230}, {395, 105}, 22, Color::rgb(0x6c757d));
        for (const Rect& r : rooms) inkedRect(p, r, 12, Color::rgb(0xadb5bd), 6);
        p.fillCircle({315, 220}, 14, kRed);
        p.fillPolygon(std::vector<Vec2>{{301, 226}, {329, 226}, {315, 250}}, kRed);
    } else if (n == "report") {
        pf::PathBuilder b;
        b.moveTo({140, 40})
            .lineTo({380, 40})
            .quadTo({410, 40}, {410, 70})
            .lineTo({410, 200})
            .quadTo({410, 230}, {380, 230})
            .lineTo({220, 230})
            .lineTo({160, 290})
            .lineTo({170, 230})
            .lineTo({140, 230})
            .quadTo({110, 230}, {110, 200})
            .lineTo({110, 70})
            .quadTo({110, 40}, {140, 40});
        inkedPolygon(p, b.points(), kRed);
        bigGlyph(p, "!", 130, {260, 135}, Color::white());
    } else if (n == "ship") {
        pf::PathBuilder hull;
        hull.moveTo({90, 170}).cubicTo({120, 90}, {300, 80}, {410, 160}).cubicTo({300, 240}, {120, 250}, {90, 170});
        // The flame and both fins come before the hull, which hides the parts where they meet it.
        // The fins mirror each other about y 170.
        p.fillEllipse({70, 170}, {40, 18},
                      Fill::radial({70, 170}, 40, Color::rgb(0xffe066), Color::rgb(0xf3722c).withAlpha(0)));
        inkedPolygon(p, {{150, 110}, {200, 50}, {240, 120}}, kRed);
        inkedPolygon(p, {{150, 230}, {200, 290}, {240, 220}}, kRed);
        inkedPolygon(p, hull.points(), Fill::linear({0, 100}, Color::rgb(0xf8f9fa), {0, 240}, Color::rgb(0xadb5bd)));
        for (int i = 0; i < 3; ++i)
            inkedCircle(p, {200.f + i * 50, 165}, 16,
                        Fill::radial({195.f + i * 50, 160}, 18, Color::rgb(0xcaf0f8), Color::rgb(0x0077b6)), 5);
    } else if (n == "trophy") {
        Fill gold = Fill::linear({0, 40}, Color::rgb(0xfff3b0), {0, 230}, Color::rgb(0xe09f00));
        // Ink at width 16 under yellow at 8 gives the handles their outline. They are centred on
        // the cup's rim ends, x 170 and 310, and the cup drawn later hides their inner halves.
        p.strokeEllipse({170, 110}, {36, 44}, 16, kInk);
        p.strokeEllipse({310, 110}, {36, 44}, 16, kInk);
        p.strokeEllipse({170, 110}, {36, 44}, 8, kYellow);
        p.strokeEllipse({310, 110}, {36, 44}, 8, kYellow);
        pf::PathBuilder cup;
        cup.moveTo({170, 50})
            .lineTo({310, 50})
            .cubicTo({310, 150}, {280, 190}, {240, 190})
            .cubicTo({200, 190}, {170, 150}, {170, 50});
        inkedPolygon(p, cup.points(), gold);
        inkedRect(p, {224, 186, 32, 50}, 4, gold);
        inkedRect(p, {180, 234, 120, 36}, 8, Color::rgb(0x7f4f24));
        p.fillEllipse({205, 100}, {10, 30}, Color{1, 1, 1, 0.45f});
    } else {
        // "question" has no branch of its own and is drawn here, as would be a listed name that
        // lacks a branch.
        bigGlyph(p, "?", 220, {240, 160}, kYellow);
    }
}

}  // namespace

// "question" belongs in this list although it is the fallback: without it, asking for it by name
// would log a warning.
const std::vector<std::string>& quizPictureNames() {
    static const std::vector<std::string> names = {"crew",   "imposter", "vent",    "meeting", "vote",    "reactor",
                                                   "lights", "tasks",    "cameras", "wires",   "card",    "shields",
                                                   "map",    "report",   "ship",    "trophy",  "question"};
    return names;
}

// The name is checked before the cache lookup, so an unknown name logs a warning on each call.
SpriteRef quizPicture(const std::string& name) {
    static SpriteCache<std::string> cache;
    bool known = std::find(quizPictureNames().begin(), quizPictureNames().end(), name) != quizPictureNames().end();
    if (!known) pf::log::warning("art: no quiz picture '" + name + "', showing the question picture");
    const std::string key = known ? name : "question";
    return cache.get(key, [&] {
        // The key is captured by value, because the local string is gone once this function
        // returns.
        return lazySprite("quiz_" + key, "quiz_" + key, W, H, [key] { return detail::paintQuizPicture(key); });
    });
}

// Maps an unknown name to "question" as quizPicture() does, but without a warning.
Image detail::paintQuizPicture(const std::string& name) {
    bool known = std::find(quizPictureNames().begin(), quizPictureNames().end(), name) != quizPictureNames().end();
    const std::string key = known ? name : "question";
    Image img(W, H);
    Painter p(img);
    p.fillRoundedRect({0, 0, float(W), float(H)}, 28,
                      Fill::linear({0, 0}, Color::rgb(0x1b1f4a), {0, float(H)}, Color::rgb(0x3a2a6e)));
    Image stars(W, H);
    Painter ps(stars);
    // The number passed here depends only on the length of the key, so repainting a picture passes
    // the same one, and "crew" and "vent" both pass 9.
    paintStars(ps, {0, 0, float(W), float(H)}, 40, 5 + static_cast<uint32_t>(key.size()), 2.f);
    over(img, stars, 0.8f);
    p.fillEllipse({W / 2.f, H - 20.f}, {W * 0.45f, 30}, Color{0, 0, 0, 0.25f});
    paintSubject(key, p);
    // Trims what the subject painted into the corners, such as the dark half of "lights", to the
    // rounded shape of the background. The border follows, so the clip does not touch it.
    Image mask(W, H);
    Painter(mask).fillRoundedRect({0, 0, float(W), float(H)}, 28, Color::white());
    clipTo(img, mask);
    // The inset of 3 is half the stroke width, which puts the border's outer edge on the edge of
    // the panel.
    p.strokeRoundedRect({3, 3, W - 6.f, H - 6.f}, 26, 6, kInk);
    return img;
}

}  // namespace art
