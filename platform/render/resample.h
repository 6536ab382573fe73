#pragma once
#include "platform/render/image.h"

namespace pf {

// A copy of `src`'s rectangle (whole pixels) at w x h: shrinking averages every source
// pixel under each target pixel, growing interpolates bilinearly. Alpha is premultiplied
// while mixing, so transparent edges do not darken.
Image resample(const Image& src, int sx, int sy, int sw, int sh, int w, int h);

}  // namespace pf
