/*
 * Wraps POSIX calls so that a read accepts only a regular file and a newly created file never
 * opens something already there. Reading explains a failure in text, while creating and writing
 * leave the cause in errno. createTemp and isTempOf share one name pattern and must change
 * together. The descriptor createTemp returns belongs to the caller, who can pass it to writeAll
 * and has to close it.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace pf::files {

bool readRegular(const std::string& path, std::string& out, std::string& why) {
    out.clear();
    // Non-blocking, so a FIFO's open returns at once; the type is checked on what was opened.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "is not a regular file";
        return false;
    }
    // Only a hint for the allocation: the loop reads to end of file, so a size that changes
    // meanwhile does no harm.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

int createTemp(const std::string& path, std::string& tempPath) {
    // From a random start, so names another program left in the way are unlikely to be met
    // at all; each one met is stepped over.
    static std::atomic<uint64_t> counter{[] {
        std::random_device rd;
        return (static_cast<uint64_t>(rd()) << 20) ^ rd();
    }()};
    const std::string stem = path + ".tmp-" + std::to_string(static_cast<long>(::getpid())) + "-";
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempPath = stem + std::to_string(counter++);
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // These three mean the name is taken, so the next number is tried; another error, such as
        // a missing folder, would fail for each name alike.
        if (fd < 0 && errno != EEXIST && errno != ELOOP && errno != EISDIR) break;
    }
    return fd;
}

bool isTempOf(const std::string& name, const std::string& base) {
    const std::string stem = base + ".tmp-";
    if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) return false;
    bool dash = false;
    for (size_t i = stem.size(); i < name.size(); ++i) {
        // Digits with exactly one dash pass: for base "a.png", "a.png.tmp-12-7" matches and
        // "a.png.tmp-12" does not.
        if (name[i] == '-' && !dash) dash = true;
        else if (name[i] < '0' || name[i] > '9') return false;
    }
    return dash;
}

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

uint64_t freeBytes(const std::string& path) {
    std::filesystem::path p = path.empty() ? std::filesystem::path(".") : std::filesystem::path(path);
    for (int up = 0; up < 64; ++up) {
        struct statvfs v {};
        if (::statvfs(p.c_str(), &v) == 0) return static_cast<uint64_t>(v.f_bavail) * v.f_frsize;
        // Only a missing path climbs a level: for "/data/new/a.bin" with just "/data" present, the
        // third try answers.
        if (errno != ENOENT || !p.has_parent_path() || p.parent_path() == p) break;
        p = p.parent_path();
    }
    return UINT64_MAX;
}

}  // namespace pf::files
