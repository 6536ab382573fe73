#pragma once
#include <cstdint>

namespace pf {

class Engine;

// A hash of everything the next picture depends on: what each camera, sprite, mesh and UI
// element would draw, where and how. Two equal signatures draw the same picture, so a
// window at rest need not draw again.
uint64_t frameSignature(Engine& engine);

}  // namespace pf
