/*
 * On being enabled in evaluation mode, applies one show flag to the listed objects, or to its own
 * object if the list is empty, setting active state and layer together.
 */
#include "ui/UIEvaluation.h"

#include "engine/core/InstantiateMap.h"

SYSTEM_TYPE_CREATABLE(UIEvaluation);

using namespace VornicEngine;

namespace {

constexpr int32_t kShownLayer = 5;  // "UI"
constexpr int32_t kHiddenLayer = 31;

}  // namespace

void UIEvaluation::SetObjectShow(GameObject* obj, bool bShow) {
    // Destroyed entries in the list are passed over here, so OnEnable needs no check of its own.
    if (!IsAlive(obj)) return;
    obj->SetActive(bShow);
    obj->Setlayer(bShow ? kShownLayer : kHiddenLayer);
}

void UIEvaluation::OnEnable() {
    if (!m_EvaluationMode) return;
    if (objects.empty()) {
        SetObjectShow(gameObject(), show);
        return;
    }
    // Showing or hiding runs the objects' components: walk a copy.
    const std::vector<Ref<GameObject>> list = objects;
    for (const Ref<GameObject>& o : list) SetObjectShow(o.Get(), show);
}

void UIEvaluation::RemapReferences(const InstantiateMap& map) {
    for (Ref<GameObject>& o : objects) o = map.Map(o);
}
