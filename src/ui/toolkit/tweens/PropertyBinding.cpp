/*
 * Start copies once whatever the update condition is; after that Update or LateUpdate copies again
 * if its condition is the chosen one. All of them go through UpdateTarget, which does nothing
 * unless both references are valid.
 */
#include "ui/toolkit/tweens/PropertyBinding.h"

SYSTEM_TYPE_CREATABLE(PropertyBinding);

namespace {

// Gives a copied binding its own reference object, so renaming or clearing one leaves the other
// alone; null stays null.
Ref<PropertyReference> DuplicateReference(const Ref<PropertyReference>& ref) {
    if (!ref) return nullptr;
    return MakeRef<PropertyReference>(ref->target(), ref->name());
}

// Two nulls are equal and one null never is, so Equals runs only on a real object.
bool Same(const Ref<System::Object>& a, const Ref<System::Object>& b) {
    if (!a || !b) return !a && !b;
    return a->Equals(b.Get());
}

}  // namespace

// A copy binds the same members through references of its own.
PropertyBinding::PropertyBinding(const PropertyBinding& other)
    : VornicEngine::MonoBehaviour(other),
      source(DuplicateReference(other.source)),
      target(DuplicateReference(other.target)),
      direction(other.direction),
      update(other.update),
      editMode(other.editMode),
      mLastValue(other.mLastValue) {}

void PropertyBinding::Start() {
    UpdateTarget();
    if (update == UpdateCondition::OnStart) Setenabled(false);
}

void PropertyBinding::Update() {
    if (update == UpdateCondition::OnUpdate) UpdateTarget();
}

void PropertyBinding::LateUpdate() {
    if (update == UpdateCondition::OnLateUpdate) UpdateTarget();
}

void PropertyBinding::UpdateTarget() {
    // Held here: a reference may be replaced while it logs.
    const Ref<PropertyReference> src = source;
    const Ref<PropertyReference> dst = target;
    if (!src || !dst || !src->isValid() || !dst->isValid()) return;
    switch (direction) {
        case Direction::SourceUpdatesTarget:
            dst->Set(src->Get());
            break;
        case Direction::TargetUpdatesSource:
            src->Set(dst->Get());
            break;
        case Direction::BiDirectional: {
            // Types are compared by address, which works because a type is one shared object.
            if (&src->GetPropertyType() != &dst->GetPropertyType()) return;
            Ref<System::Object> current = src->Get();
            // With nothing remembered the source wins. With 5 remembered, source 5 and target 7,
            // this test fails and 7 goes back to the source below.
            if (!mLastValue.get() || !Same(mLastValue.get(), current)) {
                mLastValue = current;
                dst->Set(current);
                break;
            }
            current = dst->Get();
            if (!Same(current, mLastValue.get())) {
                mLastValue = current;
                src->Set(current);
            }
            break;
        }
        default:
            break;
    }
}
