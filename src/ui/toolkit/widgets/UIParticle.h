#pragma once
// UIParticle: a widget without geometry that hosts an ordinary scene object (a particle effect, a
// model) inside a panel's draw order: the panel gives it a draw call of its own whose render queue
// and layer the hosted object's renderers follow. The hosted object follows the widget's
// position when the widget is anchored, and is active while the widget is enabled.

#include "ui/toolkit/widgets/UIWidget.h"

class UIParticle : public UIWidget {
    SYSTEM_TYPE(UIParticle, UIWidget, "UIParticle")
    COMPONENT_COPY(UIParticle)
public:
    VornicEngine::GameObject* modelGameObject() const override;
    void SetmodelGameObject(VornicEngine::GameObject* value) override;
    bool IsLayerChanglable() const override { return true; }

    // The hosted object's transform; the scripts may write it without the panel hand-over.
    Ref<VornicEngine::Transform> mModel;

protected:
    virtual void OnChangeGameObj() {}
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override { CreatePanel(); }
    void OnUpdate() override;
    // Its Update reads, every frame, what no change tells of: it stays in the per-frame passes.
    bool KeepsUpdating() override { return true; }
    void OnAnchor() override;
    void OnDestroy() override;
};
