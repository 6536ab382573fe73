#pragma once
#include "platform/render/texture.h"

// Pictures of the card chore, painted the first time the chore's
// panel asks for them and kept for the run. Sizes are canvas units (drawn 1:1).
namespace tasks::art {

using pf::SpriteRef;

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

}  // namespace tasks::art
