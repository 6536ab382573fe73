#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Caches whose entries belong to whatever scene uses them (pictures, mostly). Each registers
// a function that lets go of the entries nothing else holds; the engine calls them all once
// a scene has been built, when the previous scene is gone and the new one holds what it needs.
namespace pf::scene_caches {

void add(std::function<void()> releaseUnused);
void releaseUnused();

namespace detail {
template <class T>
bool unused(const std::shared_ptr<T>& p) {
    return p.use_count() <= 1;
}
template <class T>
bool unused(const std::vector<std::shared_ptr<T>>& v) {
    return std::all_of(v.begin(), v.end(), [](const auto& p) { return unused(p); });
}
template <class T>
void release(std::shared_ptr<T>& p) {
    if (unused(p)) p.reset();
}
// Frames of one animation go together, once none of them is held.
template <class T>
void release(std::vector<std::shared_ptr<T>>& v) {
    if (unused(v)) v.clear();
}
template <class T, size_t N>
void release(std::array<T, N>& a) {
    for (auto& e : a) release(e);
}
template <class T, size_t N>
void release(T (&a)[N]) {
    for (auto& e : a) release(e);
}
template <class K, class V, class C, class A>
void release(std::map<K, V, C, A>& m) {
    std::erase_if(m, [](const auto& e) { return unused(e.second); });
}
}  // namespace detail

// Makes a function's static cache (a shared pointer, or an array, vector or map of them)
// hold its entries only while a scene uses them: `static const bool scoped = scope(cache);`
// next to it. An entry let go is made again the next time it is asked for.
template <class Slot>
bool scope(Slot& slot) {
    add([&slot] { detail::release(slot); });
    return true;
}

}  // namespace pf::scene_caches
