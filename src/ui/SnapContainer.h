#pragma once
// SnapContainer: the container rectangle that the anchoring and snapping components fit to, and
// the space it is measured in:
// 1. a container with a widget: that widget's bounds in the container's parent's space;
// 2. else one with a panel: its clip region when it clips, else the screen scaled by the UI root's
//    active height (centred on the panel), in the panel's space;
// 3. else any container: the bounds of the widgets under it, in its parent's space (its own when
//    it has no parent);
// 4. no container: nothing (the caller decides).

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "ui/toolkit/root/UIRoot.h"

struct SnapRect {
    bool found = false;
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    // The transform whose space the rectangle is in; null: the values are used as they are.
    VornicEngine::Transform* space = nullptr;

    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    // A point of the rectangle's space in world space.
    VornicEngine::Vector3 ToWorld(const VornicEngine::Vector3& p) const {
        return space != nullptr ? space->TransformPoint(p) : p;
    }
};

class SnapContainer {
public:
    static SnapRect Measure(VornicEngine::GameObject* container, const UIRoot* root);
};
