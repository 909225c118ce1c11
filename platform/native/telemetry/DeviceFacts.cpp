/*
 * Gathers a random identifier, a MAC address and descriptions of the kernel and hardware from
 * Linux system sources. The constructor does all the reading during the first Instance call; the
 * object is const afterwards, so its readers need no lock.
 */
#include "native/telemetry/DeviceFacts.h"

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace Velmora::Telemetry {
namespace {

std::string MakeUuid() {
    std::random_device device;
    std::array<unsigned char, 16> bytes{};
    for (auto& b : bytes) b = static_cast<unsigned char>(device() & 0xFF);
    // Only the top bits are replaced: 0xAB becomes 0x4B here, and 0xFF becomes 0xBF in byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    char hex[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give the usual 8-4-4-4-12 grouping of digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

std::string ReadMac() {
    const std::filesystem::path netDir = "/sys/class/net";
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no names and leads to the fixed
    // address below.
    for (const auto& entry : std::filesystem::directory_iterator(netDir, ec)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting makes the choice repeatable, with eth0 tried before
    // wlan0.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        if (name == "lo") continue;
        std::ifstream in(netDir / name / "address");
        std::string mac;
        // Six hex pairs and five colons make 17 characters, so addresses of other lengths are
        // passed over.
        if (std::getline(in, mac) && mac.size() == 17 && mac != "00:00:00:00:00:00") return mac;
    }
    return "02:00:00:00:00:00";
}

std::string ReadCpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    }
    return {};
}

}  // namespace

const DeviceFacts& DeviceFacts::Instance() {
    static const DeviceFacts facts;
    return facts;
}

DeviceFacts::DeviceFacts() : m_uuid(MakeUuid()), m_mac(ReadMac()) {
    utsname names{};
    if (uname(&names) == 0) {
        m_osVersion = std::string(names.sysname) + " " + names.release;
        m_hardware = names.machine;
    }
    const std::string cpu = ReadCpuModel();
    // The space is added only when uname supplied a machine type, so the text never starts with a
    // blank separator.
    if (!cpu.empty()) m_hardware += (m_hardware.empty() ? "" : " ") + cpu;
}

}  // namespace Velmora::Telemetry
