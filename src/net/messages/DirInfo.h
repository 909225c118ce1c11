#pragma once
// VASK::DirInfo (type 7101): the directory server's reply, six zlib-compressed lists and their inflated
// lengths. A stated length above MAX_LIST_LENGTH is refused while reading, so a reply can never make the
// directory client allocate more than that for one list.

#include "net/Protocol.h"

namespace VASK {

class DirInfo : public IO::Protocol {
    SYSTEM_TYPE(DirInfo, IO::Protocol, "VASK.DirInfo")
public:
    static constexpr int32_t PROTOCOL_TYPE = 7101;
    static constexpr int32_t SIZE_POLICY = 0x8000;
    // The largest inflated length a list may state (16 MiB).
    static constexpr uint32_t MAX_LIST_LENGTH = 16u << 20;

    DirInfo() : Protocol(PROTOCOL_TYPE, SIZE_POLICY, 1) {}

    Common::Octets serverList;
    Common::Octets version;
    Common::Octets patchList;
    uint32_t serverListLength = 0;
    uint32_t versionLength = 0;
    uint32_t patchListLength = 0;
    Common::Octets patchExp;
    uint32_t patchExpLength = 0;
    Common::Octets patchSwitch;
    uint32_t patchSwitchLength = 0;
    Common::Octets extraPackageList;
    uint32_t extraPackageLength = 0;

    Common::OctetsStream& marshal(Common::OctetsStream& os) const override;
    // A stated length above MAX_LIST_LENGTH raises MarshalException like a short body.
    Common::OctetsStream& unmarshal(Common::OctetsStream& os) override;
    Ref<IO::Protocol> Clone() const override { return MakeRef<DirInfo>(*this); }
};

}  // namespace VASK
