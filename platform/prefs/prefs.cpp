#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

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

// Parses a whole file; false (with the reason) for anything that is not a store.
bool parse(const std::string& text, std::map<std::string, Value>& out, std::string& why) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        why = "not valid JSON (truncated or damaged)";
        return false;
    }
    if (!doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
        why = "no \"values\" object";
        return false;
    }
    for (auto& [key, entry] : doc["values"].items()) {
        if (!entry.is_object() || entry.size() != 1) {
            why = "value of '" + key + "' is not {type: value}";
            return false;
        }
        auto it = entry.begin();
        if (it.key() == "int" && it.value().is_number_integer()) {
            auto n = it.value().get<int64_t>();
            if (n < INT32_MIN || n > INT32_MAX) {
                why = "int '" + key + "' out of range";
                return false;
            }
            out[key] = static_cast<int32_t>(n);
        } else if (it.key() == "float") {
            float f;
            if (!floatFromJson(it.value(), f)) {
                why = "float '" + key + "' is not a number";
                return false;
            }
            out[key] = f;
        } else if (it.key() == "string" && it.value().is_string()) {
            out[key] = it.value().get<std::string>();
        } else {
            why = "value of '" + key + "' has a wrong type";
            return false;
        }
    }
    return true;
}

// Moves a damaged file out of the way under a name that does not exist yet.
void moveAside(const std::string& path) {
    std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0)
        log::error("prefs: cannot move " + path + " aside to " + target + ": " + errnoText());
    else
        log::warning("prefs: kept the damaged file as " + target);
}

// True (with errno set) when the test seam makes this step fail.
bool faulted(Prefs::WriteStep step) {
    const auto& f = store().fault;
    if (!f || f->step != step) return false;
    errno = f->error;
    return true;
}

bool writeAll(int fd, const std::string& data) {
    if (faulted(Prefs::WriteStep::Write)) return false;
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Temp file in the same folder (so rename is atomic), flushed to disk, renamed over the
// old file, then the folder flushed so the rename itself survives a power cut.
bool atomicWrite(const std::string& dir, const std::string& path, const std::string& data, std::string& why) {
    std::string tmp = path + ".tmp";
    int fd = faulted(Prefs::WriteStep::Create) ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ENOENT && !store().fault) {
        // The folder went away while the game ran (storage cleared): make it again.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) {
        why = "cannot create " + tmp + ": " + errnoText();
        return false;
    }
    bool ok = writeAll(fd, data);
    if (!ok) why = "cannot write " + tmp + ": " + errnoText();
    if (ok && (faulted(Prefs::WriteStep::Flush) || ::fsync(fd) != 0)) {
        ok = false;
        why = "cannot flush " + tmp + ": " + errnoText();
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = "cannot close " + tmp + ": " + errnoText();
    }
    if (ok && (faulted(Prefs::WriteStep::Rename) || std::rename(tmp.c_str(), path.c_str()) != 0)) {
        ok = false;
        why = "cannot replace " + path + ": " + errnoText();
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);  // best effort: some file systems refuse it on folders
        ::close(dfd);
    }
    return true;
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

    std::string path = filePath();
    if (!std::filesystem::exists(path, ec)) return;  // first run
    std::ifstream in(path, std::ios::binary);
    std::string why;
    std::map<std::string, Value> loaded;
    if (!in) {
        why = "cannot be read";
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        if (in.bad()) why = "cannot be read";
        else parse(ss.str(), loaded, why);
    }
    if (!why.empty()) {
        log::warning("prefs: " + path + " " + (why.starts_with("cannot") ? "" : "is damaged: ") + why +
                     "; starting from defaults");
        in.close();
        moveAside(path);
        return;
    }
    s.values = std::move(loaded);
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
    if (!atomicWrite(s.dir, filePath(), serialize(s.values), why)) {
        if (!s.failing) log::warning("prefs: save failed, values kept in memory: " + why);
        s.failing = true;
        return false;
    }
    if (s.failing) log::info("prefs: saved again after earlier failures");
    s.failing = false;
    s.dirty = false;
    return true;
}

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
