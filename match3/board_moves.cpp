#include "match3/board_moves.h"

#include <algorithm>
#include <utility>

namespace match3::moves {

namespace {

// A run of three through (x, y) if the cell had colour `v`; (sx, sy) and (tx, ty), when
// given, read as holding each other's colours (the swap being tested).
struct View {
    const Colours& c;
    int sx = -1, sy = -1, tx = -1, ty = -1;
    int at(int x, int y) const {
        if (x == sx && y == sy) return c.at(tx, ty);
        if (x == tx && y == ty) return c.at(sx, sy);
        return c.at(x, y);
    }
};

bool runAt(const View& v, int x, int y) {
    const int k = v.at(x, y);
    if (k < 0) return false;
    auto same = [&](int ax, int ay, int bx, int by) { return v.at(ax, ay) == k && v.at(bx, by) == k; };
    return same(x - 1, y, x - 2, y) || same(x, y - 1, x, y - 2) || same(x + 1, y, x + 2, y) ||
           same(x, y + 1, x, y + 2) || same(x - 1, y, x + 1, y) || same(x, y - 1, x, y + 1);
}

template <class F>
void forEachSwap(const Colours& c, F&& f) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (x + 1 < c.width && !f(Swap{x, y, x + 1, y})) return;
            if (y + 1 < c.height && !f(Swap{x, y, x, y + 1})) return;
        }
}

bool acceptable(const Colours& c) { return !hasRun(c) && findMatchingSwap(c).has_value(); }

}  // namespace

bool runThrough(const Colours& c, int x, int y) { return runAt(View{c}, x, y); }

bool swapMatches(const Colours& c, const Swap& s) {
    const int a = c.at(s.ax, s.ay), b = c.at(s.bx, s.by);
    if (a < 0 || b < 0 || a == b) return false;  // equal colours change nothing
    View v{c, s.ax, s.ay, s.bx, s.by};
    return runAt(v, s.ax, s.ay) || runAt(v, s.bx, s.by);
}

std::optional<Swap> findMatchingSwap(const Colours& c) {
    std::optional<Swap> found;
    forEachSwap(c, [&](const Swap& s) {
        if (!swapMatches(c, s)) return true;
        found = s;
        return false;
    });
    return found;
}

int countMatchingSwaps(const Colours& c) {
    int n = 0;
    forEachSwap(c, [&](const Swap& s) {
        n += swapMatches(c, s);
        return true;
    });
    return n;
}

bool hasRun(const Colours& c) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            int k = c.at(x, y);
            if (k < 0) continue;
            if (c.at(x + 1, y) == k && c.at(x + 2, y) == k) return true;
            if (c.at(x, y + 1) == k && c.at(x, y + 2) == k) return true;
        }
    return false;
}

bool shuffle(Colours& c, int colours, const std::function<int(int)>& draw) {
    const size_t n = c.id.size();
    if (n == 0) return false;
    Colours trial = c;
    // Reorders of the same colours: with a few colours over a phone board nearly every
    // draw of a few dozen is good; the rest are cheap to throw away.
    for (int attempt = 0; attempt < 400; ++attempt) {
        for (size_t i = n - 1; i > 0; --i)
            std::swap(trial.id[i], trial.id[static_cast<size_t>(draw(static_cast<int>(i + 1)))]);
        if (acceptable(trial)) {
            c = std::move(trial);
            return true;
        }
    }
    // Fresh colours, each cell avoiding a run with the two cells before it in its row and
    // its column (always possible with three colours), until one swap matches.
    if (colours >= 3) {
        for (int attempt = 0; attempt < 400; ++attempt) {
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    int k = draw(colours);
                    for (int step = 0; step < colours; ++step, k = (k + 1) % colours) {
                        bool row = x >= 2 && trial.at(x - 1, y) == k && trial.at(x - 2, y) == k;
                        bool col = y >= 2 && trial.at(x, y - 1) == k && trial.at(x, y - 2) == k;
                        if (!row && !col) break;
                    }
                    trial.cell(x, y) = k;
                }
            if (acceptable(trial)) {
                c = std::move(trial);
                return true;
            }
        }
    }
    return false;
}

}  // namespace match3::moves
