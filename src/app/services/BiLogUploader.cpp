/*
 * Passes game events and player details to a native logging client and reads device details back
 * from it. The table at the top fixes the name and signature of each native function, and the
 * methods forward to it with C strings and plain integers. StartClient gives the starting order:
 * Init with the collector addresses, then the host and module names, then the first event. The
 * wrappers keep no state of their own and do not check that Init has run.
 */
#include "app/services/BiLogUploader.h"

#include "app/services/RegionRelatedConfig.h"
#include "system/NativeLibrary.h"

namespace {

using TextFn = void (*)(const char*);
using Text3Fn = void (*)(const char*, const char*, const char*);
using IntFn = void (*)(int32_t);
using VoidFn = void (*)();
using GetTextFn = const char* (*)();
using GetIntFn = int32_t (*)();

// Each entry pairs a function type with the name to look up. The compiler cannot compare either
// with the native side, so a changed parameter must be changed here and in the wrapper together.
const NativeEntry<int32_t (*)(const char*, const char*, const char*)> s_init{"Init"};
const NativeEntry<int32_t (*)()> s_unInit{"UnInit"};
const NativeEntry<TextFn> s_notifyServerId{"NotifyServerId"};
const NativeEntry<TextFn> s_notifyHostName{"NotifyHostName"};
const NativeEntry<TextFn> s_notifyModuleName{"NotifyModuleName"};
const NativeEntry<void (*)(int32_t, int32_t)> s_notifyPlatTypeAndChannel{"NotifyPlatTypeAndChannel"};
const NativeEntry<TextFn> s_notifyUserId{"NotifyUserId"};
const NativeEntry<TextFn> s_notifyRoleId{"NotifyRoleId"};
const NativeEntry<IntFn> s_notifyRoleLevel{"NotifyRoleLevel"};
const NativeEntry<VoidFn> s_notifyClearCache{"NotifyClearCache"};
// Unlike the other notifications, this one and the next two give back an integer, which the
// wrappers pass on without reading it.
const NativeEntry<int32_t (*)(int32_t)> s_notifySubChannelID{"NotifySubChannelID"};
const NativeEntry<int32_t (*)(const char*)> s_notifyAppVersionCode{"NotifyAppVersionCode"};
const NativeEntry<int32_t (*)(const char*)> s_notifyBiVersion{"NotifyBiVersion"};
const NativeEntry<GetTextFn> s_getUUID{"GetUUID"};
const NativeEntry<GetTextFn> s_getMacAddress{"GetMacAddress"};
const NativeEntry<GetTextFn> s_getResolution{"GetResolution"};
const NativeEntry<GetTextFn> s_getOSVersion{"GetOSVersion"};
const NativeEntry<GetTextFn> s_getHardwareInfo{"GetHardwareInfo"};
const NativeEntry<GetIntFn> s_getScreenWidth{"GetScreenWidth"};
const NativeEntry<GetIntFn> s_getScreenHeight{"GetScreenHeight"};
const NativeEntry<TextFn> s_uploadLogByLogCode{"UploadLogByLogCode"};
const NativeEntry<Text3Fn> s_uploadLogByLogCodeAndExtInfo{"UploadLogByLogCodeAndExtInfo"};
const NativeEntry<TextFn> s_uploadLogByLogCodeWithDeviceactive{"UploadLogByLogCodeWithDeviceactive"};
const NativeEntry<Text3Fn> s_uploadLogByLogCodeAndExtInfoWithDeviceactive{
    "UploadLogByLogCodeAndExtInfoWithDeviceactive"};
// Six texts in the order update id, address, file name, file size, time used, status. Being all of
// one type, two swapped ones would still compile.
const NativeEntry<void (*)(const char*, const char*, const char*, const char*, const char*, const char*)>
    s_uploadLogUpdateInfo{"UploadLogUpdateInfo"};
const NativeEntry<void (*)(const char*, const char*, const char*, const char*, const char*, const char*, const char*,
                           const char*, const char*)>
    s_uploadLogUpdateInfoExt{"UploadLogUpdateInfoExt"};
const NativeEntry<TextFn> s_uploadLogWithContent{"UploadLogWithContent"};

// Texts the client returns stay the client's: copy them.
std::string Copy(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

// A setting that is given wins; the region's configuration is asked only when it is empty.
std::string BiLogUploader::CollectorAddress(const std::string& setting, const std::string& regionSetting) {
    return !setting.empty() ? setting : RegionRelatedConfig::GetConfigStringValue(regionSetting);
}

// The two addresses are settled separately: with `url` given and `backupUrl` empty, the main one
// is the argument and the backup comes from the region's configuration. The names are handed over
// before the first event is sent, so the client has them by then.
void BiLogUploader::StartClient(const std::string& osDescription, const std::string& url,
                                const std::string& backupUrl) {
    Init(CollectorAddress(url, RegionRelatedConfig::BiLogUrl),
         CollectorAddress(backupUrl, RegionRelatedConfig::BiLogUrlBak), GameId);
    NotifyHostName(osDescription);
    NotifyModuleName(ModuleName);
    UploadLog(STR_GAME_START_AWAKE);
}

// Any non-zero result becomes true. The pointers hold for the length of the call; StartClient
// passes temporary addresses that are gone once Init returns.
bool BiLogUploader::Init(const std::string& url, const std::string& backupUrl, const std::string& gameId) {
    return s_init(url.c_str(), backupUrl.c_str(), gameId.c_str()) != 0;
}
bool BiLogUploader::UnInit() { return s_unInit() != 0; }
// Here and below a text crosses over as a pointer without a length, so one holding a zero byte
// ends there for the reader.
void BiLogUploader::NotifyServerId(const std::string& serverId) { s_notifyServerId(serverId.c_str()); }
void BiLogUploader::NotifyHostName(const std::string& hostName) { s_notifyHostName(hostName.c_str()); }
void BiLogUploader::NotifyModuleName(const std::string& moduleName) { s_notifyModuleName(moduleName.c_str()); }
// Both are plain integers, so swapping them would compile: platform type first, then channel.
void BiLogUploader::NotifyPlatTypeAndChannel(int32_t platType, int32_t channel) {
    s_notifyPlatTypeAndChannel(platType, channel);
}
void BiLogUploader::NotifyUserId(const std::string& userId) { s_notifyUserId(userId.c_str()); }
void BiLogUploader::NotifyRoleId(const std::string& roleId) { s_notifyRoleId(roleId.c_str()); }
void BiLogUploader::NotifyRoleLevel(int32_t level) { s_notifyRoleLevel(level); }
void BiLogUploader::NotifyClearCache() { s_notifyClearCache(); }
int32_t BiLogUploader::NotifySubChannelID(int32_t subChannel) { return s_notifySubChannelID(subChannel); }
int32_t BiLogUploader::NotifyAppVersionCode(const std::string& versionCode) {
    return s_notifyAppVersionCode(versionCode.c_str());
}
int32_t BiLogUploader::NotifyBiVersion(const std::string& version) { return s_notifyBiVersion(version.c_str()); }
int32_t BiLogUploader::GetScreenWidth() { return s_getScreenWidth(); }
int32_t BiLogUploader::GetScreenHeight() { return s_getScreenHeight(); }

// The overloads are told apart by the number of texts: those with one or three start with a log
// code, those with six or nine with an update id.
void BiLogUploader::UploadLog(const std::string& code) { s_uploadLogByLogCode(code.c_str()); }
void BiLogUploader::UploadLog(const std::string& code, const std::string& ext1, const std::string& ext2) {
    s_uploadLogByLogCodeAndExtInfo(code.c_str(), ext1.c_str(), ext2.c_str());
}
void BiLogUploader::UploadLog(const std::string& updateId, const std::string& address, const std::string& fileName,
                              const std::string& fileSize, const std::string& timeUsed, const std::string& status) {
    s_uploadLogUpdateInfo(updateId.c_str(), address.c_str(), fileName.c_str(), fileSize.c_str(), timeUsed.c_str(),
                          status.c_str());
}
void BiLogUploader::UploadLog(const std::string& updateId, const std::string& address, const std::string& fileName,
                              const std::string& fileSize, const std::string& timeUsed, const std::string& status,
                              const std::string& userId, const std::string& roleId, const std::string& ext) {
    s_uploadLogUpdateInfoExt(updateId.c_str(), address.c_str(), fileName.c_str(), fileSize.c_str(), timeUsed.c_str(),
                             status.c_str(), userId.c_str(), roleId.c_str(), ext.c_str());
}
// Goes to a native entry of its own, so it is not interchangeable with UploadLog for the same
// code.
void BiLogUploader::UploadLogByLogCodeWithDeviceactiveType(const std::string& code) {
    s_uploadLogByLogCodeWithDeviceactive(code.c_str());
}
void BiLogUploader::UploadLogByLogCodeAndExtInfoWithDeviceactiveType(const std::string& code, const std::string& ext1,
                                                                     const std::string& ext2) {
    s_uploadLogByLogCodeAndExtInfoWithDeviceactive(code.c_str(), ext1.c_str(), ext2.c_str());
}
void BiLogUploader::UploadLogWithContents(const std::string& content) { s_uploadLogWithContent(content.c_str()); }

// Copy turns a null from the client into an empty text, so callers cannot tell the two apart. The
// result is the caller's own and stays valid if the client later reuses its buffer.
std::string BiLogUploader::GetDeviceUUID() { return Copy(s_getUUID()); }
std::string BiLogUploader::GetDeviceMac() { return Copy(s_getMacAddress()); }
std::string BiLogUploader::GetScreenResolution() { return Copy(s_getResolution()); }
std::string BiLogUploader::GetOSVersionNumber() { return Copy(s_getOSVersion()); }
std::string BiLogUploader::GetHardwareDescription() { return Copy(s_getHardwareInfo()); }
