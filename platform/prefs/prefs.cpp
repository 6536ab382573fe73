#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <variant>
#include <vector>

#include "platform/core/disk_cache.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace pf {

namespace {

using Value = std::variant<int32_t, float, std::string>;

struct Store {
    std::string dir;
    std::map<std::string, Value> values;
    bool dirty = false;
    bool failing = false;  // the last write failed: report the next failure quietly
    std::optional<Prefs::WriteFault> fault;
    std::function<void()> afterSave;
    bool copyFailing = false;  // the last good copy could not be written last time
};

Store& store() {
    static Store s;
    return s;
}

void markChanged(const std::string& key, Value v) {
    auto& s = store();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second.index() == v.index()) {
        // Same type and same bits (so 0.0f vs -0.0f and NaNs count as changes exactly).
        if (auto* f = std::get_if<float>(&v)) {
            float old = std::get<float>(it->second);
            if (std::memcmp(&old, f, sizeof old) == 0) return;
        } else if (it->second == v) {
            return;
        }
    }
    s.values[key] = std::move(v);
    s.dirty = true;
}

std::string errnoText() { return std::strerror(errno); }

// The file: {"format": "crew-prefs", "version": 1, "values": {"KEY": {"int": 3}, ...}}.
// Each value names its type, so a float that happens to be whole stays a float.
nlohmann::json floatToJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return static_cast<double>(f);  // a float is exact as a double, and doubles round-trip
}

bool floatFromJson(const nlohmann::json& j, float& out) {
    if (j.is_number()) {
        out = static_cast<float>(j.get<double>());
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "nan") out = std::nanf("");
        else if (s == "inf") out = INFINITY;
        else if (s == "-inf") out = -INFINITY;
        else return false;
        return true;
    }
    return false;
}

std::string serialize(const std::map<std::string, Value>& values) {
    nlohmann::json v = nlohmann::json::object();
    for (auto& [key, val] : values) {
        if (auto* i = std::get_if<int32_t>(&val)) v[key] = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&val)) v[key] = {{"float", floatToJson(*f)}};
        else v[key] = {{"string", std::get<std::string>(val)}};
    }
    nlohmann::json doc = {{"format", "crew-prefs"}, {"version", 1}, {"values", std::move(v)}};
    return doc.dump(2) + "\n";
}

// Parses a whole file into `out`. False (with the reason) when the text is no store at all;
// an entry that cannot be read is left out and named in `damaged` (key and reason), so one
// bad entry costs only itself.
bool parse(const std::string& text, std::map<std::string, Value>& out, std::vector<std::string>& damaged,
           std::string& why) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON (truncated or damaged)";
        return false;
    }
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
        why = "no \"values\" object";
        return false;
    }
    for (auto& item : doc["values"].items()) {
        const std::string& key = item.key();
        auto& entry = item.value();
        auto bad = [&](const std::string& what) { damaged.push_back("'" + key + "' (" + what + ")"); };
        if (!entry.is_object() || entry.size() != 1) {
            bad("not {type: value}");
            continue;
        }
        auto it = entry.begin();
        if (it.key() == "int" && it.value().is_number_integer()) {
            // Read as the type it was parsed as: a huge unsigned number is no int64_t.
            bool fits = it.value().is_number_unsigned()
                            ? it.value().get<uint64_t>() <= INT32_MAX
                            : it.value().get<int64_t>() >= INT32_MIN && it.value().get<int64_t>() <= INT32_MAX;
            if (!fits) {
                bad("int out of range");
                continue;
            }
            out[key] = static_cast<int32_t>(it.value().get<int64_t>());
        } else if (it.key() == "float") {
            float f;
            if (!floatFromJson(it.value(), f)) {
                bad("float is not a number");
                continue;
            }
            out[key] = f;
        } else if (it.key() == "string" && it.value().is_string()) {
            out[key] = it.value().get<std::string>();
        } else {
            bad("wrong type");
        }
    }
    return true;
}

// A name beside `path` that does not exist yet, for a damaged file kept for inspection.
std::string asideName(const std::string& path) {
    std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(target, ec)) && n < 1000; ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

// Moves a damaged file (or whatever stands in its place) out of the way.
void moveAside(const std::string& path) {
    std::string target = asideName(path);
    if (std::rename(path.c_str(), target.c_str()) != 0)
        log::error("prefs: cannot move " + path + " aside to " + target + ": " + errnoText());
    else log::info("prefs: kept the damaged file as " + target);
}

