#pragma once
#include <map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_event.h"

namespace pf {

class Canvas;
class ClosesOnBack;
class Renderer;
struct PointerChange;

// Drives the UI: turns this frame's pointer changes into pointer events on the topmost
// element hit (before the components' update) and draws every canvas.
//
// Hit test: canvases from the highest sortOrder down (of equal ones, the later drawn
// first); within a canvas the last-drawn element first; only active Graphics that are
// raycast targets and contain the point (inside their HitShape, if they have one). The
// event goes to the nearest object at or above the element hit that has a component
// wanting pointers; a press that began on an object keeps reporting to it (drag, release)
// until released. A press that hits an element is taken from the game's input
// (Input::takeByUI), even when nothing there handles it. The Back key closes the topmost
// open ClosesOnBack panel, if any, before the frame's update.
class UISystem : public System {
public:
    // Pointer travel, in canvas units, before a press becomes a drag.
    float dragThreshold = 6;

    void preUpdate() override;
    void objectRemoved(GameObject& obj) override;

    // Draws the canvases by sortOrder, each parents first, in child order.
    void render(Renderer& r);

    // The element hit at a screen point, the object that would take the event and the
    // element's canvas (all null when nothing is hit; the handler also when nothing above
    // the element takes pointers).
    struct Hit {
        GameObject* element = nullptr;
        GameObject* handler = nullptr;
        Canvas* canvas = nullptr;
    };
    Hit raycast(Vec2 screen) const;

    // Rectangle of a UI element (one with a RectTransform under a canvas) in reference
    // canvas units; false for anything else.
    static bool screenRectOf(const GameObject& obj, Rect& outCanvasUnits);

    // Active canvases in draw order (lowest sortOrder first).
    static std::vector<Canvas*> canvasesInDrawOrder();

    // The open panel the Back key closes now (drawn last of those open), or null.
    static ClosesOnBack* topmostClosesOnBack();

private:
    struct Press {
        Ref<GameObject> target;
        Ref<Canvas> canvas;  // of the element pressed: event positions are in its units
        Vec2 pressPos;       // canvas units
        Vec2 lastPos;
        bool dragging = false;
    };
    void down(const PointerChange& ch);
    void move(int id, Vec2 screen);
    void up(int id, Vec2 screen, bool cancelled);
    std::map<int, Press> m_presses;
    unsigned long long m_inputFrame = ~0ull;  // input frame whose changes were read
    size_t m_changesRead = 0;
};

}  // namespace pf
