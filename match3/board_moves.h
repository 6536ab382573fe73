#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What the board's colours allow, apart from the tiles themselves: which neighbour swaps
// make a run of three through one of the two swapped tiles (the test a swap must pass under
// the "match only" rules), whether the board holds a run, and a reshuffle of the colours
// that leaves no run and at least one matching swap. Every search is one pass over the
// cells with a fixed amount of work per cell.
namespace match3::moves {

// Colour ids by cell, column x from the left and row y from the top; a negative id is an
// empty cell (it matches nothing).
struct Colours {
    int width = 0;
    int height = 0;
    std::vector<int> id;  // [y * width + x]

    Colours() = default;
    Colours(int w, int h) : width(w), height(h), id(static_cast<size_t>(w) * h, -1) {}
    int at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? -2 : id[static_cast<size_t>(y) * width + x];
    }
    int& cell(int x, int y) { return id[static_cast<size_t>(y) * width + x]; }
};

struct Swap {
    int ax = 0, ay = 0;  // the first tile
    int bx = 0, by = 0;  // its right or lower neighbour
};

// Does the tile at (x, y) sit in a run of three along a row or a column?
bool runThrough(const Colours& c, int x, int y);
// Would swapping these two neighbours put one of them in a run?
bool swapMatches(const Colours& c, const Swap& s);
// The first matching swap, scanning rows from the top and each row from the left.
std::optional<Swap> findMatchingSwap(const Colours& c);
// How many neighbour swaps match (tools and tests).
int countMatchingSwaps(const Colours& c);
// Any run of three or more on the board?
bool hasRun(const Colours& c);

// Reorders the colours already on the board (the same colours, each cell keeping one)
// until no run is left and at least one swap matches; `draw(n)` gives a number in [0, n).
// Where no order of these colours does (too few cells or colours), the board is coloured
// afresh from `colours` colours under the same two conditions. False, with the board
// unchanged, only when neither is possible (a board too small to hold a move).
bool shuffle(Colours& c, int colours, const std::function<int(int)>& draw);

}  // namespace match3::moves
