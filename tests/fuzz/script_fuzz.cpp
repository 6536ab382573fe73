// Script files are written by hand and by tools: any text must parse or be refused with a
// line number, never crash; what parses comes out in time order with sane values.
#include <cmath>

#include "platform/backend/script.h"
#include "tests/fuzz/fuzz_target.h"

CREW_FUZZ_TARGET(script) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<pf::ScriptCommand> commands;
    std::string error;
    if (!pf::parseScript(text, commands, error)) {
        if (error.rfind("line ", 0) != 0) fuzz::fail("a refusal that names no line: " + error);
        return 0;
    }
    double last = -INFINITY;
    for (const auto& c : commands) {
        if (!std::isfinite(c.time) || c.time < 0) fuzz::fail("a command at a time that cannot come");
        if (c.time < last) fuzz::fail("commands out of time order");
        if (c.kind == pf::ScriptCommand::Kind::Drag && !(c.duration >= 0 && std::isfinite(c.duration)))
            fuzz::fail("a drag of no sane length");
        last = c.time;
    }
    return 0;
}
