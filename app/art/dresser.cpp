/*
 * Draws the wearable extras for the crew figure: things on the head, on the chest and beside the
 * feet. An extra is a plain function that paints onto a canvas of the crew picture's size, in the
 * same coordinates as the body, so the result overlays the figure without any offset. Constant
 * tables pair those functions with names. The lists handed to callers are built from the tables
 * through cachedSprites, with painting left to a callback, while detail::paintItems runs the same
 * painters at once and returns bare images. Inside a painter the order of calls is the depth
 * order: what comes later covers what came before.
 */
#include <span>

#include "app/art/art_common.h"

namespace art {
using namespace detail;
using pf::Color;
using pf::Fill;
using pf::Image;
using pf::Painter;
using pf::Rect;
using pf::Vec2;

namespace {

using ItemPainter = void (*)(Painter&);

// The name becomes the tail of the sprite's name. The painter is a bare function pointer without
// state, so whatever it needs must be written into the function itself.
struct Item {
    const char* name;
    ItemPainter paint;
};

Image paintItem(const Item& item) {
    Image img(kCrewW, kCrewH);
    Painter p(img);
    item.paint(p);
    return img;
}

// Both ends have x = 0, so the colour changes with y alone. The two heights are canvas
// coordinates, not offsets within the shape: a shape that is moved up or down needs its gradient
// numbers moved too.
Fill vertical(float y0, Color a, float y1, Color b) { return Fill::linear({0, y0}, a, {0, y1}, b); }

// ---- hats: the head's dome is centred at (160, 152) with radius 64 ----

void cap(Painter& p) {
    Color c = Color::rgb(0xe63946);
    p.fillEllipse({214, 112}, {44, 10}, pf::shade(c, -0.3f));
    p.strokeEllipse({214, 112}, {44, 10}, kOutline, kInk);
    // Y grows downwards, so 180 to 360 degrees is the upper half: from (98, 116) over the top at
    // (160, 70) to (222, 116). The gradient below runs over that same 70 to 116. The dome comes
    // after the brim, which starts at x = 170, and so hides the brim's inner end.
    auto dome = ellipseArc({160, 116}, {62, 46}, 180, 360);
    inkedPolygon(p, dome, vertical(70, pf::shade(c, 0.2f), 116, c));
    p.fillCircle({160, 72}, 7, pf::shade(c, -0.2f));
    p.strokeCircle({160, 72}, 7, 4, kInk);
    p.polyline(ellipseArc({160, 116}, {40, 38}, 220, 260, 8), 5, Color{1, 1, 1, 0.6f});
}

void topHat(Painter& p) {
    Color c = Color::rgb(0x2b2d3a);
    inkedEllipse(p, {160, 98}, {74, 14}, c);
    // The crown ends at y = 98, the middle of the brim ellipse, so it covers the brim's far edge
    // and leaves the near one in front.
    inkedRect(p, {118, 10, 84, 88}, 6, vertical(10, pf::shade(c, 0.15f), 98, c));
    p.fillRect({121, 70, 78, 16}, Color::rgb(0xc1121f));
    p.fillRoundedRect({128, 18, 10, 48}, 5, Color{1, 1, 1, 0.18f});
}

void partyHat(Painter& p) {
    std::vector<Vec2> cone{{116, 104}, {204, 104}, {168, 8}};
    // The stripes get a layer of their own, where Atop confines them to the cone already painted
    // there. They run from x = 100 to 220, past the cone's 116 to 204, so no stripe end can show
    // inside it. The outline goes on after the merge, otherwise the stripes would cut into its
    // inner half.
    Image l(kCrewW, kCrewH);
    Painter pl(l);
    pl.fillPolygon(cone, Color::rgb(0x9b5de5));
    pl.setBlend(pf::Blend::Atop);
    for (int i = 0; i < 5; ++i) pl.line({100.f, 40.f + i * 26}, {220.f, 10.f + i * 26}, 9, Color::rgb(0xfee440));
    over(p.image(), l);
    p.strokePolygon(cone, kOutline, kInk);
    inkedCircle(p, {168, 10}, 13, Color::rgb(0xf15bb5));
}

void crown(Painter& p) {
    // The three upper points, (104, 40), (160, 26) and (216, 40), are repeated in the loop that
    // sets the beads, so the two lists must change together.
    std::vector<Vec2> c{{110, 104}, {104, 40}, {134, 70}, {160, 26}, {186, 70}, {216, 40}, {210, 104}};
    inkedPolygon(p, c, vertical(26, Color::rgb(0xffe066), 104, Color::rgb(0xf4a300)));
    inkedCircle(p, {160, 86}, 9, Color::rgb(0xe63946), 4);
    inkedCircle(p, {130, 88}, 6, Color::rgb(0x4cc9f0), 4);
    inkedCircle(p, {190, 88}, 6, Color::rgb(0x4cc9f0), 4);
    for (Vec2 tip : {Vec2{104, 40}, Vec2{160, 26}, Vec2{216, 40}}) inkedCircle(p, tip, 6, Color::rgb(0xffe066), 4);
}

void chefHat(Painter& p) {
    Color w = Color::rgb(0xf6f7fb), s = Color::rgb(0xd3d8e2);
    Image l(kCrewW, kCrewH);
    Painter pl(l);
    for (Vec2 c : {Vec2{126, 54}, Vec2{160, 36}, Vec2{194, 54}}) pl.fillCircle(c, 34, w);
    pl.fillRect({118, 50, 84, 48}, w);
    // Ink for the joined outline of three puffs and a block: stroke them, then erase their insides
    // so that the lines where they overlap vanish. It needs a separate image because Erase on the
    // main canvas would cut holes in the hat.
    Image ink(kCrewW, kCrewH);
    Painter pi(ink);
    for (Vec2 c : {Vec2{126, 54}, Vec2{160, 36}, Vec2{194, 54}}) pi.strokeCircle(c, 34, kOutline, kInk);
    pi.strokeRoundedRect({118, 50, 84, 48}, 0, kOutline, kInk);
    pi.setBlend(pf::Blend::Erase);
    for (Vec2 c : {Vec2{126, 54}, Vec2{160, 36}, Vec2{194, 54}}) pi.fillCircle(c, 30, Color::white());
    // Inset by 4 at the sides and bottom, like the circles (34 to 30), but not at the top: that
    // edge runs through the puffs, whose erased circles already remove it.
    pi.fillRect({122, 50, 76, 44}, Color::white());
    pl.setBlend(pf::Blend::Atop);
    pl.fillEllipse({150, 80}, {50, 12}, s);
    over(p.image(), l);
    over(p.image(), ink);
    // Painted last to hide the block's lower outline at y = 98 behind the band, which spans 88 to
    // 110.
    inkedRect(p, {112, 88, 96, 22}, 8, w);
}

void beanie(Painter& p) {
    Color c = Color::rgb(0x2a9d8f);
    inkedPolygon(p, ellipseArc({160, 108}, {64, 58}, 180, 360), c);
    // The band spans y 96 to 122 and so covers the dome's flat, inked bottom edge at y = 108.
    inkedRect(p, {94, 96, 132, 26}, 12, pf::shade(c, -0.2f));
    for (int i = 0; i < 8; ++i) p.line({106.f + i * 15, 101}, {106.f + i * 15, 117}, 3, pf::shade(c, -0.45f));
    inkedCircle(p, {160, 46}, 16, Color::rgb(0xf4f1de));
}

void cowboyHat(Painter& p) {
    Color c = Color::rgb(0xa0673a);
    pf::PathBuilder brim;
    // The upper edge sags to y = 109 at the centre (a quarter of 88, half of 130, a quarter of 88)
    // and the lower edge returns through y = 116, so the brim is 7 units thick there. It is built
    // first but painted last, over the open bottom of the crown.
    brim.moveTo({70, 88}).quadTo({160, 130}, {250, 88}).quadTo({244, 112}, {160, 116}).quadTo({76, 112}, {70, 88});
    pf::PathBuilder top;
    top.moveTo({116, 102}).cubicTo({110, 40}, {130, 30}, {160, 46}).cubicTo({190, 30}, {210, 40}, {204, 102});
    inkedPolygon(p, top.points(), vertical(30, pf::shade(c, 0.15f), 102, c));
    p.fillRect({118, 84, 84, 12}, Color::rgb(0x3d2314));
    inkedPolygon(p, brim.points(), pf::shade(c, -0.1f));
}

void flower(Painter& p) {
    // A wide ink line under a narrower coloured one gives an outlined stroke: widths 7 and 3 leave
    // a rim of 2 on both sides. Other thin parts below use the same pair, and both lines must keep
    // the same end points.
    p.line({160, 92}, {164, 48}, 7, kInk);
    p.line({160, 92}, {164, 48}, 3, Color::rgb(0x52b788));
    inkedEllipse(p, {176, 70}, {12, 6}, Color::rgb(0x52b788), 4, -30);
    for (int i = 0; i < 6; ++i) {
        // Six petals 60 degrees apart on a circle of radius 16 have neighbouring centres 16 apart.
        // With a radius of 11 they overlap, and the disc painted afterwards covers the middle.
        float a = i * 60 * pf::kDeg2Rad;
        inkedCircle(p, {164 + std::cos(a) * 16, 36 + std::sin(a) * 16}, 11, Color::rgb(0xff8fab), 4);
    }
    inkedCircle(p, {164, 36}, 10, Color::rgb(0xffd166), 4);
}

void antenna(Painter& p) {
    p.line({150, 94}, {138, 36}, 9, kInk);
    p.line({150, 94}, {138, 36}, 4, Color::rgb(0xadb5bd));
    // The gradient's centre lies 5 units up and left of the ball's, which makes it look lit from
    // there; the glint sits on the same point.
    inkedCircle(p, {137, 30}, 14, Fill::radial({132, 25}, 16, Color::rgb(0xff99ac), Color::rgb(0xe5383b)));
    p.fillCircle({132, 25}, 4, Color{1, 1, 1, 0.8f});
}

// ---- costumes: chest is about x 100..222, y 180..280 ----

void tie(Painter& p) {
    std::vector<Vec2> knot{{188, 182}, {210, 182}, {206, 198}, {192, 198}};
    std::vector<Vec2> blade{{192, 198}, {206, 198}, {214, 256}, {199, 272}, {184, 256}};
    // The blade goes first so that the knot's outline lies over their shared edge at y = 198.
    inkedPolygon(p, blade, Color::rgb(0x3a86ff), 5);
    inkedPolygon(p, knot, Color::rgb(0x265fc9), 5);
    p.line({190, 222}, {212, 212}, 4, Color{1, 1, 1, 0.5f});
}

void scarf(Painter& p) {
    Color c = Color::rgb(0xe63946);
    // The hanging end starts at y = 192, inside the wrap's 175 to 205, and is painted first so the
    // wrap hides its top.
    inkedRect(p, {104, 192, 28, 70}, 10, c, 6);
    p.line({106, 230}, {130, 230}, 5, Color::white());
    p.line({106, 246}, {130, 246}, 5, Color::white());
    p.fillCapsule({100, 190}, {222, 190}, 15, c);
    p.strokeCapsule({100, 190}, {222, 190}, 15, 6, kInk);
    for (float x : {130.f, 170.f, 206.f}) p.line({x, 180}, {x - 6, 200}, 5, Color::white());
}

void doctor(Painter& p) {
    pf::PathBuilder tube;
    tube.moveTo({120, 184}).cubicTo({124, 240}, {196, 240}, {200, 184});
    p.polyline(tube.points(), 9, kInk);
    p.polyline(tube.points(), 4, Color::rgb(0x6c757d));
    // Starts at the lowest point of the tube: halfway along the curve x is (120 + 3*124 + 3*196 +
    // 200) / 8 = 160 and y is (184 + 3*240 + 3*240 + 184) / 8 = 226. If the curve changes, this
    // point must be worked out again or the stem comes loose.
    p.line({160, 226}, {176, 252}, 9, kInk);
    p.line({160, 226}, {176, 252}, 4, Color::rgb(0x6c757d));
    inkedCircle(p, {178, 258}, 10, Color::rgb(0xced4da), 5);
    inkedRect(p, {120, 230, 36, 30}, 6, Color::white(), 5);
    p.fillRect({134, 235, 8, 20}, Color::rgb(0xe63946));
    p.fillRect({128, 241, 20, 8}, Color::rgb(0xe63946));
}

void toolbelt(Painter& p) {
    Color leather = Color::rgb(0x7f4f24);
    inkedRect(p, {94, 246, 132, 20}, 8, leather, 6);
    inkedRect(p, {152, 244, 20, 24}, 4, Color::rgb(0xffd166), 5);
    // The pouches start at y = 256, 10 units above the belt's lower edge, and are painted over it
    // so they seem to hang from it.
    inkedRect(p, {108, 256, 32, 34}, 6, pf::shade(leather, 0.15f), 5);
    inkedRect(p, {184, 256, 30, 30}, 6, pf::shade(leather, 0.15f), 5);
    p.line({196, 258}, {206, 226}, 10, kInk);
    p.line({196, 258}, {206, 226}, 5, Color::rgb(0xadb5bd));
    p.strokeCircle({207, 222}, 7, 5, kInk);
}

void cape(Painter& p) {
    pf::PathBuilder c;
    c.moveTo({108, 186}).cubicTo({60, 230}, {40, 290}, {46, 330}).quadTo({80, 316}, {110, 326}).lineTo({120, 196});
    inkedPolygon(p, c.points(), vertical(186, Color::rgb(0xd62828), 330, Color::rgb(0x8d0801)));
    // The collar covers y 181 to 199, hiding the cloth's upper corners at 186 and 196.
    p.fillCapsule({104, 190}, {210, 190}, 9, Color::rgb(0xd62828));
    p.strokeCapsule({104, 190}, {210, 190}, 9, 5, kInk);
    inkedCircle(p, {200, 194}, 9, Color::rgb(0xffd166), 4);
}

void medal(Painter& p) {
    std::vector<Vec2> left{{150, 182}, {166, 182}, {190, 226}, {178, 232}};
    std::vector<Vec2> right{{214, 182}, {228, 186}, {198, 232}, {188, 226}};
    inkedPolygon(p, left, Color::rgb(0x3a86ff), 5);
    inkedPolygon(p, right, Color::rgb(0xe63946), 5);
    // The disc reaches up to y = 224, so it hides the ribbon ends at 226 and 232.
    inkedCircle(p, {190, 244}, 20, Fill::radial({184, 238}, 24, Color::rgb(0xfff3b0), Color::rgb(0xf4a300)), 5);
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Starting at -90 puts the first point straight up, at (190, 233). Even steps use radius
        // 12 and odd ones 5, so ten points 36 degrees apart give five tips.
        float a = (-90 + i * 36) * pf::kDeg2Rad, r = i % 2 ? 5.f : 12.f;
        star.push_back({190 + std::cos(a) * r, 245 + std::sin(a) * r});
    }
    p.fillPolygon(star, Color::rgb(0xe09f00));
}

void bowTie(Painter& p) {
    std::vector<Vec2> l{{196, 192}, {170, 178}, {170, 206}};
    std::vector<Vec2> r{{196, 192}, {222, 178}, {222, 206}};
    inkedPolygon(p, l, Color::rgb(0xf15bb5), 5);
    inkedPolygon(p, r, Color::rgb(0xf15bb5), 5);
    inkedCircle(p, {196, 192}, 8, Color::rgb(0xc9184a), 5);
}

// ---- pets: beside the feet, x 236..316, ground at the crew's feet ----

void miniCrew(Painter& p) {
    // Row 330, where the standing figure's leg boxes end (258 + 72), lands on kCrewFeetY after
    // scaling by 0.3, so both figures share the same ground.
    p.drawImage(crewPicture(Color::rgb(0xf4d23c)), {238, kCrewFeetY - 330 * 0.3f, kCrewW * 0.3f, kCrewH * 0.3f});
}

void robot(Painter& p) {
    Color m = Color::rgb(0xadb5bd);
    // Painted from the ground up: the body covers the wheel tops, and the head covers the body's
    // upper edge and the foot of the aerial.
    inkedCircle(p, {258, 318}, 10, Color::rgb(0x495057), 5);
    inkedCircle(p, {294, 318}, 10, Color::rgb(0x495057), 5);
    inkedRect(p, {246, 270, 60, 44}, 10, vertical(270, pf::shade(m, 0.3f), 314, m), 5);
    p.line({276, 236}, {276, 222}, 5, kInk);
    inkedCircle(p, {276, 218}, 6, Color::rgb(0xff595e), 4);
    inkedRect(p, {250, 236, 52, 38}, 10, pf::shade(m, 0.2f), 5);
    p.fillRoundedRect({258, 244, 36, 22}, 6, Color::rgb(0x1b263b));
    p.fillCircle({268, 255}, 4, Color::rgb(0x72efdd));
    p.fillCircle({284, 255}, 4, Color::rgb(0x72efdd));
}

void blob(Painter& p) {
    pf::PathBuilder b;
    // The handles on both sides of (276, 246) have the same y as that point, so the two curves
    // meet in a level, smooth top.
    b.moveTo({240, 328})
        .cubicTo({236, 270}, {258, 246}, {276, 246})
        .cubicTo({296, 246}, {318, 270}, {314, 328})
        .quadTo({277, 334}, {240, 328});
    inkedPolygon(p, b.points(), Fill::linear({0, 246}, Color::rgb(0x9ef01a), {0, 330}, Color::rgb(0x38b000)), 5);
    p.fillEllipse({294, 268}, {6, 10}, Color{1, 1, 1, 0.6f}, 20);
    for (float x : {266.f, 288.f}) {
        p.fillCircle({x, 290}, 7, Color::white());
        p.fillCircle({x + 2, 291}, 4, kInk);
    }
}

void cat(Painter& p) {
    Color f = Color::rgb(0xf8961e);
    pf::PathBuilder tail;
    tail.moveTo({246, 316}).cubicTo({226, 300}, {236, 270}, {246, 262});
    p.polyline(tail.points(), 14, kInk);
    p.polyline(tail.points(), 8, f);
    inkedEllipse(p, {270, 308}, {28, 20}, f, 5);
    // The ears come before the head, whose circle hides their lower edges.
    inkedPolygon(p, {{278, 258}, {284, 234}, {296, 254}}, f, 5);
    inkedPolygon(p, {{300, 254}, {312, 236}, {314, 262}}, f, 5);
    inkedCircle(p, {296, 272}, 22, f, 5);
    p.fillCircle({290, 270}, 3.5f, kInk);
    p.fillCircle({306, 270}, 3.5f, kInk);
    p.fillCircle({299, 280}, 3, Color::rgb(0xff758f));
}

void dog(Painter& p) {
    Color f = Color::rgb(0xd4a373);
    inkedEllipse(p, {268, 308}, {30, 20}, f, 5);
    p.line({240, 298}, {232, 284}, 10, kInk);
    p.line({240, 298}, {232, 284}, 5, f);
    inkedCircle(p, {292, 272}, 22, f, 5);
    // This ear hangs down over the face, so unlike the cat's it is painted after the head.
    inkedEllipse(p, {276, 272}, {9, 18}, pf::shade(f, -0.35f), 5, 15);
    inkedEllipse(p, {306, 282}, {12, 9}, pf::shade(f, 0.3f), 4);
    p.fillCircle({313, 279}, 4, kInk);
    p.fillCircle({296, 266}, 3.5f, kInk);
}

void plant(Painter& p) {
    inkedPolygon(p, {{248, 292}, {306, 292}, {298, 330}, {256, 330}}, Color::rgb(0xbc6c25), 5);
    inkedRect(p, {244, 286, 66, 12}, 4, Color::rgb(0xdda15e), 5);
    p.line({277, 288}, {280, 262}, 9, kInk);
    p.line({277, 288}, {280, 262}, 4, Color::rgb(0x52b788));
    inkedEllipse(p, {258, 276}, {14, 7}, Color::rgb(0x52b788), 4, 25);
    inkedCircle(p, {282, 246}, 22, Color::rgb(0x7b2cbf), 5);
    p.fillEllipse({290, 250}, {14, 8}, Color::rgb(0x10002b));
    // The teeth start at y = 243, just below the mouth's upper edge at 242, and point down.
    for (float x : {280.f, 288.f, 296.f})
        p.fillPolygon(std::vector<Vec2>{{x, 243}, {x + 6, 243}, {x + 3, 250}}, Color::white());
    p.fillCircle({276, 236}, 5, Color{1, 1, 1, 0.7f});
}

}  // namespace

