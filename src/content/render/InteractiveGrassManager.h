#pragma once
// InteractiveGrassManager: the static registry of grass patches and the objects that move through
// them. A shake goes to the patches in registration order and stops at the first that takes it.

#include <vector>

#include "engine/math/Vector3.h"

class InteractiveGrass;
class InteractiveGrassMove;

class InteractiveGrassManager {
public:
    static void AddInteractiveGrass(InteractiveGrass* grass);
    static void RemoveInteractiveGrass(InteractiveGrass* grass);
    // Also gives the mover the manager's enabled state.
    static void AddMoveObject(InteractiveGrassMove* mover);
    static void RemoveMoveObject(InteractiveGrassMove* mover);
    // Stores the switch and enables or disables every mover.
    static void SetEnabled(bool enabled);
    static bool ShakeAt(const VornicEngine::Vector3& position, float amount, float influencedSize);

    static inline bool enabled = true;
    // Registered components unregister when they are destroyed, so the lists hold live ones only.
    static inline std::vector<InteractiveGrass*> grasses;
    static inline std::vector<InteractiveGrassMove*> moveObjects;
};
