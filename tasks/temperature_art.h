#pragma once
#include "platform/render/texture.h"

// Pictures of the temperature chore, painted the first time the chore's
// panel asks for them and kept for the run. Sizes are canvas units (drawn 1:1).
namespace tasks::art {

using pf::SpriteRef;

constexpr float kThermoW = 150, kThermoH = 520;
constexpr float kThermoBulbY = 450;  // within the picture, from its top
constexpr float kThermoScaleTop = 56, kThermoScaleBottom = 396;
SpriteRef thermometer();
SpriteRef liquidColumn();  // white, 9-sliced: tinted and stretched to the level
SpriteRef liquidBulb();    // white: tinted like the column
constexpr float kLogW = 300, kLogH = 170;
SpriteRef logDisplay();
// The chore's backdrop over the hub, stretched over the whole screen: frost at the edges
// for a reading below zero, heat for one above.
SpriteRef coldPanel();
SpriteRef hotPanel();

}  // namespace tasks::art
