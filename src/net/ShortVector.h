#pragma once
// VASK::Common::ShortVector: a marshalled list of int16_t elements, 2 bytes big-endian each. Clone copies every element.

#include "net/ElementVector.h"

namespace VASK::Common {

class ShortVector : public ElementVector<int16_t> {
public:
    using ElementVector<int16_t>::ElementVector;
    ShortVector Clone() const { return *this; }
};

}  // namespace VASK::Common
