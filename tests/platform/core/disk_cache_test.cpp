#include "platform/core/disk_cache.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/core/log.h"
#include "tests/support/temp_dir.h"

namespace dc = pf::disk_cache;

namespace {

class DiskCache : public ::testing::Test {
protected:
    void SetUp() override {
        pf::log::clear();
        pf::log::setPrintLevel(pf::LogLevel::Error);
        dc::open(dir.file("cache"));
    }
    void TearDown() override {
        dc::setLimit(dc::kDefaultLimit);
        dc::open("");
    }

    // Reads `key` into a vector; nullopt-like empty result plus a flag.
    bool readBack(const std::string& key, std::string_view version, std::vector<unsigned char>& out) {
        return dc::read(key, version, [&](size_t n) {
            out.assign(n, 0);
            return static_cast<void*>(out.data());
        });
    }

    testsupport::TempDir dir;
};

std::vector<unsigned char> bytes(size_t n, unsigned seed) {
    std::vector<unsigned char> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<unsigned char>((i * 131 + seed) & 0xff);
    return v;
}

}  // namespace

TEST_F(DiskCache, WhatIsStoredIsWrittenAtTheFlushAndReadBackByTheSameVersionOnly) {
    std::vector<unsigned char> got;
    dc::store("pic", "v1", bytes(100003, 1));
    EXPECT_EQ(dc::pendingCount(), 1u);
    EXPECT_FALSE(readBack("pic", "v1", got)) << "nothing on disk before the flush";
    EXPECT_FALSE(dc::has("pic"));
    dc::flush();
    EXPECT_TRUE(dc::has("pic"));
    EXPECT_FALSE(dc::has("other"));
    EXPECT_EQ(dc::pendingCount(), 0u);
    ASSERT_TRUE(readBack("pic", "v1", got));
    EXPECT_EQ(got, bytes(100003, 1));
    EXPECT_FALSE(readBack("pic", "v2", got)) << "entries of other code are not used";
    EXPECT_FALSE(readBack("other", "v1", got));
    // Located for use straight from the file (checked in blocks, across the tail): the bytes
    // at the offset are the entry's.
    auto at = dc::locate("pic", "v1");
    ASSERT_TRUE(at.has_value());
    EXPECT_EQ(at->size, 100003u);
    {
        std::ifstream f(at->path, std::ios::binary);
        f.seekg(static_cast<std::streamoff>(at->offset));
        std::vector<unsigned char> inFile(at->size);
        f.read(reinterpret_cast<char*>(inFile.data()), static_cast<std::streamsize>(inFile.size()));
        EXPECT_EQ(inFile, bytes(100003, 1));
    }
    EXPECT_FALSE(dc::locate("pic", "v2").has_value());
    EXPECT_FALSE(dc::locate("other", "v1").has_value());
    // A newer version replaces the entry.
    dc::store("pic", "v2", bytes(10, 2));
    dc::flush();
    ASSERT_TRUE(readBack("pic", "v2", got));
    EXPECT_EQ(got, bytes(10, 2));
    EXPECT_FALSE(readBack("pic", "v1", got));
    // A reader may refuse a size it did not expect.
    EXPECT_FALSE(dc::read("pic", "v2", [](size_t) -> void* { return nullptr; }));
}

TEST_F(DiskCache, DamagedEntriesReadAsAbsent) {
    dc::store("pic", "v1", bytes(5000, 3));
    dc::flush();
    const std::string path = dir.file("cache") + "/" + dc::fileName("pic");
    const auto whole = std::filesystem::file_size(path);
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"a flipped byte",
         [&] {
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(whole - 100));
             f.put('\x5a');
         }},
        {"a torn end", [&] { std::filesystem::resize_file(path, whole - 7); }},
        {"bytes after the end", [&] { std::ofstream(path, std::ios::app | std::ios::binary) << "x"; }},
        {"a huge size field",
         [&] {
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4 + 4 + 4 + 2 + 4 + 3);  // mark, format, version "v1", key "pic"
             const uint64_t huge = ~0ull;
             f.write(reinterpret_cast<const char*>(&huge), 8);
         }},
        {"an empty file", [&] { std::ofstream(path, std::ios::trunc); }},
        {"another file", [&] { std::ofstream(path, std::ios::trunc) << "{\"not\": \"an entry\"}"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dc::store("pic", "v1", bytes(5000, 3));
        dc::flush();
        c.damage();
        std::vector<unsigned char> got;
        EXPECT_FALSE(readBack("pic", "v1", got));
        EXPECT_FALSE(dc::locate("pic", "v1").has_value());
    }
}

TEST_F(DiskCache, KeysNeverReachOutsideTheFolder) {
    for (const std::string& key :
         std::vector<std::string>{"../escape", "/etc/passwd", "a/b", "..", ".hidden", "", std::string(300, 'k')}) {
        SCOPED_TRACE(key);
        const std::string name = dc::fileName(key);
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_NE(name.substr(0, 1), ".");
        dc::store(key, "v", bytes(8, 4));
    }
    dc::flush();
    for (auto& e : std::filesystem::directory_iterator(dir.path())) EXPECT_EQ(e.path().filename(), "cache");
    EXPECT_NE(dc::fileName("a/b"), dc::fileName("a_b"));
    EXPECT_EQ(dc::fileName("art-space_0"), "art-space_0.bin");
}

TEST_F(DiskCache, OffStoresNothingAndAnUnwritableFolderIsOneWarning) {
    dc::open("");
    EXPECT_FALSE(dc::enabled());
    dc::store("pic", "v", bytes(8, 5));
    EXPECT_EQ(dc::pendingCount(), 0u);
    // A plain file where the folder should be.
    std::ofstream(dir.file("file")) << "x";
    dc::open(dir.file("file"));
    dc::store("a", "v", bytes(8, 5));
    dc::store("b", "v", bytes(8, 5));
    dc::flush();
    int warnings = 0;
    for (auto& e : pf::log::entries()) warnings += e.level == pf::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    std::vector<unsigned char> got;
    EXPECT_FALSE(readBack("a", "v", got));
}

