#pragma once
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

// The runner's own pictures, painted the first time the scene asks for them and kept for
// the run. World sizes assume 100 pixels per unit unless a function says otherwise.
namespace runner::art {

// The crew character's frames (whole pictures on the crew canvas, pivot between the feet).
std::vector<pf::SpriteRef> walkFrames(pf::Color body);
std::vector<pf::SpriteRef> jumpFrames(pf::Color body);
// Flash, tumble backwards and lie still with crossed-out eyes.
std::vector<pf::SpriteRef> deathFrames(pf::Color body);
pf::SpriteRef standFrame(pf::Color body);

// The walkway: its top strip (kDeckTile units wide, kDeckHeight tall, lit rim on top) and the
// girder-braced hull under it (kHullTile units square); both repeat seamlessly across.
constexpr float kDeckTile = 1.6f;
constexpr float kDeckHeight = 0.6f;
constexpr float kHullTile = 2.0f;
std::shared_ptr<pf::Texture> deckTexture();
std::shared_ptr<pf::Texture> hullTexture();

// Enemies. A spiked mine with a glowing core in three skins (about 0.9 units across, pivot in
// the middle); a patrol drone (pivot in the middle) with its laser beam (pivot at the top,
// one unit long, stretched to length) and the beam's splash on the floor; a cluster of
// crystal shards (pivot at the bottom centre, 0.9 x 1.2 units as painted).
const std::vector<pf::SpriteRef>& mineSkins();
pf::SpriteRef drone();
pf::SpriteRef laserBeam();
pf::SpriteRef laserSplash();
pf::SpriteRef crystals();

// Holes in the walkway, pivot at the top centre on the deck's surface. The lip (torn deck,
// hazard stripes, warning light; one unit tall) is drawn over the shaft, which runs ten units
// down and is painted at low resolution.
enum class Pit { Breach, Acid, Chasm };
float pitWidth(Pit kind);
const std::vector<pf::SpriteRef>& pitLips(Pit kind);  // skins; at least one
pf::SpriteRef pitShaft(Pit kind);

// A streak of glowing dust, 0.28 x 0.1 units, its bright head on the right.
pf::SpriteRef particle();

}  // namespace runner::art
