/*
 * Registers the scale button's type; its behaviour lives in the headers.
 */
#include "ui/toolkit/controls/UIButtonScale.h"

SYSTEM_TYPE_CREATABLE(UIButtonScale);
