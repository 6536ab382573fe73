#pragma once
#include <cstdint>
#include <string>

// Careful file access for the files the game reads and keeps: only regular files are read
// (a FIFO, device or folder in a file's place never blocks or crashes the game), and files
// about to replace another are created new and exclusively under a unique name, never
// through a link another program left at that name.
namespace pf::files {

// Reads the whole regular file at `path` into `out`. False with the reason in `why`
// ("cannot be read: ...", "is not a regular file") otherwise; never blocks on a FIFO.
bool readRegular(const std::string& path, std::string& out, std::string& why);

// Creates a new temporary file beside `path` for writing: "<path>.tmp-<pid>-<n>" (n from a
// random start), opened
// with O_CREAT|O_EXCL|O_NOFOLLOW, so neither a link nor anything else already there is
// used (another name is tried). Returns the descriptor (or -1, errno set) and its name.
int createTemp(const std::string& path, std::string& tempPath);
// Whether `name` (a file name, no folder) is a temporary file createTemp made for `base`.
bool isTempOf(const std::string& name, const std::string& base);
// Writes all of `data` (retrying short writes); false with errno set.
bool writeAll(int fd, const void* data, size_t size);

// Free bytes for an unprivileged writer on the file system holding `path` (or the nearest
// existing folder above it); nullopt-like UINT64_MAX when it cannot be told.
uint64_t freeBytes(const std::string& path);

}  // namespace pf::files
