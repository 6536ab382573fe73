#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

// Process start to exit after its first headless frame (the game binary, as a player's
// device would start it), in a fresh preferences folder.
static void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    std::string dir = "/tmp/crew-bench-prefs-" + std::to_string(getpid());
    std::string cmd = std::string(CREW_GAME_BINARY) + " --headless --frames 1 --prefs-dir " + dir +
                      " --device-lang en >/dev/null 2>&1";
    for (auto _ : state) {
        int rc = std::system(cmd.c_str());
        if (rc != 0) state.SkipWithError("game exited with an error");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
