/*
 * Answers the world's input queries from static UI press state and passes debug touches to the
 * bootstrap component.
 */
#include "app/startup/ECInputServicesLink.h"

#include "app/startup/EntryPoint.h"
#include "ui/UIJoystick.h"
#include "ui/toolkit/input/UICamera.h"

const ECInputServicesLink& ECInputServicesLink::Instance() {
    static const ECInputServicesLink s_link;
    return s_link;
}

bool ECInputServicesLink::IsTouchHitUI(int32_t fingerId) const { return UICamera::isTouchHitUI(fingerId); }

bool ECInputServicesLink::IsJoystickPressed() const { return UIJoystickPressState::IsPressed; }

void ECInputServicesLink::DebugTouch() const {
    EntryPoint* entry = EntryPoint::Instance();
    // The instance is null before the bootstrap wakes and after its destruction.
    if (entry != nullptr && entry->DebugFlag) entry->OnDebugTouch();
}
