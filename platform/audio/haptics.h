#pragma once

namespace pf::haptics {

// How long the device buzzes with the sounds that carry a buzz (AudioClip::vibrationMs).
inline constexpr int kCrashMs = 90;  // the runner or the tunnel ball crashed
inline constexpr int kWinMs = 60;    // a puzzle or a map round won
inline constexpr int kChoreMs = 40;  // a chore completed

// A short buzz where the device has one (a phone's browser); nothing on a desktop. It goes
// with the sound, so it is off while the sound is off. Each buzz given is recorded as a
// "vibrate" event.
void buzz(int milliseconds);

}  // namespace pf::haptics
