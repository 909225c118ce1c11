/*
 * Declares the marker type creatable; it holds no settings to read.
 */
#include "ui/toolkit/widgets/UINoBounds.h"

SYSTEM_TYPE_CREATABLE(UINoBounds);
