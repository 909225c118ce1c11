/*
 * Lets callers use Current() without a null test: a shared object with neutral answers serves
 * whenever no implementation is installed.
 */
#include "world/input/ECInputServices.h"

namespace {

class NoInputServices final : public ECInputServices {
public:
    bool IsTouchHitUI(int32_t /*fingerId*/) const override { return false; }
    bool IsJoystickPressed() const override { return false; }
    void DebugTouch() const override {}
};

}  // namespace

const ECInputServices& ECInputServices::Current() {
    static const NoInputServices s_none;
    return s_current != nullptr ? *s_current : s_none;
}
