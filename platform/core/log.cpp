/*
 * Sends each message to up to three places: the in-memory list, stderr if its level is high
 * enough, and the event record under the kind "log". The shorthand functions all go through write,
 * so the print level affects stderr alone. No lock guards the shared list.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <functional>

#include "platform/core/events.h"

namespace pf {

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

namespace {
std::vector<LogEntry>& store() {
    // Never destroyed, so a line logged while statics end at exit stays safe.
    static auto* s = new std::vector<LogEntry>;
    return *s;
}
LogLevel g_printLevel = LogLevel::Info;
}  // namespace

namespace log {
void write(LogLevel level, std::string_view message) {
    // Keep memory bounded in long sessions: the newest lines matter most.
    auto& s = store();
    // At 20001 lines the oldest 10000 go in one step, so the costly shift happens once in about
    // 10000 writes. It also invalidates references into entries().
    if (s.size() > 20000) s.erase(s.begin(), s.begin() + 10000);
    s.push_back({level, std::string(message)});
    // Relies on LogLevel being declared from least to most severe.
    if (static_cast<int>(level) >= static_cast<int>(g_printLevel))
        std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(message.size()), message.data());
    events::record("log", {{"level", toString(level)}, {"message", std::string(message)}});
}
void info(std::string_view m) { write(LogLevel::Info, m); }
void warning(std::string_view m) { write(LogLevel::Warning, m); }
void error(std::string_view m) { write(LogLevel::Error, m); }
const std::vector<LogEntry>& entries() { return store(); }
void clear() { store().clear(); }
void setPrintLevel(LogLevel level) { g_printLevel = level; }
bool contains(std::string_view fragment) {
    for (auto& e : store())
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}
}  // namespace log

}  // namespace pf
