#pragma once
#include "platform/render/texture.h"

// Pictures of the card, manifold and temperature chores, painted the first time a chore
// panel asks for them and kept for the run. Sizes are canvas units (drawn 1:1).
namespace tasks::art {

using pf::SpriteRef;

// Card chore.
constexpr float kCardW = 250, kCardH = 158;
SpriteRef crewCard();
constexpr float kReaderW = 620, kReaderH = 200;  // the front body; its top edge is the slot
SpriteRef readerBack();                          // the rear wall seen above the slot, kReaderW x 56
SpriteRef readerFront();
// On the front body, from its top-left corner: the progress bar's fill area and the lamps.
constexpr float kReaderBarX = 44, kReaderBarY = 154, kReaderBarW = 352, kReaderBarH = 14;
constexpr float kReaderLampX = kReaderW - 70, kReaderRedLampY = 104, kReaderGreenLampY = 150;
constexpr float kWalletW = 380, kWalletH = 230;
SpriteRef walletBack();
SpriteRef walletFront();  // the pocket over the lower part of the card at rest

// Manifold chore: light keycaps (a colour tints them) with the numbers 1 to 10; index 0
// is "1".
constexpr float kKeySize = 112;
SpriteRef manifoldKey(int index);
constexpr float kManifoldW = 640, kManifoldH = 560;
constexpr float kManifoldKeyStep = 122;  // between key centres in a row
constexpr float kManifoldRowGap = 240;   // between the two rows
SpriteRef manifoldBoard();  // the pipework the keys sit on

// Temperature chore.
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
