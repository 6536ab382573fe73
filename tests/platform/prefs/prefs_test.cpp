#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "platform/core/disk_cache.h"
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
    const float awkward[] = {0.1f,
                             -0.0f,
                             1e-38f,
                             3.4028235e38f,
                             123456.789f,
                             std::numeric_limits<float>::denorm_min(),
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
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    EXPECT_EQ(readFile(dir / "prefs.json.bak"), readFile(file())) << "the last good copy";
}

// The temp file cannot be created: the old file must stay as it was, values stay in
// memory, and the error is said once however often the save is retried.
TEST_F(PrefsTest, AFailedWriteKeepsTheOldFileAndTheValues) {
    Prefs::setInt("a", 1);
    ASSERT_TRUE(Prefs::save());
    std::string before = readFile(file());
    Prefs::setWriteFault(Prefs::WriteFault{Prefs::WriteStep::Create, EACCES});
    pf::log::clear();

    Prefs::setInt("a", 2);
    EXPECT_FALSE(Prefs::save());
    EXPECT_FALSE(Prefs::save());
    EXPECT_TRUE(Prefs::dirty());
    EXPECT_EQ(Prefs::getInt("a"), 2);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(warnings(), 1);

    Prefs::setWriteFault(std::nullopt);
    EXPECT_TRUE(Prefs::save());
    restart();
    EXPECT_EQ(Prefs::getInt("a"), 2);
}

// Whatever stands at a temporary file's name (a folder, a link to a file elsewhere, a link
// to /dev/full) neither blocks the save nor is written through.
TEST_F(PrefsTest, NothingInTheWayOfATemporaryNameBlocksOrRedirectsASave) {
    const fs::path outside = dir / "outside" / "victim.txt";
    fs::create_directories(outside.parent_path());
    writeFile(outside, "keep me");
    Prefs::setInt("a", 1);
    ASSERT_TRUE(Prefs::save());
    const std::string pid = std::to_string(::getpid());
    fs::create_directory(dir / "prefs.json.tmp");
    for (int n = 0; n < 40; ++n) {
        for (const std::string& base : {std::string("prefs.json"), std::string("prefs.json.bak")}) {
            const fs::path at = dir / (base + ".tmp-" + pid + "-" + std::to_string(n));
            if (n % 3 == 0) fs::create_directory(at);
            else fs::create_symlink(n % 3 == 1 ? outside : fs::path("/dev/full"), at);
        }
    }
    fs::create_symlink(outside, dir / "prefs.json.tmp-link");
    for (int i = 2; i < 6; ++i) {
        Prefs::setInt("a", i);
        ASSERT_TRUE(Prefs::save()) << i;
    }
    EXPECT_EQ(readFile(outside), "keep me");
    restart();
    EXPECT_EQ(Prefs::getInt("a"), 5);
    EXPECT_EQ(readFile(outside), "keep me");
}

// The disk fills up half way through: nothing half-written may replace the old file.
TEST_F(PrefsTest, AFullDiskDoesNotReplaceTheOldFile) {
    Prefs::setString("name", "old");
    ASSERT_TRUE(Prefs::save());
    std::string before = readFile(file());
    Prefs::setWriteFault(Prefs::WriteFault{Prefs::WriteStep::Write, ENOSPC});
    Prefs::setString("name", std::string(100000, 'x'));
    EXPECT_FALSE(Prefs::save());
    Prefs::setWriteFault(std::nullopt);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"prefs.json", "prefs.json.bak"})) << "no temp left behind";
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
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"prefs.json", "prefs.json.bak"})) << "no temp file left";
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
    Prefs::setWriteFault(Prefs::WriteFault{Prefs::WriteStep::Create, EROFS});
    pf::log::clear();
    Prefs::setInt("a", 1);
    for (int i = 0; i < 30; ++i) engine.frame(0.016f);
    EXPECT_TRUE(Prefs::dirty());
    EXPECT_EQ(warnings(), 1);

    Prefs::setWriteFault(std::nullopt);
    for (int i = 0; i < 80 && Prefs::dirty(); ++i) engine.frame(0.016f);
    EXPECT_FALSE(Prefs::dirty()) << "saved once the folder is writable again";
}

// A host that keeps files in memory (the browser) copies them out after each write: only
// after writes that happened, and after the write that finally works following failures.
TEST_F(PrefsTest, TheAfterSaveHookFollowsEveryGoodWriteAndNoOther) {
    int calls = 0;
    Prefs::setAfterSave([&] { ++calls; });
    EXPECT_TRUE(Prefs::save());
    EXPECT_EQ(calls, 0) << "nothing changed, nothing written";
    Prefs::setInt("a", 1);
    EXPECT_TRUE(Prefs::save());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Prefs::save());
    EXPECT_EQ(calls, 1);

    Prefs::setWriteFault(Prefs::WriteFault{Prefs::WriteStep::Create, EACCES});
    Prefs::setInt("a", 2);
    EXPECT_FALSE(Prefs::save());
    EXPECT_EQ(calls, 1) << "a failed write has nothing to copy";
    Prefs::setWriteFault(std::nullopt);
    EXPECT_TRUE(Prefs::save());
    EXPECT_EQ(calls, 2);

    restart();  // opening another store keeps the host's hook
    Prefs::setInt("b", 1);
    EXPECT_TRUE(Prefs::save());
    EXPECT_EQ(calls, 3);
    Prefs::setAfterSave(nullptr);
}

}  // namespace

