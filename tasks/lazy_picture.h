#pragma once
#include <functional>
#include <string>
#include <utility>

#include "app/art/art_common.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace tasks {

// A chore picture painted on its first draw and kept in the disk cache under `key`, which
// must name every parameter of the painting: a later visit (or a later run) reads the file
// instead of painting again. `paint` makes exactly w x h; a `border` makes a 9-slice sprite.
// While a scene holds it, every call returns the same sprite (art::detail::cachedSprite).
inline pf::SpriteRef lazyPicture(const std::string& name, const std::string& key, int w, int h,
                                 std::function<pf::Image()> paint, float border = 0) {
    return ::art::detail::cachedSprite("tasks_" + key, [&] {
        auto s = ::art::detail::lazySprite(name, "tasks_" + key, w, h, std::move(paint));
        for (float& b : s->border) b = border;
        return s;
    });
}
inline pf::SpriteRef lazyPicture(const std::string& name, const std::string& key, int w, int h,
                                 ::art::detail::Painting paint, float border = 0) {
    return lazyPicture(name, key, w, h, ::art::detail::painted(w, h, std::move(paint)), border);
}

}  // namespace tasks
