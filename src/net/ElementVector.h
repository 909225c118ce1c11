#pragma once
// VASK::Common::ElementVector<T>: a growable list that marshals itself as compact_uint32(number of elements)
// followed by the elements in order; reading appends to the list. The named vectors (ByteVector,
// ShortVector, IntVector, LongVector, OctetsVector) are its instances.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "net/Marshal.h"
#include "net/OctetsStream.h"
#include "system/Ref.h"

namespace VASK::Common {

template <typename T>
class ElementVector : public Marshal, public std::vector<T> {
public:
    using std::vector<T>::vector;

    OctetsStream& marshal(OctetsStream& os) const override {
        os.compact_uint32(static_cast<uint32_t>(this->size()));
        for (const T& element : *this) Write(os, element);
        return os;
    }
    // Reads element by element, so a count larger than the bytes fails at the first missing element
    // instead of reserving room for it.
    OctetsStream& unmarshal(OctetsStream& os) override {
        for (uint32_t n = os.uncompact_uint32(); n > 0; --n) this->push_back(Read(os));
        return os;
    }

private:
    static void Write(OctetsStream& os, const T& element) {
        if constexpr (std::is_same_v<T, Ref<Octets>>) {
            os.marshal_Octets(element.Get());
        } else {
            os.marshal(element);
        }
    }
    static T Read(OctetsStream& os) {
        if constexpr (std::is_same_v<T, uint8_t>)
            return os.unmarshal_byte();
        else if constexpr (std::is_same_v<T, int16_t>)
            return static_cast<int16_t>(os.unmarshal_ushort());
        else if constexpr (std::is_same_v<T, int32_t>)
            return os.unmarshal_int();
        else if constexpr (std::is_same_v<T, int64_t>)
            return static_cast<int64_t>(os.unmarshal_ulong());
        else
            return MakeRef<Octets>(os.unmarshal_Octets());
    }
};

}  // namespace VASK::Common
