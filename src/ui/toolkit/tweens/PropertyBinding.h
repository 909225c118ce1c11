#pragma once
// PropertyBinding: keeps a named property of one component equal to one of another, once at start
// or every frame, in one or both directions. Without reflection every read and write of a
// PropertyReference logs an error, so a scheduled binding with valid references logs two errors
// per run instead of copying. The engine here has no fixed physics step: an OnFixedUpdate binding
// runs only its start.

#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"
#include "ui/toolkit/tweens/PropertyReference.h"

class PropertyBinding : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(PropertyBinding, VornicEngine::MonoBehaviour, "PropertyBinding")
    COMPONENT_COPY(PropertyBinding)
public:
    enum class Direction : int32_t { SourceUpdatesTarget = 0, TargetUpdatesSource = 1, BiDirectional = 2 };
    enum class UpdateCondition : int32_t { OnStart = 0, OnUpdate = 1, OnLateUpdate = 2, OnFixedUpdate = 3 };

    PropertyBinding() = default;
    PropertyBinding(const PropertyBinding& other);

    Ref<PropertyReference> source;
    Ref<PropertyReference> target;
    Direction direction = Direction::SourceUpdatesTarget;
    UpdateCondition update = UpdateCondition::OnUpdate;
    bool editMode = true;
    // The last value copied in two-way mode.
    VornicEngine::NotCopied<Ref<System::Object>> mLastValue;

    // Copies once in the chosen direction (both references valid).
    void UpdateTarget();

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};
