#include "runner/gen_chastic.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"

namespace runner {

void GenChastic::start() { startCoroutine(Auto(0)); }

pf::Task GenChastic::Auto(float firstValue) {
    value = firstValue;  // overwritten before its first use
    for (;;) {
        value = pf::Random::Range(0.5f, 1.f);
        int n = pf::Random::Range(3, 6);
        for (int i = 0; i < n; ++i) {
            pf::Vec3 at = gameObject().position();
            float y = pf::Random::Range(at.y - 5, at.y + 5);
            // The template keeps its own rotation; only the place is set.
            pf::GameObject* p = pf::engine().instantiate(chastica);
            p->setPosition({at.x, y, 0});
        }
        co_await pf::wait(value);
    }
}

}  // namespace runner
