#pragma once
// VASK::Common::MarshalData: an abstract marshalling record that can copy itself.

#include <memory>

#include "net/Marshal.h"

namespace VASK::Common {

class MarshalData : public Marshal {
public:
    virtual std::unique_ptr<MarshalData> Clone() const = 0;
};

}  // namespace VASK::Common
