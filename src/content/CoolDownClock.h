#pragma once
// CoolDownClock: what the cool-down widget reads of the game's time manager, which is built above
// the content: the record of a cool-down slot and the server's current time. The start-up
// installs the game instance's time manager when the bootstrap wakes; while none is installed a
// cool-down widget shows nothing.

#include <cstdint>

#include "content/CoolDownItem.h"
#include "system/Ref.h"

class CoolDownClock {
public:
    virtual ~CoolDownClock() = default;

    // The slot's record, or null for a slot that is not known.
    virtual Ref<CoolDownItem> GetCoolDownData(int32_t idx) const = 0;
    // Server time in whole seconds since 1970.
    virtual int32_t GetServerGMTTime() const = 0;

    static const CoolDownClock* Current() { return s_current; }
    // Not owned; null removes it.
    static void Install(const CoolDownClock* clock) { s_current = clock; }

private:
    static inline const CoolDownClock* s_current = nullptr;
};
