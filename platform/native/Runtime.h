#pragma once
// Shared state of the native library's runtime set-up, for the library's own families.

#include <cstdint>
#include <string>

namespace Velmora {

// The application's log callbacks, with the engine log's type codes.
constexpr int32_t kLogError = 0;
constexpr int32_t kLogAssert = 1;
constexpr int32_t kLogWarning = 2;
constexpr int32_t kLogMessage = 3;
constexpr int32_t kLogException = 4;
using LogCallback = void (*)(int32_t type, const char* text);
using ExceptionCallback = void (*)(const char* text);

// The data path given by setupAssetFILEWrapper; "assets://" paths are read under it.
std::string AssetDataPath();
// Reports through the application's callbacks; silently nothing before they are set.
void Log(int32_t type, const std::string& text);
void LogException(const std::string& text);
bool IsDebugBuild();

}  // namespace Velmora
