#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Things that are slow to make and never change for one build of the game (painted pictures,
// synthesized music), kept as files in a cache folder so later starts read them back in a
// few milliseconds. Each entry carries its key and the version of the code that made it: an
// entry of another key or from other code, or one damaged on disk, reads as absent (and is
// made and stored again). Off until a folder is given: headless runs and tests leave
// nothing behind.
//
// The folder is the cache's own (a ".crew-cache" marker file in it): a folder that holds
// files the game did not make is refused with a warning, and the cache only ever removes
// its own entries. A write always leaves room on the disk for the player's data.
namespace pf::disk_cache {

// The folder to use ("" turns the cache off), created if missing. One holding other files
// is refused (the cache stays off for the run).
void open(const std::string& dir);
bool enabled();
const std::string& dir();

// Reads the entry stored under `key` by `version`: `buffer(size)` gives the place for its
// `size` bytes (or null to refuse that size). True when the bytes were read and checked.
bool read(const std::string& key, std::string_view version, const std::function<void*(size_t)>& buffer);
// Where the bytes of an entry lie in its file, once they were checked (read through in
// blocks, none kept): for things used straight from the file, such as music streamed while
// it plays. Empty when the entry is absent, from other code or damaged.
struct Location {
    std::string path;
    uint64_t offset = 0, size = 0;
};
std::optional<Location> locate(const std::string& key, std::string_view version);
// Whether an entry's file is there (a quick look: its contents are checked when read).
bool has(const std::string& key);
// Keeps `bytes` to be stored under `key` at the next flush.
void store(const std::string& key, std::string_view version, std::vector<unsigned char> bytes);
// Writes what was stored since the last flush; the game calls it once its first frame is
// on screen and after any frame that stored something. When the folder's entries then hold
// more than the limit, the least recently used go (reading an entry marks it used) until
// they hold three quarters of it: pictures of screen sizes, maps or versions a player no
// longer sees cannot fill the device.
void flush();
// The limit on the bytes the entries hold (default kDefaultLimit); 0 for none.
constexpr uint64_t kDefaultLimit = 160ull << 20;
void setLimit(uint64_t bytes);
// Removes least recently used entries holding at least `bytes` (all of them for more than
// they hold), to give their space to something that matters more. True if any went.
bool makeRoom(uint64_t bytes);
// The bytes the folder's entries hold now (a look at the folder).
uint64_t bytesOnDisk();
size_t pendingCount();

// The file name of an entry (only letters, digits, '-', '_' and '.'; other keys are hashed).
std::string fileName(const std::string& key);

}  // namespace pf::disk_cache
