/*
 * Registers the empty container component with the engine's type system.
 */
#include "ui/toolkit/widgets/UIWidgetContainer.h"

SYSTEM_TYPE_CREATABLE(UIWidgetContainer);
