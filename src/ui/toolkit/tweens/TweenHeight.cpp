/*
 * Only registers the type; the behaviour comes from the header's template.
 */
#include "ui/toolkit/tweens/TweenHeight.h"

SYSTEM_TYPE_CREATABLE(TweenHeight);
