/*
 * Plays the game at random. topUp keeps a command list filled slightly ahead of `now`, steer
 * brings the game back to the home scene after too long away, and report and summary put the
 * running tallies into text. Random choices share one seeded generator, and the objects on screen
 * and the times of the calls affect what is drawn from it, so the seed alone does not fix a run.
 */
#include "platform/backend/soak.h"

#include <cstdio>
#include <fstream>

#include "platform/backend/dump.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace pf {

namespace {
// In seconds. Points are fixed when planned, so a longer lead would aim at where objects were
// further in the past.
constexpr double kLookahead = 0.5;
constexpr float kRefW = 720, kRefH = 1280;
}  // namespace

int liveObjects(const Engine& e) {
    int n = 0;
    e.forEachObject([&](GameObject&) { ++n; });
    return n;
}

// Linux gives these sizes in pages, the resident one second; at 4096 bytes a page, 25600 pages
// make 100 MiB. The result is 0 if the file cannot be read.
double residentMiB() {
    std::ifstream f("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(f >> pages >> resident)) return 0;
    return resident * 4096.0 / (1024 * 1024);
}

Soak::Soak(uint64_t seed, int home, double reportEvery, double awayLimit)
    : m_rng(seed), m_reportEvery(reportEvery), m_nextReport(reportEvery), m_home(home), m_awayLimit(awayLimit) {}

void Soak::steer(double now, Engine& e) {
    bool atHome = e.activeSceneIndex() == m_home;
    // The whole time since the previous call is credited to the scene active now, so this needs
    // calling every frame.
    if (atHome) m_homeSeconds += now - m_lastFrame;
    m_lastFrame = now;
    if (atHome) {
        m_awaySince = -1;
        return;
    }
    if (m_awaySince < 0) m_awaySince = now;
    // With a limit of 60, leaving home at 100 brings the load at 160. No load is requested while
    // another is pending, and the reset below restarts the wait instead of asking again next
    // frame.
    if (now - m_awaySince >= m_awayLimit && !e.pendingSceneLoad()) {
        e.loadScene(m_home);
        m_awaySince = -1;
        ++m_returns;
    }
}

ScriptPoint Soak::randomPoint(const Engine& e) {
    std::uniform_real_distribution<float> u(0, 1);
    ScriptPoint p;
    if (u(m_rng) < 0.7f) {
        // Aim at something on screen, as a player aims at what they see.
        std::vector<Vec2> centres;
        e.forEachObject([&](GameObject& o) {
            Rect r;
            if (o.activeInHierarchy() && referenceRectOf(o, r) && r.w > 4 && r.h > 4) centres.push_back(r.center());
        });
        if (!centres.empty()) {
            Vec2 c = centres[std::uniform_int_distribution<size_t>(0, centres.size() - 1)(m_rng)];
            // An object partly off screen can have its centre outside: x = -30 becomes 0 and x =
            // 800 becomes 719.
            p.xy = Vec2{std::clamp(c.x, 0.f, kRefW - 1), std::clamp(c.y, 0.f, kRefH - 1)};
            return p;
        }
    }
    p.xy = Vec2{u(m_rng) * (kRefW - 1), u(m_rng) * (kRefH - 1)};
    return p;
}

// `next` is passed by value, so after this call the caller must set its own cursor back to 0, or
// it would skip new commands.
void Soak::topUp(std::vector<ScriptCommand>& script, size_t next, double now, const Engine& e) {
    // Commands already handed out are dropped, so an hour's soak holds a few at a time.
    if (next > 0) script.erase(script.begin(), script.begin() + static_cast<long>(next));
    // After a long frame, planning resumes from `now`, so no burst of overdue actions builds up.
    if (m_planned < now) m_planned = now;
    std::uniform_real_distribution<double> u(0, 1);
    std::exponential_distribution<double> gap(4.0);  // about four actions a second
    while (m_planned < now + kLookahead) {
        double t = m_planned + 0.02 + gap(m_rng);
        ScriptCommand c;
        c.time = t;
        double pick = u(m_rng);
        double busyUntil = t;
        if (pick < 0.55) {
            c.kind = ScriptCommand::Kind::Tap;
            c.from = randomPoint(e);
            ++m_taps;
        } else if (pick < 0.75) {
            c.kind = ScriptCommand::Kind::Drag;
            c.from = randomPoint(e);
            c.to = randomPoint(e);
            c.duration = 0.1 + u(m_rng) * 0.7;
            // Nothing new is planned until the drag is over, plus a margin for the lift, which
            // comes a frame after its end.
            busyUntil = t + c.duration + 0.05;
            ++m_drags;
        } else if (pick < 0.97) {
            c.kind = ScriptCommand::Kind::Joystick;
            c.axes = Vec2{static_cast<float>(u(m_rng) * 2 - 1), static_cast<float>(u(m_rng) * 2 - 1)};
            // busyUntil stays at t, so taps and drags go on during the hold of 0.5 to 3 s.
            double hold = 0.5 + u(m_rng) * 2.5;
            ScriptCommand release;
            release.kind = ScriptCommand::Kind::Joystick;
            release.time = t + hold;
            release.axes = Vec2{0, 0};
            script.push_back(c);
            c = release;
            ++m_holds;
        } else {
            c.kind = ScriptCommand::Kind::Key;
            c.text = "Back";
            ++m_backs;
        }
        script.push_back(c);
        m_planned = busyUntil;
    }
    // A release at 12.6 may stand before a tap at 10.4, and the player would wait at it, holding
    // the tap back.
    std::stable_sort(script.begin(), script.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
}

std::string Soak::report(double now, const Engine& e) {
    if (now + 1e-9 < m_nextReport) return {};
    // Advances by the interval, not from `now`, so a late report does not shift the later ones:
    // 60.2 is still followed by 120.
    m_nextReport += m_reportEvery;
    char line[200];
    std::snprintf(line, sizeof line,
                  "soak t=%.0f scene=%d objects=%d rss_mib=%.1f taps=%ld drags=%ld holds=%ld backs=%ld", now,
                  e.activeSceneIndex(), liveObjects(e), residentMiB(), m_taps, m_drags, m_holds, m_backs);
    return line;
}

std::string Soak::summary(double now, const Engine& e) const {
    char line[300];
    std::snprintf(line, sizeof line,
                  "soak done t=%.0f scene=%d objects=%d rss_mib=%.1f taps=%ld drags=%ld holds=%ld backs=%ld "
                  "quits_ignored=%ld home_share=%.0f%% returns=%ld",
                  now, e.activeSceneIndex(), liveObjects(e), residentMiB(), m_taps, m_drags, m_holds, m_backs, m_quits,
                  now > 0 ? 100.0 * m_homeSeconds / now : 0.0, m_returns);
    return line;
}

}  // namespace pf
