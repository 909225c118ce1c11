// ResourceUpdateLink: hands the resource-update stages and the patcher bridge what they need of
// the start-up (paths, the version document's patch settings, the directory server's lists, the
// update screens' panel and message box, telemetry, free space, the base-resource copy) and
// installs the stages behind the update routine's seam for them (ResourceUpdateStages).

#include <memory>

#include "app/device/ECPlatformInfo.h"
#include "app/device/StreamingAssetHelper.h"
#include "app/services/BiLogUploader.h"
#include "app/startup/EntryPoint.h"
#include "app/startup/EntryPointParam.h"
#include "engine/core/Debug.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "net/session/DirClient.h"
#include "system/Exception.h"
#include "update/GameUpdateManager.h"
#include "update/ResourceUpdate.h"
#include "update/ResourceUpdateStages.h"
#include "update/expack/ExpansionPackManager.h"
#include "update/patcher/Patcher.h"
#include "update/ui/ECUpdateUIManager.h"
#include "update/ui/UIPanelUpdate.h"
#include "update/ui/UpdateMessageBox.h"

namespace {

using PatcherSpace::Patcher;
using VornicEngine::Routine;

// The update panel's parts as the stages write them.
class PanelLink final : public ResourceUpdate::Panel {
public:
    // Keeps a plain pointer and does not own the panel, which may be destroyed while a stage still
    // holds this link.
    explicit PanelLink(UIPanelUpdate* panel) : m_panel(panel) {}

    // The pointer is not cleared when the panel goes away, so the engine is asked whether it is
    // still alive. The setters below use the panel without this test, so a stage has to ask first.
    bool Exists() const override { return VornicEngine::IsAlive(m_panel); }
    // Only the parts inside the panel may be absent here; the panel itself must exist.
    void SetProgramTextVisible(bool visible) override { Show(m_panel->sub_programTextGroup, visible); }
    void SetResourceTextVisible(bool visible) override { Show(m_panel->sub_resourceTextGroup, visible); }
    void SetResLocalVersion(const std::string& text) override { Text(m_panel->sub_resourceLocalVersion, text); }
    void SetResNewestVersion(const std::string& text) override { Text(m_panel->sub_resourceNewestVersion, text); }
    void SetStatusText(const std::string& text) override { Text(m_panel->sub_statusText, text); }
    void SetProgressText(const std::string& text) override { Text(m_panel->sub_progressText, text); }
    void SetProgress(float value) override {
        // A panel laid out without a progress bar simply shows none.
        if (m_panel->sub_progress != nullptr) m_panel->sub_progress->Setvalue(value);
    }
    void SetVisible(bool visible) override { m_panel->gameObject()->SetActive(visible); }
    // Goes through the manager that keeps the update dialogs instead of destroying the object
    // directly.
    void Destroy() override { ECUpdateUIManagerInstance::Value().DestroyDialog(m_panel); }

private:
    // Shared by the group setters, so a layout may leave a group out and the call is skipped.
    static void Show(VornicEngine::GameObject* group, bool visible) {
        if (group != nullptr) group->SetActive(visible);
    }
    static void Text(UILabel* label, const std::string& text) {
        if (label != nullptr) label->Settext(text);
    }

