#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

// The game's pictures, painted by code. A sprite is made when it is asked for, its picture
// only when it is first drawn or read (from the disk cache when the game has one, else
// painted); while anything holds the sprite every call returns that same sprite, and once
// nothing does (its scene has ended) it is let go and made again when asked for.
namespace art {

using pf::SpriteRef;

// Crew canvas: the body, its details and every dresser item share it, so they stack on one
// spot. The pivot sits between the feet.
constexpr int kCrewW = 320;
constexpr int kCrewH = 352;
constexpr float kCrewFeetY = 330;

struct NamedColor {
    std::string name;
    pf::Color color;
};

// Body, backpack and legs in white and greys: a sprite colour tints them, shading stays.
SpriteRef crewBody();
// Visor, outline and highlights, untinted, drawn over crewBody.
SpriteRef crewDetails();
constexpr int kWalkFrames = 4;
SpriteRef crewWalkBody(int frame);  // frame wraps modulo kWalkFrames
SpriteRef crewWalkDetails(int frame);
const std::vector<NamedColor>& crewColors();  // 12 body colours
// A crew member flattened into one picture (tinted body plus details); frame -1 stands still.
// Kept among the last 16 asked for, until a scene has been built: copy what must last.
const pf::Image& crewPicture(pf::Color body, int frame = -1);

// Kept for the whole run; each picture is painted when it is first drawn.
const std::vector<SpriteRef>& hats();
const std::vector<SpriteRef>& costumes();
const std::vector<SpriteRef>& pets();

// Flags indexed like the language list: 0 Russian, 1 English, 2 Spanish.
SpriteRef flag(int index);

// 9-slice sprites (Sprite::border set).
SpriteRef roundedPanel(pf::Color fill, pf::Color border);
SpriteRef button(pf::Color top, pf::Color bottom);
// Menu and control icons, about 128 px; an unknown name gives a placeholder and a warning.
SpriteRef icon(const std::string& name);
const std::vector<std::string>& iconNames();

// Backgrounds for a 720x1280 canvas (7.2 x 12.8 world units); variant 0 is the menu's, others
// for the modes. The texture holds them at 1/kBackgroundScale of that size, with the sprite's
// pixels per unit lowered to match, so they place and stretch as a full-size picture would.
// Full size for now: the software renderer re-filters, once, any texture drawn at another
// size than its own, and for a whole screen that costs more than painting half as small saves.
constexpr int kBackgroundW = 720;
constexpr int kBackgroundH = 1280;
constexpr int kBackgroundScale = 1;
SpriteRef spaceBackground(int variant);
constexpr int kBackgroundVariants = 4;
SpriteRef titleLogo();

// Quiz pictures, about 480x320; unknown names give the "question" picture and a warning.
SpriteRef quizPicture(const std::string& name);
const std::vector<std::string>& quizPictureNames();

}  // namespace art
