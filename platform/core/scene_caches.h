#pragma once
#include <functional>

// Caches whose entries belong to whatever scene uses them (pictures, mostly). Each registers
// a function that lets go of the entries nothing else holds; the engine calls them all once
// a scene has been built, when the previous scene is gone and the new one holds what it needs.
namespace pf::scene_caches {

void add(std::function<void()> releaseUnused);
void releaseUnused();

}  // namespace pf::scene_caches
