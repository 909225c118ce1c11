/*
 * Turns C++ calls into calls of the native pack library, passing paths as zero-terminated copies.
 * File contents arrive in native buffers: the out-parameter reads leave the release to their
 * caller, the optional form copies and releases, af_ReadAllBytes turns its nullopt into an
 * exception, and af_ReadAllText decodes the result. af_OpenRead makes no copy and passes the
 * buffer to a stream instead. The location query shares one name buffer between calls, so it runs
 * under a mutex.
 */
#include "assets/AFileWrapper.h"

#include <cstring>
#include <exception>

#include "assets/AFileMemoryStream.h"
#include "system/NativeLibrary.h"
#include "system/Exception.h"

namespace {

// Every entry point of the pack system, bound by name on first call and kept.
const NativeEntry<int32_t (*)()> s_initialize{"exp_af_Initialize"};
const NativeEntry<int32_t (*)()> s_finalize{"exp_af_Finalize"};
const NativeEntry<void (*)(int32_t)> s_setAlgorithmID{"exp_af_SetAlgorithmID"};
const NativeEntry<int32_t (*)(int32_t, const char*, int32_t)> s_initPackageLayer{"exp_af_InitPackageLayer"};
const NativeEntry<void (*)(int32_t, int32_t)> s_setReadOnly{"exp_af_SetReadOnly"};
const NativeEntry<void (*)(int32_t, int32_t)> s_setKeepFullPath{"exp_af_SetKeepFullPath"};
const NativeEntry<int32_t (*)(int32_t, const char*, int32_t, const char*, int32_t)> s_openFilePackage{
    "exp_af_OpenFilePackage"};
const NativeEntry<void (*)()> s_closeAllFilePackages{"exp_af_CloseAllFilePackages"};
const NativeEntry<void (*)(int32_t)> s_closeAllPackagesOfLayer{"exp_af_CloseAllPackagesOfLayer"};
const NativeEntry<int32_t (*)(const char*)> s_isFileExist{"exp_af_IsFileExist"};
const NativeEntry<int32_t (*)(const char*, int32_t, uint8_t**, int32_t*)> s_readFileAllBytes{"exp_af_ReadFileAllBytes"};
const NativeEntry<int32_t (*)(const char*, int32_t, uint8_t**, int32_t*)> s_readSepFileAllBytes{
    "exp_af_ReadSepFileAllBytes"};
const NativeEntry<void (*)(void*)> s_releaseFileBuffer{"exp_af_ReleaseFileBuffer"};
const NativeEntry<int32_t (*)(const char*, char*, int64_t*, int64_t*, int32_t*)> s_getFileInfoInRealPckFile{
    "exp_af_GetFileInfoInRealPckFile"};
const NativeEntry<int32_t (*)(const char*)> s_gifConvertPng{"gifConvertPng"};

constexpr size_t kNameBufferSize = 1024;

// Counts the terminating zero, as the vector holds it: "a.lua" gives 6.
int32_t Length(const std::vector<char>& text) { return static_cast<int32_t>(text.size()); }

[[noreturn]] void FailedToRead(std::string_view path) {
    throw System::IO::IOException("failed to read file: " + std::string(path));
}

// Gives a native buffer back when the scope ends, whatever happens between the read and the copy.
class BufferRelease {
public:
    // Takes the pointer by reference, so the guard can be set up before the read and still see the
    // address the read stores later. The count of exceptions in flight is noted here for the
    // destructor to compare against.
    explicit BufferRelease(uint8_t*& buffer) : m_buffer(buffer), m_uncaught(std::uncaught_exceptions()) {}
    // Releasing can throw when the native library lacks the entry point. Destructors are noexcept
    // by default, so without noexcept(false) that error would end the process instead of reaching
    // the caller.
    ~BufferRelease() noexcept(false) {
        if (m_handedOver) return;
        // An unchanged count means the scope is being left normally, so an error from the release
        // may travel on. A higher count means an exception is unwinding through this scope, where
        // a second one escaping would terminate the process.
        if (std::uncaught_exceptions() == m_uncaught) {
            AFileWrapper::exp_af_ReleaseFileBuffer(m_buffer);
            return;
        }
        // Already unwinding: the error in flight is the one to report.
        try {
            AFileWrapper::exp_af_ReleaseFileBuffer(m_buffer);
        } catch (const std::exception&) {}
    }
    BufferRelease(const BufferRelease&) = delete;
    BufferRelease& operator=(const BufferRelease&) = delete;
    // The buffer now belongs to someone else (a stream that releases it itself).
    void HandOver() { m_handedOver = true; }

private:
    uint8_t*& m_buffer;
    int m_uncaught;
    bool m_handedOver = false;
};

}  // namespace

