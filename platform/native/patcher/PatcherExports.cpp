// The resource patcher's entry points (Patcher_*) and the 7z unpacker (Launcher_unpack7zPack).
// Texts passed in are NUL-terminated UTF-16 (null is an absent text); every callback text is UTF-8.
#include <cstdint>
#include <string>

#include "native/Export.h"
#include "native/Runtime.h"
#include "native/patcher/PatcherApi.h"
#include "native/patcher/ResourcePatcher.h"
#include "native/patcher/Unpack.h"

using Velmora::Patcher::Callbacks;
using Velmora::Patcher::ResourcePatcher;

namespace {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string FromUtf16(const char16_t* text) {
    std::string out;
    // Null and empty text both come out as an empty string, so later code cannot tell them apart.
    if (text == nullptr) return out;
    for (const char16_t* p = text; *p != 0; ++p) {
        uint32_t c = *p;
        // Since *p is not the terminator, p[1] is at worst the terminator itself, which fails the
        // low-half test.
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(p[1]) - 0xDC00);
            // The low half is consumed here; otherwise the next round would take it for an
            // unpaired one and add U+FFFD.
            ++p;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // U+20AC becomes E2 82 AC: the top four bits, then two groups of six.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

ResourcePatcher& P() { return ResourcePatcher::Instance(); }

}  // namespace

// A stage copies the callbacks when it starts, so one registered while a stage runs takes effect
// from the next stage.
#define VELMORA_PATCHER_CALLBACK(name, Type)                           \
    VELMORA_API void Patcher_init_##name(Velmora::Patcher::Type fn) {  \
        P().SetCallback<Velmora::Patcher::Type>(&Callbacks::name, fn); \
    }
// The first argument is both the Callbacks member and the tail of the exported symbol, so renaming
// a member renames an entry point the application binds to.
VELMORA_PATCHER_CALLBACK(setTotalProgress, SetTotalProgressFn)
VELMORA_PATCHER_CALLBACK(setCurrentProgress, SetCurrentProgressFn)
VELMORA_PATCHER_CALLBACK(setStatusText, SetStatusTextFn)
VELMORA_PATCHER_CALLBACK(setErrorText, SetErrorTextFn)
VELMORA_PATCHER_CALLBACK(forEachFile, ForEachFileCb)
VELMORA_PATCHER_CALLBACK(deleteDirectory, DeleteDirectoryFn)
VELMORA_PATCHER_CALLBACK(downloadFile, DownloadFileFn)
VELMORA_PATCHER_CALLBACK(downloadFileResumable, DownloadFileResumableFn)
VELMORA_PATCHER_CALLBACK(dnsGetHostAddress, DnsGetHostAddressFn)
VELMORA_PATCHER_CALLBACK(checkDiskFreeSpace, CheckDiskFreeSpaceFn)
VELMORA_PATCHER_CALLBACK(popMessageBox, PopMessageBoxFn)
VELMORA_PATCHER_CALLBACK(needConfirmWirelessDownloading, NeedConfirmWirelessDownloadingFn)
VELMORA_PATCHER_CALLBACK(setConfirmWirelessDownloadingResult, SetConfirmWirelessDownloadingResultFn)
VELMORA_PATCHER_CALLBACK(clearInstalledExpansionPack, ClearInstalledExpansionPackFn)
VELMORA_PATCHER_CALLBACK(copyResBaseFiles, CopyResBaseFilesFn)
VELMORA_PATCHER_CALLBACK(setSilentUpdate, SetSilentUpdateFn)
#undef VELMORA_PATCHER_CALLBACK

VELMORA_API void Patcher_init(Velmora::Patcher::ConfigRecord record) {
    // Every text is converted into a string of its own, so the record's pointers need to stay
    // valid just for this call.
    Velmora::Patcher::Config config;
    config.minimumVersion = record.minimumVersion;
    config.resBaseVersion = record.resBaseVersion;
    config.resBasePath = FromUtf16(record.resBasePath);
    config.resourcePath = FromUtf16(record.resourcePath);
    config.cachePath = FromUtf16(record.cachePath);
    config.stringTableContent = FromUtf16(record.stringTableContent);
    config.packprefix = FromUtf16(record.packprefix);
    config.packext = FromUtf16(record.packext);
    config.project = FromUtf16(record.project);
    config.address = FromUtf16(record.address);
    config.backup_address = FromUtf16(record.backup_address);
    config.backup_ip = FromUtf16(record.backup_ip);
    config.newVersionFromDirInfo = FromUtf16(record.newVersionFromDirInfo);
    config.isEvaluation = record.isEvaluation != 0;
    config.patchType = record.patchType;
    // Init also reads the local version from the resource folder and zeroes the stage, total size
    // and server version.
    P().Init(config);
}

