/*
 * Registers the rotation button's type; its behaviour lives in the headers.
 */
#include "ui/toolkit/controls/UIButtonRotation.h"

SYSTEM_TYPE_CREATABLE(UIButtonRotation);
