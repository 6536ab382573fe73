#pragma once
#include <string>

#include "platform/render/image.h"

namespace pf {

// Text as an alpha mask (white), through the shipped bold font, for pictures painted in
// code; empty on failure (logged). Needs no renderer.
Image textMask(const std::string& utf8, int pixelSize);

}  // namespace pf
