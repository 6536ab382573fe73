#pragma once
#include "platform/render/texture.h"

// The distributor's pictures, painted on first use and kept.
namespace tasks::pictures {

pf::SpriteRef dialFace();    // 200x200, white and greys (tinted); its pointer aims at angle 0 (right)
pf::SpriteRef targetBand();  // 48x96, the target zone's bracket, white (tinted)
pf::SpriteRef wire();        // 9-sliced horizontal cable, white (tinted)

}  // namespace tasks::pictures