    UIPanelUpdate* m_panel;
};

UpdateMessageBox::MessageBoxType BoxType(Patcher::MessageBoxType type) {
    // Converted by number, so both enums must give the same value to the same kind of box. A
    // member inserted in only one of them would bring up a different box.
    return static_cast<UpdateMessageBox::MessageBoxType>(static_cast<int32_t>(type));
}

// Fills the two tables of callbacks, one for the patcher and one for the stages. The callbacks
// capture nothing and ask the singletons when called, so they report the values of that moment and
// not those at installation. It runs at the start of each update and replaces the tables set
// before.
void InstallEnvironments() {
    Patcher::Environment bridge;
    bridge.assetsPath = [] { return EntryPointParam::AssetsPath(); };
    bridge.getString = [](const std::string& key) { return GameUpdateManager::Instance().GetString(key); };
    bridge.address = [] { return GameUpdateManager::Instance().Address(); };
    bridge.backupAddress = [] { return GameUpdateManager::Instance().BackupAddress(); };
    bridge.backupIP = [] { return GameUpdateManager::Instance().BackupIP(); };
    bridge.isProcessJustResumed = [] { return GameUpdateManager::Instance().IsProcessJustResumed(); };
    // `canDownload` is an output as well as the return value, so the reference has to reach the
    // manager unbroken.
    bridge.needConfirmWirelessDownloading = [](bool& canDownload) {
        return GameUpdateManager::Instance().NeedConfirmWirelessDownloading(canDownload);
    };
    bridge.setConfirmWirelessDownloadingResult = [](bool canDownload) {
        GameUpdateManager::Instance().SetConfirmWirelessDownloadingResult(canDownload);
    };
    bridge.checkDiskFreeSpace = [](const std::string& path, uint64_t size) {
        return ECPlatformInfo::checkDiskFreeSpace(path, size);
    };
    // Texts the patcher shows are not markup.
    bridge.showMessageBox = [](const std::string& message, Patcher::MessageBoxType type) {
        UpdateMessageBox::Show(message, BoxType(type), {}, false);
    };
    // The parameters are taken by value because the routine is suspended while the box is open;
    // references to the caller's arguments could be gone by the time it resumes.
    bridge.popMessageBox = [](std::string message, Patcher::MessageBoxType type,
                              Ref<VornicEngine::ReturnTuple<Patcher::MessageBoxResult>> result) -> Routine {
        // The box and this routine share the holder, which keeps it alive until the answer has
        // been read.
        auto answer = MakeRef<UpdateMessageBox::ResultHolder>();
        co_await UpdateMessageBox::Pop(std::move(message), BoxType(type), answer, false);
        // A box that closes without an answer leaves `result` unset, so the patcher has to test it
        // before reading. The answer is converted by number, as in BoxType, and depends on the
        // same match between the enums.
        if (answer->hasValue())
            result->Set(static_cast<Patcher::MessageBoxResult>(static_cast<int32_t>(answer->Get<0>())));
    };
    bridge.copyAssetDirectory = [](const std::string& source, const std::string& dest, const std::string& title) {
        return StreamingAssetHelper::CopyAssetDirectory(source, dest, title);
    };
    Patcher::SetEnvironment(std::move(bridge));

    ResourceUpdate::Environment stages;
    stages.assetsPath = [] { return EntryPointParam::AssetsPath(); };
    stages.backupAssetsPath = [] { return EntryPointParam::BackupAssetsPath(); };
    stages.isMiniPackage = [] { return EntryPoint::IsMiniPackage(); };
    stages.isExtraPackageDownloaded = [] {
        // No bootstrap counts as "not downloaded", so the stages can ask at any time without an
        // exception.
        const EntryPoint* entry = EntryPoint::Instance();
        return entry != nullptr && entry->IsExtraPackageDownloaded();
    };
    // Returns a copy put together on each call, so a stage works with one consistent set even if
    // the manager's values change later.
    stages.patchSettings = [] {
        const GameUpdateManager& manager = GameUpdateManager::Instance();
        ResourceUpdate::PatchSettings settings;
        settings.minimumResourceVersion = manager.MinimumResourceVersion();
        settings.packPrefix = manager.PackPrefix();
        settings.packext = manager.Packext();
        settings.project = manager.Project();
        settings.address = manager.Address();
        settings.backupAddress = manager.BackupAddress();
        settings.backupIP = manager.BackupIP();
        return settings;
    };
    // This and the four list callbacks after it read what the directory client holds when they are
    // called, so they are of use only after its reply has arrived.
    stages.serverList = [] { return VASK::DirClient::GetInstance().GetServerList(); };
    stages.versionList = [] { return VASK::DirClient::GetInstance().GetVersionList(); };
    stages.versionListExp = [] { return VASK::DirClient::GetInstance().GetVersionListExp(); };
    stages.versionListSwitch = [] { return VASK::DirClient::GetInstance().GetVersionListSwitch(); };
    stages.extraPackageList = [] { return VASK::DirClient::GetInstance().GetExtraPackageList(); };
    stages.readStreamingAssetText = [](const std::string& path) { return StreamingAssetHelper::ReadFileText(path); };
    // Nothing is returned for a resource that cannot be loaded, which a stage can tell apart from
    // a text that is there but empty.
    stages.loadTextResource = [](const std::string& path) -> std::optional<std::string> {
        if (auto text = VornicEngine::Resources::Load<VornicEngine::TextAsset>(path)) return text->text();
        return std::nullopt;
    };
    stages.getString = [](const std::string& key) { return GameUpdateManager::Instance().GetString(key); };
    // Waits until the box is closed but passes no holder, so the stages learn nothing about which
    // button was pressed.
    stages.popMessageBox = [](std::string message, Patcher::MessageBoxType type) -> Routine {
        co_await UpdateMessageBox::Pop(std::move(message), BoxType(type));
    };
    stages.uploadLog = [](const std::string& code, const std::string& ext1, const std::string& ext2) {
        BiLogUploader::UploadLog(code, ext1, ext2);
    };
    // Only InvalidOperationException is caught and turned into a warning, so a failure of that
    // kind does not end the update; other exceptions still reach the stages.
    stages.touchExpansionPacks = [] {
        try {
            ExpansionPackManager::Touch();
        } catch (const System::InvalidOperationException& e) {
            VornicEngine::Debug::LogWarning(std::string("expansion packs: ") + e.what());
        }
    };
    // The return type is spelled out because the empty braces in the handler give the compiler
    // nothing to deduce it from. An empty string stands for "no folder", and unlike the callback
    // above this one logs nothing.
    stages.expansionPackDownloadedDir = []() -> std::string {
        try {
            return ExpansionPackManager::Instance().GetDownloadedDir();
        } catch (const System::InvalidOperationException&) {
            return {};
        }
    };
    ResourceUpdate::SetEnvironment(std::move(stages));
}

class StagesLink final : public ResourceUpdateStages {
public:
    Routine UpdateCoroutine(UIPanelUpdate* updatePanel, bool bSkipResourceUpdate,
                            Ref<VornicEngine::ReturnTuple<bool>> result) override {
        // This function is not a routine itself, it only returns one, so the environments are in
        // place as soon as it is called and before the first stage runs.
        InstallEnvironments();
        std::shared_ptr<ResourceUpdate::Panel> panel;
        // A null panel stays a null pointer and is not wrapped, so the stages can test for it. The
        // shared pointer owns only the link, not the panel behind it.
        if (updatePanel != nullptr) panel = std::make_shared<PanelLink>(updatePanel);
        return ResourceUpdate::UpdateCoroutine(std::move(panel), bSkipResourceUpdate, std::move(result));
    }
    // Answered by the patcher directly, with no environment installed on the way.
    bool SilentUpdate() override { return Patcher::SilentUpdate(); }
};

// Must stay above s_installed: objects in one source file are initialised in the order they are
// defined, so the stages exist before their address is handed over. They last until the program
// ends, which the kept pointer relies on.
StagesLink s_stages;
// Installed before main: the seam only keeps the pointer.
[[maybe_unused]] const bool s_installed = (ResourceUpdateStages::Install(&s_stages), true);

}  // namespace
