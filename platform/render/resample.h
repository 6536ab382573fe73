#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/render/image.h"

namespace pf {

// A copy of `src`'s rectangle (whole pixels) at w x h: shrinking averages every source
// pixel under each target pixel, growing interpolates bilinearly. Alpha is premultiplied
// while mixing, so transparent edges do not darken.
Image resample(const Image& src, int sx, int sy, int sw, int sh, int w, int h);
// The same from pixels anywhere in memory (rows `pitch` pixels apart) into `dst` (rows
// `dstPitch` pixels apart), so a renderer's own copies need no picture in between.
void resampleInto(const uint32_t* pixels, int width, int height, size_t pitch, int sx, int sy, int sw, int sh,
                  uint32_t* dst, size_t dstPitch, int w, int h);

}  // namespace pf
