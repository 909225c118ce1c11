#pragma once
// UIStretch: sizes its widget, sprite, panel or transform to a container (a widget, a panel, the
// widgets below an object) or, without one, to the camera's screen rectangle, by a style: either
// axis, both, by height, or keeping the initial aspect ratio while filling or fitting. With
// runOnlyOnce it sizes once and disables itself; a screen resize then sizes it once more.

#include <cstdint>

#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "system/Ref.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/widgets/UIWidget.h"

class UIStretch : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIStretch, VornicEngine::MonoBehaviour, "UIStretch")
    COMPONENT_COPY(UIStretch)
public:
    enum class Style : int32_t {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Both = 3,
        BasedOnHeight = 4,
        FillKeepingRatio = 5,
        FitInternalKeepingRatio = 6,
    };

    ~UIStretch() override;

    Ref<VornicEngine::Camera> uiCamera;
    Ref<VornicEngine::GameObject> container;
    Style style = Style::None;
    bool runOnlyOnce = true;
    VornicEngine::Vector2 relativeSize{1.0f, 1.0f};
    VornicEngine::Vector2 initialSize{1.0f, 1.0f};
    VornicEngine::Vector2 borderPadding{0.0f, 0.0f};
    // The older form of the container; moved into `container` when the component starts.
    Ref<UIWidget> widgetContainer;

    // The sizing step (also the engine's per-frame call).
    void Update() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ScreenSizeChanged();

    VornicEngine::NotCopied<VornicEngine::Transform*> mTrans{nullptr};
    VornicEngine::NotCopied<Ref<UIWidget>> mWidget;
    VornicEngine::NotCopied<Ref<UISprite>> mSprite;
    VornicEngine::NotCopied<Ref<UIPanel>> mPanel;
    VornicEngine::NotCopied<Ref<UIRoot>> mRoot;
    VornicEngine::NotCopied<Ref<VornicEngine::Animation>> mAnim;
    VornicEngine::NotCopied<bool> mStarted{false};
    VornicEngine::NotCopied<int32_t> mResizeId{0};
};
