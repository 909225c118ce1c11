/*
 * Counts age from the latest enable; disabling ends the object whatever its lifetime.
 */
#include "ui/UISelfDestory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

SYSTEM_TYPE_CREATABLE(UISelfDestory);

using VornicEngine::Time;

void UISelfDestory::OnEnable() { _BornTime = Time::time(); }

void UISelfDestory::Update() {
    // Without the first test, a lifetime of 0 would destroy the object at its first update.
    if (_LifeTime > 0.0f && _LifeTime <= Time::time() - _BornTime) Destroy(gameObject());
}

void UISelfDestory::OnDisable() {
    if (VornicEngine::IsAlive(gameObject())) Destroy(gameObject());
}
