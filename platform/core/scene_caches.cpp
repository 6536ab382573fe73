#include "platform/core/scene_caches.h"

#include <vector>

namespace pf::scene_caches {

namespace {
std::vector<std::function<void()>>& all() {
    static std::vector<std::function<void()>> v;
    return v;
}
}  // namespace

void add(std::function<void()> releaseUnused) { all().push_back(std::move(releaseUnused)); }

void releaseUnused() {
    // By index: a release may free something whose destructor registers another cache.
    for (size_t i = 0; i < all().size(); ++i) all()[i]();
}

}  // namespace pf::scene_caches
