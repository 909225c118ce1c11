// Entry points of the pack system. Texts come in as zero-terminated UTF-8; where a length goes with a
// path it counts the terminating zero. Booleans cross as 32-bit integers, non-zero meaning true.
#include <cstdint>
#include <strings.h>

#include <cstring>
#include <string>
#include <string_view>

#include "native/Export.h"
#include "native/GifToPng.h"
#include "native/PackSystem.h"
#include "native/Runtime.h"
#include "native/walkmap/PackedWalkMap.h"

using Velmora::PackSystem;

namespace {

constexpr size_t kNameBufferSize = 1024;

std::string_view Text(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// A text with its byte count (the zero included): never reads past `length` bytes.
std::string_view Text(const char* text, int32_t length) {
    if (text == nullptr || length <= 0) return {};
    return std::string_view(text, strnlen(text, static_cast<size_t>(length)));
}

}  // namespace

VELMORA_API int32_t exp_af_Initialize() { return 1; }

VELMORA_API int32_t exp_af_Finalize() {
    PackSystem::Instance().Finalize();
    return 1;
}

VELMORA_API void exp_af_SetAlgorithmID(int32_t id) { PackSystem::Instance().SetAlgorithmID(id); }

VELMORA_API int32_t exp_af_InitPackageLayer(int32_t layer, const char* path, int32_t allowSepFile) {
    return PackSystem::Instance().InitPackageLayer(layer, Text(path), allowSepFile != 0) ? 1 : 0;
}

VELMORA_API void exp_af_SetReadOnly(int32_t layer, int32_t readOnly) {
    PackSystem::Instance().SetReadOnly(layer, readOnly != 0);
}

VELMORA_API void exp_af_SetKeepFullPath(int32_t layer, int32_t keepFullPath) {
    PackSystem::Instance().SetKeepFullPath(layer, keepFullPath != 0);
}

VELMORA_API int32_t exp_af_OpenFilePackage(int32_t layer, const char* pack, int32_t packLength, const char* folder,
                                           int32_t folderLength) {
    const std::string_view folderName = Text(folder, folderLength);
    if (!PackSystem::Instance().OpenFilePackage(layer, Text(pack, packLength), folderName)) return 0;
    // The walk map travels in its own pack: it is loaded once that pack is open.
    if (strcasecmp(std::string(folderName).c_str(), Velmora::kWalkMapFolder) == 0) Velmora::LoadPackedWalkMap();
    return 1;
}

VELMORA_API void exp_af_CloseAllFilePackages() { PackSystem::Instance().CloseAllFilePackages(); }

VELMORA_API void exp_af_CloseAllPackagesOfLayer(int32_t layer) {
    PackSystem::Instance().CloseAllPackagesOfLayer(layer);
}

VELMORA_API int32_t exp_af_IsFileExist(const char* path) {
    return PackSystem::Instance().IsFileExist(Text(path)) ? 1 : 0;
}

VELMORA_API int32_t exp_af_ReadFileAllBytes(const char* path, int32_t pathLength, uint8_t** data, int32_t* length) {
    return PackSystem::Instance().ReadFileAllBytes(Text(path, pathLength), data, length) ? 1 : 0;
}

VELMORA_API int32_t exp_af_ReadSepFileAllBytes(const char* path, int32_t pathLength, uint8_t** data, int32_t* length) {
    return PackSystem::ReadSepFileAllBytes(Text(path, pathLength), data, length) ? 1 : 0;
}

VELMORA_API void exp_af_ReleaseFileBuffer(void* buffer) { PackSystem::ReleaseFileBuffer(buffer); }

// Diagnostics: how many file buffers were handed out and given back, and how many releases passed null.
VELMORA_API void exp_af_GetBufferCounters(int64_t* handedOut, int64_t* released, int64_t* nullReleases) {
    int64_t out = 0, back = 0, none = 0;
    PackSystem::BufferCounters(out, back, none);
    if (handedOut != nullptr) *handedOut = out;
    if (released != nullptr) *released = back;
    if (nullReleases != nullptr) *nullReleases = none;
}

VELMORA_API int32_t exp_af_GetFileInfoInRealPckFile(const char* path, char* nameBuffer, int64_t* offset,
                                                    int64_t* length, int32_t* compressed) {
    if (nameBuffer == nullptr || offset == nullptr || length == nullptr || compressed == nullptr) return 0;
    nameBuffer[0] = '\0';
    std::string fileName;
    int64_t at = 0;
    int64_t size = 0;
    bool isCompressed = false;
    if (!PackSystem::Instance().GetFileInfo(Text(path), fileName, at, size, isCompressed)) return 0;
    if (fileName.size() >= kNameBufferSize) {
        Velmora::Log(0, "exp_af_GetFileInfoInRealPckFile: the file name of '" + std::string(Text(path)) + "' is " +
                            std::to_string(fileName.size()) + " bytes, more than the 1023 the buffer holds");
        return 0;
    }
    std::memcpy(nameBuffer, fileName.c_str(), fileName.size() + 1);
    *offset = at;
    *length = size;
    *compressed = isCompressed ? 1 : 0;
    return 1;
}

// The GIF's first image as a PNG beside it; 0 when converted, a negative GifToPngResult otherwise.
VELMORA_API int32_t gifConvertPng(const char* path) {
    return static_cast<int32_t>(Velmora::GifToPng::Convert(std::string(Text(path))));
}
