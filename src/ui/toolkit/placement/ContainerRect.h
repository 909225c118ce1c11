#pragma once
// The rectangle that an anchor or a stretch component places its object in: the container's
// widget bounds, a panel's clip region or the screen, the bounds of the widgets below a plain
// container, or else the camera's pixel rectangle (screen mode).

#include <optional>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/core/Transform.h"

class UIPanel;
class UIRoot;

struct ContainerRect {
    VornicEngine::Rect rect;
    // The rectangle is in screen pixels of the camera.
    bool screenMode = false;
    // The container's panel, when the rectangle is in its space.
    UIPanel* panel = nullptr;

    // `widgetSpace` is the transform the widget bounds are measured in (a plain container without
    // it measures its own bounds). Nothing without a container and a camera.
    static std::optional<ContainerRect> Find(VornicEngine::GameObject* container, VornicEngine::Transform* widgetSpace,
                                             UIRoot* root, VornicEngine::Camera* cam);
};
