#pragma once
// GLOBAL: an editor test component with two flags; nothing in the application refers to it.
#include "engine/core/MonoBehaviour.h"

class GLOBAL : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(GLOBAL, VornicEngine::MonoBehaviour, "GLOBAL")
    COMPONENT_COPY(GLOBAL)

public:
    static inline bool isJSConnected = false;
    static inline bool isJSExtended = false;
    void Main() {}
};
