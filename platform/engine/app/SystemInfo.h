#pragma once
// VornicEngine::SystemInfo: what the device is. Linux answers the processor count, memory size,
// operating system, host name and machine id; the graphics device and the model come from settings.
// A setting, once given, wins over the machine's own value. The graphics support flags (image
// effects, render textures and their formats) are true until a test or the settings say otherwise.
// The other capabilities are those of a headless handheld with a null graphics device; tests and the
// settings change them through capabilities().

#include <cstdint>
#include <string>

#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/render/TextureFormat.h"

namespace VornicEngine {

enum class OperatingSystemFamily : int32_t { Other = 0, MacOSX = 1, Windows = 2, Linux = 3 };
enum class GraphicsDeviceType : int32_t { Null = 4, OpenGLES2 = 8, OpenGLES3 = 11, OpenGLCore = 17, Vulkan = 21 };
// Flags: which texture copies the device does.
enum class CopyTextureSupport : int32_t {
    None = 0,
    Basic = 1,
    Copy3D = 2,
    DifferentTypes = 4,
    TextureToRT = 8,
    RTToTexture = 16
};
enum class NPOTSupport : int32_t { None = 0, Restricted = 1, Full = 2 };
enum class DeviceType : int32_t { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

class SystemInfo {
public:
    // What the device reports beyond the values above.
    struct Capabilities {
        std::string processorType;       // the processor's model name, from /proc/cpuinfo
        int32_t processorFrequency = 0;  // megahertz, from /proc/cpuinfo (0 when it does not say)
        int32_t graphicsDeviceID = 0;
        int32_t graphicsDeviceVendorID = 0;
        int32_t graphicsPixelFillrate = -1;  // -1: not known
        int32_t supportedRenderTargetCount = 1;
        int32_t supportsStencil = 1;
        int32_t maxTextureSize = 8192;
        bool supportsVertexPrograms = true;
        bool graphicsMultiThreaded = false;
        bool supportsShadows = true;
        bool supportsRawShadowDepthSampling = true;
        bool supportsMotionVectors = false;
        bool supportsRenderToCubemap = true;
        bool supports3DTextures = true;
        bool supports2DArrayTextures = true;
        bool supportsCubemapArrayTextures = false;
        bool supportsComputeShaders = false;
        bool supportsInstancing = false;
        bool supportsSparseTextures = false;
        bool usesReversedZBuffer = false;
        bool supportsAccelerometer = true;
        bool supportsGyroscope = true;
        bool supportsLocationService = false;
        bool supportsVibration = true;
        bool supportsAudio = true;
        OperatingSystemFamily operatingSystemFamily = OperatingSystemFamily::Linux;
        GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
        CopyTextureSupport copyTextureSupport = CopyTextureSupport::Basic;
        NPOTSupport npotSupport = NPOTSupport::Full;
        DeviceType deviceType = DeviceType::Handheld;
        // Texture formats the device cannot sample (every other one it can).
        std::vector<TextureFormat> unsupportedTextureFormats;
    };
    static Capabilities& capabilities();

    static const std::string& processorType() { return capabilities().processorType; }
    static int32_t processorFrequency() { return capabilities().processorFrequency; }
    static int32_t graphicsDeviceID() { return capabilities().graphicsDeviceID; }
    static int32_t graphicsDeviceVendorID() { return capabilities().graphicsDeviceVendorID; }
    static int32_t graphicsPixelFillrate() { return capabilities().graphicsPixelFillrate; }
    static int32_t supportedRenderTargetCount() { return capabilities().supportedRenderTargetCount; }
    static int32_t supportsStencil() { return capabilities().supportsStencil; }
    static int32_t maxTextureSize() { return capabilities().maxTextureSize; }
    static bool supportsVertexPrograms() { return capabilities().supportsVertexPrograms; }
    static bool graphicsMultiThreaded() { return capabilities().graphicsMultiThreaded; }
    static bool supportsShadows() { return capabilities().supportsShadows; }
    static bool supportsRawShadowDepthSampling() { return capabilities().supportsRawShadowDepthSampling; }
    static bool supportsMotionVectors() { return capabilities().supportsMotionVectors; }
    static bool supportsRenderToCubemap() { return capabilities().supportsRenderToCubemap; }
    static bool supports3DTextures() { return capabilities().supports3DTextures; }
    static bool supports2DArrayTextures() { return capabilities().supports2DArrayTextures; }
    static bool supportsCubemapArrayTextures() { return capabilities().supportsCubemapArrayTextures; }
    static bool supportsComputeShaders() { return capabilities().supportsComputeShaders; }
    static bool supportsInstancing() { return capabilities().supportsInstancing; }
    static bool supportsSparseTextures() { return capabilities().supportsSparseTextures; }
    static bool usesReversedZBuffer() { return capabilities().usesReversedZBuffer; }
    static bool supportsAccelerometer() { return capabilities().supportsAccelerometer; }
    static bool supportsGyroscope() { return capabilities().supportsGyroscope; }
    static bool supportsLocationService() { return capabilities().supportsLocationService; }
    static bool supportsVibration() { return capabilities().supportsVibration; }
    static bool supportsAudio() { return capabilities().supportsAudio; }
    static OperatingSystemFamily operatingSystemFamily() { return capabilities().operatingSystemFamily; }
    static GraphicsDeviceType graphicsDeviceType() { return capabilities().graphicsDeviceType; }
    static CopyTextureSupport copyTextureSupport() { return capabilities().copyTextureSupport; }
    static NPOTSupport npotSupport() { return capabilities().npotSupport; }
    static DeviceType deviceType() { return capabilities().deviceType; }
    static bool SupportsTextureFormat(TextureFormat format);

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
