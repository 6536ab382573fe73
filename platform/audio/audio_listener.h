#pragma once

namespace pf {

// The global listener volume: the menu's sound switch (1 on, 0 off). Deliberately not
// stored, so every run starts with sound on.
class AudioListener {
public:
    static float volume();
    static void setVolume(float v);  // clamped to [0, 1]
};

}  // namespace pf
