// Paints the web app's icons with the game's own art: a crew member on the menu's space
// background, at the sizes phones ask a web app for. Usage: crew_web_icons OUTPUT_DIR
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/art/art_common.h"
#include "platform/render/resample.h"

namespace {

using pf::Color;
using pf::Image;

// The menu background's middle, cut square.
Image backdrop(int size) {
    Image bg = art::detail::paintBackground(0);
    int side = bg.width;
    int top = (bg.height - side) / 2;
    return pf::resample(bg, 0, top, side, side, size, size);
}

// A crew member whose figure takes `share` of the icon's height, on `base`.
void putCrew(Image& base, float share) {
    Image crew = art::detail::paintCrewBody(-1);
    art::detail::tint(crew, Color::rgb(0xd7263d));
    art::detail::over(crew, art::detail::paintCrewDetails(-1));
    // The crew canvas leaves room for hats and pets: keep only the figure.
    int x0 = crew.width, y0 = crew.height, x1 = -1, y1 = -1;
    for (int y = 0; y < crew.height; ++y)
        for (int x = 0; x < crew.width; ++x)
            if ((crew.at(x, y) >> 24) > 8)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (x1 >= x0) crew = pf::resample(crew, x0, y0, x1 - x0 + 1, y1 - y0 + 1, x1 - x0 + 1, y1 - y0 + 1);
    float h = base.height * share;
    float w = h * crew.width / crew.height;
    pf::Painter p(base);
    // A soft glow behind the figure lifts it off the dark background.
    pf::Vec2 c{base.width / 2.f, base.height / 2.f};
    p.fillCircle(c, h * 0.62f,
                 pf::Fill::radial(c, h * 0.62f, Color{0.6f, 0.85f, 1.f, 0.55f}, Color{0.6f, 0.85f, 1.f, 0.f}));
    p.drawImage(crew, {c.x - w / 2, c.y - h / 2, w, h});
}

// Keeps the picture inside a rounded square (icons shown as they are, not masked by the phone).
void roundCorners(Image& img) {
    Image mask(img.width, img.height);
    pf::Painter p(mask);
    p.fillRoundedRect({0, 0, float(img.width), float(img.height)}, img.width * 0.2f, Color::white());
    art::detail::clipTo(img, mask);
}

bool save(const Image& img, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(img.pixels.data()), img.width, img.height,
                                                        32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (s) SDL_FreeSurface(s);
    if (!ok) std::fprintf(stderr, "crew_web_icons: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: crew_web_icons OUTPUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    SDL_Init(0);
    constexpr int kMaster = 1024;
    // "any": the whole figure on a rounded square. "maskable": the phone cuts its own shape,
    // so the figure keeps to the middle and the background runs to the edges.
    Image any = backdrop(kMaster);
    putCrew(any, 0.7f);
    roundCorners(any);
    Image maskable = backdrop(kMaster);
    putCrew(maskable, 0.5f);
    bool ok = true;
    for (int size : {48, 72, 96, 144, 192, 512})
        ok &=
            save(pf::resample(any, 0, 0, kMaster, kMaster, size, size), dir + "/icon-" + std::to_string(size) + ".png");
    for (int size : {192, 512})
        ok &= save(pf::resample(maskable, 0, 0, kMaster, kMaster, size, size),
                   dir + "/maskable-" + std::to_string(size) + ".png");
    // iOS puts its own rounded corners on a full square.
    ok &= save(pf::resample(maskable, 0, 0, kMaster, kMaster, 180, 180), dir + "/apple-touch-icon.png");
    SDL_Quit();
    return ok ? 0 : 1;
}
