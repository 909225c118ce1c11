#pragma once
// VASK::Common::Marshal: the interface of everything that writes itself to a stream and reads itself back.

namespace VASK::Common {

class OctetsStream;

class Marshal {
public:
    virtual ~Marshal() = default;
    virtual OctetsStream& marshal(OctetsStream& os) const = 0;
    virtual OctetsStream& unmarshal(OctetsStream& os) = 0;
};

}  // namespace VASK::Common