// Copies a partly damaged file aside; the file itself stays until the next save replaces it.
void copyAside(const std::string& path) {
    std::string target = asideName(path);
    std::error_code ec;
    if (!std::filesystem::copy_file(path, target, std::filesystem::copy_options::none, ec))
        log::error("prefs: cannot keep a copy of " + path + " as " + target + ": " + ec.message());
    else log::info("prefs: kept a copy of the damaged file as " + target);
}

// True (with errno set) when the test seam makes this step fail.
bool faulted(Prefs::WriteStep step) {
    const auto& f = store().fault;
    if (!f || f->step != step) return false;
    errno = f->error;
    return true;
}

void syncFolder(const std::string& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);  // best effort: some file systems refuse it on folders
        ::close(dfd);
    }
}

// A new temp file in the same folder (so rename is atomic; created exclusively, never
// through a link), flushed to disk and renamed over `path`. `err` gets the errno of a failure.
bool writeReplacing(const std::string& dir, const std::string& path, const std::string& data, std::string& why,
                    int& err) {
    std::string tmp;
    int fd = faulted(Prefs::WriteStep::Create) ? -1 : files::createTemp(path, tmp);
    if (fd < 0 && errno == ENOENT && !store().fault) {
        // The folder went away while the game ran (storage cleared): make it again.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        fd = files::createTemp(path, tmp);
    }
    if (fd < 0) {
        err = errno;
        why = "cannot create a temporary file beside " + path + ": " + errnoText();
        return false;
    }
    bool ok = !faulted(Prefs::WriteStep::Write) && files::writeAll(fd, data.data(), data.size());
    if (!ok) err = errno, why = "cannot write " + tmp + ": " + errnoText();
    if (ok && (faulted(Prefs::WriteStep::Flush) || ::fsync(fd) != 0)) {
        ok = false;
        err = errno;
        why = "cannot flush " + tmp + ": " + errnoText();
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
        why = "cannot close " + tmp + ": " + errnoText();
    }
    if (ok && (faulted(Prefs::WriteStep::Rename) || std::rename(tmp.c_str(), path.c_str()) != 0)) {
        ok = false;
        err = errno;
        why = "cannot replace " + path + ": " + errnoText();
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(dir);
    return true;
}

std::string backupPath(const std::string& path) { return path + ".bak"; }

// Loads one file into `out`: true when it was a store (damaged entries named in the log and
// the file kept aside), false when it is none (moved aside; `out` left empty).
enum class Loaded { Clean, Partly, Not };
Loaded loadFile(const std::string& path, std::map<std::string, Value>& out, std::string& text) {
    std::string why;
    std::vector<std::string> damaged;
    if (!files::readRegular(path, text, why) || !parse(text, out, damaged, why)) {
        out.clear();
        log::warning("prefs: " + path + " " +
                     (why.starts_with("cannot") || why.starts_with("is not") ? "" : "is damaged: ") + why);
        moveAside(path);
        return Loaded::Not;
    }
    for (const std::string& d : damaged)
        log::warning("prefs: " + path + ": the entry " + d + " is damaged; only it is dropped");
    if (damaged.empty()) return Loaded::Clean;
    copyAside(path);
    return Loaded::Partly;
}

// Removes temporary files an ended run left behind (a kill mid-save): regular files and
// links only, under the names this store makes.
void removeLeftTemps(const std::string& dir, const std::string& path) {
    const std::string base = std::filesystem::path(path).filename().string();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (!files::isTempOf(name, base) && !files::isTempOf(name, base + ".bak")) continue;
        std::error_code ec2;
        auto st = e.symlink_status(ec2);
        if (ec2 || !(std::filesystem::is_regular_file(st) || std::filesystem::is_symlink(st))) continue;
        // Another game using this folder may be writing its own right now: only files of a
        // process that is gone (or an hour old) are left overs.
        const size_t at = name.rfind(".tmp-") + 5;
        const long pid = std::strtol(name.c_str() + at, nullptr, 10);
        struct stat info {};
        const bool old = ::lstat(e.path().c_str(), &info) == 0 && std::time(nullptr) - info.st_mtime > 3600;
        const bool gone = pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (gone || old) ::unlink(e.path().c_str());
    }
}

}  // namespace

