/*
 * Keeps a hosted scene object in step with its widget. Enabling and disabling switch the object on
 * and off, anchoring moves it, and each update asks for a panel while none is alive. A dead model
 * reads as no object.
 */
#include "ui/toolkit/widgets/UIParticle.h"

#include "ui/toolkit/widgets/UIPanel.h"

SYSTEM_TYPE_CREATABLE(UIParticle);

using VornicEngine::IsAlive;

VornicEngine::GameObject* UIParticle::modelGameObject() const {
    return IsAlive(mModel) ? mModel->gameObject() : nullptr;
}

void UIParticle::SetmodelGameObject(VornicEngine::GameObject* value) {
    // UIParticleData copies the hosted object once, at construction, so the widget leaves its
    // panel before the model is replaced.
    RemoveFromPanel();
    mModel = Ref<VornicEngine::Transform>(value != nullptr ? value->transform() : nullptr);
    OnChangeGameObj();
}

void UIParticle::OnEnable() {
    UIWidget::OnEnable();
    if (VornicEngine::GameObject* go = modelGameObject()) go->SetActive(true);
}

void UIParticle::OnDisable() {
    UIWidget::OnDisable();
    if (VornicEngine::GameObject* go = modelGameObject()) go->SetActive(false);
}

void UIParticle::OnUpdate() {
    if (!IsAlive(panel)) CreatePanel();
}

void UIParticle::OnAnchor() {
    UIWidget::OnAnchor();
    if (IsAlive(mModel)) mModel->Setposition(cachedTransform()->position());
}

void UIParticle::OnDestroy() {
    UIWidget::OnDestroy();
    mModel = Ref<VornicEngine::Transform>();
}
