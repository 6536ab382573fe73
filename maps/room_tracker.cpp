/*
 * Compares a followed object's position with a list of room rectangles each frame and writes the
 * matching room's name to a label when the room changes. Outside free run, start switches the
 * object off, so update has nothing to do there.
 */
#include "maps/room_tracker.h"

#include "app/localization.h"
#include "maps/map_texts.h"
#include "platform/core/game_object.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace maps {

void RoomTracker::start() {
    if (pf::Prefs::getInt(app::keys::kFreeRun) != 1) {
        gameObject().setActive(false);
        return;
    }
    for (auto& o : hideInFreeRun)
        if (o) o->setActive(false);
}

void RoomTracker::update() {
    pf::GameObject* o = who.get();
    if (!o || !label) return;
    pf::Vec2 p = o->position().xy();
    int room = -1;
    for (size_t i = 0; i < rooms.size(); ++i) {
        const pf::Rect& r = rooms[i];
        // Where rectangles overlap, the later one in the list wins.
        if (p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h) room = static_cast<int>(i);
    }
    // m_room starts at -2, which the scan never yields, so the first pass writes a name even in
    // the corridor (-1).
    if (room == m_room) return;
    m_room = room;
    int row = firstRow + room;
    std::optional<std::string> name;
    if (room < 0 || row < 0 || row >= text::kRooms) name = text::kCorridor.choose();
    else name = app::choose(text::kRuTasks[row], text::kEnTasks[row], text::kSpTasks[row]);
    if (name) label->text = *name;
}

}  // namespace maps
