/*
 * Registers as a creatable type a component that adds no behaviour.
 */
#include "world/entity/DynamicObj.h"

SYSTEM_TYPE_CREATABLE(DynamicObj);
