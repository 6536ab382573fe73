#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

const char* toString(LogLevel level);

// Diagnostic log: every line goes to stderr and is kept in memory, so tests and the
// headless dump can read what was said.
namespace log {
void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);
void write(LogLevel level, std::string_view message);
const std::vector<LogEntry>& entries();
void clear();
// Lines below this level are kept but not printed (tests keep stderr quiet with Warning).
void setPrintLevel(LogLevel level);
bool contains(std::string_view fragment);
}  // namespace log

}  // namespace pf
