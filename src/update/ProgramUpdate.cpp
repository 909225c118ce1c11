// ProgramUpdate: the program update and its methods.
#include "update/ProgramUpdate.h"

#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "update/GameUpdateManager.h"
#include "update/ProgramUpdateKWQ.h"
#include "update/UpdateEnvironment.h"
#include "update/UpdateSizeText.h"
#include "update/VersionInfo.h"
#include "update/launcher/Launcher.h"
#include "update/ui/UIPanelUpdate.h"
#include "update/ui/UpdateChooseBox.h"
#include "update/ui/UpdateMessageBox.h"

using VornicEngine::Debug;
using VornicEngine::Routine;
using BoxType = UpdateMessageBox::MessageBoxType;
using VornicEngine::RuntimePlatform;

namespace {

// Looks the key up in the update manager's string table, so the literals in this code are keys and
// not the text the player reads.
std::string Text(const char* key) { return GameUpdateManager::Instance().GetString(key); }

// Shows the program texts in place of the resource texts and blanks the fields, so that nothing
// written by the directory query or an earlier run stays on the screen. UpdateCoroutine fills them
// in as the values become known.
void PrepareProgramPanel(UIPanelUpdate* panel) {
    panel->sub_programTextGroup->SetActive(true);
    panel->sub_resourceTextGroup->SetActive(false);
    panel->sub_progress->Setvalue(0.0f);
    panel->sub_progressText->Settext("");
    panel->sub_programLocalVersion->Settext("");
    panel->sub_programNewestVersion->Settext("");
    panel->sub_statusText->Settext("");
}

// A message without buttons that stays: the flow does not go on past it.
Routine StopAt(std::string message, bool markup = true) {
    // The message is a by-value parameter, so this coroutine's frame owns it for as long as the
    // box is up. Code after a co_await of StopAt is not reached, so callers may treat it as an
    // exit.
    co_await UpdateMessageBox::Pop(std::move(message), BoxType::None, {}, markup);
    co_await ProgramUpdate::WaitWithoutEnd();
}

}  // namespace

Routine ProgramUpdate::WaitWithoutEnd() {
    // A single wait is finite, however long, so the loop starts another when it ends. The routine
    // has no return, and whoever awaits it stays suspended.
    for (;;) co_yield VornicEngine::WaitForSeconds{std::numeric_limits<float>::max()};
}

void ProgramUpdate::ResetState() {
    m_dir_server.clear();
    m_port = 0;
    m_isEvaluation = false;
    m_EvaluationUpdate = false;
}

std::string ProgramUpdate::FormatFileSize(int64_t size) { return PatcherSpace::FormatFileSize(size); }

// UpdateCoroutine clears this directory and InstallCoroutine hands it to the launcher. Both take
// the path from here, so the two cannot drift apart.
std::string ProgramUpdate::makeLauncherTempDir() {
    return UpdateEnvironment::Current().AssetsPath() + "/temp/launcher";
}

