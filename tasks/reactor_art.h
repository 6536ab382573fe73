#pragma once
#include "platform/render/texture.h"

// The reactor's pictures, painted on first use and kept.
namespace tasks::pictures {

pf::SpriteRef displayKeyBase();  // 9-sliced dark glass tile of the display
pf::SpriteRef displayKeyLit();   // 9-sliced bright tile (tinted), shown over the base when lit
pf::SpriteRef reactorCore();     // 320x320, the core behind its window

}  // namespace tasks::pictures
