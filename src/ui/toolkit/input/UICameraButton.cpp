/*
 * Expands the component's type macro in exactly one source file.
 */
#include "ui/toolkit/input/UICameraButton.h"

SYSTEM_TYPE_CREATABLE(UICameraButton);