std::vector<char> AFileWrapper::StringToAnsiUtf8(std::string_view str) {
    // The extra element is the terminating zero, so an empty string still gives one valid byte to
    // point at. The copy is skipped for an empty view because its data pointer may be null.
    std::vector<char> bytes(str.size() + 1, '\0');
    if (!str.empty()) std::memcpy(bytes.data(), str.data(), str.size());
    return bytes;
}

std::string AFileWrapper::readUtf8NullEndString(const char* pointer) {
    return pointer != nullptr ? std::string(pointer, std::strlen(pointer)) : std::string();
}

bool AFileWrapper::af_InitPackageLayer(int32_t layerIndex, std::string_view str, bool bAllowSepfile) {
    // Kept in a named local so that the bytes outlive the native call that reads them; the other
    // wrappers do the same.
    const auto path = StringToAnsi(str);
    return s_initPackageLayer(layerIndex, path.data(), bAllowSepfile ? 1 : 0) != 0;
}

void AFileWrapper::exp_af_SetReadOnly(int32_t layerIndex, bool b) { s_setReadOnly(layerIndex, b ? 1 : 0); }

void AFileWrapper::exp_af_SetKeepFullPath(int32_t layerIndex, bool b) { s_setKeepFullPath(layerIndex, b ? 1 : 0); }

void AFileWrapper::exp_af_SetAlgorithmID(int32_t id) { s_setAlgorithmID(id); }

bool AFileWrapper::af_OpenFilePackage(int32_t layerIndex, std::string_view pckFile, std::string_view folder) {
    const auto pack = StringToAnsi(pckFile);
    const auto name = StringToAnsi(folder);
    return s_openFilePackage(layerIndex, pack.data(), Length(pack), name.data(), Length(name)) != 0;
}

void AFileWrapper::exp_af_CloseAllFilePackages() { s_closeAllFilePackages(); }

void AFileWrapper::exp_af_CloseAllPackagesOfLayer(int32_t layerIndex) { s_closeAllPackagesOfLayer(layerIndex); }

bool AFileWrapper::exp_af_IsFileExist(std::string_view strFilePath) {
    const auto path = StringToAnsi(strFilePath);
    return s_isFileExist(path.data()) != 0;
}

bool AFileWrapper::exp_af_Initialize() { return s_initialize() != 0; }

bool AFileWrapper::exp_af_Finalize() { return s_finalize() != 0; }

bool AFileWrapper::af_ReadFileAllBytes(std::string_view path, uint8_t*& pData, int32_t& nLength) {
    const auto text = StringToAnsi(path);
    // Cleared before the call, so a read that stores nothing leaves null and 0 rather than the
    // caller's old values, and the release that follows even a failed read does not get a stale
    // pointer.
    pData = nullptr;
    nLength = 0;
    return s_readFileAllBytes(text.data(), Length(text), &pData, &nLength) != 0;
}

bool AFileWrapper::af_ReadSepFileAllBytes(std::string_view path, uint8_t*& pData, int32_t& nLength) {
    const auto text = StringToAnsi(path);
    pData = nullptr;
    nLength = 0;
    return s_readSepFileAllBytes(text.data(), Length(text), &pData, &nLength) != 0;
}

void AFileWrapper::exp_af_ReleaseFileBuffer(uint8_t* pBuffer) { s_releaseFileBuffer(pBuffer); }

