#include "content/render/InteractiveGrassMove.h"

#include <cmath>

#include "content/render/InteractiveGrassManager.h"
#include "engine/core/Transform.h"

using namespace VornicEngine;

void InteractiveGrassMove::Awake() {
    lastPosition = transform()->position();
    InteractiveGrassManager::AddMoveObject(this);
}

void InteractiveGrassMove::OnDestroy() { InteractiveGrassManager::RemoveMoveObject(this); }

void InteractiveGrassMove::Update() {
    if (--updateDelay > 0) return;
    updateDelay = 3;
    const Vector3 position = transform()->position();
    distance += Vector3::Distance(lastPosition, position);
    lastPosition = position;
    // A threshold of 0 or less shakes at every sample and starts the sum again (its remainder would be
    // NaN for 0 and stop the shaking for good).
    if (threshold <= 0.0f) {
        InteractiveGrassManager::ShakeAt(position, shakeAmount, influencedSize);
        distance = 0.0f;
    } else if (distance > threshold) {
        InteractiveGrassManager::ShakeAt(position, shakeAmount, influencedSize);
        distance = std::fmod(distance, threshold);
    }
}
