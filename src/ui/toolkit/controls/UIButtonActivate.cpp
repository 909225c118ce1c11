/*
 * Marks UIButtonActivate as a creatable type, and does nothing else.
 */
#include "ui/toolkit/controls/UIButtonActivate.h"

SYSTEM_TYPE_CREATABLE(UIButtonActivate);
