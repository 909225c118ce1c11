#pragma once
// Raised for a frame that was complete but could not be turned into a message (or that broke a policy).

#include "system/Exception.h"

namespace VASK::IO {

using BaseException = System::Exception;
SYSTEM_EXCEPTION(ProtocolException, BaseException, "VASK.IO.ProtocolException");

}  // namespace VASK::IO
