/*
 * Picks the font file by weight and opens it; each opened font is the caller's to close.
 */
#include "platform/render/font_files.h"

#include "platform/core/assets.h"

namespace pf::font_files {

std::string path(bool bold) { return assetPath(bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf"); }

TTF_Font* open(int pixelSize, bool bold) { return TTF_OpenFont(path(bold).c_str(), pixelSize); }

}  // namespace pf::font_files
