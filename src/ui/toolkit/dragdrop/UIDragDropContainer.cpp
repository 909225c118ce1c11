/*
 * Registers the drop target's type; its behaviour is inline in the header.
 */
#include "ui/toolkit/dragdrop/UIDragDropContainer.h"

SYSTEM_TYPE_CREATABLE(UIDragDropContainer);
