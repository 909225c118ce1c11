#pragma once
// VornicEngine::SystemInfo: what the device is. Linux answers the processor count, memory size,
// operating system, host name and machine id; the graphics device and the model come from settings.
// A setting, once given, wins over the machine's own value. The graphics support flags (image
// effects, render textures and their formats) are true until a test or the settings say otherwise.

#include <cstdint>
#include <string>

#include "engine/RenderTexture.h"

namespace VornicEngine {

class SystemInfo {
public:
    static const std::string& deviceModel();
    static const std::string& deviceName();
    static const std::string& deviceUniqueIdentifier();
    static const std::string& operatingSystem();
    static int32_t processorCount();
    // Megabytes of physical memory.
    static int32_t systemMemorySize();
    static const std::string& graphicsDeviceName();
    static const std::string& graphicsDeviceVendor();
    static const std::string& graphicsDeviceVersion();
    static int32_t graphicsMemorySize();
    static int32_t graphicsShaderLevel();

    static void SetdeviceModel(std::string value);
    static void SetdeviceName(std::string value);
    static void SetdeviceUniqueIdentifier(std::string value);
    static void SetoperatingSystem(std::string value);
    static void SetgraphicsDeviceName(std::string value);
    static void SetgraphicsDeviceVendor(std::string value);
    static void SetgraphicsDeviceVersion(std::string value);
    static void SetgraphicsMemorySize(int32_t megabytes);
    static void SetgraphicsShaderLevel(int32_t level);
    static bool supportsImageEffects();
    static void SetsupportsImageEffects(bool supported);
    static bool supportsRenderTextures();
    static void SetsupportsRenderTextures(bool supported);
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    static void SetRenderTextureFormatSupported(RenderTextureFormat format, bool supported);

    // Back to the machine's values and the defaults.
    static void Reset();
};

}  // namespace VornicEngine
