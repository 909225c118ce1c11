#pragma once
// The application's wrapper of the native telemetry client: starts it with the region's collectors,
// sets fields the client adds to every event, and uploads events by code. Each entry point is bound
// by name on its first call; a missing one raises System::EntryPointNotFoundException naming it.
// Main thread.

#include <cstdint>
#include <string>

class BiLogUploader {
public:
    static inline const char* const IMPORT_NAME = "Velmora";

    static inline const std::string STR_GAME_START_AWAKE = "20210";
    static inline const std::string STR_GAME_START_AWAKE_1 = "20211";
    static inline const std::string STR_GAME_START_AWAKE_2 = "20212";
    static inline const std::string STR_GAME_PLAY_TITLE_VIDEO = "20220";
    static inline const std::string STR_GAME_PLAY_CG = "20221";
    static inline const std::string STR_GAME_START_UPDATE_RESOURCE = "20230";
    static inline const std::string STR_GAME_UPDATE_DIR_INFO = "20231";
    static inline const std::string STR_GAME_UPDATE_RES_INFO = "20233";
    static inline const std::string STR_GAME_END_UPDATE_RESOURCE = "20234";
    static inline const std::string STR_GAME_INIT = "20240";
    static inline const std::string STR_GAME_INIT_1 = "20241";
    static inline const std::string STR_GAME_INIT_2 = "20242";
    static inline const std::string STR_GAME_INIT_3 = "20243";
    static inline const std::string STR_GAME_INIT_4 = "20244";
    static inline const std::string STR_GAME_PLAY_TITLE_VIDEO_OVER = "30002";
    static inline const std::string STR_GAME_ON_CREATE = "20704";

    // The pause / resume and quit events, which have no named constant.
    static inline const std::string CodePauseResume = "20500";
    static inline const std::string CodeQuit = "20501";
    // The game id and module name the client is started with.
    static inline const std::string GameId = "213";
    static inline const std::string ModuleName = "qy_bilogs";

    // The collector address the client is started with: `setting` (the bootstrap configuration)
    // when it is not empty, else the region table's value of `regionSetting`
    // (RegionRelatedConfig::BiLogUrl or BiLogUrlBak).
    static std::string CollectorAddress(const std::string& setting, const std::string& regionSetting);

    // Starts the client as the bootstrap does while it wakes: Init with the collectors (the
    // settings, else the region's, as CollectorAddress) and the game id (result ignored), the host
    // name from `osDescription`, the module name, then the first start-up event.
    static void StartClient(const std::string& osDescription, const std::string& url = {},
                            const std::string& backupUrl = {});

    static bool Init(const std::string& url, const std::string& backupUrl, const std::string& gameId);
    static bool UnInit();
    static void NotifyServerId(const std::string& serverId);
    static void NotifyHostName(const std::string& hostName);
    static void NotifyModuleName(const std::string& moduleName);
    static void NotifyPlatTypeAndChannel(int32_t platType, int32_t channel);
    static void NotifyUserId(const std::string& userId);
    static void NotifyRoleId(const std::string& roleId);
    static void NotifyRoleLevel(int32_t level);
    static void NotifyClearCache();
    static int32_t NotifySubChannelID(int32_t subChannel);
    static int32_t NotifyAppVersionCode(const std::string& versionCode);
    static int32_t NotifyBiVersion(const std::string& version);
    static int32_t GetScreenWidth();
    static int32_t GetScreenHeight();

    static void UploadLog(const std::string& code);
    static void UploadLog(const std::string& code, const std::string& ext1, const std::string& ext2);
    static void UploadLog(const std::string& updateId, const std::string& address, const std::string& fileName,
                          const std::string& fileSize, const std::string& timeUsed, const std::string& status);
    static void UploadLog(const std::string& updateId, const std::string& address, const std::string& fileName,
                          const std::string& fileSize, const std::string& timeUsed, const std::string& status,
                          const std::string& userId, const std::string& roleId, const std::string& ext);
    static void UploadLogByLogCodeWithDeviceactiveType(const std::string& code);
    static void UploadLogByLogCodeAndExtInfoWithDeviceactiveType(const std::string& code, const std::string& ext1,
                                                                 const std::string& ext2);
    static void UploadLogWithContents(const std::string& content);

    static std::string GetDeviceUUID();
    static std::string GetDeviceMac();
    static std::string GetScreenResolution();
    static std::string GetOSVersionNumber();
    static std::string GetHardwareDescription();
};
