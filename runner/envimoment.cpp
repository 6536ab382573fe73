#include "runner/envimoment.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "runner/player_runner.h"

namespace runner {

namespace {
constexpr pf::Vec3 kSpawn[] = {{5, -2.4f, 0},  {5, -1.04f, 0}, {5, -2.62f, 0},
                               {5, -2.78f, 0}, {5, -2.57f, 0}, {5, -4.529f, 0}};
}

std::optional<pf::Vec3> Envimoment::spawnPosition(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kSpawn))) return std::nullopt;
    return kSpawn[index];
}

void Envimoment::start() {
    // The draw repeats until it differs from the previous template: with fewer than two it
    // could never end.
    if (Enemys.size() < 2) {
        pf::log::warning("Envimoment on " + gameObject().path() + ": needs at least two obstacle templates, has " +
                         std::to_string(Enemys.size()) + "; no obstacles will come");
        return;
    }
    startCoroutine(EnemysSpawner(3));
}

pf::Task Envimoment::EnemysSpawner(float firstWait) {
    value = firstWait;
    enemyIndex = prevIndex = -1;
    co_await pf::wait(value);
    for (;;) {
        value = pf::Random::Range(3.f, 4.f);
        while (enemyIndex == prevIndex) enemyIndex = pf::Random::Range(0, static_cast<int>(Enemys.size()));
        prevIndex = enemyIndex;
        // A template past the positions the level defines is chosen and remembered, but
        // makes nothing: a gap of two waits.
        if (auto at = spawnPosition(enemyIndex)) made(enemyIndex, pf::engine().instantiate(Enemys[enemyIndex], *at, 0));
        co_await pf::wait(value);
    }
}

void Envimoment::made(int index, pf::GameObject* copy) {
    pf::GameObject* p = pf::engine().findWithTag("Player");
    auto* runner = p ? p->getComponent<PlayerRunner>() : nullptr;
    if (!copy || !runner || runner->isGame) {
        // The run goes on: what was made before moves off and removes itself.
        for (auto& spot : m_standing) spot.clear();
        return;
    }
    auto& spot = m_standing[static_cast<size_t>(index)];
    std::erase_if(spot, [](const pf::ObjectRef& r) { return !r; });
    spot.push_back(copy);
    while (spot.size() > kStandingCopies) {
        if (pf::GameObject* old = spot.front().get()) pf::engine().destroy(old);
        spot.pop_front();
    }
}

}  // namespace runner
