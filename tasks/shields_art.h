#pragma once
#include "platform/render/texture.h"

// The shields' pictures, painted on first use and kept.
namespace tasks::pictures {

pf::SpriteRef shieldCell();  // 160x140 flat-topped hexagon in white and greys (tinted by its state)
// The cell's outer hexagon as shares of the picture: 156 px corner to corner, 135.1 px
// edge to edge (a regular hexagon of radius 78).
inline constexpr float kShieldCellHexWidth = 156.f / 160;
inline constexpr float kShieldCellHexHeight = 135.1f / 140;
pf::SpriteRef gaugeDial();   // 220x220 gauge ring, white (tinted by progress)
pf::SpriteRef gaugeRotor();  // 220x220 spoked rotor that spins once the shields are primed

}  // namespace tasks::pictures
