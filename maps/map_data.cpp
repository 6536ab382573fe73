/*
 * Turns the JSON text of a ship map into checked level data, then lays that data on a grid of
 * square cells for walking and wall shapes. loadMap passes the file's text to parseMap, which runs
 * read; the small readers under it each take a JSON value with its path and throw Bad at the first
 * fault, so a map is returned whole or not at all. MapGrid is built from a finished MapData: its
 * constructor fills one byte per cell for floor and one for solid furniture, and its const queries
 * work from those two arrays. The walls come from the floor array alone, while standing and
 * reaching use both.
 */
#include "maps/map_data.h"
#include "platform/core/assets.h"
#include "platform/core/files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace maps {

namespace {

using nlohmann::json;

// FNV-1a, 64 bits, as 16 hex digits: enough to tell one version of a map file from another.
std::string digestOf(const std::string& text) {
    // The unsigned char keeps bytes above 127 from being sign-extended into the high bits of h,
    // and the 64-bit product wraps by design.
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    // Sixteen digits and the terminating zero; %016llx pads with zeros, so the digest has the same
    // length for every text.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

// Reading fails with the field's path; the caller adds the file.
struct Bad {
    // field is the path the readers build on the way down, such as "rooms[2].goal", and what is
    // the complaint; parseMap joins them into the error line.
    std::string field, what;
};

// Here `at` is the parent's prefix, ending in a dot or empty at the top level, whereas the value
// readers below take the complete path. The contains test must come first, because indexing a
// const json with an absent key is undefined. The result refers into obj, so obj has to outlive
// it.
const json& need(const json& obj, const std::string& key, const std::string& at) {
    if (!obj.is_object() || !obj.contains(key)) throw Bad{at + key, "missing"};
    return obj[key];
}

// The limit of 10000 either way also keeps later conversions to int, such as the room row, within
// range.
float number(const json& v, const std::string& at) {
    if (!v.is_number()) throw Bad{at, "expected a number"};
    double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e4) throw Bad{at, "out of range"};
    return static_cast<float>(d);
}

// Demands exactly n entries, so callers can index the result without checking. A bad entry is
// named by its index, as in "start[1]".
std::vector<float> numbers(const json& v, size_t n, const std::string& at) {
    if (!v.is_array() || v.size() != n) throw Bad{at, "expected " + std::to_string(n) + " numbers"};
    std::vector<float> out;
    for (size_t i = 0; i < n; ++i) out.push_back(number(v[i], at + "[" + std::to_string(i) + "]"));
    return out;
}

pf::Vec2 point(const json& v, const std::string& at) {
    auto n = numbers(v, 2, at);
    return {n[0], n[1]};
}

// Zero sizes are refused as well as negative ones, so x + w and y + h are the upper edges wherever
// a rectangle is used later.
pf::Rect rect(const json& v, const std::string& at) {
    auto n = numbers(v, 4, at);
    if (n[2] <= 0 || n[3] <= 0) throw Bad{at, "width and height must be positive"};
    return {n[0], n[1], n[2], n[3]};
}

// An absent key gives the fallback, but a key with a malformed value is an error rather than a
// silent default.
pf::Color colour(const json& obj, const std::string& key, const std::string& at, pf::Color fallback) {
    if (!obj.is_object() || !obj.contains(key)) return fallback;
    const json& v = obj[key];
    if (!v.is_string()) throw Bad{at + key, "expected a colour \"#rrggbb\""};
    std::string s = v.get<std::string>();
    // Checking every digit here means stoi cannot throw; its exceptions are not among those
    // parseMap catches. Six hex digits reach at most 0xffffff, which fits an int.
    if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw Bad{at + key, "expected a colour \"#rrggbb\""};
    return pf::Color::rgb(std::stoi(s.substr(1), nullptr, 16));
}

std::string text(const json& v, const std::string& at) {
    if (!v.is_string() || v.get<std::string>().empty()) throw Bad{at, "expected a non-empty string"};
    return v.get<std::string>();
}

// Edges count as inside on all four sides, so a point on the border shared by two rooms is held by
// both.
bool holds(const pf::Rect& r, pf::Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

// The names a room's "floor" may have; read refuses others. The list is built on the first call
// and shared afterwards.
const std::vector<std::string>& floorStyles() {
    static const std::vector<std::string> s = {"plates", "tiles", "grate", "carpet", "wood"};
    return s;
}

// Reads the list of a room or of the ship itself; `at` tells them apart in errors, as in
// "rooms[2].props[0].rect" against "props[0].rect". Without "solid" a prop keeps the default and
// blocks walking.
std::vector<Prop> readProps(const json& props, const std::string& at) {
    if (!props.is_array()) throw Bad{at, "expected a list"};
    std::vector<Prop> out;
    for (size_t k = 0; k < props.size(); ++k) {
        std::string pat = at + "[" + std::to_string(k) + "].";
        Prop p;
        p.kind = text(need(props[k], "kind", pat), pat + "kind");
        p.rect = rect(need(props[k], "rect", pat), pat + "rect");
        if (props[k].contains("solid")) {
            if (!props[k]["solid"].is_boolean()) throw Bad{pat + "solid", "expected true or false"};
            p.solid = props[k]["solid"].get<bool>();
        }
        out.push_back(p);
    }
    return out;
}

// The walls and the picture are laid over the whole ship, floors and decoration alike, so
// a ship must stay within a size a phone can build; the rectangle that makes it too large
// is named.
constexpr float kMaxSpan = 100;
// Every bot looks at every other and at the props each frame, so their numbers are bounded
// too (the ship maps hold about ten bots and thirty props).
constexpr size_t kMaxBots = 50;
constexpr size_t kMaxProps = 400;  // the rooms' and the ship's together
constexpr size_t kMaxDecor = 400;

void checkCount(size_t n, size_t most, const std::string& field, const std::string& what) {
    if (n > most) throw Bad{field, std::to_string(n) + " " + what + " (at most " + std::to_string(most) + ")"};
}

// Grows one box over rooms, halls and decor in turn and throws at the rectangle that stretches it
// too far. With a room from x = 0 to 60, a hall at x = 90 of width 20 makes the span 110, over
// 100, so the hall is named.
void checkSpan(const MapData& m) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto add = [&](const pf::Rect& r, const std::string& at) {
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
        if (x1 - x0 > kMaxSpan || y1 - y0 > kMaxSpan)
            throw Bad{at, "makes the ship " + std::to_string(static_cast<int>(x1 - x0)) + " x " +
                              std::to_string(static_cast<int>(y1 - y0)) + " units (at most " +
                              std::to_string(static_cast<int>(kMaxSpan)) + " a side)"};
    };
    for (size_t i = 0; i < m.rooms.size(); ++i) add(m.rooms[i].rect, "rooms[" + std::to_string(i) + "].rect");
    for (size_t i = 0; i < m.halls.size(); ++i) add(m.halls[i], "halls[" + std::to_string(i) + "]");
    for (size_t i = 0; i < m.decor.size(); ++i) add(m.decor[i].rect, "decor[" + std::to_string(i) + "].rect");
}

// Order matters: rooms and halls are read before the start point, which is tested against them,
// and the span is checked once every list is filled.
MapData read(const json& j) {
    if (!j.is_object()) throw Bad{"(top)", "expected an object"};
    MapData m;
    m.name = text(need(j, "name", ""), "name");
    // Without "colors" an empty object stands in, so the three lookups below fall back to their
    // defaults.
    const json colors = j.contains("colors") ? j["colors"] : json::object();
    m.hull = colour(colors, "hull", "colors.", pf::Color::rgb(0x3a4258));
    m.wall = colour(colors, "wall", "colors.", pf::Color::rgb(0x6b7895));
    m.hallFloor = colour(colors, "hall", "colors.", pf::Color::rgb(0x8a93a6));

    const json& rooms = need(j, "rooms", "");
    if (!rooms.is_array() || rooms.size() != 7) throw Bad{"rooms", "expected 7 rooms"};
    for (size_t i = 0; i < rooms.size(); ++i) {
        std::string at = "rooms[" + std::to_string(i) + "].";
        const json& r = rooms[i];
        Room room;
        room.row = static_cast<int>(number(need(r, "row", at), at + "row"));
        // Rows must run on from the first room's: if rooms[0] has row 7, rooms[2] must have 9.
        // With seven rooms and 27 as the last row allowed, the first row can be 0 to 21. The i > 0
        // test also keeps front() off an empty list.
        if (i > 0 && room.row != m.rooms.front().row + static_cast<int>(i))
            throw Bad{at + "row", "rooms must follow the room table in order"};
        if (room.row < 0 || room.row > 27) throw Bad{at + "row", "not a row of the room table"};
        room.rect = rect(need(r, "rect", at), at + "rect");
        room.floor = r.contains("floor") ? text(r["floor"], at + "floor") : "plates";
        if (std::find(floorStyles().begin(), floorStyles().end(), room.floor) == floorStyles().end())
            throw Bad{at + "floor", "unknown floor style \"" + room.floor + "\""};
        room.tint = colour(r, "tint", at, pf::Color::rgb(0x9aa3b5));
        room.goal = point(need(r, "goal", at), at + "goal");
        if (!holds(room.rect, room.goal)) throw Bad{at + "goal", "not inside the room"};
        if (r.contains("props")) room.props = readProps(r["props"], at + "props");
        m.rooms.push_back(std::move(room));
    }

    const json& halls = need(j, "halls", "");
    if (!halls.is_array()) throw Bad{"halls", "expected a list"};
    for (size_t i = 0; i < halls.size(); ++i) m.halls.push_back(rect(halls[i], "halls[" + std::to_string(i) + "]"));

    if (j.contains("props")) m.props = readProps(j["props"], "props");
    // Counts room props and ship props together, since the limit covers their sum.
    size_t props = m.props.size();
    for (const Room& r : m.rooms) props += r.props.size();
    checkCount(props, kMaxProps, "props", "props in the rooms and the ship");
    m.start = point(need(j, "start", ""), "start");
    // The start may lie in a corridor, where roomAt gives -1, so the halls are tried before it is
    // refused.
    if (m.roomAt(m.start) < 0 &&
        std::none_of(m.halls.begin(), m.halls.end(), [&](const pf::Rect& h) { return holds(h, m.start); }))
        throw Bad{"start", "not on the floor"};

    if (j.contains("bots")) {
        const json& bots = j["bots"];
        if (!bots.is_array()) throw Bad{"bots", "expected a list"};
        checkCount(bots.size(), kMaxBots, "bots", "bots");
        for (size_t i = 0; i < bots.size(); ++i) {
            std::string at = "bots[" + std::to_string(i) + "].";
            BotSpot b;
            b.start = point(need(bots[i], "start", at), at + "start");
            auto a = numbers(need(bots[i], "area", at), 4, at + "area");
            // These are lower bounds and then upper bounds, not a corner and a size as in the
            // rectangles: [2, 3, 8, 7] passes because 2 < 8 and 3 < 7. Equal bounds are refused.
            b.mX = a[0], b.mY = a[1], b.X = a[2], b.Y = a[3];
            if (b.mX >= b.X || b.mY >= b.Y) throw Bad{at + "area", "expected [mX, mY, X, Y] with mX < X and mY < Y"};
            m.bots.push_back(b);
        }
    }
    if (j.contains("decor")) {
        const json& decor = j["decor"];
        if (!decor.is_array()) throw Bad{"decor", "expected a list"};
        checkCount(decor.size(), kMaxDecor, "decor", "decorations");
        for (size_t i = 0; i < decor.size(); ++i) {
            std::string at = "decor[" + std::to_string(i) + "].";
            m.decor.push_back(
                {text(need(decor[i], "kind", at), at + "kind"), rect(need(decor[i], "rect", at), at + "rect")});
        }
    }
    checkSpan(m);
    return m;
}

}  // namespace

