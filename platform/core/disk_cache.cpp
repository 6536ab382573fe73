#include "platform/core/disk_cache.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>

#include "platform/core/log.h"

namespace pf::disk_cache {

namespace {

constexpr char kMagic[4] = {'C', 'R', 'W', 'C'};
constexpr uint32_t kFormat = 1;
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

void open(const std::string& dir) {
    auto& s = state();
    s.dir = dir;
    s.pending.clear();
    s.warnedWrite = false;
    s.onDisk.reset();
}

void setLimit(uint64_t bytes) { state().limit = bytes; }

namespace {
bool isEntry(const std::filesystem::directory_entry& e) {
    std::error_code ec;
    return e.is_regular_file(ec) && e.path().extension() == ".bin";
}

// A read entry counts as just used for the limit's eviction order.
void markUsed(const std::string& path) {
    std::error_code ec;
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
}

// Removes the least recently used entries until they hold `target` bytes or less.
void evictTo(uint64_t target) {
    auto& s = state();
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type used;
        uint64_t size;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(s.dir, ec)) {
        if (!isEntry(e)) continue;
        std::error_code ec2;
        const uint64_t size = e.file_size(ec2);
        const auto used = e.last_write_time(ec2);
        if (ec2) continue;
        entries.push_back({e.path(), used, size});
        total += size;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    size_t removed = 0;
    for (const Entry& e : entries) {
        if (total <= target) break;
        std::error_code ec2;
        if (std::filesystem::remove(e.path, ec2)) {
            total -= e.size;
            ++removed;
        }
    }
    s.onDisk = total;
    if (removed) log::info("disk cache: let go of " + std::to_string(removed) + " least recently used entries");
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

bool enabled() { return !state().dir.empty(); }
const std::string& dir() { return state().dir; }

std::string fileName(const std::string& key) {
    bool plain = !key.empty() && key.size() <= 120 && key[0] != '.';
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) plain = false;
    if (plain) return key + ".bin";
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(checksum(reinterpret_cast<const unsigned char*>(key.data()), key.size())));
    return std::string("entry-") + hex + ".bin";
}

namespace {
// Reads an entry's header: true when it is this format and version, with a sane size.
bool readHeader(std::FILE* f, std::string_view version, uint64_t& size, uint64_t& sum) {
    char magic[4];
    uint32_t format = 0, versionLength = 0;
    if (std::fread(magic, 1, 4, f) != 4 || std::memcmp(magic, kMagic, 4) != 0 || std::fread(&format, 4, 1, f) != 1 ||
        format != kFormat || std::fread(&versionLength, 4, 1, f) != 1 || versionLength != version.size())
        return false;
    std::string stored(versionLength, '\0');
    return std::fread(stored.data(), 1, versionLength, f) == versionLength && stored == version &&
           std::fread(&size, 8, 1, f) == 1 && std::fread(&sum, 8, 1, f) == 1 && size <= kMaxPayload;
}
}  // namespace

bool read(const std::string& key, std::string_view version, const std::function<void*(size_t)>& buffer) {
    if (!enabled()) return false;
    std::FILE* f = std::fopen(pathOf(key).c_str(), "rb");
    if (!f) return false;
    bool ok = false;
    uint64_t size = 0, sum = 0;
    if (readHeader(f, version, size, sum)) {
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
    if (readHeader(f, version, size, sum)) {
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
    std::filesystem::create_directories(s.dir, ec);
    if (!s.onDisk) s.onDisk = bytesOnDisk();
    for (const Pending& p : todo) {
        // Written beside the entry and renamed over it: a reader never sees half a file.
        const std::string path = pathOf(p.key), temp = path + ".tmp";
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        bool ok = f != nullptr;
        if (ok) {
            const uint32_t versionLength = static_cast<uint32_t>(p.version.size());
            const uint64_t size = p.bytes.size(), sum = checksum(p.bytes.data(), p.bytes.size());
            ok = std::fwrite(kMagic, 1, 4, f) == 4 && std::fwrite(&kFormat, 4, 1, f) == 1 &&
                 std::fwrite(&versionLength, 4, 1, f) == 1 &&
                 std::fwrite(p.version.data(), 1, p.version.size(), f) == p.version.size() &&
                 std::fwrite(&size, 8, 1, f) == 1 && std::fwrite(&sum, 8, 1, f) == 1 &&
                 std::fwrite(p.bytes.data(), 1, p.bytes.size(), f) == p.bytes.size();
            ok = std::fclose(f) == 0 && ok;
        }
        if (ok) {
            std::error_code none;
            const uint64_t replaced = std::filesystem::exists(path, none) ? std::filesystem::file_size(path, none) : 0;
            std::filesystem::rename(temp, path, ec);
            ok = !ec;
            if (ok) *s.onDisk = *s.onDisk - std::min(*s.onDisk, replaced) + std::filesystem::file_size(path, none);
        }
        if (!ok) {
            std::filesystem::remove(temp, ec);
            if (!s.warnedWrite) log::warning("disk cache: cannot write in " + s.dir + "; things are made afresh each run");
            s.warnedWrite = true;
        }
    }
    if (s.limit && *s.onDisk > s.limit) evictTo(s.limit / 4 * 3);
}

}  // namespace pf::disk_cache
