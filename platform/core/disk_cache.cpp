#include "platform/core/disk_cache.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace pf::disk_cache {

namespace {

constexpr char kMagic[4] = {'C', 'R', 'W', 'C'};
// 2: the entry's key is in its header (1 had none: such entries read as absent).
constexpr uint32_t kFormat = 2;
// The file that makes a folder the cache's own: only there does it write and evict.
constexpr char kMarker[] = ".crew-cache";
// Free space a cache write always leaves on the disk, for the player's own data (the
// preferences and their copies are a few kilobytes; the rest is margin).
constexpr uint64_t kReserve = 256 * 1024;
// Far beyond any picture or clip of the game: a size field above it is damage.
constexpr uint64_t kMaxPayload = 256ull << 20;

struct Pending {
    std::string key;
    std::string version;
    std::vector<unsigned char> bytes;
};

struct State {
    std::string dir;
    std::vector<Pending> pending;
    bool warnedWrite = false;
    bool warnedSpace = false;
    enum class Owner { Unknown, Own, Refused } owner = Owner::Unknown;
    uint64_t limit = kDefaultLimit;
    std::optional<uint64_t> onDisk;  // the entries' bytes, once looked at this run
};

State& state() {
    static State s;
    return s;
}

// FNV-1a over 64-bit words (then the tail bytes): quick enough for megabytes, and any
// torn or flipped byte changes it. It goes on from `h` over consecutive blocks whose sizes,
// all but the last, are whole words.
constexpr uint64_t kChecksumStart = 1469598103934665603ull;
uint64_t checksum(const unsigned char* p, size_t n, uint64_t h = kChecksumStart) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::string pathOf(const std::string& key) { return (std::filesystem::path(state().dir) / fileName(key)).string(); }

}  // namespace

namespace {
bool isEntryName(const std::string& name) {
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".bin") != 0 || name[0] == '.') return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

// An entry is a file under an entry's name that starts with the cache's mark.
bool looksLikeEntry(const std::filesystem::path& p) {
    if (!isEntryName(p.filename().string())) return false;
    char magic[4] = {};
    std::FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return false;
    const bool ok = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, kMagic, 4) == 0;
    std::fclose(f);
    return ok;
}

// Whether a file in the folder is one the cache made: an entry, the marker, or a temporary
// file of an entry being written.
bool ours(const std::filesystem::directory_entry& e) {
    const std::string name = e.path().filename().string();
    if (name == kMarker) return true;
    const size_t tmp = name.find(".bin.tmp-");
    if (tmp != std::string::npos && files::isTempOf(name, name.substr(0, tmp + 4))) return true;
    return looksLikeEntry(e.path());
}

// Decides whether the folder is the cache's: one with the marker is; a missing or empty one
// becomes it, as does one holding only entries (made before there was a marker). One that
// holds other files is refused: the cache would remove them as it makes room.
void claim() {
    auto& s = state();
    if (s.owner != State::Owner::Unknown || s.dir.empty()) return;
    std::error_code ec;
    const std::filesystem::path dir(s.dir);
    if (std::filesystem::exists(dir / kMarker, ec)) {
        s.owner = State::Owner::Own;
        return;
    }
    if (std::filesystem::is_directory(dir, ec)) {
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            std::error_code ec2;
            if (e.is_directory(ec2)) continue;  // folders are never touched
            if (!ours(e)) {
                log::warning("disk cache: " + s.dir + " holds files the game did not make (such as " +
                             e.path().filename().string() +
                             "); it is not used as the picture cache, so nothing in it is removed. Give an empty "
                             "or new folder");
                s.owner = State::Owner::Refused;
                return;
            }
        }
    }
    std::filesystem::create_directories(dir, ec);
    std::FILE* f = std::fopen((dir / kMarker).c_str(), "wb");
    if (f) {
        std::fputs("Crew Arcade picture cache: every *.bin file here is the game's and may be removed.\n", f);
        std::fclose(f);
    }
    s.owner = State::Owner::Own;
}
}  // namespace

void open(const std::string& dir) {
    auto& s = state();
    s.dir = dir;
    s.pending.clear();
    s.warnedWrite = false;
    s.warnedSpace = false;
    s.onDisk.reset();
    s.owner = State::Owner::Unknown;
    claim();
}

void setLimit(uint64_t bytes) { state().limit = bytes; }

