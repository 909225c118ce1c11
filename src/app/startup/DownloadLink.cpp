/*
 * Joins the download managers to the start-up through callbacks. Install fills one environment for
 * the expansion-pack manager and moves it in, then gives the extra downloads their own path
 * provider; DeliverReports forwards to a native entry held by name.
 */
#include "app/startup/DownloadLink.h"

#include <cstdint>
#include <utility>

#include "app/services/PlatformConfig.h"
#include "app/startup/EntryPoint.h"
#include "app/tasks/MainThreadTask.h"
#include "system/NativeLibrary.h"
#include "update/expack/ExpansionPackManager.h"
#include "update/extra/ExtraPatcherDownload.h"

namespace {

const NativeEntry<int32_t (*)(lua_State*)> s_deliverFileDownLoadReports{"exp_DeliverFileDownLoadReports"};

}  // namespace

void DownloadLink::Install(const std::string& assetsPath) {
    ExpansionPackManager::Environment environment;
    environment.assetsPath = [assetsPath] { return assetsPath; };
    environment.packInfoList = [] { return PlatformConfig::GetExpansionPackInfoList(); };
    // Asks the bootstrap component at each call instead of copying the flag now, so a later change
    // is seen; with no component the answer is false.
    environment.sepFile = [] {
        const EntryPoint* entry = EntryPoint::Instance();
        return entry != nullptr && entry->SepFile;
    };
    environment.runOnMainThread = [](std::function<void()> action) { MainThreadTask::RunAsync(std::move(action)); };
    environment.runRoutineOnMainThread = [](VornicEngine::Routine routine) {
        MainThreadTask::RunAsync(std::move(routine));
    };
    // The patcher bridge's in-game install keeps the manager's default until the patcher provides it.
    ExpansionPackManager::SetEnvironment(std::move(environment));

    ExtraPatcherDownload::SetAssetsPathProvider([assetsPath] { return assetsPath; });
}

int DownloadLink::DeliverReports(lua_State* L) { return s_deliverFileDownLoadReports(L); }
