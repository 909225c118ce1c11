#pragma once
// VASK::CommonData: a message the library has no class of its own for. It keeps the raw body as a stream,
// which the scripts read and write field by field.

#include "net/BlockPool.h"
#include "net/Protocol.h"

namespace VASK {

class CommonData : public IO::Protocol {
    SYSTEM_TYPE(CommonData, IO::Protocol, "VASK.CommonData")
public:
    static constexpr int32_t SIZE_POLICY = 0x10000;

    // One is made for nearly every received message: the memory comes from a pool (kinds derived from
    // it, of another size, from the allocator).
    static void* operator new(std::size_t size) {
        return size == sizeof(CommonData) ? Common::BlockPool<sizeof(CommonData)>::Take() : ::operator new(size);
    }
    static void operator delete(void* p, std::size_t size) {
        if (size == sizeof(CommonData)) {
            Common::BlockPool<sizeof(CommonData)>::Give(p);
        } else {
            ::operator delete(p);
        }
    }

    explicit CommonData(int32_t iType);
    // A message whose body is `os` (an empty stream when null).
    CommonData(int32_t iType, Ref<Common::OctetsStream> os)
        : Protocol(iType, SIZE_POLICY, 1), m_os(os ? std::move(os) : MakeRef<Common::OctetsStream>()) {}

    Ref<Common::OctetsStream> GetData() const { return m_os; }

    // All used bytes of the body, whatever its read position; the frame adds the length.
    Common::OctetsStream& marshal(Common::OctetsStream& os) const override;
    // Takes over the given stream's bytes and position as the body (no copy); reads nothing.
    Common::OctetsStream& unmarshal(Common::OctetsStream& os) override;
    // A raw message cannot be copied: raises System::Exception "CommonData can't Clone".
    Ref<IO::Protocol> Clone() const override;

    Ref<Common::OctetsStream> m_os;
};

}  // namespace VASK
