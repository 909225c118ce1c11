#pragma once
// The pattern library's two failures: PatternException reports misuse by the caller (bad arguments,
// an unset proxy, an unbound placeholder, a runaway grammar); PatternImplementException reports a
// broken invariant of the library itself. Neither is caught inside the library.

#include "system/Exception.h"

namespace VadEvu {

using System::Exception;

SYSTEM_EXCEPTION(PatternException, Exception, "VadEvu.PatternException");
SYSTEM_EXCEPTION(PatternImplementException, Exception, "VadEvu.PatternImplementException");

}  // namespace VadEvu
