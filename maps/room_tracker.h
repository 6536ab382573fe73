#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {
class Text;
}

namespace maps {

// Free run only: names the room the character stands in, so a player learns the ship
// before playing against the clock. Other variants hide it at the start.
class RoomTracker : public pf::Component {
public:
    pf::ObjectRef who;
    pf::Ref<pf::Text> label;
    std::vector<pf::Rect> rooms;  // lower-left corner, world units
    int firstRow = 0;             // room table row of rooms[0]
    // The task line's and the timer's panels, which free run has no use for.
    std::vector<pf::ObjectRef> hideInFreeRun;

    void start() override;
    void update() override;
    int roomIndex() const { return m_room; }

private:
    int m_room = -2;
};

}  // namespace maps
