/*
 * Holds the callbacks a recorder installs and answers through them, treating an empty callback as
 * no recording.
 */
#include "platform/system/recording.h"

#include <utility>

namespace pf::recording {
namespace {
bool g_playback = false;
std::function<bool()> g_active;
std::function<std::string()> g_save;
bool active() { return g_active && g_active(); }
}  // namespace

bool offered() { return active() || g_playback; }
void offerInPlayback() { g_playback = true; }

// Playback alone makes offered() true but still yields an empty path here.
std::string save() { return active() && g_save ? g_save() : std::string(); }

void setRecorder(std::function<bool()> isActive, std::function<std::string()> saveIt) {
    g_active = std::move(isActive);
    g_save = std::move(saveIt);
}

}  // namespace pf::recording