// Stages run on the calling thread and return the Result number when they end. For a normal patch
// type this one installs the base resources and writes the version file that Patcher_autoupdate
// requires.
VELMORA_API int32_t Patcher_initresource() { return static_cast<int32_t>(P().InitResource()); }
VELMORA_API int32_t Patcher_autoupdate() { return static_cast<int32_t>(P().AutoUpdate()); }
// Follows the same path as Patcher_autoupdate but skips the early exit on the announced version,
// and also fetches again the listed files whose SHA-256 differs.
VELMORA_API int32_t Patcher_fullcheck() { return static_cast<int32_t>(P().FullCheck()); }

// Progress is mapped into the given range: with 0.5 and 0.9, a half-unpacked archive reports 0.7.
VELMORA_API int32_t Patcher_localupdate(const char16_t* packPath, const char16_t* packId, double progressStart,
                                        double progressEnd) {
    return static_cast<int32_t>(P().LocalUpdate(FromUtf16(packPath), FromUtf16(packId), progressStart, progressEnd));
}

// Goes back to 0 on success, failure and cancellation alike, so the outcome has to be taken from
// the stage's own return value.
VELMORA_API int32_t Patcher_getUpdateStage() { return static_cast<int32_t>(P().GetStage()); }
VELMORA_API int64_t Patcher_getUpdateTotalSize() { return P().GetUpdateTotalSize(); }

VELMORA_API void Patcher_getLocalVersion(int32_t* version) {
    if (version != nullptr) *version = P().GetLocalVersion();
}
// Reads the version file again and refreshes the stored local version; a missing or damaged file
// gives 0.
VELMORA_API void Patcher_loadLocalVersion(int32_t* version) {
    if (version != nullptr) *version = P().LoadLocalVersion();
}
VELMORA_API void Patcher_getServerVersion(int32_t* version) {
    if (version != nullptr) *version = P().GetServerVersion();
}

VELMORA_API void Patcher_getCurrentLocalVersion(const char16_t* rootDir, int32_t* currentVersion,
                                                int32_t* baseVersion) {
    Velmora::Patcher::LocalVersion version;
    // On a missing or damaged version file neither output is written, so the caller must set both
    // beforehand.
    if (!ResourcePatcher::ReadVersionFile(FromUtf16(rootDir), version)) return;
    if (currentVersion != nullptr) *currentVersion = version.current;
    if (baseVersion != nullptr) *baseVersion = version.base;
}

// A folder outside the configured resource and cache folders is refused; the outcome is dropped
// here and failures show just in the log.
VELMORA_API void Patcher_deleteLocalPackage(const char16_t* rootDir) { P().DeleteLocalPackage(FromUtf16(rootDir)); }
// Each stage clears the cancel flag as it starts, so a cancellation must arrive while the stage is
// running.
VELMORA_API void Patcher_cancelOperation() { P().Cancel(); }
// Clears the configuration but leaves the callbacks registered, so Patcher_init is needed again
// before another stage.
VELMORA_API void Patcher_release() { P().Release(); }

VELMORA_API void Patcher_forEachFile_callCallback(Velmora::Patcher::ForEachFileFn function, void* userData,
                                                  const char* path) {
    // userData points to a list on the stack of the running stage, so this must be called before
    // the forEachFile callback returns; the path is copied during the call.
    if (function != nullptr) function(userData, path);
}

// For these five trampolines, param is the address of a record that lives until the download
// callback returns; no notification may come later.
VELMORA_API void Patcher_downloadFile_callOnFileStart(Velmora::Patcher::OnFileStartFn fn, void* param, int64_t total) {
    if (fn != nullptr) fn(param, total);
}
VELMORA_API void Patcher_downloadFile_callOnFileDone(Velmora::Patcher::OnFileDoneFn fn, void* param) {
    if (fn != nullptr) fn(param);
}
VELMORA_API uint8_t Patcher_downloadFile_callOnProgressChange(Velmora::Patcher::OnProgressChangeFn fn, void* param,
                                                              int64_t received) {
    // Without a function the transfer goes on. The patcher's own function answers 0 once the stage
    // is cancelled or the file passes its listed size.
    return fn != nullptr ? fn(param, received) : 1;
}
VELMORA_API void Patcher_downloadFile_callOnRetError(Velmora::Patcher::OnRetErrorFn fn, void* param, int32_t code) {
    if (fn != nullptr) fn(param, code);
}
// The error notifications just record numbers for the failure text, where a network failure takes
// precedence over a local one; the download callback's return value decides success.
VELMORA_API void Patcher_downloadFile_callOnNetError(Velmora::Patcher::OnNetErrorFn fn, void* param, int32_t status,
                                                     int32_t httpStatus) {
    if (fn != nullptr) fn(param, status, httpStatus);
}

VELMORA_API int32_t Launcher_unpack7zPack(const char16_t* archivePath, const char16_t* destination) {
    std::string error;
    const std::string archive = FromUtf16(archivePath);
    // Returns 1 for success and 0 for failure, the reverse of the Patcher_ stages, where 0 is OK.
    if (Velmora::Patcher::UnpackArchive(archive, FromUtf16(destination), error)) return 1;
    Velmora::Log(0, "Launcher_unpack7zPack: " + error);
    return 0;
}
