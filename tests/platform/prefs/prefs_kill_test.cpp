// A phone may end the game at any instant, a save included. A writer process saves the
// store in a loop and is killed with SIGKILL at random moments; after every kill the store
// must open cleanly and hold every value whose save had returned.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using pf::Prefs;

namespace {

// The child: from the counter the store already holds, saves n+1, n+2, ... forever, and
// after each save that returned reports n on the pipe (4 bytes, atomic on a pipe).
[[noreturn]] void writeForever(const std::string& dir, int reportFd) {
    pf::log::setPrintLevel(pf::LogLevel::Error);
    Prefs::open(dir);
    int32_t n = Prefs::getInt("counter");
    for (;;) {
        ++n;
        Prefs::setInt("counter", n);
        Prefs::setString("echo", "value " + std::to_string(n));
        Prefs::setFloat("half", static_cast<float>(n) / 2);
        if (Prefs::save()) {
            if (::write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
        }
    }
}

// Reads every report still in the pipe; returns the last one (or `last` if none).
int32_t lastReport(int fd, int32_t last) {
    int32_t v;
    while (::read(fd, &v, sizeof v) == sizeof v) last = v;
    return last;
}

TEST(PrefsKill, ThousandKillsLoseNoCompletedWriteAndDamageNoFile) {
    testsupport::TempDir tmp;
    const std::string dir = tmp.file("prefs");
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<int> pauseUs(0, 6000);
    int32_t confirmed = 0;
    int completedWrites = 0;

    for (int kill = 0; kill < 1000; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            writeForever(dir, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer died on its own at kill " << kill;
        int32_t before = confirmed;
        confirmed = lastReport(fds[0], confirmed);
        ::close(fds[0]);
        completedWrites += confirmed - before;

        pf::log::clear();
        pf::log::setPrintLevel(pf::LogLevel::Error);
        Prefs::open(dir);
        for (auto& e : pf::log::entries())
            ASSERT_NE(e.level, pf::LogLevel::Warning) << "kill " << kill << ": " << e.message;
        for (auto& entry : fs::directory_iterator(dir))
            ASSERT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
                << "kill " << kill << " left a damaged file";
        int32_t stored = Prefs::getInt("counter");
        // The save after the last report may have landed before the kill, never more.
        ASSERT_GE(stored, confirmed) << "a completed write was lost at kill " << kill;
        ASSERT_LE(stored, confirmed + 1) << "kill " << kill;
        if (stored > 0) {
            // One file, one moment: the values of one save, never a mix of two.
            ASSERT_EQ(Prefs::getString("echo"), "value " + std::to_string(stored)) << "kill " << kill;
            ASSERT_EQ(Prefs::getFloat("half"), static_cast<float>(stored) / 2) << "kill " << kill;
        }
        confirmed = stored;  // the next writer goes on from what the file holds
    }
    pf::log::setPrintLevel(pf::LogLevel::Info);
    EXPECT_GT(completedWrites, 1000) << "the kills should land in the middle of a busy writer";
    RecordProperty("completed_writes", completedWrites);
}

}  // namespace
