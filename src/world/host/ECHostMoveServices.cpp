/*
 * Hands out the installed move services as a reference, so callers need no null test.
 */
#include "world/host/ECHostMoveServices.h"

#include "system/Exception.h"

ECHostMoveServices& ECHostMoveServices::Current() {
    if (s_current == nullptr)
        throw System::InvalidOperationException(
            "the host move services are not installed (the bootstrap has not woken)");
    return *s_current;
}
