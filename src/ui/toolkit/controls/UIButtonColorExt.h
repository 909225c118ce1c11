#pragma once
// UIButtonColorExt: tints every object of `tweenTargets` by colour tweens while the pointer hovers
// over or presses its object. The default colour comes from the own object's widget, renderer
// material or light; with none it warns and disables itself. Destroyed targets are dropped.

#include <vector>

#include "engine/math/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"

class UIButtonColorExt : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIButtonColorExt, VornicEngine::MonoBehaviour, "UIButtonColorExt")
    COMPONENT_COPY(UIButtonColorExt)
public:
    UIButtonColorExt();

    std::vector<Ref<VornicEngine::GameObject>> tweenTargets;
    VornicEngine::Color hover{0.6f, 1.0f, 0.2f, 1.0f};
    VornicEngine::Color pressed{0.5f, 0.5f, 0.5f, 1.0f};
    float duration = 0.2f;

    VornicEngine::Color defaultColor();
    void SetdefaultColor(const VornicEngine::Color& value);

    virtual void OnPress(bool isPressed);
    virtual void OnHover(bool isOver);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void EnableStep();
    void TintAll(const VornicEngine::Color& color);

    VornicEngine::Color mColor;
    VornicEngine::NotCopied<bool> mStarted = false;
    VornicEngine::NotCopied<bool> mHighlighted = false;
};
