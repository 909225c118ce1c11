/*
 * Evaluate combines the watched values into mLastState and then switches the targets.
 * GetObjectValue calls Evaluate on a watched activator before reading its state, so results are
 * pulled through a chain depth first.
 */
#include "ui/UIActivator.h"

#include "engine/core/InstantiateMap.h"
#include "engine/core/Time.h"

SYSTEM_TYPE_CREATABLE(UIActivator);

using namespace VornicEngine;

bool UIActivator::GetObjectValue(GameObject* obj, UIActivator* objActivator) {
    if (IsAlive(objActivator)) {
        objActivator->Evaluate();
        return objActivator->mLastState;
    }
    return IsAlive(obj) && obj->activeInHierarchy();
}

void UIActivator::Evaluate() {
    if (!mInited) {
        mInited = true;
        objectActivators.get().clear();
        for (const Ref<GameObject>& o : objects) {
            objectActivators.get().emplace_back(IsAlive(o) ? o->GetComponent<UIActivator>() : nullptr);
        }
    }
    if (mUpdateFrame == Time::frameCount()) return;
    // Stamped before the watched activators are asked: if A watches B and B watches A, the inner
    // call on A returns at once and B reads A's previous state.
    mUpdateFrame = Time::frameCount();
    const Ref<UIActivator> self(this);

    bool result;
    if (objects.empty()) {
        result = gameObject()->activeInHierarchy();
    } else {
        // All-of starts true and falls at the first false value; any-of starts false and rises at
        // the first true one. Dead entries are skipped, so a list of only dead objects yields this
        // starting value.
        result = !anyOf;
        for (size_t i = 0; i < objects.size(); ++i) {
            GameObject* o = objects[i].Get();
            if (!IsAlive(o)) continue;
            UIActivator* a = i < objectActivators.get().size() ? objectActivators.get()[i].Get() : nullptr;
            bool v = GetObjectValue(o, a);
            // Evaluating another activator switches its targets, which may destroy this one.
            if (!IsAlive(self)) return;
            if (whenHidden) v = !v;
            if (anyOf && v) {
                result = true;
                break;
            }
            if (!anyOf && !v) {
                result = false;
                break;
            }
        }
    }
    mLastState = result;
    // Switching a target may run its components (and so destroy this one or change the list).
    for (size_t i = 0; i < targets.size(); ++i) {
        // The copied reference stays valid even if SetActive leads to a change of the list.
        const Ref<GameObject> target = targets[i];
        if (IsAlive(target)) target->SetActive(result);
        if (!IsAlive(self)) return;
    }
}

void UIActivator::RemapReferences(const InstantiateMap& map) {
    for (Ref<GameObject>& o : objects) o = map.Map(o);
    for (Ref<GameObject>& t : targets) t = map.Map(t);
}
