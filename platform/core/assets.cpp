/*
 * Builds asset paths on one folder, picked at the first call and kept for the run.
 */
#include "platform/core/assets.h"

#include <cstdlib>

namespace pf {

const std::string& assetDir() {
    static const std::string dir = [] {
        // An empty variable counts as unset.
        const char* env = std::getenv("CREW_ASSET_DIR");
        return std::string(env && *env ? env : CREW_ASSET_DIR);
    }();
    return dir;
}

std::string assetPath(const std::string& relative) { return assetDir() + "/" + relative; }

}  // namespace pf