namespace {
// Table order is the order of the sprite lists and of paintItems, so inserting or moving an entry
// shifts the index of those after it.
const Item kHats[] = {{"cap", cap},          {"top_hat", topHat}, {"party", partyHat},
                      {"crown", crown},      {"chef", chefHat},   {"beanie", beanie},
                      {"cowboy", cowboyHat}, {"flower", flower},  {"antenna", antenna}};
const Item kCostumes[] = {{"tie", tie},   {"scarf", scarf}, {"doctor", doctor}, {"toolbelt", toolbelt},
                          {"cape", cape}, {"medal", medal}, {"bow_tie", bowTie}};
const Item kPets[] = {{"mini_crew", miniCrew}, {"robot", robot}, {"blob", blob}, {"cat", cat}, {"dog", dog},
                      {"plant", plant}};

template <size_t N>
std::vector<SpriteRef> paintAll(const char* prefix, const Item (&items)[N]) {
    std::vector<SpriteRef> out;
    for (const Item& item : items) {
        // The callback may run after this function has returned, so it keeps a pointer to the
        // table entry. That works because the tables have static storage; a local array passed
        // here would leave it dangling.
        const Item* it = &item;
        out.push_back(lazyCrewSprite(std::string(prefix) + item.name, [it] { return paintItem(*it); }));
    }
    return out;
}
}  // namespace

std::vector<Image> detail::paintItems(int group) {
    // Group 0 is hats and 1 is costumes; any other value, negative ones included, gives pets. The
    // span lets tables of different lengths share one loop.
    std::span<const Item> items = group == 0   ? std::span<const Item>(kHats)
                                  : group == 1 ? std::span<const Item>(kCostumes)
                                               : std::span<const Item>(kPets);
    std::vector<Image> out;
    for (const Item& item : items) out.push_back(paintItem(item));
    return out;
}

const std::vector<SpriteRef>& hats() {
    // The prefix keeps names apart between groups, for example "hat_cap" and "pet_cat".
    return cachedSprites("dresser-hats", [] { return paintAll("hat_", kHats); });
}

const std::vector<SpriteRef>& costumes() {
    return cachedSprites("dresser-costumes", [] { return paintAll("costume_", kCostumes); });
}

const std::vector<SpriteRef>& pets() {
    return cachedSprites("dresser-pets", [] { return paintAll("pet_", kPets); });
}

}  // namespace art
