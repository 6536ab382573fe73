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
template <class T>
bool missing(const std::shared_ptr<T>& p) {
    return !p;
}
template <class T>
bool missing(const std::vector<std::shared_ptr<T>>& v) {
    return v.empty();
}
}  // namespace detail

// The one way a cache of pictures (or anything else held by shared pointers, alone or in
// vectors) is written: an entry is made by `make` the first time its key is asked for and
// returned again while anything but the cache holds it; once a scene has been built without
// it, it is let go, and made again the next time it is asked for. The cache registers
// itself when it is made, so none can keep its entries for the whole run by mistake (a
// function's static one, mostly; one that ends sooner is simply not released any more).
template <class Key, class Value>
class Cache {
public:
    Cache() {
        add([weak = std::weak_ptr<Entries>(m_entries)] {
            if (auto entries = weak.lock()) detail::release(*entries);
        });
    }
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // A reference into the cache: copy what must outlive the next scene.
    template <class Make>
    const Value& get(const Key& key, Make&& make) {
        Value& slot = (*m_entries)[key];
        if (detail::missing(slot)) slot = make();
        return slot;
    }

private:
    using Entries = std::map<Key, Value>;
    std::shared_ptr<Entries> m_entries = std::make_shared<Entries>();
};

}  // namespace pf::scene_caches
