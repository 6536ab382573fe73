/*
 * Sets local z to a thousandth of local y: 5 gives 0.005.
 */
#include "maps/depth_sort.h"

#include "platform/core/game_object.h"

namespace maps {

void DepthSort::lateUpdate() {
    pf::GameObject& o = gameObject();
    o.localPosition.z = o.localPosition.y * 0.001f;
}

}  // namespace maps
