/*
 * Registers the AnimationContainer component type, which has no behaviour of its own.
 */
#include "world/animation/AnimationContainer.h"

SYSTEM_TYPE_CREATABLE(AnimationContainer);
