#pragma once
// UIWidgetContainer: the empty base component of the toolkit's widget containers (grids, tables,
// buttons, toggles, bars, popup lists), so that code can ask for "any container" on an object.

#include "engine/core/MonoBehaviour.h"

class UIWidgetContainer : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIWidgetContainer, VornicEngine::MonoBehaviour, "UIWidgetContainer")
    COMPONENT_COPY(UIWidgetContainer)
};
