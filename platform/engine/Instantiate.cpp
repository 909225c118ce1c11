// Object::Instantiate: copies a scene-object tree in two passes. The first makes every object and
// every copyable component under an inactive top copy (so nothing wakes half-made) and records
// original -> copy; the second lets each copied component re-point its references into the copy.
// Switching the top copy on at the end wakes the whole tree once.
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/InstantiateMap.h"
#include "engine/Object.h"
#include "engine/Transform.h"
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
    to.SetlocalPosition(from.localPosition());
    to.SetlocalRotation(from.localRotation());
    to.SetlocalScale(from.localScale());
}

// Copies the children of `original` under `copy`, depth first in sibling order.
void CopyChildren(const GameObject& original, GameObject& copy, InstantiateMap& map,
                  std::vector<CopiedComponent>& copied) {
    const Transform* from = original.transform();
    for (int32_t i = 0; i < from->childCount(); ++i) {
        const GameObject& child = *from->GetChild(i)->gameObject();
        auto childCopy = MakeRef<GameObject>(child.name());
        childCopy->transform()->SetParent(copy.transform(), false);
        childCopy->Setlayer(child.layer());
        childCopy->Settag(child.tag());
        childCopy->SetActive(child.activeSelf());
        CopyPlacement(*child.transform(), *childCopy->transform());
        map.Add(&child, childCopy.Get());
        map.Add(child.transform(), childCopy->transform());
        CopyComponents(child, *childCopy, map, copied);
        CopyChildren(child, *childCopy, map, copied);
    }
}

Ref<GameObject> CopyTree(const GameObject* original, Transform* parent) {
    if (original == nullptr || !IsAlive(original)) {
        throw System::ArgumentException("The Object you want to instantiate is null.");
    }
    auto copy = MakeRef<GameObject>(original->name() + "(Clone)");
    copy->SetActive(false);
    if (parent != nullptr) {
        copy->transform()->SetParent(parent, false);
        CopyPlacement(*original->transform(), *copy->transform());
    } else {
        copy->transform()->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
        copy->transform()->SetlocalScale(original->transform()->localScale());
    }
    copy->Setlayer(original->layer());
    copy->Settag(original->tag());

    // A component that fails to copy leaves no half-made copy behind.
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

    copy->SetActive(original->isTemplate() || original->activeSelf());
    return copy;
}

}  // namespace

Ref<GameObject> Object::Instantiate(const GameObject* original) { return CopyTree(original, nullptr); }

Ref<GameObject> Object::Instantiate(const GameObject* original, Transform* parent) {
    return CopyTree(original, parent);
}

Ref<GameObject> Object::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation) {
    Ref<GameObject> copy = CopyTree(original, nullptr);
    copy->transform()->SetPositionAndRotation(position, rotation);
    return copy;
}

void GameObject::MakeTemplate() {
    m_template = true;
    SetActive(false);
}

}  // namespace VornicEngine
