/*
 * Keeps the lists of patches and movers without owning them, and passes switches and shakes on to
 * their entries. Components add and remove themselves, and adding one twice leaves a single entry.
 */
#include "content/render/InteractiveGrassManager.h"

#include <algorithm>
#include <cmath>

#include "content/render/InteractiveGrass.h"
#include "content/render/InteractiveGrassMove.h"
#include "engine/core/Transform.h"

using namespace VornicEngine;

void InteractiveGrassManager::AddInteractiveGrass(InteractiveGrass* grass) {
    if (grass != nullptr && std::find(grasses.begin(), grasses.end(), grass) == grasses.end()) grasses.push_back(grass);
}

void InteractiveGrassManager::RemoveInteractiveGrass(InteractiveGrass* grass) { std::erase(grasses, grass); }

void InteractiveGrassManager::AddMoveObject(InteractiveGrassMove* mover) {
    if (mover == nullptr || std::find(moveObjects.begin(), moveObjects.end(), mover) != moveObjects.end()) return;
    moveObjects.push_back(mover);
    mover->Setenabled(enabled);
}

void InteractiveGrassManager::RemoveMoveObject(InteractiveGrassMove* mover) { std::erase(moveObjects, mover); }

void InteractiveGrassManager::SetEnabled(bool on) {
    enabled = on;
    // Iterates over a copy, so a mover that is added or removed during the calls cannot invalidate
    // the loop's iterators.
    const std::vector<InteractiveGrassMove*> movers = moveObjects;
    for (InteractiveGrassMove* mover : movers) mover->Setenabled(on);
}

bool InteractiveGrassManager::ShakeAt(const Vector3& position, float amount, float influencedSize) {
    const std::vector<InteractiveGrass*> patches = grasses;
    for (InteractiveGrass* grass : patches) {
        // Where patches overlap, only the earliest registered one that accepts the position
        // shakes; hidden patches return false and let the next one try.
        if (grass->ShakeAt(position, amount, influencedSize)) return true;
    }
    return false;
}