namespace {

// A store as the game leaves it, with one entry made unreadable.
std::string storeWith(const std::string& damagedEntry) {
    return R"({"format": "crew-prefs", "version": 1, "values": {
  "Corvane_HighScore": {"int": 41},
  "HG": )" +
           damagedEntry + R"(,
  "LOCALIZATION_KEY": {"string": "ESPAÑOL"},
  "Corvane_UnlockedPlayerInfos": {"string": "0;3;5"}
}})";
}

struct BadEntry {
    const char* name;
    std::string entry;
};

class DamagedEntry : public PrefsTest, public ::testing::WithParamInterface<BadEntry> {};

// One bad entry loses only itself: the others load, one warning names the key, the file is
// kept aside byte for byte, and the next save writes the entries that are left.
TEST_P(DamagedEntry, LosesOnlyItself) {
    const std::string text = storeWith(GetParam().entry);
    writeFile(file(), text);
    pf::log::clear();
    restart();

    EXPECT_EQ(Prefs::all(), (nlohmann::json{{"Corvane_HighScore", 41},
                                            {"LOCALIZATION_KEY", "ESPAÑOL"},
                                            {"Corvane_UnlockedPlayerInfos", "0;3;5"}}));
    std::vector<std::string> said;
    for (auto& e : pf::log::entries())
        if (e.level >= pf::LogLevel::Warning) said.push_back(e.message);
    ASSERT_EQ(said.size(), 1u) << "one warning";
    EXPECT_NE(said[0].find("'HG'"), std::string::npos) << said[0];
    bool kept = false;
    for (const auto& name : filesIn(dir))
        kept |= name.starts_with("prefs.json.corrupt-") && readFile(dir / name) == text;
    EXPECT_TRUE(kept) << "the damaged file is kept for inspection";

    EXPECT_TRUE(Prefs::dirty());
    ASSERT_TRUE(Prefs::save());
    pf::log::clear();
    restart();
    EXPECT_EQ(warnings(), 0);
    EXPECT_EQ(Prefs::getString("LOCALIZATION_KEY"), "ESPAÑOL");
}

