#pragma once
#include <string>

namespace pf {

// Where the game's files are (the font, the settings, data files): the folder the build
// was made with, or the CREW_ASSET_DIR environment variable when set (an installed copy,
// or a test that hands the game a damaged set).
const std::string& assetDir();
// `relative` inside assetDir(), e.g. assetPath("fonts/DejaVuSans.ttf").
std::string assetPath(const std::string& relative);

}  // namespace pf
