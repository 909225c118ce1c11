/*
 * Writes and reads the directory reply, refusing an oversized length before it reaches its field.
 * On reading, each stated length passes through TakeListLength, which throws and so ends the
 * decode at the first one over the bound. A prototype is also registered during static
 * initialisation; the comma expression yields true, so the call can sit in the initialiser of a
 * bool.
 */
#include "net/messages/DirInfo.h"

#include "net/NetLog.h"

namespace VASK {
namespace {

uint32_t TakeListLength(Common::OctetsStream& os, const char* name) {
    uint32_t length = os.unmarshal_uint();
    // The bound is 16 << 20 = 16777216: that length still passes, 16777217 throws.
    if (length > DirInfo::MAX_LIST_LENGTH) {
        const std::string why = std::string("DirInfo: ") + name + " states " + std::to_string(length) +
                                " inflated bytes, more than " + std::to_string(DirInfo::MAX_LIST_LENGTH);
        NetLog::Warning(why);
        throw Common::MarshalException(why);
    }
    return length;
}

// The directory reply is made from the wire by its code: its prototype sits in Protocol's table.
const bool s_registered = (IO::Protocol::Register(DirInfo::PROTOCOL_TYPE, MakeRef<DirInfo>()), true);

}  // namespace

// The first three lists come before their three lengths, whereas each later list is followed at
// once by its own; unmarshal must keep to this order. The lengths are written as they stand, with
// no bound check.
Common::OctetsStream& DirInfo::marshal(Common::OctetsStream& os) const {
    os.marshal(serverList).marshal(version).marshal(patchList);
    os.marshal(serverListLength).marshal(versionLength).marshal(patchListLength);
    os.marshal(patchExp).marshal(patchExpLength);
    os.marshal(patchSwitch).marshal(patchSwitchLength);
    return os.marshal(extraPackageList).marshal(extraPackageLength);
}

Common::OctetsStream& DirInfo::unmarshal(Common::OctetsStream& os) {
    os.unmarshal(serverList);
    os.unmarshal(version);
    os.unmarshal(patchList);
    serverListLength = TakeListLength(os, "serverList");
    versionLength = TakeListLength(os, "version");
    patchListLength = TakeListLength(os, "patchList");
    os.unmarshal(patchExp);
    patchExpLength = TakeListLength(os, "patchExp");
    os.unmarshal(patchSwitch);
    patchSwitchLength = TakeListLength(os, "patchSwitch");
    os.unmarshal(extraPackageList);
    extraPackageLength = TakeListLength(os, "extraPackageList");
    return os;
}

}  // namespace VASK
