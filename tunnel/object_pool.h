#pragma once
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace Corvane {

// Recycles copies of one template. A copy is free while its own active flag is off (its
// parents' state does not matter); GetObject hands out the oldest free copy, or makes a new
// one when every copy is in use. The copies are ordinary scene objects: the pool only holds
// handles to them.
class ObjectPool {
public:
    ObjectPool(pf::Prefab objectTemplate, int initialSize, pf::GameObject* parent);

    // The oldest free copy, neither activated nor moved (the caller does both).
    pf::GameObject* GetObject();
    // Every copy off and back under the pool's parent, keeping its local placement.
    void ReturnAllObjectsToPool();
    // Asks the engine to remove every copy; the list keeps naming them.
    void DestroyAllObjects();

    pf::Prefab objectTemplate;
    std::vector<pf::ObjectRef> instantiatedObjects;
    pf::ObjectRef parent;

private:
    pf::GameObject* CreateObject();
};

}  // namespace Corvane
