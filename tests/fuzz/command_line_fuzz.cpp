// The command line: arguments split at NUL or newline bytes. Any list must parse or be
// refused with a message, never crash, and never leave values a run cannot use.
#include <vector>

#include "platform/backend/options.h"
#include "tests/fuzz/fuzz_target.h"

CREW_FUZZ_TARGET(command_line) {
    std::vector<std::string> args{"crew-arcade"};
    std::string cur;
    for (size_t i = 0; i < size; ++i) {
        char ch = static_cast<char>(data[i]);
        if (ch == '\0' || ch == '\n') {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) args.push_back(cur);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pf::Options o;
    std::string error;
    if (!pf::parseOptions(static_cast<int>(args.size()), argv.data(), o, error)) {
        if (error.empty()) fuzz::fail("a refusal with no message");
        return 0;
    }
    if (o.fps <= 0) fuzz::fail("a frame rate of " + std::to_string(o.fps));
    if (o.width <= 0 || o.height <= 0) fuzz::fail("a screen of no size");
    if (o.frames && *o.frames < 0) fuzz::fail("a negative frame count");
    if (o.seconds && !(*o.seconds >= 0)) fuzz::fail("a run of no sane length");
    return 0;
}
