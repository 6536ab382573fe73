#pragma once
#include <memory>
#include <string>
#include <vector>

#include "maps/map_data.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace maps {

// Pixels per world unit of the painted map: what the map camera shows on the reference
// screen (720 px across 11.25 units), so the map draws 1:1 there.
inline constexpr float kMapPixelsPerUnit = 64;
// The painted map is cut into square pieces of this many pixels; pieces with nothing on
// them are left out.
inline constexpr int kChunkPixels = 256;

// One piece of the map picture and where its centre goes in the world.
struct PieceJob;
struct MapChunk {
    pf::SpriteRef sprite;
    pf::Vec2 centre;
    std::shared_ptr<PieceJob> job;  // pieces of mapPieces: where an early painting goes
};

// The picture of the ship (hull, walls, floors and furniture of every room), ready to
// paint any part of it on its own: its size and place in the world, and what painting it
// works out once for the whole ship (where the hull closes gaps and pockets of space).
class ShipPicture {
public:
    ShipPicture(MapData map, float ppu);
    int width() const { return m_width; }
    int height() const { return m_height; }
    pf::Vec2 topLeft() const { return m_topLeft; }  // world point of pixel (0, 0)
    float ppu() const { return m_ppu; }
    const MapData& map() const { return m_map; }
    // Paints the part of the picture whose top-left pixel is (x0, y0) into `target`, the
    // same pixels as the whole picture has there.
    void paint(pf::Image& target, int x0 = 0, int y0 = 0) const;
    // False when nothing is painted in the w x h pixels at (x0, y0).
    bool mayPaint(int x0, int y0, int w, int h) const;

private:
    MapData m_map;
    float m_ppu;
    pf::Rect m_bounds;  // world rectangle of the picture
    pf::Vec2 m_topLeft;
    int m_width = 0, m_height = 0;
    std::vector<pf::Rect> m_floors, m_bridges, m_pockets;  // world rectangles
    std::vector<pf::Rect> m_painted;                       // pixel rectangles holding everything painted
};

// Paints the whole ship at once. `ppu` below the default makes a smaller picture (tests).
pf::Image paintMap(const MapData& map, float ppu, pf::Vec2& worldTopLeft);
// The whole ship painted at once, cut into its pieces (the reference for mapPieces).
std::vector<MapChunk> paintMapChunks(const MapData& map, float ppu = kMapPixelsPerUnit);
// The same pieces, each painted (or read from the disk cache) only when first drawn. The
// cache key names the map file's content, so a changed map never shows an old picture.
// Pieces surely empty are left out; a few more may come out transparent.
std::vector<MapChunk> mapPieces(const MapData& map, float ppu = kMapPixelsPerUnit);
// Starts painting these pieces (of mapPieces) on a few threads, all but those the disk cache
// holds: the first pieces a scene shows, painted at once on a first start. Each piece's
// picture waits for its painting when it is first drawn.
void paintSoon(const std::vector<const MapChunk*>& pieces);
// The disk cache key of the piece at column `col`, row `row`.
std::string pieceKey(const MapData& map, float ppu, int col, int row);

// The figures: a crew member lying on its side (a killed bot), the kill button's knife.
pf::Image rotateQuarter(const pf::Image& src);  // a quarter turn clockwise
// A crew member as the maps show it, at 1 / kCrewPictureScale of the crew canvas: frame -1
// stands still, 0 .. art::kWalkFrames - 1 walk, kDeadFrame lies on its side.
inline constexpr int kCrewPictureScale = 2;
inline constexpr int kDeadFrame = -2;
pf::Image mapCrewPicture(pf::Color body, int frame);
int mapCrewWidth(int frame);
int mapCrewHeight(int frame);
pf::SpriteRef knifeIcon();

}  // namespace maps
