#pragma once
// ResourceUpdate: the resource-update stages of the start-up update flow and the stored choice of
// game server. UpdateCoroutine runs the patcher's stages one after the other on the bridge's stage
// thread while the update panel shows versions, progress and status; a preview server's resources
// are kept in a folder of their own ("assets_exp" below the assets path), rebuilt from the main
// resources (the switch phase) and patched from the preview addresses (the preview phase). A
// failed stage ends in the failure box, which never leaves: the game never starts on resources
// the stages could not bring up to date.
//
// What the stages need of the rest of the application (the bootstrap's paths, the version
// document's patch settings, the directory server's lists, the update screens, telemetry) comes
// through an Environment that the start-up installs; the update panel through the Panel interface.
// The maintenance notice and the background rotation belong to the update screens
// (ResourceUpdateScreens.cpp).
//
// The current-server file UserData/preview_server_info.xml below the assets path holds one element
//     <server_info address="..." port="..." preview="true|false"/>
// and the server list the directory server sends is read as groups of entries, each entry with the
// attributes address, port and preview.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ReturnTuple.h"
#include "engine/core/Routine.h"
#include "system/Ref.h"
#include "update/patcher/Patcher.h"
#include "update/ProgramUpdateTypes.h"
#include "update/VersionInfo.h"

class UIPanelUpdate;

class ResourceUpdate {
public:
    using VersionInfo = PatcherSpace::VersionInfo;
    using Result = Ref<VornicEngine::ReturnTuple<bool>>;

    static constexpr const char* AssetsSubPathExp = "assets_exp";

    // The parts of the update screen the stages drive.
    class Panel {
    public:
        virtual ~Panel() = default;
        // False once the panel's scene object is gone.
        virtual bool Exists() const = 0;
        virtual void SetProgramTextVisible(bool visible) = 0;
        virtual void SetResourceTextVisible(bool visible) = 0;
        virtual void SetResLocalVersion(const std::string& text) = 0;
        virtual void SetResNewestVersion(const std::string& text) = 0;
        virtual void SetStatusText(const std::string& text) = 0;
        virtual void SetProgressText(const std::string& text) = 0;
        virtual void SetProgress(float value) = 0;
        virtual void SetVisible(bool visible) = 0;
        // Destroys the panel's dialog through the update UI manager.
        virtual void Destroy() = 0;
    };

    // The version document's settings for the patcher.
    struct PatchSettings {
        VersionInfo minimumResourceVersion{0};
        std::string packPrefix, packext, project;
        std::string address, backupAddress, backupIP;
    };

    struct Environment {
        std::function<std::string()> assetsPath;
        std::function<std::string()> backupAssetsPath;
        std::function<bool()> isMiniPackage;
        std::function<bool()> isExtraPackageDownloaded;
        // Default: the settings last given to SetPatchSettings.
        std::function<PatchSettings()> patchSettings;
        // The directory server's lists (none without a directory reply).
        std::function<std::optional<std::string>()> serverList, versionList, versionListExp, versionListSwitch,
            extraPackageList;
        // A text of the installed package's read-only assets (throws when it is missing).
        std::function<std::string(const std::string& path)> readStreamingAssetText;
        // The engine text resource at a path, or none.
        std::function<std::optional<std::string>(const std::string& path)> loadTextResource;
        std::function<std::string(const std::string& key)> getString;
        // A routine that shows a box of the given type and ends once the box is gone.
        std::function<VornicEngine::Routine(std::string message, PatcherSpace::Patcher::MessageBoxType type)>
            popMessageBox;
        std::function<void(const std::string& code, const std::string& ext1, const std::string& ext2)> uploadLog;
        // The expansion-pack manager's Touch and downloaded folder.
        std::function<void()> touchExpansionPacks;
        std::function<std::string()> expansionPackDownloadedDir;
    };

    static void SetEnvironment(Environment environment);
    static const Environment& environment();
    static void SetPatchSettings(PatchSettings settings);

    // The stages of the update flow; the caller steps it to its end. `result` may be null.
    static VornicEngine::Routine UpdateCoroutine(std::shared_ptr<Panel> updatePanel, bool bSkipResourceUpdate,
                                                 Result result);
    // Starts one stage with `stageAction` and follows it to its end.
    static VornicEngine::Routine RunPatcherStage(std::shared_ptr<Panel> updatePanel, std::function<bool()> stageAction,
                                                 Result result);
    // "1.5 KB", "500.0 B", "2048.0 GB".
    static std::string FormatFileSize(int64_t size);

    // The stored choice of game server.
    static bool IsCurrentServerExp() { return mCurrentServerExp; }
    static const std::string& CurrentServerAddress() { return mCurrentServerAddress; }
    static const std::string& CurrentServerPort() { return mCurrentServerPort; }
    static void SaveCurrentServerInfo(const char* address, const char* port, bool exp);
    static void SaveCurrentServerInfo();
    static void LoadCurrentServerInfo();
    static void VerifyCurrentServerInfo();
    static std::string GetCurrentServerInfoFilePath();
    static void CreateDirectoryForFile(const std::string& filePath);
    // The preview folder below an assets path, and below the bootstrap's.
    static std::string GetAssetsPathExp(const std::string& assetsPath) { return assetsPath + "/" + AssetsSubPathExp; }
    static std::string GetAssetsPathExp();
    static void DeleteExp();
    static VersionInfo LoadResBaseVersion();
    static std::string GetResBaseStreamingAssetPath() { return "res_base"; }
    static std::string GetVersionList();
    static std::string GetVersionListExp();
    static std::string GetVersionListSwitch();
    static std::string GetExtraPackageList();

    // With the status set: hides the update panel, shows the maintenance notice with its reason and
    // never ends. With the status clear it ends at once.
    static VornicEngine::Routine ShowMaintenanceInfo(UIPanelUpdate* updatePanel,
                                                     ProgramUpdateTypes::MaintenanceInfo maintenanceInfo);

    // The rotation of the update background's pictures (3 s apart from the start of the resource
    // update until the background is taken down); Tick runs every frame.
    static void OnBeforeUpdate() { m_fLastUpdatePicTime = 0.0f; }
    static void OnEndUpdate() { m_fLastUpdatePicTime = -1.0f; }
    static void Tick(float deltaTime);
    static bool IsRotating() { return m_fLastUpdatePicTime >= 0.0f; }
    // Draws the picture index in 0..count-1 (uniform by default; tests fix it).
    static inline std::function<int32_t(int32_t count)> DrawPicture;

    static inline float m_UpdatePicInterval = 3.0f;
    static inline const std::array<const char*, 5> BG_NAME = {
        "Widget/Bg_Sprite", "Widget/Bg_Sprite2", "Widget/Bg_Sprite3", "Widget/Bg_Sprite4", "Widget/Bg_Sprite5"};

private:
    static VornicEngine::Routine FailureBox();
    static VornicEngine::Routine Finish(std::shared_ptr<Panel> updatePanel);

    static inline float m_fLastUpdatePicTime = -1.0f;
    static inline std::string mCurrentServerAddress;
    static inline std::string mCurrentServerPort;
    static inline bool mCurrentServerExp = false;
};
