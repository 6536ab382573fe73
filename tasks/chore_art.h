#pragma once
#include "platform/render/texture.h"

// Pictures of the chores, painted the first time they are asked for and kept.
namespace tasks::pictures {

// The hub badge of chore `index` (hub order, 0 to 6); about 128 px. Out of range: a plain badge.
pf::SpriteRef choreIcon(int index);

}  // namespace tasks::pictures
