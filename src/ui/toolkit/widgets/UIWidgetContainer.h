#pragma once
// UIWidgetContainer: the empty base of the toolkit's widget containers and controls (grids,
// tables, buttons); code looks for it to tell such objects apart.

#include "engine/MonoBehaviour.h"

class UIWidgetContainer : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UIWidgetContainer, VornicEngine::MonoBehaviour, "UIWidgetContainer")
    COMPONENT_COPY(UIWidgetContainer)
};