// Decor is left out, unlike in checkSpan, because the result describes the floor. The box starts
// inside out, so x0 > x1 after the loops means there was no rectangle to add, and an empty one is
// returned.
pf::Rect MapData::bounds() const {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto add = [&](const pf::Rect& r) {
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    };
    for (auto& r : rooms) add(r.rect);
    for (auto& h : halls) add(h);
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Where rooms overlap or touch, the first in the list wins.
int MapData::roomAt(pf::Vec2 p) const {
    for (size_t i = 0; i < rooms.size(); ++i)
        if (holds(rooms[i].rect, p)) return static_cast<int>(i);
    return -1;
}

std::optional<MapData> parseMap(const std::string& jsonText, const std::string& file, std::string& error) {
    // The false turns off parse exceptions; broken text gives a discarded value, tested next.
    json j = json::parse(jsonText, nullptr, false);
    if (j.is_discarded()) {
        error = file + ": not valid JSON";
        return std::nullopt;
    }
    // read leaves by exception on any fault, and m is local, so a half-filled map does not reach
    // the caller. On success `error` is left untouched.
    try {
        MapData m = read(j);
        m.file = file;
        // Taken over the raw text, not the parsed values, so even a changed space gives a new
        // digest.
        m.digest = digestOf(jsonText);
        return m;
    } catch (const Bad& b) {
        error = file + ": " + b.field + ": " + b.what;
    } catch (const json::exception& e) {
        error = file + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<MapData> loadMap(const std::string& path, std::string& error) {
    std::string text, why;
    if (!pf::files::readRegular(path, text, why)) {
        error = path + ": " + why;
        return std::nullopt;
    }
    return parseMap(text, path, error);
}

// Names are matched exactly, including case.
std::string mapFileFor(const std::string& sceneName) {
    std::string file;
    if (sceneName == "Halvane") file = "halvane.json";
    if (sceneName == "Ostrel") file = "ostrel.json";
    if (sceneName == "Quarn") file = "quarn.json";
    if (sceneName == "TheAirship") file = "theairship.json";
    return file.empty() ? "" : pf::assetPath("maps/" + file);
}

// ---------------------------------------------------------------------------------------

MapGrid::MapGrid(const MapData& map) {
    pf::Rect b = map.bounds();
    // One wall's thickness of margin all round, so the outer walls get shapes too.
    constexpr float kMargin = 1.0f;
    // Cell (0, 0) starts one unit below and left of the floor. A 20 x 10 floor gives (20 + 2) /
    // 0.25 = 88 columns and 48 rows.
    m_origin = {b.x - kMargin, b.y - kMargin};
    m_w = static_cast<int>(std::ceil((b.w + 2 * kMargin) / kCell));
    m_h = static_cast<int>(std::ceil((b.h + 2 * kMargin) / kCell));
    m_floor.assign(static_cast<size_t>(m_w) * m_h, 0);
    m_blocked.assign(m_floor.size(), 0);
    auto mark = [&](const pf::Rect& r, std::vector<unsigned char>& into) {
        // Cells whose centre lies inside the rectangle.
        int x0 = static_cast<int>(std::ceil((r.x - m_origin.x) / kCell - 0.5f));
        // Cell x has its centre (x + 0.5) cells from the origin, hence the half taken off. A room
        // from 1 to 4 units past the origin gives ceil(3.5) = 4 to floor(15.5) = 15, which is 12
        // cells or 3 units. A sliver that covers no centre marks nothing.
        int x1 = static_cast<int>(std::floor((r.x + r.w - m_origin.x) / kCell - 0.5f));
        int y0 = static_cast<int>(std::ceil((r.y - m_origin.y) / kCell - 0.5f));
        int y1 = static_cast<int>(std::floor((r.y + r.h - m_origin.y) / kCell - 0.5f));
        // Clamped because a prop's rectangle may reach beyond the floor's bounds, and idx does no
        // checking.
        for (int y = std::max(0, y0); y <= std::min(m_h - 1, y1); ++y)
            for (int x = std::max(0, x0); x <= std::min(m_w - 1, x1); ++x) into[idx(x, y)] = 1;
    };
    for (auto& r : map.rooms) mark(r.rect, m_floor);
    for (auto& h : map.halls) mark(h, m_floor);
    // Furniture goes into its own array, so the floor under it stays floor: it stops walking
    // without turning into a wall in wallRects.
    for (auto& r : map.rooms)
        for (auto& p : r.props)
            if (p.solid) mark(p.rect, m_blocked);
    for (auto& p : map.props)
        if (p.solid) mark(p.rect, m_blocked);
}

void MapGrid::cellOf(pf::Vec2 p, int& cx, int& cy) const {
    // floor rather than a bare cast, which would round toward zero: a point 0.1 left of the origin
    // is -0.4 cells and must give -1, outside the grid, not cell 0.
    cx = static_cast<int>(std::floor((p.x - m_origin.x) / kCell));
    cy = static_cast<int>(std::floor((p.y - m_origin.y) / kCell));
}

pf::Vec2 MapGrid::centre(int cx, int cy) const {
    return {m_origin.x + (cx + 0.5f) * kCell, m_origin.y + (cy + 0.5f) * kCell};
}

// Tests the cells whose centres lie within the radius plus half a cell. For radius 0.25 the reach
// is 0.375, and a diagonal neighbour is about 0.354 away, so the full 3 x 3 block must be open.
// Cells off the grid count as not open.
bool MapGrid::standable(int cx, int cy, float radius) const {
    int r = static_cast<int>(std::ceil(radius / kCell));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if ((dx * dx + dy * dy) * kCell * kCell <= (radius + kCell * 0.5f) * (radius + kCell * 0.5f) &&
                !open(cx + dx, cy + dy))
                return false;
    return true;
}

// Flood fill over standable cells, with the result indexed as cy * width() + cx. If the start is
// off the grid or the figure does not fit there, every entry is 0.
std::vector<unsigned char> MapGrid::reachable(pf::Vec2 from, float radius) const {
    std::vector<unsigned char> seen(m_floor.size(), 0);
    int sx, sy;
    cellOf(from, sx, sy);
    if (!inside(sx, sy) || !standable(sx, sy, radius)) return seen;
    std::vector<std::pair<int, int>> todo{{sx, sy}};
    seen[idx(sx, sy)] = 1;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        // Four directions only, so the fill cannot slip diagonally between two cells that are not
        // standable.
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            int nx = x + dx[k], ny = y + dy[k];
            if (!inside(nx, ny) || seen[idx(nx, ny)] || !standable(nx, ny, radius)) continue;
            // Marked when pushed, not when popped, so a cell enters the list once.
            seen[idx(nx, ny)] = 1;
            todo.push_back({nx, ny});
        }
    }
    return seen;
}

// Covers each non-floor cell once, with few rectangles. For a single 20 x 10 room, the four rows
// of margin below it merge into one 88 x 4 run; the next row splits into two runs four cells wide,
// which grow upwards beside the room until the full-width margin above ends them.
std::vector<pf::Rect> MapGrid::wallRects() const {
    // Runs of wall cells per row, then runs with the same span stacked upwards.
    struct Run {
        int x0, x1, y0, y1;
    };
    // open holds the runs that reach the row just handled and may still grow; done holds those
    // that have ended.
    std::vector<Run> done, open;
    for (int y = 0; y < m_h; ++y) {
        std::vector<Run> row;
        for (int x = 0; x < m_w;) {
            if (m_floor[idx(x, y)]) {
                ++x;
                continue;
            }
            int s = x;
            while (x < m_w && !m_floor[idx(x, y)]) ++x;
            row.push_back({s, x, y, y + 1});
        }
        std::vector<Run> next;
        for (auto& r : row) {
            auto it =
                std::find_if(open.begin(), open.end(), [&](const Run& o) { return o.x0 == r.x0 && o.x1 == r.x1; });
            if (it != open.end()) {
                Run grown = *it;
                grown.y1 = y + 1;
                // Taken out of open, so what remains there after this row has no matching run
                // above it and is finished.
                open.erase(it);
                next.push_back(grown);
            } else {
                next.push_back(r);
            }
        }
        for (auto& o : open) done.push_back(o);
        open = std::move(next);
    }
    // Runs that reach the top row have no later row to end them and would be lost without this.
    for (auto& o : open) done.push_back(o);
    std::vector<pf::Rect> out;
    for (auto& r : done)
        out.push_back(
            {m_origin.x + r.x0 * kCell, m_origin.y + r.y0 * kCell, (r.x1 - r.x0) * kCell, (r.y1 - r.y0) * kCell});
    return out;
}

}  // namespace maps
