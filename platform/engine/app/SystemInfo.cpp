/*
 * Answers device queries from three static records, each built on first use: Info for identity and
 * graphics names, Capabilities for the wider feature list, and GraphicsSupport for image effects
 * and render textures. The helpers at the top fill the first two from system calls and files, with
 * a fixed or empty fallback when the system gives no answer. Setters overwrite single fields in
 * place, and Reset rebuilds all three records.
 */
#include "engine/app/SystemInfo.h"

#include <algorithm>
#include <set>

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <thread>

namespace VornicEngine {
namespace {

std::string HostName() {
    char buffer[256] = {};
    // One byte is kept back from the call, so the zeroed buffer stays terminated even when the
    // name fills the rest.
    if (gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0') return "localhost";
    return buffer;
}

std::string OperatingSystemText() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

// The machine id of systemd hosts; a stable, per-machine value. Empty when the file is missing.
std::string MachineId() {
    // The first file with a non-empty first line wins; the second path is tried when the first is
    // missing or empty.
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    return {};
}

int32_t MemoryMegabytes() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram counts units of mem_unit bytes, so it is widened before the product. For example,
    // 2097152 units of 4096 bytes are 8589934592 bytes, which gives 8192 megabytes.
    const unsigned long long bytes = static_cast<unsigned long long>(info.totalram) * info.mem_unit;
    return static_cast<int32_t>(bytes / (1024ull * 1024ull));
}

int32_t Processors() {
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    if (n > 0) return static_cast<int32_t>(n);
    // Reached when sysconf cannot tell. hardware_concurrency may answer 0 for unknown, so 1 is the
    // least this method returns.
    const unsigned hc = std::thread::hardware_concurrency();
    return hc > 0 ? static_cast<int32_t>(hc) : 1;
}

// A field of /proc/cpuinfo's first processor ("model name", "cpu MHz"), or empty.
std::string CpuInfoField(const std::string& field) {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // A match counts only at the start of the line. From "cpu MHz : 2400.000" the code below
        // skips the colon and the blanks after it and returns "2400.000".
        if (line.rfind(field, 0) != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

int32_t ProcessorMegahertz() {
    const std::string mhz = CpuInfoField("cpu MHz");
    try {
        // The cast drops the fraction, so "2893.202" gives 2893. Text that does not start with a
        // number makes stod throw and ends as 0.
        return mhz.empty() ? 0 : static_cast<int32_t>(std::stod(mhz));
    } catch (const std::exception&) {
        return 0;
    }
}

SystemInfo::Capabilities MachineCapabilities() {
    SystemInfo::Capabilities caps;
    // Only the two processor fields are read from the machine; the others keep the defaults
    // declared in the header.
    caps.processorType = CpuInfoField("model name");
    if (caps.processorType.empty()) caps.processorType = "unknown";
    caps.processorFrequency = ProcessorMegahertz();
    return caps;
}

// The member initializers do the querying, so constructing an Info reads the machine afresh. Reset
// relies on this.
struct Info {
    std::string deviceModel = "Vornic Headless Device";
    std::string deviceName = HostName();
    std::string deviceUniqueIdentifier = MachineId();
    std::string operatingSystem = OperatingSystemText();
    int32_t processorCount = Processors();
    int32_t systemMemorySize = MemoryMegabytes();
    std::string graphicsDeviceName = "Null Device";
    std::string graphicsDeviceVendor = "Vornic";
    std::string graphicsDeviceVersion = "NULL 1.0 [headless]";
    int32_t graphicsMemorySize = 0;
    int32_t graphicsShaderLevel = 0;
};

Info& State() {
    static Info info;
    return info;
}

}  // namespace

// The string getters return references into the shared record, so a later setter or Reset changes
// what a caller holding one sees. Copy the string to keep the old value.
const std::string& SystemInfo::deviceModel() { return State().deviceModel; }
const std::string& SystemInfo::deviceName() { return State().deviceName; }
const std::string& SystemInfo::deviceUniqueIdentifier() { return State().deviceUniqueIdentifier; }
const std::string& SystemInfo::operatingSystem() { return State().operatingSystem; }
int32_t SystemInfo::processorCount() { return State().processorCount; }
int32_t SystemInfo::systemMemorySize() { return State().systemMemorySize; }
const std::string& SystemInfo::graphicsDeviceName() { return State().graphicsDeviceName; }
const std::string& SystemInfo::graphicsDeviceVendor() { return State().graphicsDeviceVendor; }
const std::string& SystemInfo::graphicsDeviceVersion() { return State().graphicsDeviceVersion; }
int32_t SystemInfo::graphicsMemorySize() { return State().graphicsMemorySize; }
int32_t SystemInfo::graphicsShaderLevel() { return State().graphicsShaderLevel; }

void SystemInfo::SetdeviceModel(std::string value) { State().deviceModel = std::move(value); }
void SystemInfo::SetdeviceName(std::string value) { State().deviceName = std::move(value); }
void SystemInfo::SetdeviceUniqueIdentifier(std::string value) { State().deviceUniqueIdentifier = std::move(value); }
void SystemInfo::SetoperatingSystem(std::string value) { State().operatingSystem = std::move(value); }
void SystemInfo::SetgraphicsDeviceName(std::string value) { State().graphicsDeviceName = std::move(value); }
void SystemInfo::SetgraphicsDeviceVendor(std::string value) { State().graphicsDeviceVendor = std::move(value); }
void SystemInfo::SetgraphicsDeviceVersion(std::string value) { State().graphicsDeviceVersion = std::move(value); }
void SystemInfo::SetgraphicsMemorySize(int32_t megabytes) { State().graphicsMemorySize = megabytes; }
void SystemInfo::SetgraphicsShaderLevel(int32_t level) { State().graphicsShaderLevel = level; }
namespace {

struct GraphicsSupport {
    bool imageEffects = true;
    bool renderTextures = true;
    std::set<RenderTextureFormat> unsupportedFormats;
};

GraphicsSupport& Support() {
    static GraphicsSupport support;
    return support;
}

}  // namespace

bool SystemInfo::supportsImageEffects() { return Support().imageEffects; }
void SystemInfo::SetsupportsImageEffects(bool supported) { Support().imageEffects = supported; }
bool SystemInfo::supportsRenderTextures() { return Support().renderTextures; }
void SystemInfo::SetsupportsRenderTextures(bool supported) { Support().renderTextures = supported; }
bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    // With render textures switched off no format is supported, whatever the set holds. The set
    // itself is kept and counts again once the switch is back on.
    return Support().renderTextures && Support().unsupportedFormats.count(format) == 0;
}
// The set holds the exceptions only, so a format nobody has mentioned is supported. Repeating a
// call changes nothing.
void SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat format, bool supported) {
    if (supported) {
        Support().unsupportedFormats.erase(format);
    } else {
        Support().unsupportedFormats.insert(format);
    }
}

// Hands out the record itself for callers to edit, so a change made through the reference shows in
// the header's getters at once.
SystemInfo::Capabilities& SystemInfo::capabilities() {
    static Capabilities caps = MachineCapabilities();
    return caps;
}

bool SystemInfo::SupportsTextureFormat(TextureFormat format) {
    const auto& unsupported = capabilities().unsupportedTextureFormats;
    return std::find(unsupported.begin(), unsupported.end(), format) == unsupported.end();
}

void SystemInfo::Reset() {
    // Assigns into the existing objects, so references obtained earlier stay valid and show the
    // fresh values.
    State() = Info{};
    capabilities() = MachineCapabilities();
    Support() = GraphicsSupport{};
}

}  // namespace VornicEngine
