/*
 * Writes and reads the challenge body in one fixed field order, with the resource versions sent as
 * a compact count followed by key and value pairs.
 */
#include "net/messages/Challenge.h"

#include "system/Exception.h"

namespace VASK {

Common::OctetsStream& Challenge::marshal(Common::OctetsStream& os) const {
    os.marshal(nonce).marshal(version).marshal(res_version).marshal(edition);
    os.compact_uint32(static_cast<uint32_t>(resource_versions.size()));
    // A map of {5: 1, 9: 2} goes out as 2, 5, 1, 9, 2; std::map keeps the keys ascending.
    for (const auto& [key, value] : resource_versions) os.marshal(key).marshal(value);
    return os.marshal(algo).marshal(server_time);
}

Common::OctetsStream& Challenge::unmarshal(Common::OctetsStream& os) {
    os.unmarshal(nonce);
    version = os.unmarshal_uint();
    os.unmarshal(res_version);
    os.unmarshal(edition);
    // The map is not cleared first, so reading into an object that already holds one of the keys
    // raises the exception too.
    for (uint32_t n = os.uncompact_uint32(); n > 0; --n) {
        int32_t key = os.unmarshal_int();
        int32_t value = os.unmarshal_int();
        if (!resource_versions.emplace(key, value).second) {
            throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                            std::to_string(key));
        }
    }
    algo = os.unmarshal_sbyte();
    server_time = os.unmarshal_uint();
    return os;
}

}  // namespace VASK
