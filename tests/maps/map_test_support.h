#pragma once
// Shared by the map tests: the shipped maps, and a planner that finds walking routes on a
// map's grid (the way a player would steer round walls and furniture).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "maps/map_data.h"

namespace mapstest {

struct ShippedMap {
    std::string scene;
    int index;
    float limit;  // find-a-room seconds
    float hunt;   // imposter seconds
    int firstRow;
};
inline const std::vector<ShippedMap> kMaps = {
    {"Halvane", 5, 20, 60, 0}, {"Ostrel", 6, 25, 60, 14}, {"Quarn", 7, 30, 90, 7}, {"TheAirship", 11, 40, 100, 21}};

inline void PrintTo(const ShippedMap& m, std::ostream* os) { *os << m.scene; }

inline maps::MapData loadShipped(const std::string& scene) {
    std::string error;
    auto m = maps::loadMap(maps::mapFileFor(scene), error);
    EXPECT_TRUE(m.has_value()) << error;
    return m ? *m : maps::MapData{};
}

// Routes for a round figure of `radius`: breadth-first over the cells it can stand on, then
// pulled tight into straight legs it can walk without touching anything.
class Planner {
public:
    Planner(const maps::MapData& map, float radius) : m_grid(map), m_radius(radius) {
        m_stand.resize(static_cast<size_t>(m_grid.width()) * m_grid.height());
        for (int y = 0; y < m_grid.height(); ++y)
            for (int x = 0; x < m_grid.width(); ++x) m_stand[y * m_grid.width() + x] = m_grid.standable(x, y, radius);
    }

    bool stands(pf::Vec2 p) const {
        int cx, cy;
        m_grid.cellOf(p, cx, cy);
        return m_grid.inside(cx, cy) && m_stand[cy * m_grid.width() + cx];
    }
    bool clear(pf::Vec2 a, pf::Vec2 b) const {
        float len = (b - a).length();
        int n = std::max(1, static_cast<int>(len / 0.08f));
        for (int i = 0; i <= n; ++i)
            if (!stands(a + (b - a) * (static_cast<float>(i) / n))) return false;
        return true;
    }

    // Waypoints from `from` to the standable cell nearest `to` (the last waypoint); empty
    // when no route exists.
    std::vector<pf::Vec2> route(pf::Vec2 from, pf::Vec2 to) const {
        int w = m_grid.width(), h = m_grid.height();
        int sx, sy, tx, ty;
        m_grid.cellOf(from, sx, sy);
        m_grid.cellOf(to, tx, ty);
        // Start from the nearest standable cell (the figure may brush a wall right now).
        if (!m_grid.inside(sx, sy)) return {};
        if (!m_stand[sy * w + sx]) {
            int best = -1;
            float bd = 1e9f;
            for (int y = std::max(0, sy - 6); y <= std::min(h - 1, sy + 6); ++y)
                for (int x = std::max(0, sx - 6); x <= std::min(w - 1, sx + 6); ++x)
                    if (m_stand[y * w + x] && float((x - sx) * (x - sx) + (y - sy) * (y - sy)) < bd)
                        bd = float((x - sx) * (x - sx) + (y - sy) * (y - sy)), best = y * w + x;
            if (best < 0) return {};
            sx = best % w, sy = best / w;
        }
        std::vector<int> parent(static_cast<size_t>(w) * h, -2);
        std::deque<int> todo{sy * w + sx};
        parent[sy * w + sx] = -1;
        int bestCell = -1;
        float bestDist = 1e9f;
        while (!todo.empty()) {
            int c = todo.front();
            todo.pop_front();
            int x = c % w, y = c / w;
            float d = float((x - tx) * (x - tx) + (y - ty) * (y - ty));
            if (d < bestDist) bestDist = d, bestCell = c;
            const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                int n = ny * w + nx;
                if (parent[n] != -2 || !m_stand[n]) continue;
                parent[n] = c;
                todo.push_back(n);
            }
        }
        std::vector<pf::Vec2> cells;
        for (int c = bestCell; c >= 0; c = parent[c]) cells.push_back(m_grid.centre(c % w, c / w));
        std::reverse(cells.begin(), cells.end());
        if (cells.empty()) return {};
        // Pull tight: from each point, the farthest point still in plain sight.
        std::vector<pf::Vec2> out;
        pf::Vec2 at = from;
        size_t i = 0;
        while (i + 1 < cells.size()) {
            size_t j = cells.size() - 1;
            while (j > i + 1 && !clear(at, cells[j])) --j;
            out.push_back(cells[j]);
            at = cells[j];
            i = j;
        }
        if (out.empty()) out.push_back(cells.back());
        return out;
    }

    const maps::MapGrid& grid() const { return m_grid; }

private:
    maps::MapGrid m_grid;
    float m_radius;
    std::vector<unsigned char> m_stand;
};

}  // namespace mapstest
