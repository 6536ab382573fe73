#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pf {

// What the game did that a test or the headless dump wants to see in order:
// sounds started, ad calls, URLs opened, log lines, scene loads.
struct GameEvent {
    double t;             // game time when it happened
    std::string kind;     // "sound", "ad", "url", "log", "scene"
    nlohmann::json data;  // details, merged into the dumped event
};

namespace events {
void record(const std::string& kind, nlohmann::json data);
const std::vector<GameEvent>& all();
void clear();
// Counts events of a kind whose data contains every field of `match`.
int count(const std::string& kind, const nlohmann::json& match = nlohmann::json::object());
// The clock the events are stamped with (the engine sets it to its game time).
void setClock(double (*clock)());
}  // namespace events

}  // namespace pf
