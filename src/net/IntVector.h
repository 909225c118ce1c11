#pragma once
// VASK::Common::IntVector: a marshalled list of int32_t elements, 4 bytes big-endian each. Clone copies every element.

#include "net/ElementVector.h"

namespace VASK::Common {

class IntVector : public ElementVector<int32_t> {
public:
    using ElementVector<int32_t>::ElementVector;
    IntVector Clone() const { return *this; }
};

}  // namespace VASK::Common
