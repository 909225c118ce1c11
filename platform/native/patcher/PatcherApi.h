#pragma once
// The shapes the resource patcher shares with the application: the configuration record that
// Patcher_init takes by value (declared in native/api/PatcherConfig.h, which the application includes
// too), the 16 callbacks the application registers, and the record of five notification functions that
// goes with every download request.

#include <cstddef>
#include <cstdint>

#include "native/api/PatcherConfig.h"

namespace Velmora::Patcher {

// The notification functions of one download; the application reaches them only through the
// Patcher_downloadFile_call* trampolines, with the request's opaque parameter.
using OnFileStartFn = void (*)(void* param, int64_t totalSize);
using OnFileDoneFn = void (*)(void* param);
using OnProgressChangeFn = uint8_t (*)(void* param, int64_t received);  // 0: stop the transfer
using OnRetErrorFn = void (*)(void* param, int32_t errorCode);
using OnNetErrorFn = void (*)(void* param, int32_t status, int32_t httpStatus);

struct DownloadFileCallback {
    OnFileStartFn OnFileStart;
    OnFileDoneFn OnFileDone;
    OnProgressChangeFn OnProgressChange;
    OnRetErrorFn OnRetError;
    OnNetErrorFn OnNetError;
};

// What forEachFile calls once per file, through Patcher_forEachFile_callCallback.
using ForEachFileFn = void (*)(void* userData, const char* path);

// The 16 callbacks, texts UTF-8, booleans 32-bit (true when the low byte is non-zero).
using SetTotalProgressFn = void (*)(double);
using SetCurrentProgressFn = void (*)(double);
using SetStatusTextFn = void (*)(const char*);
using SetErrorTextFn = void (*)(const char*);
using ForEachFileCb = void (*)(const char* folder, void* userData, ForEachFileFn function);
using DeleteDirectoryFn = void (*)(const char* folder);
using DownloadFileFn = int32_t (*)(const char* url, const char* localPath, int32_t timeout, void* callbackParam,
                                   DownloadFileCallback callback);
using DownloadFileResumableFn = int32_t (*)(const char* url, const char* localPath, const char* md5,
                                            void* callbackParam, DownloadFileCallback callback);
using DnsGetHostAddressFn = int32_t (*)(const char* url1, const char* url2, int32_t timeOutMilliSec);
using CheckDiskFreeSpaceFn = int32_t (*)(const char* path, uint64_t size);
using PopMessageBoxFn = int32_t (*)(const char* message, int32_t type);
using NeedConfirmWirelessDownloadingFn = int32_t (*)(uint8_t* canDownload);
using SetConfirmWirelessDownloadingResultFn = void (*)(int32_t canDownload);
using ClearInstalledExpansionPackFn = int32_t (*)();
using CopyResBaseFilesFn = int32_t (*)();
using SetSilentUpdateFn = void (*)(int32_t);

struct Callbacks {
    SetTotalProgressFn setTotalProgress = nullptr;
    SetCurrentProgressFn setCurrentProgress = nullptr;
    SetStatusTextFn setStatusText = nullptr;
    SetErrorTextFn setErrorText = nullptr;
    ForEachFileCb forEachFile = nullptr;
    DeleteDirectoryFn deleteDirectory = nullptr;
    DownloadFileFn downloadFile = nullptr;
    DownloadFileResumableFn downloadFileResumable = nullptr;
    DnsGetHostAddressFn dnsGetHostAddress = nullptr;
    CheckDiskFreeSpaceFn checkDiskFreeSpace = nullptr;
    PopMessageBoxFn popMessageBox = nullptr;
    NeedConfirmWirelessDownloadingFn needConfirmWirelessDownloading = nullptr;
    SetConfirmWirelessDownloadingResultFn setConfirmWirelessDownloadingResult = nullptr;
    ClearInstalledExpansionPackFn clearInstalledExpansionPack = nullptr;
    CopyResBaseFilesFn copyResBaseFiles = nullptr;
    SetSilentUpdateFn setSilentUpdate = nullptr;
};

// Stage results, stages and box codes as both sides number them.
enum class Result : int32_t { OK = 0, Fail = 1, Cancel = 2, Restart = 3 };
enum class Stage : int32_t { None = 0, CheckLocalVersion = 1, CheckServerVersion = 2, Update = 3, Defrag = 4 };
enum class BoxType : int32_t { None = 0, OK = 1, YES_NO = 2, OK_CANCEL = 3 };
enum class BoxResult : int32_t { None = 0, OK = 1, YES = 2, NO = 3, CANCEL = 4 };

}  // namespace Velmora::Patcher
