#pragma once
// What the telemetry client knows of the device. Each fact is read once and then stays the same
// for the whole run, as the client's callers rely on.

#include <string>

namespace Velmora::Telemetry {

class DeviceFacts {
public:
    static const DeviceFacts& Instance();

    // A random version-4 UUID made at the first call of the run.
    const std::string& Uuid() const { return m_uuid; }
    // The MAC address of the first network interface that has one ("02:00:00:00:00:00" without).
    const std::string& MacAddress() const { return m_mac; }
    // The kernel's name and release, "Linux 6.1.0".
    const std::string& OsVersion() const { return m_osVersion; }
    // The machine type and the processor model.
    const std::string& HardwareInfo() const { return m_hardware; }

private:
    DeviceFacts();

    std::string m_uuid;
    std::string m_mac;
    std::string m_osVersion;
    std::string m_hardware;
};

}  // namespace Velmora::Telemetry
