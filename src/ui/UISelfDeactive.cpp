/*
 * Restarts the lifetime count at every enable, since the start time is stamped afresh there.
 */
#include "ui/UISelfDeactive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

SYSTEM_TYPE_CREATABLE(UISelfDeactive);

using VornicEngine::Time;

void UISelfDeactive::OnEnable() { _BornTime = Time::time(); }

void UISelfDeactive::Update() {
    // Enabled at 10 with lifetime 1, it fires at 11.
    if (_LifeTime <= Time::time() - _BornTime) gameObject()->SetActive(false);
}

void UISelfDeactive::OnDisable() {
    if (VornicEngine::IsAlive(gameObject())) gameObject()->SetActive(false);
}
