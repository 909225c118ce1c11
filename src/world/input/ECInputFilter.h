#pragma once
// ECInputFilter: the base of the input filters that turn the controller's tracked touches into
// world gestures. The only filter is the host player's (ECHPInputFilter).

#include <cstdint>

#include "engine/render/Camera.h"

class ECInputCtrl;

enum class e_InputFilter_Type : int32_t { INPUTFILTER_TYPE_INVALID = 0, INPUTFILTER_TYPE_HP = 1 };

class ECInputFilter {
public:
    ECInputFilter(e_InputFilter_Type eType, ECInputCtrl& ctrl) : Type(eType), Ctrl(ctrl) {}
    virtual ~ECInputFilter() = default;
    ECInputFilter(const ECInputFilter&) = delete;
    ECInputFilter& operator=(const ECInputFilter&) = delete;

    virtual bool Tick(float /*fDeltaTime*/) { return true; }
    // The engine's main camera.
    static VornicEngine::Camera* Cam() { return VornicEngine::Camera::main(); }

    const e_InputFilter_Type Type;
    ECInputCtrl& Ctrl;
};
