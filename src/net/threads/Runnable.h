#pragma once
// A unit of background work for the network thread pool.

#include "system/Object.h"

namespace VASK::Common {

class Runnable : public System::Object {
    SYSTEM_TYPE(Runnable, System::Object, "VASK.Common.Runnable")
public:
    virtual void run() = 0;
};

}  // namespace VASK::Common
