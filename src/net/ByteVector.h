#pragma once
// VASK::Common::ByteVector: a marshalled list of uint8_t elements, 1 byte each. Clone copies every element.

#include "net/ElementVector.h"

namespace VASK::Common {

class ByteVector : public ElementVector<uint8_t> {
public:
    using ElementVector<uint8_t>::ElementVector;
    ByteVector Clone() const { return *this; }
};

}  // namespace VASK::Common
