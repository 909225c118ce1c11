// Any bytes as the two XML platform configuration files (split at the first zero byte: platform.xml,
// then all_platform_config.xml): every query answers, or throws one of the platform's errors naming
// the file; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/services/PlatformConfig.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    VornicEngine::Debug::SetEchoToStandardError(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string platform = input.substr(0, split);
    const std::string all = split == std::string::npos ? std::string() : input.substr(split + 1);
    PlatformConfig::SetFileReader([&](const std::string& path) {
        return path.find(PlatformConfig::AllPlatformConfigFile) != std::string::npos ? all : platform;
    });
    try {
        PlatformConfig::GetPlatForm();
        PlatformConfig::GetSpecialRegion();
        PlatformConfig::GetAllConfig();
        PlatformConfig::GetConfig("dir_server");
        PlatformConfig::GetExpansionPackInfoList();
    } catch (const System::Exception&) {}
    PlatformConfig::SetFileReader(nullptr);
    return 0;
}
