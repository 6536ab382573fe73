#pragma once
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
struct MapChunk {
    pf::SpriteRef sprite;
    pf::Vec2 centre;
};

// Paints the ship: hull, walls, floors and furniture of every room. `ppu` below the
// default makes a smaller picture (tests).
pf::Image paintMap(const MapData& map, float ppu, pf::Vec2& worldTopLeft);
std::vector<MapChunk> paintMapChunks(const MapData& map, float ppu = kMapPixelsPerUnit);

// The figures: a crew member lying on its side (a killed bot), the kill button's knife.
pf::Image rotateQuarter(const pf::Image& src);  // a quarter turn clockwise
pf::SpriteRef knifeIcon();

}  // namespace maps
