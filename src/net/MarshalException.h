#pragma once
// Raised when a read runs past the used bytes of a stream. The frame decoder takes it as "wait for more".

#include "system/Exception.h"

namespace VASK::Common {

using BaseException = System::Exception;
SYSTEM_EXCEPTION(MarshalException, BaseException, "VASK.Common.MarshalException");

}  // namespace VASK::Common
