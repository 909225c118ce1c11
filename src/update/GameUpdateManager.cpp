/*
 * Runs the start-up update as one coroutine and decides whether a download needs the player's
 * consent. Each awaited step reports through a shared result holder, which the routine reads once
 * the step has finished. Skip choices travel down as flags, so a skipped program update still
 * passes through the maintenance notice. The consent check uses a stored answer first and looks at
 * the network only when there is none.
 */
#include "update/GameUpdateManager.h"

#include "app/tasks/MainThreadTask.h"
#include "engine/core/Application.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "system/Format.h"
#include "update/ProgramUpdate.h"
#include "update/ResourceUpdate.h"
#include "update/ResourceUpdateStages.h"
#include "update/UpdateEnvironment.h"
#include "update/ui/ECUpdateUIManager.h"
#include "update/ui/UIPanelUpdate.h"
#include "update/ui/UpdateMessageBox.h"

GameUpdateManager& GameUpdateManager::Instance() {
    // The first call constructs the manager, so the string table is loaded on whichever thread
    // makes that call.
    static GameUpdateManager s_instance;
    return s_instance;
}

GameUpdateManager::GameUpdateManager() {
    if (auto table = VornicEngine::Resources::Load<VornicEngine::TextAsset>(kStringTableResource)) {
        m_stringTable.LoadText(table->text());
    }
}

namespace {
bool OnCarrierDataNetwork() {
    return VornicEngine::Application::internetReachability() ==
           VornicEngine::NetworkReachability::ReachableViaCarrierDataNetwork;
}
}  // namespace

bool GameUpdateManager::NeedConfirmWirelessDownloading(bool& canDownload) {
    const int8_t stored = m_wirelessDownloadingConfirmed.load();
    // A stored 0 gives canDownload false and returns false: no question and no download. Only -1
    // goes on to the network check.
    if (stored >= 0) {
        canDownload = stored == 1;
        return false;
    }
    bool carrier = false;
    // The main-thread queue cannot run while its own thread waits for it: a main-thread caller
    // reads the network itself.
    if (MainThreadTask::IsMainThread()) {
        carrier = OnCarrierDataNetwork();
    } else {
        // The lambda writes to a local of this frame, so the call must not return before it has
        // run.
        MainThreadTask::RunUntilFinish([&carrier] { carrier = OnCarrierDataNetwork(); }, Ref<MainThreadTask::Flag>());
    }
    // When this returns true, canDownload is only provisional: the player's answer decides.
    canDownload = true;
    return carrier;
}

VornicEngine::Routine GameUpdateManager::ConfirmWirelessDownloading(Ref<VornicEngine::ReturnTuple<bool>> result) {
    bool canDownload = true;
    if (!NeedConfirmWirelessDownloading(canDownload)) {
        result->Set(canDownload);
        co_return;
    }
    auto answer = MakeRef<UpdateMessageBox::ResultHolder>();
    co_await UpdateMessageBox::Pop(GetString("confirm download via wireless network"),
                                   UpdateMessageBox::MessageBoxType::YES_NO, answer);
    result->Set(answer->Get<0>() == UpdateMessageBox::MessageBoxResult::YES);
}

bool GameUpdateManager::IsProcessJustResumed() { return UpdateEnvironment::Current().IsJustResumed(); }

VornicEngine::Routine GameUpdateManager::UpdateRoutine() {
    using Retcode = ProgramUpdate::ProgramsUpdateRetcode;
    const std::vector<std::string> arguments = VornicEngine::Application::GetCommandLineArgs();
    UpdateEnvironment& env = UpdateEnvironment::Current();
    const bool bSkipProgramUpdate = env.NoProgramUpdate();
    // Only feeds the flag passed to the resource stages; NoResourceUpdate() below leaves those
    // stages out altogether.
    const bool bSkipResourceUpdate = env.IsNoResourceUpdate();
    bool bCancelUpdate = false;

    ECUpdateUIManager& ui = ECUpdateUIManagerInstance::Value();
    UIPanelUpdate* updatePanel = ui.CreateDialog<UIPanelUpdate>(UIPanelUpdate::kTemplate);
    // Every step draws on the panel: without its template the start-up stops here, saying why.
    if (updatePanel == nullptr || !updatePanel->IsComplete()) {
        throw System::InvalidOperationException(std::string("the update panel ") + UIPanelUpdate::kTemplate +
                                                " cannot be made with all its parts");
    }

    auto dirResult = MakeRef<ProgramUpdate::RetcodeHolder>();
    co_await ProgramUpdate::GetDirInfoCoroutine(updatePanel, dirResult);
    env.UploadLog("20231", System::Format::String("{0}:{1}", ProgramUpdate::Dirserver(), ProgramUpdate::DirPort()), "");

    auto maintenance = MakeRef<ProgramUpdate::MaintenanceHolder>();
    // Preset so that the notice step below has a value to read even when the program update is
    // skipped.
    maintenance->Set(ProgramUpdate::MaintenanceInfo{false, ""});
    if (!bSkipProgramUpdate) {
        auto programResult = MakeRef<ProgramUpdate::RetcodeHolder>();
        co_await ProgramUpdate::UpdateCoroutine(updatePanel, programResult, maintenance);
        if (programResult->Get<0>() == Retcode::Skip) bCancelUpdate = true;
    }
    co_await ResourceUpdate::ShowMaintenanceInfo(updatePanel, maintenance->Get<0>());
    env.UploadLog("20233");

    bool noResourceUpdate = env.NoResourceUpdate();
    // The argument must match exactly, and it can only switch the resource update off, never back
    // on.
    for (const std::string& argument : arguments)
        noResourceUpdate = noResourceUpdate || argument == "-noresourceupdate";
    if (!noResourceUpdate) {
        auto resourceResult = MakeRef<VornicEngine::ReturnTuple<bool>>();
        // With either flag set the stages are still awaited, and receive true as their second
        // argument.
        co_await ResourceUpdateStages::Current().UpdateCoroutine(updatePanel, bCancelUpdate || bSkipResourceUpdate,
                                                                 resourceResult);
    }

    // The interface goes first, so that assets only it was using can be unloaded next; updatePanel
    // must not be used after this.
    ui.Destroy();
    VornicEngine::Resources::UnloadUnusedAssets();
}
