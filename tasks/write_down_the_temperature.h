#pragma once
#include <memory>

#include "platform/render/texture.h"
#include "tasks/chore_frame.h"

namespace pf {
class AudioClip;
class Text;
}  // namespace pf

namespace tasks {

// The temperature chore: the thermometer shows a reading, the log a value 10 to 19 degrees
// off; the player steps the logged value one degree at a time until it equals the reading.
// A reading above zero gives the panel its hot look.
class WriteDownTheTemperature : public ChoreFrame {
public:
    WriteDownTheTemperature();

    pf::Text* readingTemperatureText = nullptr;  // the reading followed by "°"
    pf::Text* currTemperatureText = nullptr;     // the logged value
    pf::SpriteRef HotPanel;                      // replaces the panel's own picture when hot
    std::shared_ptr<pf::AudioClip> TrueResult, Complete;

    int temperatureValue = 0;  // the reading (the target)
    int currTemperature = 0;   // the logged value the player adjusts
    bool Game = false;         // presses are accepted

    void ClickUp();
    void ClickDown();
    // Completes the chore when the logged value equals the reading.
    void Check();

    void awake() override;

private:
    void GenerateTemp();
    void step(int by);
    void play(const std::shared_ptr<pf::AudioClip>& clip);
};

}  // namespace tasks
