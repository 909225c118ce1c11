/*
 * Holds only the type macro; reading and writing sit in the header.
 */
#include "ui/toolkit/tweens/TweenWidth.h"

SYSTEM_TYPE_CREATABLE(TweenWidth);
