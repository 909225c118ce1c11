#pragma once
// UITooltip: the one on-screen tooltip: a label with an optional background that fades (and,
// with scalingTransitions, slides and scales) in beside the pointer while the input camera reports
// a tooltip object, kept inside the screen to the right and below, and fades out otherwise. The
// shown size is the printed size of the label's text (with the background's borders around it).

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Vector3.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/text/UILabel.h"

class UITooltip : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UITooltip, VornicEngine::MonoBehaviour, "UITooltip")
    COMPONENT_COPY(UITooltip)
public:
    // The tooltip in use: the last one woken; cleared when any tooltip is destroyed.
    static inline UITooltip* mInstance = nullptr;

    Ref<VornicEngine::Camera> uiCamera;
    Ref<UILabel> text;
    Ref<VornicEngine::GameObject> tooltipRoot;
    Ref<UISprite> background;
    float appearSpeed = 10.0f;
    bool scalingTransitions = true;

    static bool isVisible() { return mInstance != nullptr && mInstance->mTarget == 1.0f; }
    static void ShowText(const std::string& tooltipText) {
        if (mInstance != nullptr) mInstance->SetText(tooltipText);
    }
    static void Show(const std::string& tooltipText) { ShowText(tooltipText); }
    static void Hide();

    virtual void SetText(const std::string& tooltipText);
    float visibility() const { return mCurrent; }

protected:
    void Awake() override { mInstance = this; }
    void OnDestroy() override { mInstance = nullptr; }
    void Start() override;
    void Update() override;
    virtual void SetAlpha(float val);

private:
    VornicEngine::NotCopied<Ref<VornicEngine::GameObject>> mTooltip;
    float mTarget = 0.0f;
    float mCurrent = 0.0f;
    VornicEngine::Vector3 mPos;
    VornicEngine::Vector3 mSize;
    VornicEngine::NotCopied<std::vector<Ref<UIWidget>>> mWidgets;
};
