#pragma once
#include "platform/render/texture.h"

// Pictures of the manifold chore, painted the first time the chore's
// panel asks for them and kept for the run. Sizes are canvas units (drawn 1:1).
namespace tasks::art {

using pf::SpriteRef;

// Manifold chore: light keycaps (a colour tints them) with the numbers 1 to 10; index 0
// is "1".
constexpr float kKeySize = 112;
SpriteRef manifoldKey(int index);
constexpr float kManifoldW = 640, kManifoldH = 560;
constexpr float kManifoldKeyStep = 122;  // between key centres in a row
constexpr float kManifoldRowGap = 240;   // between the two rows
SpriteRef manifoldBoard();               // the pipework the keys sit on

}  // namespace tasks::art
