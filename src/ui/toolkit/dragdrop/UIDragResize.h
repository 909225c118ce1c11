#pragma once
// UIDragResize: resizes a target widget by dragging one of its corners or edges (`pivot`), within
// the minimum and maximum sizes.

#include <cstdint>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/toolkit/core/Pivot.h"

class UIWidget;

class UIDragResize : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIDragResize, VornicEngine::MonoBehaviour, "UIDragResize")
    COMPONENT_COPY(UIDragResize)
public:
    UIDragResize();

    Ref<UIWidget> target;
    UIWidgetPivot pivot = UIWidgetPivot::BottomRight;
    int32_t minWidth = 100;
    int32_t minHeight = 100;
    int32_t maxWidth = 100000;
    int32_t maxHeight = 100000;
    bool updateAnchors = false;

private:
    void OnDragStart();
    void OnDrag(VornicEngine::Vector2 delta);
    void OnDragEnd();

    VornicEngine::NotCopied<VornicEngine::Plane> mPlane;
    VornicEngine::Vector3 mRayPos;
    VornicEngine::Vector3 mLocalPos;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    bool mDragging = false;
};
