// The preference file as it may be found on a phone: any bytes at all. Opening it must
// never crash; whatever it loads must survive a save and a restart unchanged; a file it
// refuses, or one with damaged entries, must be kept aside byte for byte.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/prefs/prefs.h"
#include "tests/fuzz/fuzz_target.h"

namespace fs = std::filesystem;

CREW_FUZZ_TARGET(prefs_file) {
    const std::string dir = fuzz::scratchDir() + "/prefs";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const std::string file = dir + "/prefs.json";
    fuzz::writeScratch(file, data, size);

    pf::Prefs::open(dir);
    const nlohmann::json loaded = pf::Prefs::all();
    if (!fs::exists(file)) {
        // Refused: moved aside whole, and the store starts empty.
        if (!loaded.empty()) fuzz::fail("a refused file still loaded values");
        bool kept = false;
        for (auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            kept |= ss.str() == std::string(reinterpret_cast<const char*>(data), size);
        }
        if (!kept) fuzz::fail("the refused file was not kept byte for byte");
        return 0;
    }
    // Accepted, perhaps without some damaged entries: then a copy is kept aside whole.
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().find(".corrupt-") == std::string::npos) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        if (ss.str() != std::string(reinterpret_cast<const char*>(data), size))
            fuzz::fail("the copy of a partly damaged file differs from it");
    }
    // A change and a restart keep every value as it was.
    pf::Prefs::setInt("fuzz-extra", 1);
    if (!pf::Prefs::save()) fuzz::fail("cannot save an accepted store");
    pf::Prefs::open(dir);
    nlohmann::json again = pf::Prefs::all();
    again.erase("fuzz-extra");
    nlohmann::json expected = loaded;
    expected.erase("fuzz-extra");
    if (again != expected) fuzz::fail("values changed across a save: " + expected.dump() + " vs " + again.dump());
    return 0;
}
