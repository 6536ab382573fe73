#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace fs = std::filesystem;
using pf::Prefs;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

int warnings() {
    int n = 0;
    for (auto& e : pf::log::entries()) n += e.level >= pf::LogLevel::Warning;
    return n;
}

uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// A fresh, empty preference folder per test.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "crew-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        pf::log::clear();
        pf::log::setPrintLevel(pf::LogLevel::Error);
        Prefs::open(dir.string());
    }
    void TearDown() override {
        pf::log::setPrintLevel(pf::LogLevel::Info);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void restart() { Prefs::open(dir.string()); }
    fs::path file() const { return dir / "prefs.json"; }

    fs::path dir;
};

TEST_F(PrefsTest, AbsentKeysReadAsDefaults) {
    EXPECT_EQ(Prefs::getInt("FreeRun"), 0);
    EXPECT_EQ(Prefs::getFloat("HG"), 0.0f);
    EXPECT_EQ(Prefs::getString("LOCALIZATION_KEY"), "");
    EXPECT_FALSE(Prefs::hasKey("FreeRun"));
    EXPECT_FALSE(Prefs::dirty());
    EXPECT_TRUE(Prefs::all().empty());
}

TEST_F(PrefsTest, ValuesSurviveARestartExactly) {
    const float awkward[] = {0.1f, -0.0f, 1e-38f, 3.4028235e38f, 123456.789f, std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(awkward); ++i) Prefs::setFloat("f" + std::to_string(i), awkward[i]);
    Prefs::setInt("min", INT32_MIN);
    Prefs::setInt("max", INT32_MAX);
    Prefs::setString("LOCALIZATION_KEY", "РУССКИЙ");
    Prefs::setString("ESPAÑOL", "ESPAÑOL \"quoted\"\n\t\\ ñ");
    Prefs::setString("empty", "");
    ASSERT_TRUE(Prefs::save());
    EXPECT_FALSE(Prefs::dirty());

    restart();
    for (size_t i = 0; i < std::size(awkward); ++i)
        EXPECT_EQ(bitsOf(Prefs::getFloat("f" + std::to_string(i))), bitsOf(awkward[i])) << "float " << i;
    EXPECT_EQ(Prefs::getInt("min"), INT32_MIN);
    EXPECT_EQ(Prefs::getInt("max"), INT32_MAX);
    EXPECT_EQ(Prefs::getString("LOCALIZATION_KEY"), "РУССКИЙ");
    EXPECT_EQ(Prefs::getString("ESPAÑOL"), "ESPAÑOL \"quoted\"\n\t\\ ñ");
    EXPECT_TRUE(Prefs::hasKey("empty"));
    EXPECT_FALSE(Prefs::dirty());
}

TEST_F(PrefsTest, NanRoundTripsAsNan) {
    Prefs::setFloat("n", std::nanf(""));
    ASSERT_TRUE(Prefs::save());
    restart();
    EXPECT_TRUE(std::isnan(Prefs::getFloat("n")));
}

TEST_F(PrefsTest, AWholeFloatStaysAFloatAcrossARestart) {
    Prefs::setFloat("HG", 2.0f);
    ASSERT_TRUE(Prefs::save());
    restart();
    EXPECT_EQ(Prefs::getFloat("HG"), 2.0f);
    EXPECT_EQ(Prefs::getInt("HG"), 0);
    EXPECT_TRUE(Prefs::all()["HG"].is_number_float());
}

TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValue) {
    Prefs::setInt("k", 7);
    Prefs::setString("k", "seven");
    EXPECT_EQ(Prefs::getInt("k"), 0);
    EXPECT_EQ(Prefs::getString("k"), "seven");
    Prefs::setFloat("k", 7.5f);
    EXPECT_EQ(Prefs::getString("k"), "");
    EXPECT_EQ(Prefs::getFloat("k"), 7.5f);
    ASSERT_TRUE(Prefs::save());
    restart();
    EXPECT_EQ(Prefs::all(), (nlohmann::json{{"k", 7.5}}));
}

TEST_F(PrefsTest, OnlyARealChangeMakesTheStoreDirty) {
    Prefs::setInt("a", 1);
    ASSERT_TRUE(Prefs::save());
    Prefs::setInt("a", 1);
    EXPECT_FALSE(Prefs::dirty());
    Prefs::setFloat("a", 1.0f);  // same number, other type
    EXPECT_TRUE(Prefs::dirty());
    ASSERT_TRUE(Prefs::save());
    Prefs::setFloat("a", -0.0f);
    Prefs::setFloat("a", 1.0f);
    EXPECT_TRUE(Prefs::dirty());
}

