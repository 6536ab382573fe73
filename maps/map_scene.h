#pragma once
#include <string>

namespace pf {
class Scene;
}

namespace maps {

// The crew character's walking speed at full joystick deflection, world units a second.
inline constexpr float kCrewSpeed = 4.5f;

// Scenes 5, 6, 7 and 11: a ship map by the scene's name ("Halvane", "Ostrel", "Quarn",
// "TheAirship"), read from its file under assets/maps/. The same scene serves the three
// variants the menu stores: find a room, free run, imposter hunt.
void buildMapScene(pf::Scene& scene);
// The same from a given map file (tests). A file that cannot be read or checked logs an
// error naming it and the field, and the scene shows a message and the menu button.
// Without `paint` the ship is left unpainted (logic tests): everything else is the same.
void buildMapSceneFrom(pf::Scene& scene, const std::string& mapFile, bool paint = true);

}  // namespace maps
