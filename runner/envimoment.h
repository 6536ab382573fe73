#pragma once
#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace runner {

// Makes the obstacles: a copy of one of its templates every three to four seconds of game
// time at the right edge, never the same template twice in a row. It pays no attention to
// the run: after a death the copies keep coming and stand still where they were made.
class Envimoment : public pf::Component {
public:
    std::vector<pf::Prefab> Enemys;

    // The sequence's state, kept here so tests and the dump can read it.
    float value = 3;
    int enemyIndex = -1;
    int prevIndex = -1;

    // Where a copy of template `index` is made; nothing past the sixth.
    static std::optional<pf::Vec3> spawnPosition(int index);

    // Copies of one template made while the run is not in progress stand on the very same
    // spot and never move again: past this many, the oldest of them goes, so a lose panel
    // left open does not pile up obstacles (and their contact tests) without bound.
    static constexpr size_t kStandingCopies = 3;

    void start() override;
    pf::Task EnemysSpawner(float firstWait);

private:
    void made(int index, pf::GameObject* copy);
    std::array<std::deque<pf::ObjectRef>, 6> m_standing;
};

}  // namespace runner