void Prefs::open(std::string dir) {
    auto& s = store();
    s.values.clear();
    s.dirty = false;
    s.failing = false;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    s.dir = dir;
    if (dir.empty()) {
        log::warning("prefs: no folder given; values are kept in memory only");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log::warning("prefs: cannot create folder " + dir + ": " + ec.message());

    const std::string path = filePath(), bak = backupPath(path);
    removeLeftTemps(dir, path);
    auto present = [](const std::string& p) {
        std::error_code e;
        return std::filesystem::exists(std::filesystem::symlink_status(p, e));
    };
    std::string text;
    bool hadMain = present(path);
    if (hadMain) {
        Loaded l = loadFile(path, s.values, text);
        if (l == Loaded::Clean) return;
        if (l == Loaded::Partly) {
            s.dirty = true;  // the next save writes the entries that are left
            return;
        }
    }
    if (!present(bak)) {
        if (hadMain) log::warning("prefs: no earlier copy to recover from; starting from defaults");
        return;  // first run, or nothing left to recover
    }
    if (loadFile(bak, s.values, text) == Loaded::Not) {
        log::warning("prefs: the last good copy is damaged too; starting from defaults");
        return;
    }
    if (hadMain)
        log::warning("prefs: recovered " + std::to_string(s.values.size()) + " values from the last good copy " + bak);
    else log::info("prefs: " + path + " is missing; recovered the last good copy " + bak);
    s.dirty = true;  // written back as the store's file at the next save
}

const std::string& Prefs::dir() { return store().dir; }

std::string Prefs::filePath() { return store().dir.empty() ? std::string() : store().dir + "/prefs.json"; }

int32_t Prefs::getInt(const std::string& key) {
    auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return 0;
    auto* p = std::get_if<int32_t>(&it->second);
    return p ? *p : 0;
}

float Prefs::getFloat(const std::string& key) {
    auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return 0.0f;
    auto* p = std::get_if<float>(&it->second);
    return p ? *p : 0.0f;
}

std::string Prefs::getString(const std::string& key) {
    auto& v = store().values;
    auto it = v.find(key);
    if (it == v.end()) return {};
    auto* p = std::get_if<std::string>(&it->second);
    return p ? *p : std::string();
}

void Prefs::setInt(const std::string& key, int32_t value) { markChanged(key, value); }
void Prefs::setFloat(const std::string& key, float value) { markChanged(key, value); }
void Prefs::setString(const std::string& key, const std::string& value) { markChanged(key, value); }

bool Prefs::hasKey(const std::string& key) { return store().values.count(key) > 0; }

bool Prefs::dirty() { return store().dirty; }

bool Prefs::save() {
    auto& s = store();
    if (!s.dirty) return true;
    if (s.dir.empty()) return false;  // memory only: said once at open
    std::string why;
    const std::string data = serialize(s.values);
    int err = 0;
    bool ok = writeReplacing(s.dir, filePath(), data, why, err);
    // The player's values come before the picture cache: out of space, the cache gives way
    // (some of it, then all of it) and the write is tried again.
    for (uint64_t room : {uint64_t{1} << 20, UINT64_MAX}) {
        if (ok || (err != ENOSPC && err != EDQUOT)) break;
        if (!disk_cache::makeRoom(room)) break;
        ok = writeReplacing(s.dir, filePath(), data, why, err);
    }
    if (!ok) {
        if (!s.failing) log::warning("prefs: save failed, values kept in memory: " + why);
        s.failing = true;
        return false;
    }
    // Then the same values as the last good copy, written the same careful way: if the file
    // is damaged later, they come back from there. Its failure costs only that copy.
    std::string bakWhy;
    const bool copied = writeReplacing(s.dir, backupPath(filePath()), data, bakWhy, err);
    if (!copied && !s.copyFailing) log::info("prefs: the last good copy is not updated: " + bakWhy);
    s.copyFailing = !copied;
    if (s.failing) log::info("prefs: saved again after earlier failures");
    s.failing = false;
    s.dirty = false;
    if (s.afterSave) s.afterSave();
    return true;
}

void Prefs::setAfterSave(std::function<void()> hook) { store().afterSave = std::move(hook); }

nlohmann::json Prefs::all() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, val] : store().values) {
        if (auto* i = std::get_if<int32_t>(&val)) j[key] = *i;
        else if (auto* f = std::get_if<float>(&val)) j[key] = floatToJson(*f);
        else j[key] = std::get<std::string>(val);
    }
    return j;
}

void Prefs::setWriteFault(std::optional<WriteFault> fault) { store().fault = fault; }

void PrefsSystem::endFrame() {
    if (!Prefs::dirty()) return;
    Engine* e = Engine::current();
    double now = e ? e->time().unscaledTime : 0.0;
    if (now < m_nextTry) return;
    if (!Prefs::save()) m_nextTry = now + 1.0;
}

}  // namespace pf