namespace {
bool isEntry(const std::filesystem::directory_entry& e) {
    std::error_code ec;
    return e.is_regular_file(ec) && isEntryName(e.path().filename().string());
}

// A read entry counts as just used for the limit's eviction order.
void markUsed(const std::string& path) {
    std::error_code ec;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
}

// Removes the least recently used entries until they hold `target` bytes or less; only
// files that are the cache's own entries, only in a folder that is its own. Returns the
// bytes removed.
uint64_t evictTo(uint64_t target) {
    auto& s = state();
    if (s.owner != State::Owner::Own) return 0;
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
        uint64_t size;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& e : std::filesystem::directory_iterator(s.dir, ec)) {
        std::error_code ec2;
        const std::string name = e.path().filename().string();
        const size_t tmp = name.find(".bin.tmp-");
        if (tmp != std::string::npos && files::isTempOf(name, name.substr(0, tmp + 4)) && e.is_regular_file(ec2) &&
            now - e.last_write_time(ec2) > std::chrono::hours(1)) {
            std::filesystem::remove(e.path(), ec2);  // left by a run that ended mid-write
            continue;
        }
        if (!isEntry(e)) continue;
        const uint64_t size = e.file_size(ec2);
        const auto used = e.last_write_time(ec2);
        if (ec2) continue;
        entries.push_back({e.path(), used, size});
        total += size;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    size_t removed = 0;
    uint64_t freed = 0;
    for (const Entry& e : entries) {
        if (total <= target) break;
        if (!looksLikeEntry(e.path)) continue;  // never a file the cache did not write
        std::error_code ec2;
        if (std::filesystem::remove(e.path, ec2)) {
            total -= e.size;
            freed += e.size;
            ++removed;
        }
    }
    s.onDisk = total;
    if (removed) log::info("disk cache: let go of " + std::to_string(removed) + " least recently used entries");
    return freed;
}
}  // namespace

uint64_t bytesOnDisk() {
    uint64_t total = 0;
    std::error_code ec;
    if (!enabled()) return 0;
    for (const auto& e : std::filesystem::directory_iterator(state().dir, ec)) {
        std::error_code ec2;
        if (isEntry(e)) total += e.file_size(ec2);
    }
    return total;
}

bool enabled() { return !state().dir.empty() && state().owner != State::Owner::Refused; }

bool makeRoom(uint64_t bytes) {
    if (!enabled()) return false;
    claim();
    const uint64_t held = bytesOnDisk();
    const uint64_t freed = evictTo(bytes >= held ? 0 : held - bytes);
    if (freed) log::info("disk cache: gave up " + std::to_string(freed) + " bytes for the player's data");
    return freed > 0;
}
const std::string& dir() { return state().dir; }

std::string fileName(const std::string& key) {
    bool plain = !key.empty() && key.size() <= 120 && key[0] != '.';
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) plain = false;
    if (plain) return key + ".bin";
    char hex[17];
    std::snprintf(
        hex, sizeof hex, "%016llx",
        static_cast<unsigned long long>(checksum(reinterpret_cast<const unsigned char*>(key.data()), key.size())));
    return std::string("entry-") + hex + ".bin";
}

namespace {
// Reads an entry's header: true when it is this format and version, made for `key`, with a
// sane size. An entry of another key (files swapped or copied, two keys of one hashed name)
// is named in the log and reads as absent.
bool readHeader(std::FILE* f, const std::string& key, std::string_view version, uint64_t& size, uint64_t& sum) {
    char magic[4];
    uint32_t format = 0, versionLength = 0, keyLength = 0;
    if (std::fread(magic, 1, 4, f) != 4 || std::memcmp(magic, kMagic, 4) != 0 || std::fread(&format, 4, 1, f) != 1 ||
        format != kFormat || std::fread(&versionLength, 4, 1, f) != 1 || versionLength != version.size())
        return false;
    std::string stored(versionLength, '\0');
    if (std::fread(stored.data(), 1, versionLength, f) != versionLength || stored != version ||
        std::fread(&keyLength, 4, 1, f) != 1 || keyLength > 4096)
        return false;
    std::string storedKey(keyLength, '\0');
    if (std::fread(storedKey.data(), 1, keyLength, f) != keyLength) return false;
    if (storedKey != key) {
        log::warning("disk cache: the file of entry '" + key + "' holds another entry; making it again");
        return false;
    }
    return std::fread(&size, 8, 1, f) == 1 && std::fread(&sum, 8, 1, f) == 1 && size <= kMaxPayload;
}
}  // namespace

bool read(const std::string& key, std::string_view version, const std::function<void*(size_t)>& buffer) {
    if (!enabled()) return false;
    std::FILE* f = std::fopen(pathOf(key).c_str(), "rb");
    if (!f) return false;
    bool ok = false;
    uint64_t size = 0, sum = 0;
    if (readHeader(f, key, version, size, sum)) {
        if (auto* dst = static_cast<unsigned char*>(buffer(static_cast<size_t>(size)))) {
            ok = std::fread(dst, 1, size, f) == size && std::fgetc(f) == EOF && checksum(dst, size) == sum;
            if (!ok) log::warning("disk cache: entry '" + key + "' is damaged; making it again");
        }
    }
    std::fclose(f);
    if (ok) markUsed(pathOf(key));
    return ok;
}

