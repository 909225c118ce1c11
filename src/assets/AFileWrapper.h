#pragma once
// AFileWrapper: every call into the native pack system, with the conversions of paths (UTF-8 with one
// terminating zero; lengths count that zero) and the ownership rules of the native file buffers: a
// buffer from af_ReadFileAllBytes / af_ReadSepFileAllBytes goes back through exp_af_ReleaseFileBuffer
// exactly once, also after a failed read.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/Ref.h"
#include "system/Text/Encoding.h"

class AFileWrapper {
public:
    class AFileMemoryStream;

    static constexpr const char* DLL_NAME = "Velmora";

    // UTF-8 bytes of `str` followed by one zero byte. StringToAnsi is the same conversion.
    static std::vector<char> StringToAnsiUtf8(std::string_view str);
    static std::vector<char> StringToAnsi(std::string_view str) { return StringToAnsiUtf8(str); }
    // The bytes up to the first zero (empty for a null pointer).
    static std::string readUtf8NullEndString(const char* pointer);

    static bool af_InitPackageLayer(int32_t layerIndex, std::string_view str, bool bAllowSepfile);
    static bool af_SetBaseDir(std::string_view str) { return af_InitPackageLayer(0, str, true); }
    static void exp_af_SetReadOnly(int32_t layerIndex, bool b);
    static void exp_af_SetKeepFullPath(int32_t layerIndex, bool b);
    static void exp_af_SetAlgorithmID(int32_t id);
    static bool af_OpenFilePackage(int32_t layerIndex, std::string_view pckFile, std::string_view folder);
    static void exp_af_CloseAllFilePackages();
    static void exp_af_CloseAllPackagesOfLayer(int32_t layerIndex);
    static bool exp_af_IsFileExist(std::string_view strFilePath);
    static bool exp_af_Initialize();
    static bool exp_af_Finalize();

    // Whole file through the layers, in a native buffer the caller gives back with exp_af_ReleaseFileBuffer.
    static bool af_ReadFileAllBytes(std::string_view path, uint8_t*& pData, int32_t& nLength);
    // Whole ordinary file at a full path, in a native buffer (same rule).
    static bool af_ReadSepFileAllBytes(std::string_view path, uint8_t*& pData, int32_t& nLength);
    static void exp_af_ReleaseFileBuffer(uint8_t* pBuffer);

    // A copy of the whole file; nullopt when the pack system cannot read it.
    static std::optional<std::vector<uint8_t>> af_ReadFileAllBytes(std::string_view path);
    // A copy of the whole file; throws System::IO::IOException "failed to read file: <path>".
    static std::vector<uint8_t> af_ReadAllBytes(std::string_view path);
    // The file decoded with `encoding` (a leading byte-order mark stays in the text as U+FEFF);
    // throws like af_ReadAllBytes. The one-argument form decodes as UTF-8.
    static std::string af_ReadAllText(std::string_view path, const System::Text::Encoding& encoding);
    static std::string af_ReadAllText(std::string_view path);
    // A stream over the native buffer, which the stream owns from then on; throws like af_ReadAllBytes.
    static Ref<AFileMemoryStream> af_OpenRead(std::string_view path);

    // Where the file's bytes lie. On success the name is an ordinary file: the pack (with the offset
    // of the first byte and the length) for a stored file, the loose file itself (offset 0, negative
    // length), unused for a compressed file. On failure the name is nullopt.
    static bool exp_af_GetFileInfoInRealPckFile(std::string_view strFilePath,
                                                std::optional<std::string>& strPckFileName, int64_t& pckFileOffset,
                                                int64_t& fileLen, bool& isCompressed);

    static int32_t gifConvertPng(std::string_view str);

    static const std::string& PckDebugDir() { return m_pckDebugDir; }
    static void SetPckDebugDir(std::string value) { m_pckDebugDir = std::move(value); }
    static const std::string& PreviewDir() { return m_previewDir; }
    static void SetPreviewDir(std::string value) { m_previewDir = std::move(value); }

private:
    static inline std::string m_pckDebugDir;
    static inline std::string m_previewDir;
    // The 1024-byte name buffer of the location query: made on first use, kept for the process.
    static inline char* s_GetFileInfoInRealPckFile_buf = nullptr;
    static inline std::mutex s_GetFileInfoInRealPckFile_lock;
};
