#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {
class RectTransform;
class Text;
}  // namespace pf

namespace app {

class TextSizeGroup;

// Grows an element and everything under it (rectangles, offsets and text sizes) on a canvas
// wider than tall, by the canvas's width over its height up to `most`: a layout made for
// a portrait phone shows at the reference scale (0.56 on a 16:9 landscape screen), and what
// sits at the screen's edges (a map's timer, task line, joystick and buttons) would be
// small there while the screen has room for it.
class LandscapeScale : public pf::Component {
public:
    float most = 1.6f;

    float factor() const { return m_applied; }
    void start() override { lateUpdate(); }
    void lateUpdate() override;

private:
    struct Placed {
        pf::Ref<pf::RectTransform> rt;
        pf::Vec2 position, size;
    };
    struct Sized {
        pf::Ref<pf::Text> text;
        float size, minSize, outline;
    };
    void capture();
    bool m_captured = false;
    float m_applied = 1;
    std::vector<Placed> m_places;
    std::vector<Sized> m_texts;
    std::vector<pf::Ref<TextSizeGroup>> m_groups;
};

}  // namespace app