TEST_F(PrefsTest, AllGivesTypedValues) {
    Prefs::setInt("FreeRun", 2);
    Prefs::setFloat("HG", 0.25f);
    Prefs::setString("LOCALIZATION_KEY", "ENGLISH");
    auto j = Prefs::all();
    EXPECT_TRUE(j["FreeRun"].is_number_integer());
    EXPECT_EQ(j["FreeRun"], 2);
    EXPECT_TRUE(j["HG"].is_number_float());
    EXPECT_EQ(j["HG"].get<double>(), 0.25);
    EXPECT_EQ(j["LOCALIZATION_KEY"], "ENGLISH");
}

TEST_F(PrefsTest, AGoodWriteLeavesOnlyTheFile) {
    Prefs::setInt("a", 1);
    ASSERT_TRUE(Prefs::save());
    Prefs::setInt("a", 2);
    ASSERT_TRUE(Prefs::save());
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"prefs.json"});
}

// The temp file cannot be created: the old file must stay as it was, values stay in
// memory, and the error is said once however often the save is retried.
TEST_F(PrefsTest, AFailedWriteKeepsTheOldFileAndTheValues) {
    Prefs::setInt("a", 1);
    ASSERT_TRUE(Prefs::save());
    std::string before = readFile(file());
    fs::create_directory(dir / "prefs.json.tmp");  // blocks the temp file
    pf::log::clear();

    Prefs::setInt("a", 2);
    EXPECT_FALSE(Prefs::save());
    EXPECT_FALSE(Prefs::save());
    EXPECT_TRUE(Prefs::dirty());
    EXPECT_EQ(Prefs::getInt("a"), 2);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(warnings(), 1);

    fs::remove(dir / "prefs.json.tmp");
    EXPECT_TRUE(Prefs::save());
    restart();
    EXPECT_EQ(Prefs::getInt("a"), 2);
}

// The disk fills up half way through: nothing half-written may replace the old file.
TEST_F(PrefsTest, AFullDiskDoesNotReplaceTheOldFile) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    Prefs::setString("name", "old");
    ASSERT_TRUE(Prefs::save());
    std::string before = readFile(file());
    fs::create_symlink("/dev/full", dir / "prefs.json.tmp");
    Prefs::setString("name", std::string(100000, 'x'));
    EXPECT_FALSE(Prefs::save());
    EXPECT_EQ(readFile(file()), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "prefs.json.tmp")));  // no temp left behind
    restart();
    EXPECT_EQ(Prefs::getString("name"), "old");
}

// Every way a write can fail: the old file stays byte for byte, one warning is logged however
// often the game retries, the values stay in memory, no temp file is left, and the frames
// go on; once the fault is gone the next save writes everything.
struct Fault {
    const char* name;
    Prefs::WriteStep step;
    int error;
};

class FailingWrite : public PrefsTest, public ::testing::WithParamInterface<Fault> {
protected:
    void TearDown() override {
        Prefs::setWriteFault(std::nullopt);
        PrefsTest::TearDown();
    }
};

TEST_P(FailingWrite, KeepsTheOldFileAndTheValuesAndTheGameGoesOn) {
    Prefs::setInt("runs", 1);
    Prefs::setString("LOCALIZATION_KEY", "ESPAÑOL");
    ASSERT_TRUE(Prefs::save());
    const std::string before = readFile(file());

    pf::Engine engine;
    engine.addSystem(std::make_unique<pf::PrefsSystem>());
    Prefs::setWriteFault(Prefs::WriteFault{GetParam().step, GetParam().error});
    pf::log::clear();
    Prefs::setInt("runs", 2);
    for (int i = 0; i < 200; ++i) engine.frame(0.016f);  // a few seconds of retries

    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"prefs.json"}) << "no temp file left";
    EXPECT_EQ(Prefs::getInt("runs"), 2);
    EXPECT_EQ(Prefs::getString("LOCALIZATION_KEY"), "ESPAÑOL");
    EXPECT_EQ(engine.time().frameCount, 200);

    Prefs::setWriteFault(std::nullopt);
    for (int i = 0; i < 80 && Prefs::dirty(); ++i) engine.frame(0.016f);
    EXPECT_FALSE(Prefs::dirty());
    restart();
    EXPECT_EQ(Prefs::getInt("runs"), 2);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingWrite,
                         ::testing::Values(Fault{"DiskFullOnCreate", Prefs::WriteStep::Create, ENOSPC},
                                           Fault{"FolderRemoved", Prefs::WriteStep::Create, ENOENT},
                                           Fault{"FolderNotWritable", Prefs::WriteStep::Create, EACCES},
                                           Fault{"DiskFullWhileWriting", Prefs::WriteStep::Write, ENOSPC},
                                           Fault{"FlushFails", Prefs::WriteStep::Flush, EIO},
                                           Fault{"RenameRefused", Prefs::WriteStep::Rename, EACCES}),
                         [](const auto& info) { return std::string(info.param.name); });

