#pragma once
// UIAnchor: moves its object to a side or corner of a container (a widget, a panel, the widgets
// below an object) or, without one, of the camera's screen rectangle, plus pixel and relative
// offsets. With runOnlyOnce it places the object once and disables itself. While enabled it listens
// for screen resizes (a started run-once anchor then places its object once more).

#include <cstdint>

#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "system/Ref.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIWidget.h"

class UIAnchor : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIAnchor, VornicEngine::MonoBehaviour, "UIAnchor")
    COMPONENT_COPY(UIAnchor)
public:
    enum class Side : int32_t {
        BottomLeft = 0,
        Left = 1,
        TopLeft = 2,
        Top = 3,
        TopRight = 4,
        Right = 5,
        BottomRight = 6,
        Bottom = 7,
        Center = 8,
    };

    ~UIAnchor() override;

    Ref<VornicEngine::Camera> uiCamera;
    Ref<VornicEngine::GameObject> container;
    Side side = Side::Center;
    bool runOnlyOnce = true;
    VornicEngine::Vector2 relativeOffset{0.0f, 0.0f};
    VornicEngine::Vector2 pixelOffset{0.0f, 0.0f};
    // The older form of the container; moved into `container` when the anchor starts.
    Ref<UIWidget> widgetContainer;

    // The placement step (also the engine's per-frame call).
    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ScreenSizeChanged();
    void StopListening();

    VornicEngine::NotCopied<VornicEngine::Transform*> mTrans{nullptr};
    VornicEngine::NotCopied<Ref<VornicEngine::Animation>> mAnim;
    VornicEngine::NotCopied<Ref<UIRoot>> mRoot;
    VornicEngine::NotCopied<bool> mStarted{false};
    VornicEngine::NotCopied<int32_t> mResizeId{0};
};
