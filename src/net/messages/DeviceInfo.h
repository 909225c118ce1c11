/*
 * Holds the device texts as separate octets and publishes their order through Fields(), which both
 * marshalling directions follow.
 */
#pragma once
// VASK::DeviceInfo: the device record carried inside the login response, seventeen UTF-8 texts.

#include <array>

#include "net/Marshal.h"
#include "net/OctetsStream.h"

namespace VASK {

// A new member must also be entered in Fields(), with the array size raised, or it is neither sent
// nor read.
class DeviceInfo : public Common::Marshal {
public:
    Common::Octets appid;
    Common::Octets client_version;
    Common::Octets client_res_version;
    Common::Octets channel_id;
    Common::Octets sub_channel;
    Common::Octets sdk_device_id;
    Common::Octets platform;
    Common::Octets device_model;
    Common::Octets device_name;
    Common::Octets device_type;
    Common::Octets device_unique_identifier;
    Common::Octets operating_system;
    // Counts and sizes are held as octets like the other fields, not as integers.
    Common::Octets processor_count;
    Common::Octets system_memory_size;
    Common::Octets mac;
    Common::Octets ext;
    Common::Octets channel_ext;

    // The fields in wire order.
    static const std::array<Common::Octets DeviceInfo::*, 17>& Fields();

    Common::OctetsStream& marshal(Common::OctetsStream& os) const override;
    Common::OctetsStream& unmarshal(Common::OctetsStream& os) override;
    // Returns a copy by value, unlike Clone of the protocol messages, which gives a Ref to a new
    // object.
    DeviceInfo Clone() const { return *this; }
};

}  // namespace VASK
