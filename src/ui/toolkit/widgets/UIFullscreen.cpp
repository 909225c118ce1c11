/*
 * Marks the component's type as creatable; no behaviour is defined here.
 */
#include "ui/toolkit/widgets/UIFullscreen.h"

SYSTEM_TYPE_CREATABLE(UIFullscreen);
