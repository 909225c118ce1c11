#include "content/effects/DieFlyEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

SYSTEM_TYPE_CREATABLE(DieFlyEffect);

void DieFlyEffect::Play(const Vector3& destPos, const std::string& flyAni) {
    VornicEngine::GameObject* go = gameObject();
    if (go == nullptr) return;
    VornicEngine::Animation* animation = go->GetComponentInChildren<VornicEngine::Animation>();
    if (animation == nullptr || animation->GetState(flyAni) == nullptr) return;
    // The fly animation takes over on layer 1: every other state stops.
    animation->GetState(flyAni)->Setlayer(1);
    animation->Play(flyAni, VornicEngine::PlayMode::StopAll);

    VornicEngine::Transform* self = transform();
    mTransform = Ref<VornicEngine::Transform>(self);
    mTargetPos = destPos;
    mTempSpeed = MoveSpeed;
    const Vector3 from = self->position();
    MaxDistance = std::hypot(destPos.x - from.x, destPos.z - from.z);
    // Constant deceleration that brings the speed to 0 at the destination. A zero distance gives an
    // infinite one, and the object is put on the target on the next frame (it is within 0.05).
    Velocity = -(MoveSpeed * MoveSpeed) / (2.0f * MaxDistance);
    mTargetPos.y = (s_terrainHeight ? s_terrainHeight(destPos) : 0.0f) + 0.1f;
}

void DieFlyEffect::SetEffectData(float moveSpeed, float maxDistance, float maxHeight) {
    MoveSpeed = moveSpeed;
    MaxDistance = maxDistance;
    MaxHeight = maxHeight;
}

void DieFlyEffect::Stop() {
    mTransform = Ref<VornicEngine::Transform>();
    mTargetPos = Vector3();
    mTempSpeed = 0.0f;
}

void DieFlyEffect::Update() {
    Ref<VornicEngine::Transform>& moving = mTransform;
    if (!moving || !VornicEngine::IsAlive(moving)) return;
    if (mTempSpeed <= 0.0f) {
        moving = Ref<VornicEngine::Transform>();
        return;
    }
    const Vector3 at = moving->position();
    const float dx = mTargetPos.x - at.x;
    const float dz = mTargetPos.z - at.z;
    const float distance = std::hypot(dx, dz);
    if (distance < 0.05f) {
        moving->Setposition(mTargetPos);
        return;
    }
    const float dt = VornicEngine::Time::deltaTime();
    const float step = std::min(distance, mTempSpeed * dt) / distance;
    moving->Setposition({at.x + dx * step, at.y, at.z + dz * step});
    mTempSpeed += Velocity * dt;
}
