#include "platform/core/events.h"

namespace pf::events {
namespace {
std::vector<GameEvent>& store() {
    // Never destroyed, so a record made while statics end at exit stays safe.
    static auto* s = new std::vector<GameEvent>;
    return *s;
}
double zeroClock() { return 0.0; }
// A sound, an ad call or a log line costs some 450 bytes here: a long session keeps the
// newest few thousand (a few MiB at most), enough for any dump or test.
constexpr size_t kKept = 10000;
double (*g_clock)() = zeroClock;
}  // namespace

void record(const std::string& kind, nlohmann::json data) {
    auto& s = store();
    if (s.size() >= kKept) s.erase(s.begin(), s.begin() + kKept / 2);
    s.push_back({g_clock(), kind, std::move(data)});
}
const std::vector<GameEvent>& all() { return store(); }
void clear() { store().clear(); }
void setClock(double (*clock)()) { g_clock = clock ? clock : zeroClock; }

int count(const std::string& kind, const nlohmann::json& match) {
    int n = 0;
    for (auto& e : store()) {
        if (e.kind != kind) continue;
        bool ok = true;
        for (auto it = match.begin(); it != match.end(); ++it)
            if (!e.data.contains(it.key()) || e.data[it.key()] != it.value()) {
                ok = false;
                break;
            }
        if (ok) ++n;
    }
    return n;
}
}  // namespace pf::events
