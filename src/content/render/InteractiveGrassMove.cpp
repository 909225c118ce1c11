#include "content/render/InteractiveGrassMove.h"

#include <cmath>

#include "content/render/InteractiveGrassManager.h"
#include "engine/Transform.h"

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
    if (distance > threshold) {
        InteractiveGrassManager::ShakeAt(position, shakeAmount, influencedSize);
        distance = std::fmod(distance, threshold);
    }
}
