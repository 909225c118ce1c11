#pragma once
// UICenterOnClick: on an item, centres it when clicked: through the centring component above it
// when there is one (and only while that is enabled), else by springing the clipping panel above.

#include "engine/core/MonoBehaviour.h"

class UICenterOnClick : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(UICenterOnClick, VornicEngine::MonoBehaviour, "UICenterOnClick")
    COMPONENT_COPY(UICenterOnClick)
public:
    UICenterOnClick() { RegisterMessage<&UICenterOnClick::OnClick>("OnClick"); }
    void OnClick();
};
