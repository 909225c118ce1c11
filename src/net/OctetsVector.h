#pragma once
// VASK::Common::OctetsVector: a marshalled list of Octets elements, length-prefixed octets each. Clone makes a new list sharing the same buffers.

#include "net/ElementVector.h"

namespace VASK::Common {

class OctetsVector : public ElementVector<Ref<Octets>> {
public:
    using ElementVector<Ref<Octets>>::ElementVector;
    OctetsVector Clone() const { return *this; }
};

}  // namespace VASK::Common