// Storage cleared while the game runs: the folder is made again and nothing is lost.
TEST_F(PrefsTest, AFolderRemovedWhileRunningIsMadeAgain) {
    Prefs::setInt("HG", 12);
    ASSERT_TRUE(Prefs::save());
    fs::remove_all(dir);
    Prefs::setInt("HG", 13);
    EXPECT_TRUE(Prefs::save());
    restart();
    EXPECT_EQ(Prefs::getInt("HG"), 13);
}

TEST_F(PrefsTest, AMissingFolderIsCreated) {
    fs::path nested = dir / "a" / "b";
    Prefs::open(nested.string());
    Prefs::setInt("x", 5);
    ASSERT_TRUE(Prefs::save());
    Prefs::open(nested.string());
    EXPECT_EQ(Prefs::getInt("x"), 5);
}

struct BadFile {
    const char* name;
    std::string content;
};

class DamagedFile : public PrefsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(DamagedFile, IsMovedAsideAndTheStoreStartsEmpty) {
    writeFile(file(), GetParam().content);
    pf::log::clear();
    restart();

    EXPECT_TRUE(Prefs::all().empty());
    EXPECT_EQ(Prefs::getInt("a"), 0);
    bool warned = false;
    for (auto& e : pf::log::entries())
        warned |= e.level == pf::LogLevel::Warning && e.message.find(file().string()) != std::string::npos;
    EXPECT_TRUE(warned) << "the warning names the file";

    auto names = filesIn(dir);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with("prefs.json.corrupt-")) << names[0];
    EXPECT_EQ(readFile(dir / names[0]), GetParam().content) << "player data is kept, byte for byte";

    Prefs::setInt("a", 3);  // and the store works from there
    ASSERT_TRUE(Prefs::save());
    restart();
    EXPECT_EQ(Prefs::getInt("a"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    ::testing::Values(BadFile{"Empty", ""}, BadFile{"NotJson", "hello"},
                      BadFile{"Truncated", R"({"format":"crew-prefs","version":1,"values":{"a":{"int":)"},
                      BadFile{"Array", "[1,2,3]"}, BadFile{"NoValues", R"({"format":"crew-prefs"})"},
                      BadFile{"BareValue", R"({"values":{"a":5}})"},
                      BadFile{"UnknownType", R"({"values":{"a":{"bool":true}}})"},
                      BadFile{"IntAsString", R"({"values":{"a":{"int":"5"}}})"},
                      BadFile{"IntOutOfRange", R"({"values":{"a":{"int":4294967296}}})"},
                      BadFile{"BinaryJunk", std::string("\x00\xff\xfe{", 4)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, TwoDamagedFilesInOneSecondAreBothKept) {
    writeFile(file(), "first");
    restart();
    writeFile(file(), "second");
    restart();
    auto names = filesIn(dir);
    ASSERT_EQ(names.size(), 2u);
    std::set<std::string> contents{readFile(dir / names[0]), readFile(dir / names[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first", "second"}));
}

TEST_F(PrefsTest, TheSystemSavesAtTheEndOfAChangingFrame) {
    pf::Engine engine;
    engine.addSystem(std::make_unique<pf::PrefsSystem>());
    engine.frame(0.016f);
    EXPECT_FALSE(fs::exists(file())) << "nothing changed, nothing written";
    Prefs::setInt("FreeRun", 1);
    engine.frame(0.016f);
    EXPECT_FALSE(Prefs::dirty());
    Prefs::open(dir.string());  // a crash right after that frame loses nothing
    EXPECT_EQ(Prefs::getInt("FreeRun"), 1);
}

TEST_F(PrefsTest, TheSystemRetriesAFailedSaveWithoutSpamming) {
    pf::Engine engine;
    engine.addSystem(std::make_unique<pf::PrefsSystem>());
    fs::create_directory(dir / "prefs.json.tmp");
    pf::log::clear();
    Prefs::setInt("a", 1);
    for (int i = 0; i < 30; ++i) engine.frame(0.016f);
    EXPECT_TRUE(Prefs::dirty());
    EXPECT_EQ(warnings(), 1);

    fs::remove(dir / "prefs.json.tmp");
    for (int i = 0; i < 80 && Prefs::dirty(); ++i) engine.frame(0.016f);
    EXPECT_FALSE(Prefs::dirty()) << "saved once the folder is writable again";
}

}  // namespace
