#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace pf {

struct Material;

// Drawn motion between fixed steps. An object (and its children) moved in fixedUpdate or by
// its rigidbody changes place 50 times a second while pictures come 60 times: without this,
// one picture in six shows nothing new. With it the object is drawn between its places after
// the last two steps, by the share of the next step already elapsed (one step behind, as
// smooth as the frames allow). Only the picture moves: position() and everything the game
// reads stay exactly where the steps put them.
//
// A move outside the fixed steps (a spawn, a teleport in update) is drawn at once where it
// lands. The offsets of `materials` (a scrolling texture) are drawn the same way, across
// their wrap at 1.
class Interpolate : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    struct Track {
        Vec2 previous, current, settled;
    };
    // After the fixed steps' moves (and the physics step): the last two places.
    void stepped();
    // After the frame's update: a move made outside the steps is not drawn as motion.
    void settle();
    Vec2 drawnOffset(float share) const;  // drawn minus actual place
    Vec2 drawnTextureOffset(size_t material, float share) const;
    bool between() const;  // its last two step places (or offsets) differ

    bool m_primed = false;
    Track m_place{};
    std::vector<Track> m_offsets;  // one per entry of `materials`
};

}  // namespace pf
