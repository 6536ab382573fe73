#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pf {
class SpriteRenderer;
}

namespace match3 {

// Sparks where tiles clear, from a fixed set of objects made with the scene (reused, never
// created during play). Only a picture: nothing reads them back.
class ClearBursts : public pf::Component {
public:
    float seconds = 0.32f;
    std::vector<pf::Ref<pf::SpriteRenderer>> pool;  // on inactive objects

    void burst(pf::Vec2 at, pf::Color color);
    void update() override;

private:
    struct Live {
        pf::Ref<pf::SpriteRenderer> r;
        float age = 0;
    };
    std::vector<Live> m_live;
};

}  // namespace match3
