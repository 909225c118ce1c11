/*
 * Makes UIDragDropRoot a creatable type; its behaviour sits inline in the class.
 */
#include "ui/toolkit/dragdrop/UIDragDropRoot.h"

SYSTEM_TYPE_CREATABLE(UIDragDropRoot);
