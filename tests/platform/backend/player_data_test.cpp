// What a player keeps, through the game binary: preferences that are damaged, odd files in
// their place, huge stored values, a stop signal in a headless run, and the picture cache in a
// folder of other files, behind planted links or shared by two games at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "tests/support/game_run.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison in the test.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces what the file held. The folder must exist already, and the file is closed when the
// statement ends, ready for the game to read.
void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A store file with these entries, each written as the store writes it ({"int": 3} ...).
std::string storeFile(const std::string& entries) {
    // The entries go in unchecked, without outer braces, so a test can plant broken ones, such as
    // "ADS": true with no type around the value.
    return R"({"format": "crew-prefs", "version": 1, "values": {)" + entries + "}}\n";
}

// The values of a store file in the dump's form ({"KEY": 3, "F": 0.5, "S": "x"}).
nlohmann::json valuesOf(const std::string& fileText) {
    nlohmann::json out = nlohmann::json::object();
    auto doc = nlohmann::json::parse(fileText, nullptr, false);
    // Text that does not parse, or has no values, gives a JSON null. That equals no object, so the
    // comparison in the caller fails instead of throwing.
    if (doc.is_discarded() || !doc.contains("values")) return nullptr;
    // Drops the type level: {"HG": {"float": 12.5}} becomes {"HG": 12.5}.
    for (auto& [key, v] : doc["values"].items())
        for (auto& [type, value] : v.items()) out[key] = value;
    return out;
}

// Each call is a new process, so two calls with the same folder stand for a restart of the game.
testsupport::GameRun play(const std::string& prefsDir, std::vector<std::string> args, const std::string& script = "") {
    testsupport::GameRunOptions o;
    o.prefsDir = prefsDir;
    o.args = std::move(args);
    o.script = script;
    o.timeoutSeconds = 60;
    return testsupport::runGame(o);
}

// ---- preferences --------------------------------------------------------------------------

