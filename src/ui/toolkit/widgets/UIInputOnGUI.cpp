/*
 * Declares the marker type creatable; the class adds no behaviour itself.
 */
#include "ui/toolkit/widgets/UIInputOnGUI.h"

SYSTEM_TYPE_CREATABLE(UIInputOnGUI);
