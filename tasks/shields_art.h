#pragma once
#include "platform/render/texture.h"

// The shields' pictures, painted on first use and kept.
namespace tasks::pictures {

pf::SpriteRef shieldCell();  // 160x140 flat-topped hexagon in white and greys (tinted by its state)
pf::SpriteRef gaugeDial();   // 220x220 gauge ring, white (tinted by progress)
pf::SpriteRef gaugeRotor();  // 220x220 spoked rotor that spins once the shields are primed

}  // namespace tasks::pictures
