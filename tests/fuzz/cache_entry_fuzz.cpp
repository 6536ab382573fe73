// A picture cache entry as it may be found on the device: any bytes under an entry's name.
// Reading it must never crash; it is used only when it is whole and was made for this very
// key (the same bytes under another key's name read as absent); and a fresh store of the
// key afterwards reads back exactly.
#include <filesystem>
#include <vector>

#include "platform/core/disk_cache.h"
#include "tests/fuzz/fuzz_target.h"

namespace fs = std::filesystem;
namespace dc = pf::disk_cache;

CREW_FUZZ_TARGET(cache_entry) {
    const std::string dir = fuzz::scratchDir() + "/cache";
    std::error_code ec;
    fs::remove_all(dir, ec);
    dc::open(dir);
    const std::string key = "fuzz-key", other = "other-key", version = "v1";
    fuzz::writeScratch(dir + "/" + dc::fileName(key), data, size);
    fuzz::writeScratch(dir + "/" + dc::fileName(other), data, size);

    std::vector<unsigned char> got;
    auto readBack = [&](const std::string& k) {
        return dc::read(k, version, [&](size_t n) -> void* {
            if (n > (64u << 20)) return nullptr;  // a reader refuses a size it cannot hold
            got.assign(n, 0);
            return got.data();
        });
    };
    const bool asKey = readBack(key);
    const auto at = dc::locate(key, version);
    if (asKey != at.has_value()) fuzz::fail("read and locate disagree on one file");
    if (asKey && at->size != got.size()) fuzz::fail("read and locate disagree on the size");
    if (asKey && readBack(other)) fuzz::fail("one entry's file was taken for two keys");

    const std::vector<unsigned char> fresh = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    dc::store(key, version, fresh);
    dc::flush();
    if (!readBack(key) || got != fresh) fuzz::fail("a fresh entry does not read back");
    dc::open("");
    return 0;
}
