#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tasks {

// Lets a UI element take part in 2D physics. Before every physics step its object is put in
// the world at its rectangle's centre (canvas units over kCanvasPerWorld, y up, shifted by
// `worldOrigin`), so the contact shapes on it meet those of its neighbours on the console.
// Once a dynamic body on it falls (gravity scale not 0), the element follows the body
// instead, drawn where the physics puts it.
class CanvasBody : public pf::Component {
public:
    static constexpr float kCanvasPerWorld = 100;

    // Each chore gets its own stretch of the world, so two open chores never touch.
    pf::Vec2 worldOrigin{};

    // Where the physics world has the rectangle's centre right now.
    pf::Vec2 worldCentre() const;
    bool released() const { return m_released; }

    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    void placeInWorld();
    bool falling() const;
    bool m_released = false;
    pf::Vec2 m_anchoredAtRelease{};
    pf::Vec2 m_worldAtRelease{};
};

}  // namespace tasks
