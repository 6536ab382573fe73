#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/script.h"

namespace pf {

class Engine;

// A player who never stops: random taps (mostly on whatever is on screen, so the game's own
// buttons change scenes), drags, joystick holds and Back presses, from a fixed seed, fed to
// the loop as script commands a little ahead of time. Every simulated minute it reports the
// scene, the live objects and the resident memory.
class Soak {
public:
    // `home`: the scene the soak is about. Random taps leave it through the game's own
    // buttons; after `awayLimit` seconds elsewhere the soak goes back to it, as a player
    // picks the mode again from the menu.
    Soak(uint64_t seed, int home, double reportEvery = 60.0, double awayLimit = 5.0);
    // After a frame: goes home when away too long, and keeps the time spent at home.
    void steer(double now, Engine& e);

    // Appends the commands due before `now + lookahead` to `script` (from `next` on).
    void topUp(std::vector<ScriptCommand>& script, size_t next, double now, const Engine& e);
    // After a frame: the report line when a period has passed ("" otherwise).
    std::string report(double now, const Engine& e);
    // The game asked to quit (Back in the menu): counted, and the soak goes on.
    void quitIgnored() { ++m_quits; }
    std::string summary(double now, const Engine& e) const;

private:
    ScriptPoint randomPoint(const Engine& e);
    std::mt19937_64 m_rng;
    double m_reportEvery;
    double m_nextReport;
    double m_planned = 0;  // time up to which commands are planned
    int m_home;
    double m_awayLimit;
    double m_awaySince = -1;  // when the game left home (-1: at home)
    double m_lastFrame = 0;
    double m_homeSeconds = 0;
    long m_returns = 0;
    long m_taps = 0, m_drags = 0, m_holds = 0, m_backs = 0, m_quits = 0;
};

// Objects alive in the loaded scenes, and this process's resident memory in MiB.
int liveObjects(const Engine& e);
double residentMiB();

}  // namespace pf