std::optional<std::vector<uint8_t>> AFileWrapper::af_ReadFileAllBytes(std::string_view path) {
    uint8_t* data = nullptr;
    int32_t length = 0;
    // Declared before the read, so the buffer goes back on the failure return, after the copy, and
    // when allocating the copy throws.
    BufferRelease release(data);
    // A reported success still needs a usable result: a negative length, or a null buffer with a
    // length above 0, counts as a failed read. Null with length 0 is an empty file and yields an
    // empty vector.
    if (!af_ReadFileAllBytes(path, data, length) || length < 0 || (data == nullptr && length > 0)) return std::nullopt;
    // The vector is built before the guard's destructor runs, so the bytes are copied while the
    // buffer is still held.
    return std::vector<uint8_t>(data, data + length);
}

std::vector<uint8_t> AFileWrapper::af_ReadAllBytes(std::string_view path) {
    std::optional<std::vector<uint8_t>> bytes = af_ReadFileAllBytes(path);
    if (!bytes) FailedToRead(path);
    // Moves the vector out of the optional, which saves a second copy of the whole file.
    return std::move(*bytes);
}

std::string AFileWrapper::af_ReadAllText(std::string_view path, const System::Text::Encoding& encoding) {
    return encoding.GetString(af_ReadAllBytes(path));
}

std::string AFileWrapper::af_ReadAllText(std::string_view path) {
    return af_ReadAllText(path, System::Text::Encoding::UTF8());
}

Ref<AFileWrapper::AFileMemoryStream> AFileWrapper::af_OpenRead(std::string_view path) {
    uint8_t* data = nullptr;
    int32_t length = 0;
    {
        // Until the stream owns the buffer, this scope gives it back on every way out.
        BufferRelease release(data);
        if (af_ReadFileAllBytes(path, data, length) && length >= 0 && (data != nullptr || length == 0)) {
            Ref<AFileMemoryStream> stream = MakeRef<AFileMemoryStream>(data, length);
            // Comes after the stream is built: if allocating the stream fails, the guard still
            // holds the buffer and returns it. From here on the stream releases it, and a release
            // by the guard as well would be a second one.
            release.HandOver();
            return stream;
        }
    }
    // Reached after the inner scope has closed, so the buffer of the failed read is already back
    // when the exception is thrown.
    FailedToRead(path);
}

bool AFileWrapper::exp_af_GetFileInfoInRealPckFile(std::string_view strFilePath,
                                                   std::optional<std::string>& strPckFileName, int64_t& pckFileOffset,
                                                   int64_t& fileLen, bool& isCompressed) {
    // Held from the creation of the shared name buffer until its text is copied into
    // strPckFileName; otherwise another thread's query could overwrite the name in between.
    std::lock_guard guard(s_GetFileInfoInRealPckFile_lock);
    const auto path = StringToAnsi(strFilePath);
    if (s_GetFileInfoInRealPckFile_buf == nullptr) s_GetFileInfoInRealPckFile_buf = new char[kNameBufferSize]();
    int64_t offset = 0;
    int64_t length = 0;
    int32_t compressed = 0;
    // The results go to locals first, so on failure only the name is reset and the caller's
    // offset, length and compressed flag keep their values.
    if (s_getFileInfoInRealPckFile(path.data(), s_GetFileInfoInRealPckFile_buf, &offset, &length, &compressed) == 0) {
        strPckFileName = std::nullopt;
        return false;
    }
    // The library writes at most 1023 bytes and the zero; the last byte is forced to zero all the same.
    s_GetFileInfoInRealPckFile_buf[kNameBufferSize - 1] = '\0';
    strPckFileName = readUtf8NullEndString(s_GetFileInfoInRealPckFile_buf);
    pckFileOffset = offset;
    fileLen = length;
    isCompressed = compressed != 0;
    return true;
}

int32_t AFileWrapper::gifConvertPng(std::string_view str) {
    const auto path = StringToAnsi(str);
    // The native result is passed on as it is, not turned into a bool.
    return s_gifConvertPng(path.data());
}
