#pragma once
// The shipped fonts, opened one way for every user inside platform/render (the renderer's
// text, the text masks pictures are painted with). Includes SDL_ttf: for platform/ only.
#include <SDL_ttf.h>

#include <string>

namespace pf::font_files {

// The regular or bold font file.
std::string path(bool bold);
// That font at `pixelSize`, or null (TTF_GetError says why). SDL_ttf must be started.
TTF_Font* open(int pixelSize, bool bold);

}  // namespace pf::font_files
