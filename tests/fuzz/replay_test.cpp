// Replays every kept input of every fuzz target's corpus (seeds and past findings), so a
// fixed finding stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/fuzz/fuzz_target.h"

namespace fs = std::filesystem;

namespace {

class Corpus : public ::testing::TestWithParam<std::string> {};

TEST_P(Corpus, EveryKeptInputRunsClean) {
    fuzz::Target target = fuzz::find(GetParam());
    ASSERT_NE(target, nullptr) << "no fuzz target named " << GetParam();
    const fs::path dir = fs::path(CREW_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / GetParam();
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int inputs = 0;
    for (auto& entry : fs::recursive_directory_iterator(dir)) {
        // The walk goes into subfolders too; the folders themselves are skipped.
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string bytes = ss.str();
        SCOPED_TRACE(entry.path().string());
        // fuzz::fail aborts the process, so a finding ends the test program here; the comparison
        // only catches a target that returns something other than 0.
        EXPECT_EQ(target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++inputs;
    }
    // Without this count an emptied corpus folder would pass with nothing run.
    EXPECT_GT(inputs, 0) << "an empty corpus replays nothing";
}

// Each name serves both as the target's registered name and as its corpus folder, so a new target
// is replayed only once it is added here.
INSTANTIATE_TEST_SUITE_P(Targets, Corpus,
                         ::testing::Values("prefs_file", "script", "command_line", "settings_file", "unlock_list",
                                           "map_file", "cache_entry"),
                         [](const auto& info) { return info.param; });

}  // namespace
