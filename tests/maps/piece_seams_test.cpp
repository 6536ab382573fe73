// The ship's picture is drawn in pieces that meet without a gap: walking round a ship in a
// landscape window (where the pieces are drawn smaller than their own pixels, and not yet
// from a scaled copy while the camera moves), no screenshot shows a dark line one pixel
// wide across the deck where two pieces meet.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace {

struct Grey {
    int w = 0, h = 0;
    std::vector<int> v;
    int at(int x, int y) const { return v[static_cast<size_t>(y) * w + x]; }
};

bool load(const std::string& path, Grey& out) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    out.w = s->w;
    out.h = s->h;
    out.v.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            out.v[static_cast<size_t>(y) * s->w + x] = (row[4 * x] * 3 + row[4 * x + 1] * 6 + row[4 * x + 2]) / 10;
    }
    SDL_FreeSurface(s);
    return true;
}

// The longest row or column of pixels darker than both their neighbours across it, as a
// share of the screen's width or height.
struct Line {
    bool row;
    int at;
    double share;
};
Line darkestLine(const Grey& g) {
    const int step = 18;
    Line best{true, -1, 0};
    for (int y = 1; y + 1 < g.h; ++y) {
        int n = 0;
        for (int x = 0; x < g.w; ++x) n += g.at(x, y) + step < g.at(x, y - 1) && g.at(x, y) + step < g.at(x, y + 1);
        if (double s = double(n) / g.w; s > best.share) best = {true, y, s};
    }
    for (int x = 1; x + 1 < g.w; ++x) {
        int n = 0;
        for (int y = 0; y < g.h; ++y) n += g.at(x, y) + step < g.at(x - 1, y) && g.at(x, y) + step < g.at(x + 1, y);
        if (double s = double(n) / g.h; s > best.share) best = {false, x, s};
    }
    return best;
}

TEST(MapPieceSeams, WalkingRoundHalvaneInALandscapeWindowShowsNoGap) {
    testsupport::TempDir dir;
    std::ostringstream script;
    script << "0.2 joystick 1 0.3\n3.0 joystick -0.2 1\n6.0 joystick -1 -0.2\n9.0 joystick 0.3 -1\n";
    const int shots = 24;
    for (int i = 0; i < shots; ++i)
        script << 0.5 + 0.5 * i << " screenshot " << dir.file("s" + std::to_string(i) + ".png") << "\n";
    // Free run: the deck with the least on top of it (only the room's name).
    std::filesystem::create_directories(dir.file("prefs"));
    std::ofstream(dir.file("prefs/prefs.json"))
        << R"({"format":"crew-prefs","version":1,"values":{"FreeRun":{"int":1}}})"
        << "\n";
    testsupport::GameRunOptions o;
    o.prefsDir = dir.file("prefs");
    o.args = {"--scene", "5", "--size", "1280x720", "--seed", "7", "--ads", "never", "--seconds", "12.6"};
    o.script = script.str();
    o.dump = false;
    auto run = testsupport::runGame(o);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (int i = 0; i < shots; ++i) {
        Grey g;
        ASSERT_TRUE(load(dir.file("s" + std::to_string(i) + ".png"), g)) << IMG_GetError();
        Line l = darkestLine(g);
        // The deck's own art has no long one-pixel dark lines; a gap between pieces crosses
        // the view (those seen before ran along 18 to 70 % of the screen).
        EXPECT_LT(l.share, 0.12) << "screenshot at " << 0.5 + 0.5 * i << " s: a dark " << (l.row ? "row " : "column ")
                                 << l.at << " along " << int(l.share * 100) << " % of the screen";
    }
}

}  // namespace