// Over the limit, the least recently used entries go (a read counts as a use) until three
// quarters of it are held; what was just written stays, and other files are not touched.
TEST_F(DiskCache, OverTheLimitTheLeastRecentlyUsedEntriesGo) {
    dc::setLimit(100000);
    for (const char* key : {"a", "b", "c"}) dc::store(key, "v1", bytes(30000, 1));
    dc::flush();
    EXPECT_TRUE(dc::has("a") && dc::has("b") && dc::has("c")) << "under the limit nothing goes";
    const std::string folder = dir.file("cache");
    std::ofstream(folder + "/notes.txt") << "not an entry";
    auto age = [&](const char* key, int seconds) {
        std::filesystem::last_write_time(folder + "/" + dc::fileName(key),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds));
    };
    age("a", 300), age("b", 200), age("c", 100);
    std::vector<unsigned char> got;
    ASSERT_TRUE(readBack("a", "v1", got));  // the oldest, but used just now
    dc::store("d", "v1", bytes(30000, 2));
    dc::flush();
    EXPECT_TRUE(dc::has("a")) << "read just now";
    EXPECT_TRUE(dc::has("d")) << "written just now";
    EXPECT_FALSE(dc::has("b"));
    EXPECT_FALSE(dc::has("c"));
    EXPECT_LE(dc::bytesOnDisk(), 75000u);
    EXPECT_TRUE(std::filesystem::exists(folder + "/notes.txt"));
    ASSERT_TRUE(readBack("d", "v1", got));
    EXPECT_EQ(got, bytes(30000, 2));

    dc::setLimit(0);  // no limit
    for (const char* key : {"e", "f", "g", "h"}) dc::store(key, "v1", bytes(30000, 3));
    dc::flush();
    EXPECT_TRUE(dc::has("a") && dc::has("d") && dc::has("e") && dc::has("h"));
}

// Two processes writing the same entries at the same moment (two games sharing a cache):
// each write goes through a temporary file of its own, so neither sees its file taken from
// under it and says it cannot write, and every entry reads back whole.
TEST_F(DiskCache, TwoProcessesWritingTheSameEntriesBothSucceed) {
    const std::string folder = dir.file("shared");
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(go[1]);
            char byte;
            if (::read(go[0], &byte, 1) != 0) _exit(90);  // both start when the pipe closes
            pf::log::clear();
            dc::open(folder);
            for (int round = 0; round < 20; ++round) {
                for (int k = 0; k < 10; ++k) dc::store("pic" + std::to_string(k), "v1", bytes(200000, unsigned(k)));
                dc::flush();
            }
            _exit(pf::log::contains("cannot write") ? 1 : 0);
        }
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer said it cannot write";
    }
    dc::open(folder);
    std::vector<unsigned char> got;
    for (int k = 0; k < 10; ++k) {
        ASSERT_TRUE(readBack("pic" + std::to_string(k), "v1", got)) << k;
        EXPECT_EQ(got, bytes(200000, unsigned(k)));
    }
}

// Eviction in the cache's own folder still passes over a file under an entry's name that
// is no entry; a folder of other files is refused whole, with a message naming one.
TEST_F(DiskCache, OnlyItsOwnEntriesAreEverRemoved) {
    const std::string folder = dir.file("cache");
    dc::setLimit(100000);
    dc::store("a", "v1", bytes(30000, 1));
    dc::flush();
    std::ofstream(folder + "/backup.bin") << std::string(90000, 'b');
    std::filesystem::last_write_time(folder + "/backup.bin",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(100));
    for (const char* key : {"b", "c", "d"}) dc::store(key, "v1", bytes(30000, 2));
    dc::flush();
    EXPECT_TRUE(std::filesystem::exists(folder + "/backup.bin"));
    EXPECT_FALSE(dc::has("a")) << "the oldest entry went instead";

    const std::string other = dir.file("photos");
    std::filesystem::create_directories(other);
    std::ofstream(other + "/holiday.bin") << "x";
    pf::log::clear();
    dc::open(other);
    EXPECT_FALSE(dc::enabled());
    EXPECT_TRUE(pf::log::contains("holiday.bin"));
    dc::store("e", "v1", bytes(10, 3));
    dc::flush();
    EXPECT_FALSE(std::filesystem::exists(other + "/" + dc::fileName("e")));
    EXPECT_FALSE(dc::makeRoom(UINT64_MAX));
    EXPECT_TRUE(std::filesystem::exists(other + "/holiday.bin"));
}

// An entry's file copied under another key's name is known by the key in its header.
TEST_F(DiskCache, AnEntryUnderAnotherKeysNameReadsAsAbsent) {
    dc::store("left", "v1", bytes(5000, 1));
    dc::store("right", "v1", bytes(5000, 2));
    dc::flush();
    const std::string folder = dir.file("cache");
    std::filesystem::rename(folder + "/left.bin", folder + "/swap");
    std::filesystem::rename(folder + "/right.bin", folder + "/left.bin");
    std::filesystem::rename(folder + "/swap", folder + "/right.bin");
    std::vector<unsigned char> got;
    EXPECT_FALSE(readBack("left", "v1", got));
    EXPECT_FALSE(readBack("right", "v1", got));
    EXPECT_FALSE(dc::locate("left", "v1").has_value());
    EXPECT_TRUE(pf::log::contains("holds another entry"));
}
