#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

// The board's pictures, painted the first time they are drawn and kept in the disk cache, so
// later visits and later runs read them back; held in memory only while a scene uses them.
namespace match3::art {

// World units the tile pictures cover (a cell is 1 unit).
constexpr float kTileWorld = 0.92f;

// One colour and one symbol per tile kind: the colours come from a palette that stays apart
// for the common kinds of colour blindness, and the symbols tell them apart without colour.
struct TileKind {
    const char* name;
    pf::Color color;
};
const std::vector<TileKind>& tileKinds();

// The tile body in whites and greys, so the sprite colour tints it and the shading stays.
pf::SpriteRef tileBody();
// The symbol of kind `i` (white with an ink outline), drawn over the body.
pf::SpriteRef tileSymbol(int i);
// The selection frame, a little larger than a tile.
pf::SpriteRef tileHighlight();
// Sparks thrown where a tile clears (white: tinted with the tile's colour).
pf::SpriteRef clearBurst();
// The board's backing: a panel with one slot per cell, `width` x `height` cells of 1 unit.
pf::SpriteRef boardFrame(int width, int height);

}  // namespace match3::art
