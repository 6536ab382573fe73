#pragma once
#include <nlohmann/json.hpp>

namespace pf {

class Engine;

// JSON description of the current frame: scene, time scale, listener volume, objects with
// their on-screen rectangles and the names of the pictures they show, visible texts,
// preferences and the events so far.
nlohmann::json dumpFrame(Engine& engine);

// On-screen rectangle of an object in reference-layout coordinates (UI elements, and world
// objects that draw something or have a contact shape). False if it has none.
bool referenceRectOf(const class GameObject& obj, struct Rect& out);

}  // namespace pf
