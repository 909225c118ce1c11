#include "world/entity/ECWorldServices.h"

#include "system/Exception.h"

const ECWorldServices& ECWorldServices::Current() {
    if (s_current == nullptr)
        throw System::InvalidOperationException("the world services are not installed (the bootstrap has not woken)");
    return *s_current;
}
