/*
 * Marks UICameraButton as a creatable type, and does nothing else.
 */
#include "ui/toolkit/UICameraButton.h"

SYSTEM_TYPE_CREATABLE(UICameraButton);
