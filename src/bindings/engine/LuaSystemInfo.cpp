// The binding of VornicEngine.SystemInfo: the device, its processor, memory, graphics device and
// sensors, and the two format queries, all static.
#include "bindings/engine/EngineBindings.h"

#include <string>

#include "engine/app/SystemInfo.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::SystemInfo;

// SystemInfo is no script object: only its static members are bound.
const System::Type& SystemInfoType() {
    // SystemInfo has no type of its own to offer, so one is made here with System::Object as its
    // base. It is built once, on the first call, and C++ makes that safe when several threads
    // arrive together. Later calls return the same object, so its address can be kept.
    static const System::Type s_type("VornicEngine.SystemInfo", &System::Object::StaticType());
    return s_type;
}

// The marker of identifiers a device does not give is fixed; the engine is not asked.
std::string UnsupportedIdentifier() { return "n/a"; }

// The device's unique identifier crosses to the scripts only through its getter and is never logged here.
constexpr LuaFunctionEntry kSystemInfoFunctions[] = {
    {"get_operatingSystem", &WrapStatic<&SystemInfo::operatingSystem>},
    {"get_operatingSystemFamily", &WrapStatic<&SystemInfo::operatingSystemFamily>},
    {"get_processorType", &WrapStatic<&SystemInfo::processorType>},
    {"get_processorFrequency", &WrapStatic<&SystemInfo::processorFrequency>},
    {"get_processorCount", &WrapStatic<&SystemInfo::processorCount>},
    {"get_systemMemorySize", &WrapStatic<&SystemInfo::systemMemorySize>},
    {"get_graphicsMemorySize", &WrapStatic<&SystemInfo::graphicsMemorySize>},
    {"get_graphicsDeviceName", &WrapStatic<&SystemInfo::graphicsDeviceName>},
    {"get_graphicsDeviceVendor", &WrapStatic<&SystemInfo::graphicsDeviceVendor>},
    {"get_graphicsDeviceID", &WrapStatic<&SystemInfo::graphicsDeviceID>},
    {"get_graphicsDeviceVendorID", &WrapStatic<&SystemInfo::graphicsDeviceVendorID>},
    {"get_graphicsDeviceType", &WrapStatic<&SystemInfo::graphicsDeviceType>},
    {"get_graphicsDeviceVersion", &WrapStatic<&SystemInfo::graphicsDeviceVersion>},
    {"get_graphicsShaderLevel", &WrapStatic<&SystemInfo::graphicsShaderLevel>},
    {"get_graphicsPixelFillrate", &WrapStatic<&SystemInfo::graphicsPixelFillrate>},
    {"get_supportsVertexPrograms", &WrapStatic<&SystemInfo::supportsVertexPrograms>},
    {"get_graphicsMultiThreaded", &WrapStatic<&SystemInfo::graphicsMultiThreaded>},
    {"get_supportsShadows", &WrapStatic<&SystemInfo::supportsShadows>},
    {"get_supportsRawShadowDepthSampling", &WrapStatic<&SystemInfo::supportsRawShadowDepthSampling>},
    {"get_supportsRenderTextures", &WrapStatic<&SystemInfo::supportsRenderTextures>},
    {"get_supportsMotionVectors", &WrapStatic<&SystemInfo::supportsMotionVectors>},
    {"get_supportsRenderToCubemap", &WrapStatic<&SystemInfo::supportsRenderToCubemap>},
    {"get_supportsImageEffects", &WrapStatic<&SystemInfo::supportsImageEffects>},
    {"get_supports3DTextures", &WrapStatic<&SystemInfo::supports3DTextures>},
    {"get_supports2DArrayTextures", &WrapStatic<&SystemInfo::supports2DArrayTextures>},
    {"get_supportsCubemapArrayTextures", &WrapStatic<&SystemInfo::supportsCubemapArrayTextures>},
    {"get_copyTextureSupport", &WrapStatic<&SystemInfo::copyTextureSupport>},
    {"get_supportsComputeShaders", &WrapStatic<&SystemInfo::supportsComputeShaders>},
    {"get_supportsInstancing", &WrapStatic<&SystemInfo::supportsInstancing>},
    {"get_supportsSparseTextures", &WrapStatic<&SystemInfo::supportsSparseTextures>},
    {"get_supportedRenderTargetCount", &WrapStatic<&SystemInfo::supportedRenderTargetCount>},
    {"get_usesReversedZBuffer", &WrapStatic<&SystemInfo::usesReversedZBuffer>},
    {"get_supportsStencil", &WrapStatic<&SystemInfo::supportsStencil>},
    {"get_npotSupport", &WrapStatic<&SystemInfo::npotSupport>},
    {"get_deviceUniqueIdentifier", &WrapStatic<&SystemInfo::deviceUniqueIdentifier>},
    {"get_deviceName", &WrapStatic<&SystemInfo::deviceName>},
    {"get_deviceModel", &WrapStatic<&SystemInfo::deviceModel>},
    {"get_supportsAccelerometer", &WrapStatic<&SystemInfo::supportsAccelerometer>},
    {"get_supportsGyroscope", &WrapStatic<&SystemInfo::supportsGyroscope>},
    {"get_supportsLocationService", &WrapStatic<&SystemInfo::supportsLocationService>},
    {"get_supportsVibration", &WrapStatic<&SystemInfo::supportsVibration>},
    {"get_supportsAudio", &WrapStatic<&SystemInfo::supportsAudio>},
    {"get_deviceType", &WrapStatic<&SystemInfo::deviceType>},
    {"get_maxTextureSize", &WrapStatic<&SystemInfo::maxTextureSize>},
    {"get_unsupportedIdentifier", &WrapStatic<&UnsupportedIdentifier>},
    {"SupportsRenderTextureFormat", &WrapStatic<&SystemInfo::SupportsRenderTextureFormat>},
    {"SupportsTextureFormat", &WrapStatic<&SystemInfo::SupportsTextureFormat>},
};

}  // namespace

// Callers share one binding for the whole run: the first call builds it and later calls return a
// reference to it. The function table it is made from is a constexpr array at namespace scope, so
// its entries exist before the first call and stay valid until the program ends. No call order has
// to be kept between this function and SystemInfoType.
const LuaClassBinding& LuaSystemInfo::Binding() {
    // The three arguments are the function that yields the type, the class name and the function
    // table. The name is written here and again in SystemInfoType as separate literals, and
    // nothing in this code checks that they agree, so change both together. The table is passed as
    // a whole array with no separate count, so a new entry needs no change here. Metamethods and
    // the no-argument-call mode take their defaults. The table holds getters and the two format
    // queries but no setters, so scripts can read these values and not assign them.
    static const LuaClassBinding s_binding{&SystemInfoType, "VornicEngine.SystemInfo", kSystemInfoFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
