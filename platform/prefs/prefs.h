#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/engine.h"

namespace pf {

// The player's persistent key-value store: 32-bit ints, 32-bit floats and strings.
//
// A key holds one typed value; setting it with another type replaces the value. Absent keys
// (and keys of another type) read as 0, 0.0f and "". Values live in memory and are written
// to "<dir>/prefs.json" by save(), atomically (a new temp file made exclusively, fsync,
// rename, fsync the folder), so a crash leaves either the old file or the new one, never
// half of one. Each good write is followed by the same values in "prefs.json.bak", the last
// good copy, written the same way.
class Prefs {
public:
    // Forgets the values in memory (unsaved ones included) and loads the store of `dir`,
    // creating the folder if needed. A damaged entry is dropped alone (a warning names its
    // key; a copy of the file is kept as "prefs.json.corrupt-<unix time>"). A file that
    // cannot be read as a store at all (or is no regular file) is moved aside under that
    // name (never deleted) and the last good copy is loaded instead, or, without one, the
    // store starts empty.
    static void open(std::string dir);
    static const std::string& dir();
    static std::string filePath();  // "" before open

    static int32_t getInt(const std::string& key);
    static float getFloat(const std::string& key);
    static std::string getString(const std::string& key);
    static void setInt(const std::string& key, int32_t value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    static bool hasKey(const std::string& key);

    // Writes the file if anything changed since the last good write. Out of space, the
    // picture cache gives up room and the write is tried again. Returns false (and logs)
    // when the write failed; the values stay in memory for the next try.
    static bool save();
    static bool dirty();
    // Called after every successful write of the file: a host whose files live in memory
    // (the browser) copies them to its lasting storage from here.
    static void setAfterSave(std::function<void()> hook);
    // Every value with its own JSON type: {"key": 1, "other": 0.5, "name": "x"}.
    static nlohmann::json all();

    // A seam for tests: while set, every write fails at `step` with `error` (an errno
    // value), as a full disk, a removed or read-only folder or a failing flush would.
    enum class WriteStep { Create, Write, Flush, Rename };
    struct WriteFault {
        WriteStep step;
        int error;
    };
    static void setWriteFault(std::optional<WriteFault> fault);
};

// Saves the store at the end of every frame that changed it, so a crash loses at most that
// frame. After a failed write it retries at most once a second, not every frame.
class PrefsSystem : public System {
public:
    void endFrame() override;

private:
    double m_nextTry = 0;
};

}  // namespace pf
