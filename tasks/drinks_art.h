#pragma once
#include "platform/render/texture.h"

// The drinks machine's pictures, painted on first use and kept.
namespace tasks::pictures {

inline constexpr int kDrinkKinds = 6;
pf::SpriteRef drink(int kind);       // 96x128, kind 0..5 (wraps)
pf::SpriteRef drinkOrder(int kind);  // 180x150: the drink on an order slip
pf::SpriteRef vendingCabinet();      // 9-sliced
pf::SpriteRef vendingGlass();        // 9-sliced, translucent
pf::SpriteRef trayFlap();            // 9-sliced

}  // namespace tasks::pictures
