/*
 * Writes and reads the device record by walking one table of member pointers, so both directions
 * share the same field order.
 */
#include "net/messages/DeviceInfo.h"

namespace VASK {

// Reordering the entries changes the wire format in both directions. A list with fewer than 17
// entries would still compile and leave null member pointers at the end, which the loops below
// would then dereference.
const std::array<Common::Octets DeviceInfo::*, 17>& DeviceInfo::Fields() {
    static const std::array<Common::Octets DeviceInfo::*, 17> s_fields{
        &DeviceInfo::appid,
        &DeviceInfo::client_version,
        &DeviceInfo::client_res_version,
        &DeviceInfo::channel_id,
        &DeviceInfo::sub_channel,
        &DeviceInfo::sdk_device_id,
        &DeviceInfo::platform,
        &DeviceInfo::device_model,
        &DeviceInfo::device_name,
        &DeviceInfo::device_type,
        &DeviceInfo::device_unique_identifier,
        &DeviceInfo::operating_system,
        &DeviceInfo::processor_count,
        &DeviceInfo::system_memory_size,
        &DeviceInfo::mac,
        &DeviceInfo::ext,
        &DeviceInfo::channel_ext,
    };
    return s_fields;
}

Common::OctetsStream& DeviceInfo::marshal(Common::OctetsStream& os) const {
    for (auto field : Fields()) os.marshal(this->*field);
    return os;
}

Common::OctetsStream& DeviceInfo::unmarshal(Common::OctetsStream& os) {
    for (auto field : Fields()) os.unmarshal(this->*field);
    return os;
}

}  // namespace VASK