bool ProgramUpdate::OpenUrl(const std::string& url) {
    // Only web addresses reach the browser: a document could otherwise name a local file or an
    // application's own scheme.
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web) {
        Debug::LogError("OpenUrl: refused \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    VornicEngine::Application::OpenURL(url);
    return true;
}

// Works in stages: get the version document, asking again while there is none; read it; return
// early for a skipped evaluation or a program that is up to date; otherwise offer the newer
// version. Both holders get a defined value first, so the caller can read them even when an
// exception leaves the routine.
Routine ProgramUpdate::UpdateCoroutine(UIPanelUpdate* updatePanel, Ref<RetcodeHolder> result,
                                       Ref<MaintenanceHolder> maintenanceInfo) {
    result->Set(ProgramsUpdateRetcode::NotSuccess);
    maintenanceInfo->Set(MaintenanceInfo{false, ""});
    PrepareProgramPanel(updatePanel);

    const ProgramVersionInfo installed = GetProgramCurrentVersionInfo();
    updatePanel->sub_programLocalVersion->Settext(installed.descriptionName);
    Debug::LogWarningFormat("local version: {0}", installed.version);
    updatePanel->sub_statusText->Settext(Text("checking for update"));

    UpdateEnvironment& env = UpdateEnvironment::Current();
    std::optional<std::string> document;
    // An answer the directory client already holds is used without a new query; the loop below
    // runs only when there is none.
    if (env.HasGotDirInfo()) document = env.GetDirVersion();
    for (int32_t attempt = 1; !document; ++attempt) {
        // Headless or not, the log says what failed and what the routine waits for.
        Debug::LogWarningFormat(
            "# Update: no answer from the directory server {0}:{1}; waiting for the player to confirm a retry "
            "(attempt {2})",
            m_dir_server, m_port, attempt);
        co_await UpdateMessageBox::Pop(Text("failed to check for update. click confirm to retry"), BoxType::OK,
                                       MakeRef<UpdateMessageBox::ResultHolder>());
        auto query = MakeRef<RetcodeHolder>();
        co_await GetDirInfoCoroutine(updatePanel, query);
        // GetDirInfoCoroutine reports Success even when its attempts timed out, so HasGotDirInfo
        // must confirm that an answer is there. Without that check the loop could end on a
        // document that never came.
        if (query->Get<0>() == ProgramsUpdateRetcode::Success && env.HasGotDirInfo()) document = env.GetDirVersion();
    }

    VersionParam versionParam;
    MaintenanceInfo maintenance;
    // C++ allows no co_await inside a catch handler, so the handler only sets this flag and the
    // message is shown further down.
    bool formatError = false;
    try {
        ReadVersionDocument(*document, installed, versionParam, maintenance);
    } catch (const VersionFormatException& e) {
        Debug::LogWarning("version.xml has format error");
        Debug::LogWarning(e.what());
        formatError = true;
    }
    // Handed over before the format error is acted on: ReadVersionDocument keeps what it read
    // before failing, and StopAt does not return.
    maintenanceInfo->Set(maintenance);
    if (formatError) co_await StopAt(Text("update server has error"));

    // Skip is reported for just one combination, the first flag set and the second clear; the
    // other three go on to the version check.
    if (m_isEvaluation && !m_EvaluationUpdate) {
        Debug::LogWarning("m_isEvaluation && !m_EvaluationUpdate: Skip Update!!");
        result->Set(ProgramsUpdateRetcode::Skip);
        co_return;
    }
    GameUpdateManager::Instance().SetMinimumResourceVersion(
        PatcherSpace::VersionInfo::FromString(versionParam.minimumResourceVersion.value_or("")));
    updatePanel->sub_programNewestVersion->Settext(versionParam.newestVersionShowName.value_or(""));

    const std::string tempDir = makeLauncherTempDir();
    // Only a strictly greater number counts as new: with 105 installed, a newest version of 105 or
    // 104 ends here. The result keeps the NotSuccess set at the top.
    if (!(installed.version < versionParam.newestVersion)) {
        PatcherSpace::Launcher::instance().ClearTempDir(tempDir);
        co_return;
    }
    PatcherSpace::Launcher::instance().ClearTempDir(versionParam.newestVersion, tempDir);
    Debug::LogWarningFormat("has new version: {0}", versionParam.newestVersion);

    // Repeats only while a refused update is mandatory. With newest version 120 and compatible
    // version 110, an installed 100 that declines sees "must update" and is asked again, while an
    // installed 115 may decline and leaves with Success.
    for (;;) {
        const std::string title =
            System::Format::String(Text("newest version is {0}"), versionParam.newestVersionShowName.value_or(""));
        auto choice = MakeRef<VornicEngine::ReturnTuple<bool>>();
        co_await UpdateChooseBox::ChooseWhetherUpdate(title, versionParam.newestVersionContent.value_or(""), choice);
        if (choice->Get<0>()) {
            co_await UpdateProgram(versionParam, updatePanel, result);
            // Only Fail becomes a message here; other codes reach the caller as UpdateProgram left
            // them.
            if (result->Get<0>() == ProgramsUpdateRetcode::Fail) {
                Debug::LogWarning("UpdateCoroutine failed");
                co_await StopAt(Text("update failed"));
            }
            co_return;
        }
        if (installed.version < versionParam.compatibleVersion) {
            co_await UpdateMessageBox::Pop(Text("must update"), BoxType::OK, MakeRef<UpdateMessageBox::ResultHolder>());
            continue;
        }
        result->Set(ProgramsUpdateRetcode::Success);
        co_return;
    }
}

// Picks the way to update by the method text of the document. A missing method is read as empty
// text, matches no branch and ends in the exception, just like an unknown name. The parameters are
// copied into the frame, so they outlast each suspension.
Routine ProgramUpdate::UpdateProgram(VersionParam versionParam, UIPanelUpdate* updatePanel, Ref<RetcodeHolder> result) {
    result->Set(ProgramsUpdateRetcode::NotSuccess);
    const std::string method = versionParam.updateMethod.value_or("");
    if (versionParam.updateMethod && method == "install") {
        co_await InstallCoroutine(versionParam, updatePanel, result);
    } else if (versionParam.updateMethod && method == "open_url") {
        OpenUrl(versionParam.updateUrl.value_or(""));
        co_await StopAt(Text("waiting for finish update"));
    } else if (versionParam.updateMethod && method == "kwq") {
        // For the two kwq methods the document only chooses the route: both callees ignore
        // versionParam and rely on the SDK instead.
        co_await ProgramUpdateKWQ::UpdateCoroutine(versionParam, updatePanel, result);
    } else if (versionParam.updateMethod && method == "pop_kwq") {
        co_await ProgramUpdateKWQ::PopKWQCoroutine(versionParam, updatePanel, result);
    } else if (versionParam.updateMethod && method == "msg") {
        // The server's own text, shown as it stands.
        co_await StopAt(versionParam.updateUrl.value_or(""), false);
    } else {
        throw System::NotSupportedException("unsupported program_update method: " + method);
    }
}

// Runs the launcher and copies its state to the panel once per frame until it is idle, then acts
// on its error code.
Routine ProgramUpdate::InstallCoroutine(VersionParam versionParam, UIPanelUpdate* updatePanel,
                                        Ref<RetcodeHolder> result) {
    result->Set(ProgramsUpdateRetcode::NotSuccess);
    const RuntimePlatform platform = VornicEngine::Application::platform();
    if (platform != RuntimePlatform::WindowsPlayer && platform != RuntimePlatform::Android &&
        platform != RuntimePlatform::WindowsEditor) {
        updatePanel->sub_statusText->Settext(Text("auto update not supported"));
        co_await UpdateMessageBox::Pop(Text("auto update not supported, please update manually"), BoxType::OK);
        // Fail makes UpdateCoroutine follow with its own "update failed" message, which stays on
        // the screen.
        result->Set(ProgramsUpdateRetcode::Fail);
        co_return;
    }
    co_yield nullptr;

    PatcherSpace::LauncherConfig config;
    // The launcher gets its whole job from this structure, so it is filled in before init, and
    // init comes before startInstall.
    config.resourcePath = UpdateEnvironment::Current().AssetsPath();
    config.stringTable = GameUpdateManager::Instance().StringTable();
    config.targetVersion = versionParam.newestVersion;
    config.packAddress = versionParam.updateUrl.value_or("");
    config.packMd5 = versionParam.updateMd5.value_or("");
    config.tempDir = makeLauncherTempDir();
    PatcherSpace::Launcher& launcher = PatcherSpace::Launcher::instance();
    launcher.init(config);
    // The callback only logs. The outcome is taken from getErrorCode after the loop.
    launcher.startInstall([](const std::exception& e) { Debug::LogError(std::string("install failed: ") + e.what()); });

    // Leaving takes two passes that find the launcher idle, so its final progress and status are
    // drawn and get a frame before the outcome is handled. If pass 10 is the first idle one, the
    // count drops to 1 there and to 0 on pass 11, whose frame is the last.
    int32_t toFinish = 2;
    while (toFinish > 0) {
        if (!launcher.isBusy()) --toFinish;
        const double progress = launcher.getTotalProgress();
        updatePanel->sub_progress->Setvalue(static_cast<float>(progress));
        updatePanel->sub_statusText->Settext(launcher.getStatusText());
        const int64_t total = launcher.getUpdateTotalSize();
        // Below 1 there is no size to show, so the text stays blank. Otherwise the finished part
        // comes from the fraction: a total of 2000 at progress 0.25 gives 500.
        if (total < 1) {
            updatePanel->sub_progressText->Settext("");
        } else {
            const auto done = static_cast<int64_t>(static_cast<double>(total) * progress);
            updatePanel->sub_progressText->Settext(FormatFileSize(done) + "/" + FormatFileSize(total));
        }
        co_yield nullptr;
    }

    const PatcherSpace::Launcher::ErrorCode code = launcher.getErrorCode();
    // Of the cases below only Cancel gets back to the caller, with this Success; the others end in
    // a wait without end.
    result->Set(ProgramsUpdateRetcode::Success);
    switch (code) {
        case PatcherSpace::Launcher::ErrorCode::NoSpace:
            co_await StopAt(Text("no disk space"));
            break;
        case PatcherSpace::Launcher::ErrorCode::Fail:
            co_await StopAt(Text("update failed"));
            break;
        case PatcherSpace::Launcher::ErrorCode::OK:
            if (platform == RuntimePlatform::WindowsPlayer) {
                // The wait holds the flow here should ExitGame return before the process ends.
                // Android and the editor stay at the message below instead.
                UpdateEnvironment::Current().ExitGame();
                co_await WaitWithoutEnd();
            }
            co_await StopAt(Text("waiting for finish install"));
            break;
        case PatcherSpace::Launcher::ErrorCode::Cancel:
            break;
    }
}
