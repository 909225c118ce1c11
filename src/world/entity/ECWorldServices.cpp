#include "world/entity/ECWorldServices.h"

#include "system/Exception.h"

void ECWorldServices::ThrowNotInstalled() {
    throw System::InvalidOperationException("the world services are not installed (the bootstrap has not woken)");
}
