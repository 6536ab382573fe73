#pragma once

namespace pf {

// Frame and fixed-step clocks. Game time follows timeScale; unscaled time does not.
struct Time {
    double time = 0;               // game time since start
    double unscaledTime = 0;       // real time since start
    double fixedTime = 0;          // game time of the last fixed step
    float deltaTime = 0;           // this frame's game time (the fixed step inside fixedUpdate)
    float unscaledDeltaTime = 0;   // this frame's real time
    float fixedDeltaTime = 0.02f;  // setting
    float timeScale = 1;
    float maximumDeltaTime = 0.25f;  // a longer frame (a stall) counts as this long
    int maxFixedStepsPerFrame = 8;   // the rest of the backlog is dropped, so stalls cannot spiral
    long long frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

}  // namespace pf
