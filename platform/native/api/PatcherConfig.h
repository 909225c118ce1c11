#pragma once
// The configuration record Patcher_init takes by value: one declaration for the native library that
// reads it and the application that fills it, so that the two cannot drift apart.

#include <cstddef>
#include <cstdint>

namespace Velmora::Patcher {

// 104 bytes. Texts are NUL-terminated UTF-16, owned by the caller for the call only; a null address
// is an absent text.
struct ConfigRecord {
    int32_t minimumVersion;
    int32_t resBaseVersion;
    const char16_t* resBasePath;
    const char16_t* resourcePath;
    const char16_t* cachePath;
    const char16_t* stringTableContent;
    const char16_t* packprefix;
    const char16_t* packext;
    const char16_t* project;
    const char16_t* address;
    const char16_t* backup_address;
    const char16_t* backup_ip;
    const char16_t* newVersionFromDirInfo;
    int32_t isEvaluation;
    int32_t patchType;
};
static_assert(sizeof(ConfigRecord) == 104, "the configuration record is 104 bytes");
static_assert(offsetof(ConfigRecord, isEvaluation) == 96 && offsetof(ConfigRecord, patchType) == 100);

}  // namespace Velmora::Patcher
