#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"

// A ship map as level data: rooms, corridors, furniture, the goal points, the character's
// start and the bots' wander areas, read from a JSON file under assets/maps/.
//
// World units, y up. A rectangle is [x, y, w, h] with (x, y) its lower-left corner (kept in
// a pf::Rect with that meaning). Everything that is not floor is wall: the walls follow the
// floor exactly, so the map cannot show an opening the character cannot pass or a wall it
// walks through.
namespace maps {

struct Prop {
    std::string kind;  // what the painter draws: "engine", "reactor", "bed", ...
    pf::Rect rect;
    bool solid = true;  // blocks the character (furniture); false for floor marks
};

struct Room {
    int row = 0;  // row of the room table
    pf::Rect rect;
    std::string floor;  // floor style: "plates", "tiles", "grate", "carpet", "wood"
    pf::Color tint;     // floor colour
    pf::Vec2 goal;      // the goal point of the room
    std::vector<Prop> props;
};

struct BotSpot {
    pf::Vec2 start;
    float mX = 0, mY = 0, X = 0, Y = 0;  // wander bounds
};

// Decoration outside the walls: thrusters, windows, antennas.
struct Decor {
    std::string kind;
    pf::Rect rect;
};

struct MapData {
    std::string name;
    std::string file;
    std::string digest;  // of the file's text (hex): names what was painted from it
    pf::Color hull;
    pf::Color wall;
    pf::Color hallFloor;
    pf::Vec2 start;
    std::vector<Room> rooms;      // in the order of the room table
    std::vector<pf::Rect> halls;  // corridors and door openings (floor)
    std::vector<Prop> props;      // furniture outside the rooms (corridors, halls)
    std::vector<BotSpot> bots;
    std::vector<Decor> decor;

    pf::Rect bounds() const;  // of every floor rectangle
    // The room whose rectangle holds `p`, or -1 (a corridor).
    int roomAt(pf::Vec2 p) const;
};

// Reads and checks a map file. On failure returns nothing and sets `error` to a line that
// names the file and the field ("…/halvane.json: rooms[2].goal: not inside the room").
std::optional<MapData> loadMap(const std::string& path, std::string& error);
std::optional<MapData> parseMap(const std::string& jsonText, const std::string& file, std::string& error);

// The shipped map file of a map scene ("" for another name).
std::string mapFileFor(const std::string& sceneName);

// The map on a grid of small square cells: floor, and what blocks walking (solid furniture
// and everything that is not floor).
class MapGrid {
public:
    static constexpr float kCell = 0.25f;
    explicit MapGrid(const MapData& map);

    int width() const { return m_w; }
    int height() const { return m_h; }
    bool inside(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < m_w && cy < m_h; }
    bool floor(int cx, int cy) const { return inside(cx, cy) && m_floor[idx(cx, cy)]; }
    bool open(int cx, int cy) const { return floor(cx, cy) && !m_blocked[idx(cx, cy)]; }
    // The cell holding a world point, and a cell's centre.
    void cellOf(pf::Vec2 p, int& cx, int& cy) const;
    pf::Vec2 centre(int cx, int cy) const;

    // Cells where a round figure of `radius` stands on open floor everywhere it covers,
    // reachable from `from` by such cells; marked 1, others 0.
    std::vector<unsigned char> reachable(pf::Vec2 from, float radius) const;
    bool standable(int cx, int cy, float radius) const;

    // Rectangles (world units) covering every cell that is not floor within the grid:
    // the static wall shapes.
    std::vector<pf::Rect> wallRects() const;

private:
    int idx(int cx, int cy) const { return cy * m_w + cx; }
    pf::Vec2 m_origin;
    int m_w = 0, m_h = 0;
    std::vector<unsigned char> m_floor, m_blocked;
};

}  // namespace maps