std::optional<Location> locate(const std::string& key, std::string_view version) {
    if (!enabled()) return std::nullopt;
    const std::string path = pathOf(key);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::optional<Location> found;
    uint64_t size = 0, sum = 0;
    if (readHeader(f, key, version, size, sum)) {
        const long offset = std::ftell(f);
        constexpr size_t kBlock = 64 * 1024;  // whole words
        std::vector<unsigned char> block(kBlock);
        uint64_t h = kChecksumStart, left = size;
        bool ok = offset > 0;
        while (ok && left > 0) {
            const size_t n = static_cast<size_t>(std::min<uint64_t>(kBlock, left));
            ok = std::fread(block.data(), 1, n, f) == n;
            h = checksum(block.data(), n, h);
            left -= n;
        }
        ok = ok && std::fgetc(f) == EOF && h == sum;
        if (ok) found = Location{path, static_cast<uint64_t>(offset), size};
        else log::warning("disk cache: entry '" + key + "' is damaged; making it again");
    }
    std::fclose(f);
    if (found) markUsed(path);
    return found;
}

bool has(const std::string& key) {
    std::error_code ec;
    return enabled() && std::filesystem::is_regular_file(pathOf(key), ec);
}

void store(const std::string& key, std::string_view version, std::vector<unsigned char> bytes) {
    if (!enabled()) return;
    state().pending.push_back({key, std::string(version), std::move(bytes)});
}

size_t pendingCount() { return state().pending.size(); }

void flush() {
    auto& s = state();
    if (s.pending.empty()) return;
    std::vector<Pending> todo;
    todo.swap(s.pending);
    std::error_code ec;
    claim();
    if (s.owner != State::Owner::Own) return;  // a folder of other files: said once at open
    if (!s.onDisk) s.onDisk = bytesOnDisk();
    for (const Pending& p : todo) {
        // The header: mark, format, version, key, size, checksum; then the bytes.
        std::vector<unsigned char> head;
        auto put = [&](const void* d, size_t n) {
            head.insert(head.end(), static_cast<const unsigned char*>(d), static_cast<const unsigned char*>(d) + n);
        };
        const uint32_t versionLength = static_cast<uint32_t>(p.version.size()),
                       keyLength = static_cast<uint32_t>(p.key.size());
        const uint64_t size = p.bytes.size(), sum = checksum(p.bytes.data(), p.bytes.size());
        put(kMagic, 4), put(&kFormat, 4), put(&versionLength, 4), put(p.version.data(), p.version.size());
        put(&keyLength, 4), put(p.key.data(), p.key.size()), put(&size, 8), put(&sum, 8);
        const uint64_t need = head.size() + p.bytes.size();
        // The player's data comes first: a write never takes the space a preference save
        // needs. Short of it, older entries go; if that is not enough, this one is not kept.
        uint64_t free = files::freeBytes(s.dir);
        if (free != UINT64_MAX && free < need + kReserve) {
            makeRoom(need + kReserve - free);
            free = files::freeBytes(s.dir);
            if (free < need + kReserve) {
                if (!s.warnedSpace)
                    log::warning(
                        "disk cache: the disk is nearly full; pictures are not kept, to leave room for the "
                        "player's data");
                s.warnedSpace = true;
                continue;
            }
        }
        // Written beside the entry under a name of its own (another process may be writing
        // the same entry) and renamed over it: a reader never sees half a file.
        const std::string path = pathOf(p.key);
        std::string temp;
        const int fd = files::createTemp(path, temp);
        bool ok = fd >= 0;
        if (ok) {
            ok = files::writeAll(fd, head.data(), head.size()) && files::writeAll(fd, p.bytes.data(), p.bytes.size());
            ok = ::close(fd) == 0 && ok;
        }
        if (ok) {
            std::error_code none;
            const uint64_t replaced = std::filesystem::exists(path, none) ? std::filesystem::file_size(path, none) : 0;
            std::filesystem::rename(temp, path, ec);
            ok = !ec;
            if (ok) *s.onDisk = *s.onDisk - std::min(*s.onDisk, replaced) + std::filesystem::file_size(path, none);
        }
        if (!ok) {
            if (fd >= 0) std::filesystem::remove(temp, ec);
            if (!s.warnedWrite)
                log::warning("disk cache: cannot write in " + s.dir + "; things are made afresh each run");
            s.warnedWrite = true;
        }
    }
    if (s.limit && *s.onDisk > s.limit) evictTo(s.limit / 4 * 3);
}

}  // namespace pf::disk_cache
