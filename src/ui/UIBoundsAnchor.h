#pragma once
// UIBoundsAnchor: moves its object so that a chosen point of its own widgets' bounds (boundsPivot)
// sits on a side or corner of the container rectangle (SnapContainer; without a container, the UI
// camera's pixel rectangle), plus a pixel offset and an offset relative to the rectangle's size.
// Positions are rounded half to even. The step waits while the object's animation plays.

#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "ui/ScreenFitBehaviour.h"
#include "ui/toolkit/core/Pivot.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UIWidget.h"

class UIBoundsAnchor : public ScreenFitBehaviour {
    SYSTEM_TYPE(UIBoundsAnchor, VornicEngine::MonoBehaviour, "UIBoundsAnchor")
    COMPONENT_COPY(UIBoundsAnchor)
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

    Ref<VornicEngine::Camera> uiCamera;
    Ref<VornicEngine::GameObject> container;
    Side side = Side::Center;
    UIWidgetPivot boundsPivot = UIWidgetPivot::Center;
    VornicEngine::Vector2 relativeOffset;
    VornicEngine::Vector2 pixelOffset;
    // The older form of container, taken at start when container is not set.
    Ref<UIWidget> widgetContainer;

    // The point of the bounds at the pivot (an unknown pivot gives the centre).
    static VornicEngine::Vector2 GetBoundsPosition(const VornicEngine::Bounds& bounds, UIWidgetPivot pivot);
    // References into a copied tree point at the copies.
    void RemapReferences(const VornicEngine::InstantiateMap& map) override;

protected:
    void BeforeFirstStep() override;
    void Step() override;
    // The step disables the component itself once it has anchored.
    void FrameStep() override { Step(); }

private:
    VornicEngine::NotCopied<Ref<VornicEngine::Transform>> mTrans;
    VornicEngine::NotCopied<Ref<VornicEngine::Animation>> mAnim;
    VornicEngine::NotCopied<Ref<UIRoot>> mRoot;
};