TEST(PlayerData, ADamagedRecordLosesOnlyItselfNotTheLanguageOrTheTunnelProgress) {
    testsupport::TempDir tmp;
    const fs::path prefs = tmp.path() / "prefs";
    fs::create_directories(prefs);
    // Two records are broken in different ways: HG holds text where a float belongs, and ADS is a
    // bare value without its type. The other four are sound and must come through unchanged.
    const std::string file = storeFile(R"("LOCALIZATION_KEY": {"string": "ENGLISH"}, "HG": {"float": "abc"},
        "Corvane_DropsCollected": {"float": 250}, "Corvane_UnlockedPlayerInfos": {"string": "0;2"},
        "Corvane_HighScore": {"int": 77}, "ADS": true)");
    writeFile(prefs / "prefs.json", file);
    auto run = play(prefs.string(), {"--frames", "5", "--device-lang", "es"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto& p = run.dump["prefs"];
    EXPECT_EQ(p.value("LOCALIZATION_KEY", ""), "ENGLISH") << "not reset to the device's language";
    EXPECT_EQ(p.value("Corvane_DropsCollected", 0.0), 250.0);
    EXPECT_EQ(p.value("Corvane_UnlockedPlayerInfos", ""), "0;2");
    EXPECT_EQ(p.value("Corvane_HighScore", 0), 77);
    EXPECT_FALSE(p.contains("HG"));
    EXPECT_TRUE(testsupport::hasText(run.dump, "PLAY")) << "the menu speaks the stored language";
    // Both broken records must be named in the messages, not just the first one met.
    EXPECT_NE(run.stderrText.find("'HG'"), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("'ADS'"), std::string::npos) << run.stderrText;
    bool kept = false;
    // The end of the copy's name is not fixed, so it is found by its beginning. Its bytes must
    // equal the planted file, which shows it was set aside before any new save.
    for (auto& e : fs::directory_iterator(prefs))
        kept |= e.path().filename().string().starts_with("prefs.json.corrupt-") && readFile(e.path()) == file;
    EXPECT_TRUE(kept) << "the damaged file is set aside for inspection";
}

TEST(PlayerData, AFileThatNoLongerParsesComesBackFromTheLastGoodCopy) {
    testsupport::TempDir tmp;
    const fs::path prefs = tmp.path() / "prefs";
    // A first run keeps a language and a record; the file is then torn.
    fs::create_directories(prefs);
    writeFile(prefs / "prefs.json",
              storeFile(R"("LOCALIZATION_KEY": {"string": "ESPAÑOL"}, "HG": {"float": 12.5}, "FreeRun": {"int": 2})"));
    auto first = play(prefs.string(), {"--frames", "3", "--scene", "2"});  // the dresser counts: a save
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    // The backup must exist before the main file is torn, or the next run would have nothing to
    // recover from.
    ASSERT_TRUE(fs::exists(prefs / "prefs.json.bak"));
    const std::string good = readFile(prefs / "prefs.json");
    // Cutting the text to a third leaves the JSON unclosed, so the whole file fails to parse,
    // unlike the single bad records of the test above.
    writeFile(prefs / "prefs.json", good.substr(0, good.size() / 3));

    auto run = play(prefs.string(), {"--frames", "5", "--device-lang", "ru"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The device speaks Russian here, so a fall back to defaults would show as another language.
    // The three values were planted before the first run, which leaves them alone.
    EXPECT_EQ(run.dump["prefs"].value("LOCALIZATION_KEY", ""), "ESPAÑOL");
    EXPECT_EQ(run.dump["prefs"].value("HG", 0.0), 12.5);
    EXPECT_EQ(run.dump["prefs"].value("FreeRun", 0), 2);
    EXPECT_NE(run.stderrText.find("last good copy"), std::string::npos) << run.stderrText;
    // A third start shows that the recovery also repaired the file on disk: no complaint about
    // damage, and the record is still there.
    auto again = play(prefs.string(), {"--frames", "2"});  // and the file is whole again
    EXPECT_EQ(again.stderrText.find("damaged"), std::string::npos) << again.stderrText;
    EXPECT_EQ(again.dump["prefs"].value("HG", 0.0), 12.5);
}

TEST(PlayerData, AFifoInPlaceOfThePreferencesNeitherHangsNorStopsSaving) {
    testsupport::TempDir tmp;
    const fs::path prefs = tmp.path() / "prefs";
    fs::create_directories(prefs);
    // A plain open for reading would block here until someone opened the other end, and nobody
    // does.
    ASSERT_EQ(::mkfifo((prefs / "prefs.json").c_str(), 0644), 0);
    auto run = play(prefs.string(), {"--frames", "5", "--device-lang", "en"});
    ASSERT_EQ(run.exitCode, 0) << "ended by the watchdog? " << run.stderrText;
    EXPECT_NE(run.stderrText.find((prefs / "prefs.json").string()), std::string::npos) << run.stderrText;
    EXPECT_NE(run.stderrText.find("not a regular file"), std::string::npos) << run.stderrText;
    // The pipe itself must be gone: the save has to put a regular file in its place, not write
    // into it.
    EXPECT_TRUE(fs::is_regular_file(prefs / "prefs.json")) << "the first-start language was saved";
    EXPECT_NE(readFile(prefs / "prefs.json").find("ENGLISH"), std::string::npos);
}

// A stored value at the edge of its type: the dresser's counter and the runner's record.
TEST(PlayerData, TheDresserCounterStopsAtTheLargestInt) {
    testsupport::TempDir tmp;
    fs::create_directories(tmp.path() / "prefs");
    // This is INT_MAX. One more would overflow a signed int, which is undefined in C++, so the
    // counter has to stay where it is through both taps. They come at 0.1 and 0.2 s, inside the 30
    // frames.
    writeFile(tmp.path() / "prefs" / "prefs.json", storeFile(R"("ADS": {"int": 2147483647})"));
    auto run = play((tmp.path() / "prefs").string(), {"--scene", "2", "--frames", "30", "--ads", "never"},
                    "0.1 tap RandomChange\n0.2 tap HatsChange\n");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.dump["prefs"].value("ADS", 0), INT_MAX);
}

TEST(PlayerData, ARecordTooLargeForHundredthsShowsAsANumber) {
    testsupport::TempDir tmp;
    fs::create_directories(tmp.path() / "prefs");
    // 3e38 still fits a float, whose limit is about 3.4e38, but in hundredths it would be 3e40,
    // beyond a float and every integer type. The screen must then show the plain number in
    // exponent form.
    writeFile(tmp.path() / "prefs" / "prefs.json",
              storeFile(R"("LOCALIZATION_KEY": {"string": "ENGLISH"}, "HG": {"float": 3e38})"));
    auto run = play((tmp.path() / "prefs").string(), {"--scene", "9", "--frames", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string shown = testsupport::textAt(run.dump, "hightscoreText");
    EXPECT_EQ(shown, "HIGH SCORE: 3e+38");
}

// ---- a stop signal in a headless run --------------------------------------------------------

class StopSignal : public ::testing::TestWithParam<int> {};

// Starts the game by hand because the test needs its process id to send the signal. The run must
// end with code 0, a readable dump, and a preferences file that agrees with that dump.
TEST_P(StopSignal, EndsAHeadlessRunAtOnceAndSaves) {
    testsupport::TempDir tmp;
    const std::string prefs = tmp.file("prefs"), dump = tmp.file("dump.json");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child leaves only through exec or _exit, so it never runs on into the test framework
        // or flushes buffers copied from the parent. Codes 126 and 127 tell a failed redirection
        // from a failed start.
        if (!std::freopen("/dev/null", "w", stderr) || !std::freopen("/dev/null", "w", stdout)) _exit(126);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // A pending alarm survives exec, so the game is ended after 120 s even if the test process
        // is gone by then.
        alarm(120);
        // The argument list has no fixed types, so its end must be a null of pointer type; hence
        // the cast.
        execl(CREW_GAME_BINARY, CREW_GAME_BINARY, "--headless", "--soak", "40000", "--seed", "3", "--prefs-dir",
              prefs.c_str(), "--dump", dump.c_str(), "--device-lang", "es", static_cast<char*>(nullptr));
        _exit(127);
    }
    // Once the first-start language is saved the run is well under way.
    for (int i = 0; i < 200 && !fs::exists(prefs + "/prefs.json"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The loop above waits at most 200 x 50 ms = 10 s. The extra pause moves the signal away from
    // the moment of that first save.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto sent = std::chrono::steady_clock::now();
    ::kill(pid, GetParam());
    int status = 0;
    pid_t done = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs. The test asks every 10 ms for up
    // to 20 s, so a game that ignores the signal fails the test instead of blocking it.
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - sent < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The child is killed and then waited for, so neither a running game nor a zombie is left
    // behind.
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "the run went on after the signal";
    }
    // A signal's default action would end the process without a normal exit, so this shows that
    // the game handled it.
    ASSERT_TRUE(WIFEXITED(status)) << "died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto j = nlohmann::json::parse(readFile(dump), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "the run ended the normal way, writing its dump";
    // Both sides have the plain key and value form, so a value changed in memory but not saved
    // shows as a difference.
    EXPECT_EQ(valuesOf(readFile(prefs + "/prefs.json")), j["prefs"]) << "the file holds the values at the end";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT"); });

// ---- the picture cache --------------------------------------------------------------------

std::vector<fs::path> entriesIn(const fs::path& dir) {
    // Only entries directly in the folder count. The marker .crew-cache has no extension by the
    // library's rules, and a name ending in .bin.tmp has .tmp, so both are left out.
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".bin") out.push_back(e.path());
    // A directory is listed in no fixed order; sorting lets two listings be compared.
    std::sort(out.begin(), out.end());
    return out;
}

// Pictures stay in the folder between calls, so a second call with the same one starts with a
// filled cache.
testsupport::GameRun withCache(const fs::path& cache, const std::string& prefs, std::vector<std::string> args) {
    args.insert(args.end(), {"--cache-dir", cache.string()});
    return play(prefs, std::move(args));
}

// A folder the game did not make is not its cache: nothing in it is removed, however large.
TEST(PlayerData, TheCacheNeverRemovesFilesItDidNotMake) {
    testsupport::TempDir tmp;
    const fs::path folder = tmp.path() / "documents";
    fs::create_directories(folder);
    writeFile(folder / "backup.bin", "the player's own backup");
    fs::resize_file(folder / "backup.bin", 200ull << 20);  // sparse: over the cache's limit on its own
    // Also made very old, so that a clean-up by age would pick it as well as one by size.
    fs::last_write_time(folder / "backup.bin", fs::file_time_type::clock::now() - std::chrono::hours(24 * 300));
    auto run = withCache(folder, tmp.file("prefs"), {"--frames", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(fs::exists(folder / "backup.bin"));
    // The one entry is the backup itself.
    EXPECT_EQ(entriesIn(folder).size(), 1u) << "nothing written there either";
    EXPECT_NE(run.stderrText.find("holds files the game did not make (such as backup.bin)"), std::string::npos)
        << run.stderrText;

    // In its own folder, a file under an entry's name that is no entry stays too.
    const fs::path cache = tmp.path() / "cache";
    // The folder does not exist yet, so the game makes it and puts its marker inside, which sets
    // it apart from the folder of documents.
    ASSERT_EQ(withCache(cache, tmp.file("prefs"), {"--frames", "3"}).exitCode, 0);
    ASSERT_TRUE(fs::exists(cache / ".crew-cache"));
    // A rename keeps size and age, so the same oversized, old file now lies in a folder the game
    // does own.
    fs::rename(folder / "backup.bin", cache / "backup.bin");
    auto again = withCache(cache, tmp.file("prefs"), {"--frames", "3", "--scene", "9"});
    ASSERT_EQ(again.exitCode, 0) << again.stderrText;
    EXPECT_TRUE(fs::exists(cache / "backup.bin"));
}

// Links planted at the names temporary files once had (and a folder) neither stop the cache
// nor are written through.
TEST(PlayerData, LinksAtTemporaryNamesAreNeverFollowed) {
    testsupport::TempDir tmp;
    const fs::path cache = tmp.path() / "cache", victim = tmp.path() / "victim.txt";
    writeFile(victim, "keep me");
    // The dresser counts its changes: each run saves the preferences too.
    ASSERT_EQ(withCache(cache, tmp.file("prefs"), {"--frames", "3", "--scene", "2", "--seed", "4"}).exitCode, 0);
    const auto entries = entriesIn(cache);
    ASSERT_GT(entries.size(), 3u);
    // With the entry gone the game has to write it again, and a link to the victim waits at its
    // name plus .tmp. A write that followed the link would replace "keep me".
    for (const auto& e : entries) {
        fs::remove(e);
        fs::create_symlink(victim, e.string() + ".tmp");
    }
    fs::create_symlink(victim, tmp.file("prefs") + "/prefs.json.tmp");
    // A folder in the way is a different obstacle: it cannot be opened for writing as a file at
    // all.
    fs::create_directory(tmp.file("prefs") + "/prefs.json.bak.tmp");
    // The same scene and seed as before, so the same pictures are needed and the two lists of
    // entries can be compared.
    auto run = withCache(cache, tmp.file("prefs"), {"--frames", "3", "--scene", "2", "--seed", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(readFile(victim), "keep me");
    EXPECT_EQ(entriesIn(cache), entries) << "every entry written again";
    EXPECT_EQ(run.stderrText.find("cannot write"), std::string::npos) << run.stderrText;
    // The count is the total of both runs, so the second must have read what the first saved and
    // added its own changes.
    EXPECT_EQ(run.dump["prefs"].value("ADS", 0), 10) << "the preferences were saved past the links too";
    // The dump shows values in memory, which would be right even if the save had failed; the file
    // itself has to be read too.
    EXPECT_NE(readFile(tmp.file("prefs") + "/prefs.json").find("\"int\": 10"), std::string::npos);
}

// Two games sharing one cache write the same entries at the same moments.
TEST(PlayerData, TwoGamesSharingACacheBothWriteIt) {
    // A clash depends on timing, so it gets three chances. Each round has a new, empty cache,
    // which leaves both games everything to write.
    for (int round = 0; round < 3; ++round) {
        testsupport::TempDir tmp;
        const fs::path cache = tmp.path() / "cache";
        fs::create_directories(cache);
        std::vector<pid_t> pids;
        for (int g = 0; g < 2; ++g) {
            // Errors and preferences are separate for each game: the cache is the only thing
            // shared, and a complaint can be traced to its game.
            const std::string err = tmp.file("err" + std::to_string(g) + ".txt");
            const std::string prefs = tmp.file("prefs" + std::to_string(g));
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                if (!std::freopen(err.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) _exit(126);
                setenv("SDL_AUDIODRIVER", "dummy", 1);
                setenv("SDL_VIDEODRIVER", "dummy", 1);
                alarm(60);
                execl(CREW_GAME_BINARY, CREW_GAME_BINARY, "--headless", "--frames", "3", "--prefs-dir", prefs.c_str(),
                      "--cache-dir", cache.c_str(), static_cast<char*>(nullptr));
                _exit(127);
            }
            pids.push_back(pid);
        }
        // Waiting starts only after both games are started; a wait inside the first loop would run
        // them one after the other.
        for (pid_t pid : pids) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            // This also fails for a game ended by its 60 s alarm or one that could not be started.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        for (int g = 0; g < 2; ++g) {
            const std::string log = readFile(tmp.file("err" + std::to_string(g) + ".txt"));
            EXPECT_EQ(log.find("cannot write"), std::string::npos) << "round " << round << ", game " << g << ":\n"
                                                                   << log;
        }
    }
}

// Two entries of the same size swapped on disk: each is known by the key in its header, so
// the game paints them again and shows the same screen, not each other's pictures.
TEST(PlayerData, SwappedCacheEntriesAreNotShownForEachOther) {
    testsupport::TempDir tmp;
    const fs::path cache = tmp.path() / "cache";
    const std::string first = tmp.file("first.png"), second = tmp.file("second.png");
    auto a = withCache(cache, tmp.file("prefs"), {"--frames", "3", "--device-lang", "en", "--screenshot", first});
    ASSERT_EQ(a.exitCode, 0) << a.stderrText;
    // Files of different sizes could be told apart by length alone. Within one size only the
    // header's key gives the swap away.
    std::map<uintmax_t, std::vector<fs::path>> bySize;
    for (const auto& e : entriesIn(cache)) bySize[fs::file_size(e)].push_back(e);
    int swapped = 0;
    for (auto& [size, same] : bySize) {
        if (same.size() < 2) continue;
        // Needs a third name, because a rename onto an existing file replaces it and one of the
        // two entries would be lost.
        fs::rename(same[0], tmp.file("swap"));
        fs::rename(same[1], same[0]);
        fs::rename(tmp.file("swap"), same[1]);
        ++swapped;
    }
    // Without at least one swapped pair the checks below would prove nothing.
    ASSERT_GT(swapped, 0) << "the menu has pictures of one size (buttons)";
    auto b = withCache(cache, tmp.file("prefs"), {"--frames", "3", "--screenshot", second});
    ASSERT_EQ(b.exitCode, 0) << b.stderrText;
    EXPECT_NE(b.stderrText.find("holds another entry"), std::string::npos) << b.stderrText;
    // Compared inside EXPECT_TRUE so that a failure prints the two paths and not the bytes of two
    // pictures.
    EXPECT_TRUE(readFile(first) == readFile(second)) << "the screen differs: " << first << " vs " << second;
}

}  // namespace
