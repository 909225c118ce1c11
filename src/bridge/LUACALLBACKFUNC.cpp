// The class lives in its header; this file gives it a place in its library, so its type is
// registered in every program that links the library (system/Type.h).
#include "bridge/LUACALLBACKFUNC.h"