INSTANTIATE_TEST_SUITE_P(Entries, DamagedEntry,
                         ::testing::Values(BadEntry{"FloatIsText", R"({"float": "abc"})"},
                                           BadEntry{"FloatIsTrue", R"({"float": true})"}, BadEntry{"Bare", "5"},
                                           BadEntry{"True", "true"}, BadEntry{"Null", "null"},
                                           BadEntry{"UnknownType", R"({"bool": true})"},
                                           BadEntry{"IntAsString", R"({"int": "5"})"},
                                           BadEntry{"IntOutOfRange", R"({"int": 4294967296})"},
                                           BadEntry{"HugeUnsigned", R"({"int": 18446744073709551615})"},
                                           BadEntry{"TwoTypes", R"({"int": 1, "float": 2})"}, BadEntry{"NoType", "{}"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that no longer parses comes back from the last good copy, which holds the values
// of the last good save; the damaged file is set aside and the file is written again.
TEST_F(PrefsTest, AnUnparsableFileIsRecoveredFromTheLastGoodCopy) {
    Prefs::setString("LOCALIZATION_KEY", "ENGLISH");
    Prefs::setFloat("HG", 12.5f);
    ASSERT_TRUE(Prefs::save());
    Prefs::setInt("Corvane_HighScore", 7);
    ASSERT_TRUE(Prefs::save());
    const nlohmann::json saved = Prefs::all();
    const std::string good = readFile(file());
    const std::string cut = good.substr(0, good.size() / 2);
    writeFile(file(), cut);
    pf::log::clear();
    restart();
    EXPECT_EQ(Prefs::all(), saved);
    EXPECT_TRUE(pf::log::contains(file().string())) << "the warning names the file";
    bool kept = false;
    for (const auto& name : filesIn(dir))
        kept |= name.starts_with("prefs.json.corrupt-") && readFile(dir / name) == cut;
    EXPECT_TRUE(kept);
    ASSERT_TRUE(Prefs::save());  // written back as the store's own file
    fs::remove(dir / "prefs.json.bak");
    restart();
    EXPECT_EQ(Prefs::all(), saved);

    // Both damaged: both kept aside, defaults.
    writeFile(file(), "junk");
    writeFile(dir / "prefs.json.bak", "more junk");
    restart();
    EXPECT_TRUE(Prefs::all().empty());
    int aside = 0;
    for (const auto& name : filesIn(dir)) aside += name.find(".corrupt-") != std::string::npos;
    EXPECT_EQ(aside, 3);
}

// Any one flipped bit anywhere in the file loses at most one value: the rest load, from
// the file itself or from the last good copy.
TEST_F(PrefsTest, AnyFlippedBitLosesAtMostOneValue) {
    Prefs::setString("LOCALIZATION_KEY", "РУССКИЙ");
    Prefs::setFloat("HG", 3.25f);
    Prefs::setInt("FreeRun", 2);
    Prefs::setInt("ADS", 35);
    Prefs::setFloat("Corvane_DropsCollected", 120);
    Prefs::setString("Corvane_UnlockedPlayerInfos", "0;1;4");
    ASSERT_TRUE(Prefs::save());
    const nlohmann::json saved = Prefs::all();
    const std::string good = readFile(file());
    const std::string bak = readFile(dir / "prefs.json.bak");
    int recovered = 0;
    for (size_t i = 0; i < good.size(); ++i) {
        for (int bit : {0, 5}) {
            std::string flipped = good;
            flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
            for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
            writeFile(file(), flipped);
            writeFile(dir / "prefs.json.bak", bak);
            restart();
            const nlohmann::json got = Prefs::all();
            int lost = 0;
            for (auto& [key, value] : saved.items()) lost += !got.contains(key) || got[key] != value;
            ASSERT_LE(lost, 1) << "byte " << i << " bit " << bit << ": " << got.dump();
            recovered += got == saved;
        }
    }
    RecordProperty("flips_fully_recovered", recovered);
}

// A FIFO (or a folder) in place of the file: the store opens at once with defaults, the
// log names the file, and saving works.
TEST_F(PrefsTest, AFifoOrAFolderInPlaceOfTheFileNeitherBlocksNorStopsSaving) {
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "folder");
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        if (fifo) ASSERT_EQ(::mkfifo(file().c_str(), 0644), 0);
        else fs::create_directory(file());
        pf::log::clear();
        restart();  // would hang on a FIFO opened for reading
        EXPECT_TRUE(Prefs::all().empty());
        EXPECT_TRUE(pf::log::contains(file().string()));
        Prefs::setInt("a", 4);
        ASSERT_TRUE(Prefs::save());
        restart();
        EXPECT_EQ(Prefs::getInt("a"), 4);
    }
}

// Out of space for the player's values, the picture cache gives way: the write is tried
// again after some of its entries went, then after all of them.
TEST_F(PrefsTest, OutOfSpaceThePictureCacheGivesWay) {
    namespace dc = pf::disk_cache;
    dc::open((dir / "cache").string());
    for (int i = 0; i < 6; ++i) dc::store("pic" + std::to_string(i), "v", std::vector<unsigned char>(400000, 1));
    dc::flush();
    const uint64_t held = dc::bytesOnDisk();
    ASSERT_GT(held, 2000000u);
    Prefs::setWriteFault(Prefs::WriteFault{Prefs::WriteStep::Write, ENOSPC});
    Prefs::setInt("a", 1);
    EXPECT_FALSE(Prefs::save());
    Prefs::setWriteFault(std::nullopt);
    EXPECT_EQ(dc::bytesOnDisk(), 0u) << "everything given up before the write is given up";
    EXPECT_TRUE(fs::exists(dir / "cache" / ".crew-cache")) << "only entries go";
    EXPECT_TRUE(Prefs::save());

    // A write failing for another reason takes nothing from the cache.
    dc::store("pic", "v", std::vector<unsigned char>(1000, 1));
    dc::flush();
    Prefs::setWriteFault(Prefs::WriteFault{Prefs::WriteStep::Write, EIO});
    Prefs::setInt("a", 2);
    EXPECT_FALSE(Prefs::save());
    Prefs::setWriteFault(std::nullopt);
    EXPECT_TRUE(dc::has("pic"));
    dc::open("");
}

// Temporary files a killed run left behind go at the next start; one of a game still
// running (here: this process) is its own write in progress and stays.
TEST_F(PrefsTest, TemporaryFilesOfEndedRunsAreRemovedAtStart) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    const fs::path gone = dir / ("prefs.json.tmp-" + std::to_string(child) + "-7");
    const fs::path goneCopy = dir / ("prefs.json.bak.tmp-" + std::to_string(child) + "-8");
    const fs::path live = dir / ("prefs.json.tmp-" + std::to_string(::getpid()) + "-9");
    const fs::path notOurs = dir / "prefs.json.tmp-notes";
    for (const auto& p : {gone, goneCopy, live, notOurs}) writeFile(p, "{");
    restart();
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_FALSE(fs::exists(goneCopy));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(notOurs));
}

}  // namespace
