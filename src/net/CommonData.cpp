#include "net/CommonData.h"

#include <typeinfo>

#include "system/Exception.h"

namespace VASK {

// A fresh raw message holds an empty body without storage: a decoded one replaces it at once.
CommonData::CommonData(int32_t iType)
    : Protocol(iType, SIZE_POLICY, 1), m_os(MakeRef<Common::OctetsStream>(Common::Octets(std::vector<uint8_t>(), 0))) {}

Common::OctetsStream& CommonData::marshal(Common::OctetsStream& os) const {
    return m_os ? os.push_bytes(m_os->bytes()) : os;
}

Common::OctetsStream& CommonData::unmarshal(Common::OctetsStream& os) {
    // The body takes over the stream's storage and position; the stream is left empty. A body that is still
    // the fresh one, held nowhere else, is filled in place (a fresh message is decoded into at once); moving
    // into its empty storage leaves the source as empty as a move into a new body would.
    Common::OctetsStream* const held = m_os.Get();
    if (held != nullptr && held->RefCount() == 1 && held->capacity() == 0 &&
        typeid(*held) == typeid(Common::OctetsStream)) {
        *held = std::move(os);
    } else {
        m_os = MakeRef<Common::OctetsStream>(std::move(os));
    }
    return os;
}

Ref<IO::Protocol> CommonData::Clone() const { throw System::Exception("CommonData can't Clone"); }

}  // namespace VASK
