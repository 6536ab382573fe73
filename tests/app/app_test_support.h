#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/prefs/prefs.h"
#include "platform/system/system.h"
#include "tests/support/temp_dir.h"

namespace apptest {

// A fresh folder under the system's temp folder, removed at the end.
using TempDir = testsupport::TempDir;

// A fresh preference store and a chosen device language for one test.
class FreshPrefs {
public:
    explicit FreshPrefs(const std::string& deviceLang = "en") {
        pf::Prefs::open(m_dir.path().string());
        pf::sys::setDeviceLanguageOverride(deviceLang);
    }
    const TempDir& dir() const { return m_dir; }

private:
    TempDir m_dir;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace apptest
