// Object::Instantiate: copies a scene-object tree in two passes. The first makes every object and
// every copyable component under an inactive top copy (so nothing wakes half-made) and records
// original -> copy; the second lets each copied component re-point its references into the copy.
// The top copy is placed once the tree is complete, and switching it on at the end wakes the
// whole tree once.
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstantiateMap.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "system/Exception.h"

namespace VornicEngine {

namespace {

struct CopiedComponent {
    const Component* original;
    Component* copy;
};

// Copies `original`'s components (its Transform excepted: every object has one) onto `copy`.
void CopyComponents(const GameObject& original, GameObject& copy, InstantiateMap& map,
                    std::vector<CopiedComponent>& copied) {
    for (const Ref<Component>& component : original.components()) {
        if (component.Get() == original.transform() || !IsAlive(component)) continue;
        Ref<Component> clone = component->CloneComponent();
        if (!clone) continue;
        const auto* behaviour = dynamic_cast<const Behaviour*>(component.Get());
        if (auto* cloneBehaviour = dynamic_cast<Behaviour*>(clone.Get()); behaviour && cloneBehaviour) {
            cloneBehaviour->Setenabled(behaviour->enabled());
        }
        Component* raw = clone.Get();
        copy.AddComponentRef(std::move(clone));
        map.Add(component.Get(), raw);
        copied.push_back({component.Get(), raw});
    }
}

void CopyPlacement(const Transform& from, Transform& to) {
    const auto* fromRect = dynamic_cast<const RectTransform*>(&from);
    if (auto* toRect = dynamic_cast<RectTransform*>(&to); fromRect != nullptr && toRect != nullptr) {
        toRect->CopyLayoutFrom(*fromRect);
    }
    to.SetlocalPosition(from.localPosition());
    to.SetlocalRotation(from.localRotation());
    to.SetlocalScale(from.localScale());
}

// A new object of that name whose transform is of the original's kind.
Ref<GameObject> MakeCopyObject(const GameObject& original, std::string name) {
    if (dynamic_cast<const RectTransform*>(original.transform()) != nullptr) {
        return MakeRef<GameObject>(std::move(name), WithRectTransform{});
    }
    return MakeRef<GameObject>(std::move(name));
}

// Copies the children of `original` under `copy`, depth first in sibling order.
void CopyChildren(const GameObject& original, GameObject& copy, InstantiateMap& map,
                  std::vector<CopiedComponent>& copied) {
    const Transform* from = original.transform();
    for (int32_t i = 0; i < from->childCount(); ++i) {
        const GameObject& child = *from->GetChild(i)->gameObject();
        auto childCopy = MakeCopyObject(child, child.name());
        childCopy->transform()->SetParent(copy.transform(), false);
        childCopy->Setlayer(child.layer());
        childCopy->Settag(child.tag());
        childCopy->SetisStatic(child.isStatic());
        childCopy->SetActive(child.activeSelf());
        CopyPlacement(*child.transform(), *childCopy->transform());
        map.Add(&child, childCopy.Get());
        map.Add(child.transform(), childCopy->transform());
        CopyComponents(child, *childCopy, map, copied);
        CopyChildren(child, *childCopy, map, copied);
    }
}

// Where the top copy goes: under `parent` with the original's local placement, else at the root
// at `pose` (position, rotation) or, without one, at the original's world pose.
struct Placement {
    Transform* parent = nullptr;
    const std::pair<Vector3, Quaternion>* pose = nullptr;
};

Ref<GameObject> CopyTree(const GameObject* original, const Placement& placement) {
    if (original == nullptr || !IsAlive(original)) {
        throw System::ArgumentException("The Object you want to instantiate is null.");
    }
    auto copy = MakeCopyObject(*original, original->name() + "(Clone)");
    copy->SetActive(false);
    copy->Setlayer(original->layer());
    copy->Settag(original->tag());
    copy->SetisStatic(original->isStatic());

    // A component that fails to copy leaves no half-made copy behind. The copy is placed only once
    // the tree is complete, so that a parent inside the original tree does not see the copy among
    // the children being copied.
    try {
        InstantiateMap map;
        std::vector<CopiedComponent> copied;
        map.Add(original, copy.Get());
        map.Add(original->transform(), copy->transform());
        CopyComponents(*original, *copy, map, copied);
        CopyChildren(*original, *copy, map, copied);
        for (const CopiedComponent& c : copied) c.copy->RemapReferences(map);
    } catch (...) {
        Object::DestroyImmediate(copy.Get());
        throw;
    }

    // Placed before it wakes, so Awake and OnEnable see where the copy stands.
    Transform* top = copy->transform();
    const Transform* from = original->transform();
    if (auto* rect = dynamic_cast<RectTransform*>(top)) rect->CopyLayoutFrom(*static_cast<const RectTransform*>(from));
    if (placement.parent != nullptr) {
        // A parent that cannot take the copy (destroyed, or being torn down) leaves no copy either.
        try {
            top->SetParent(placement.parent, false);
        } catch (...) {
            Object::DestroyImmediate(copy.Get());
            throw;
        }
        CopyPlacement(*from, *top);
    } else if (placement.pose != nullptr) {
        top->SetPositionAndRotation(placement.pose->first, placement.pose->second);
        top->SetlocalScale(from->localScale());
    } else {
        top->SetPositionAndRotation(from->position(), from->rotation());
        top->SetlocalScale(from->localScale());
    }

    copy->SetActive(original->isTemplate() || original->activeSelf());
    return copy;
}

}  // namespace

Ref<GameObject> Object::Instantiate(const GameObject* original) { return CopyTree(original, {}); }

Ref<GameObject> Object::Instantiate(const GameObject* original, Transform* parent) {
    return CopyTree(original, {parent, nullptr});
}

Ref<GameObject> Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation) {
    const std::pair<Vector3, Quaternion> pose{position, rotation};
    return CopyTree(original, {nullptr, &pose});
}

void GameObject::MakeTemplate() {
    m_template = true;
    SetActive(false);
}

}  // namespace VornicEngine
