/*
 * Settles on a target object at start and sends it a click on request. Start stops quietly at the
 * first missing piece and leaves the target null, which InvokeClick then ignores.
 */
#include "device/ECReturnComponent.h"

#include "engine/core/Transform.h"
#include "ui/toolkit/input/UICamera.h"

using VornicEngine::GameObject;
using VornicEngine::Transform;

namespace {

// Tests only objects below t, not t itself.
GameObject* SearchDescendants(const Transform* t, const std::string& name) {
    for (int32_t i = 0; i < t->childCount(); ++i) {
        if (t->GetChild(i)->gameObject()->name() == name) return t->GetChild(i)->gameObject();
        if (GameObject* found = SearchDescendants(t->GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

void ECReturnComponent::Start() {
    // A target that is already set wins over nType and the names.
    if (TargetObj) return;
    if (nType == TargetType::Self) {
        TargetObj = Ref<GameObject>(gameObject());
        return;
    }
    if (!TargetPanelName || TargetPanelName->empty()) return;
    GameObject* root = GameObject::Find("UI Root(2D)");
    if (root == nullptr) return;
    Transform* panel = root->transform()->Find(*TargetPanelName);
    if (panel == nullptr || !TargetObjName || TargetObjName->empty()) return;
    // The name "." selects the panel itself; a name that is not found leaves the target null.
    TargetObj = Ref<GameObject>(FindChild(panel->gameObject(), *TargetObjName));
}

GameObject* ECReturnComponent::FindChild(GameObject* obj, const std::string& name) {
    if (obj == nullptr) return nullptr;
    if (name == ".") return obj;
    if (name == "..") {
        Transform* parent = obj->transform()->parent();
        return parent != nullptr ? parent->gameObject() : nullptr;
    }
    return SearchDescendants(obj->transform(), name);
}

void ECReturnComponent::InvokeClick() {
    // The target may have been destroyed since Start, so it is tested for being alive.
    if (VornicEngine::IsAlive(TargetObj)) UICamera::Notify(TargetObj.Get(), "OnClick", nullptr);
}
