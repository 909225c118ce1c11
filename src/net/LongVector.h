#pragma once
// VASK::Common::LongVector: a marshalled list of int64_t elements, 8 bytes big-endian each. Clone copies every element.

#include "net/ElementVector.h"

namespace VASK::Common {

class LongVector : public ElementVector<int64_t> {
public:
    using ElementVector<int64_t>::ElementVector;
    LongVector Clone() const { return *this; }
};

}  // namespace VASK::Common
