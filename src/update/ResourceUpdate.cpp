/*
 * Brings the game's resources up to date: it picks the main or the preview folder from the stored
 * server choice, configures the Patcher and drives its stages as coroutines while a panel shows
 * progress. Whatever the host provides comes through the function slots of Environment, with
 * defaults for empty ones. UpdateCoroutine loads the server choice, verifies it, and calls the
 * patcher's setup before a stage may start. A stage returns to it only with OK, Cancel or Restart;
 * other codes end in a failure box that never returns. An unfit preview folder is deleted, rebuilt
 * in a switch phase and then patched in a preview phase.
 */
#include "update/ResourceUpdate.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <sstream>
#include <system_error>

#include "engine/core/Debug.h"
#include "system/Exception.h"
#include "system/Format.h"
#include "system/IO/AtomicFile.h"
#include "update/DecimalText.h"
#include "update/UpdateSizeText.h"

namespace fs = std::filesystem;
using PatcherSpace::Patcher;
using VornicEngine::Debug;
using VornicEngine::Routine;

namespace {

// Guards both the environment slot and s_patchSettings. The mutex is not recursive, and the
// default patchSettings slot locks it, so that slot must not be called while the lock is held.
std::mutex s_environmentLock;
ResourceUpdate::PatchSettings s_patchSettings;

ResourceUpdate::Environment& EnvironmentSlot() {
    // Allocated once and never destroyed, so the reference that environment() hands out stays
    // valid until the process ends.
    static auto* environment = new ResourceUpdate::Environment();
    return *environment;
}

// Fills only the empty slots, so a second run changes nothing. Afterwards the code below calls the
// slots without testing them.
void FillDefaults(ResourceUpdate::Environment& env) {
    auto none = [] { return std::optional<std::string>(); };
    if (!env.assetsPath) env.assetsPath = [] { return std::string(); };
    if (!env.backupAssetsPath) env.backupAssetsPath = [] { return std::string(); };
    if (!env.isMiniPackage) env.isMiniPackage = [] { return false; };
    if (!env.isExtraPackageDownloaded) env.isExtraPackageDownloaded = [] { return false; };
    if (!env.patchSettings) {
        env.patchSettings = [] {
            // The lock is taken when the slot is called, not here, which lets environment() run
            // FillDefaults under the same lock. The caller gets a copy of the settings.
            std::lock_guard<std::mutex> guard(s_environmentLock);
            return s_patchSettings;
        };
    }
    if (!env.serverList) env.serverList = none;
    if (!env.versionList) env.versionList = none;
    if (!env.versionListExp) env.versionListExp = none;
    if (!env.versionListSwitch) env.versionListSwitch = none;
    if (!env.extraPackageList) env.extraPackageList = none;
    if (!env.readStreamingAssetText) {
        // LoadResBaseVersion catches this and reports version 0, so a host without package assets
        // can still run the update.
        env.readStreamingAssetText = [](const std::string& path) -> std::string {
            throw System::IO::FileNotFoundException("no package assets to read " + path + " from");
        };
    }
    if (!env.loadTextResource) env.loadTextResource = [](const std::string&) { return std::optional<std::string>(); };
    if (!env.getString) env.getString = [](const std::string& key) { return key; };
    if (!env.popMessageBox) {
        // Logs the message and completes at once; a caller such as FailureBox does its own waiting
        // afterwards.
        env.popMessageBox = [](std::string message, Patcher::MessageBoxType) -> Routine {
            Debug::LogError("Update message: " + message);
            co_return;
        };
    }
    if (!env.uploadLog) env.uploadLog = [](const std::string&, const std::string&, const std::string&) {};
    if (!env.touchExpansionPacks) env.touchExpansionPacks = [] {};
    if (!env.expansionPackDownloadedDir) env.expansionPackDownloadedDir = [] { return std::string(); };
}

void LogStageError(const std::exception& e) { Debug::LogException(e); }

// The name of a failure's kind for the two version files' error lines.
std::string KindName(const std::exception& e) {
    // Exceptions from outside the System hierarchy, such as those of the standard library, are all
    // reported under the general name.
    if (const auto* exception = dynamic_cast<const System::Exception*>(&e)) return exception->KindName();
    return "System.Exception";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw System::IO::IOException("cannot read " + path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad(), so this catches real read errors and an
    // empty file still gives an empty string.
    if (in.bad()) throw System::IO::IOException("cannot read " + path);
    return text;
}

}  // namespace

void ResourceUpdate::SetEnvironment(Environment environment) {
    FillDefaults(environment);
    std::lock_guard<std::mutex> guard(s_environmentLock);
    EnvironmentSlot() = std::move(environment);
}

const ResourceUpdate::Environment& ResourceUpdate::environment() {
    std::lock_guard<std::mutex> guard(s_environmentLock);
    Environment& env = EnvironmentSlot();
    // An empty assetsPath marks an environment that has never been set: FillDefaults gives it a
    // function, and SetEnvironment runs FillDefaults before storing. The defaults are therefore
    // filled here at most once, on a first use without SetEnvironment.
    if (!env.assetsPath) FillDefaults(env);
    return env;
}

void ResourceUpdate::SetPatchSettings(PatchSettings settings) {
    std::lock_guard<std::mutex> guard(s_environmentLock);
    s_patchSettings = std::move(settings);
}

std::string ResourceUpdate::FormatFileSize(int64_t size) { return PatcherSpace::FormatFileSize(size); }

// --- the stored choice of game server ---

std::string ResourceUpdate::GetCurrentServerInfoFilePath() {
    return (fs::path(environment().assetsPath()) / "UserData" / "preview_server_info.xml").string();
}

std::string ResourceUpdate::GetAssetsPathExp() { return GetAssetsPathExp(environment().assetsPath()); }

void ResourceUpdate::CreateDirectoryForFile(const std::string& filePath) {
    const fs::path folder = fs::path(filePath).parent_path();
    if (!folder.empty()) fs::create_directories(folder);
}

// Null counts as empty text. The failure paths below call this with "", "" and false to drop the
// stored choice.
void ResourceUpdate::SaveCurrentServerInfo(const char* address, const char* port, bool exp) {
    mCurrentServerAddress = address != nullptr ? address : "";
    mCurrentServerPort = port != nullptr ? port : "";
    mCurrentServerExp = exp;
    SaveCurrentServerInfo();
}

void ResourceUpdate::SaveCurrentServerInfo() {
    // A failed write is logged and goes no further: the choice in memory stays as set, and only
    // the file lags behind.
    try {
        pugi::xml_document document;
        pugi::xml_node element = document.append_child("server_info");
        element.append_attribute("address") = mCurrentServerAddress.c_str();
        element.append_attribute("port") = mCurrentServerPort.c_str();
        element.append_attribute("preview") = mCurrentServerExp ? "true" : "false";
        std::ostringstream text;
        document.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
        const std::string path = GetCurrentServerInfoFilePath();
        CreateDirectoryForFile(path);
        System::IO::AtomicFile::Write(path, text.str());
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

void ResourceUpdate::LoadCurrentServerInfo() {
    // Cleared first, so a missing file means that no server is chosen.
    mCurrentServerAddress.clear();
    mCurrentServerPort.clear();
    mCurrentServerExp = false;
    try {
        const std::string path = GetCurrentServerInfoFilePath();
        std::error_code ec;
        // With the error code overload a failing check does not throw; it counts as no file.
        if (!fs::exists(path, ec)) return;
        const std::string text = ReadFile(path);
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_string(text.c_str());
        if (!parsed) throw System::FormatException(std::string("malformed ") + path + ": " + parsed.description());
        const pugi::xml_node root = document.document_element();
        if (!root) throw System::FormatException("no root element in " + path);
        mCurrentServerAddress = root.attribute("address").value();
        mCurrentServerPort = root.attribute("port").value();
        mCurrentServerExp = std::string(root.attribute("preview").value()) == "true";
    } catch (const std::exception& e) {
        // Cleared again, so that a failure never leaves a half-read choice behind.
        mCurrentServerAddress.clear();
        mCurrentServerPort.clear();
        mCurrentServerExp = false;
        Debug::LogException(e);
    }
}

// Holds the stored choice against the current server list, so LoadCurrentServerInfo has to run
// first. Address and port must both match an entry as exact text; without a match the choice is
// dropped and the file rewritten.
void ResourceUpdate::VerifyCurrentServerInfo() {
    auto clear = [] {
        mCurrentServerExp = false;
        mCurrentServerAddress.clear();
        SaveCurrentServerInfo();
    };
    const std::optional<std::string> list = environment().serverList();
    // An empty preview version list drops the choice as well, even if the server is still listed,
    // since the preview phase would have no versions to work from.
    if (!list || GetVersionListExp().empty() || mCurrentServerAddress.empty() || mCurrentServerPort.empty()) {
        clear();
        return;
    }
    pugi::xml_document document;
    if (!document.load_string(list->c_str())) {
        Debug::LogError("XmlException ServerList.xml");
        clear();
        return;
    }
    const pugi::xml_node root = document.document_element();
    // Entries sit two levels below the root, inside group elements; comments and text between them
    // are skipped.
    for (const pugi::xml_node group : root.children()) {
        if (group.type() != pugi::node_element) continue;
        for (const pugi::xml_node entry : group.children()) {
            if (entry.type() != pugi::node_element) continue;
            if (mCurrentServerAddress != entry.attribute("address").value() ||
                mCurrentServerPort != entry.attribute("port").value())
                continue;
            // The list decides about the preview flag. If the file says false and the matching
            // entry says "true", the flag becomes true and is saved.
            const bool preview = std::string(entry.attribute("preview").value()) == "true";
            if (preview != mCurrentServerExp) {
                mCurrentServerExp = preview;
                SaveCurrentServerInfo();
            }
            return;
        }
    }
    clear();
}

void ResourceUpdate::DeleteExp() {
    const std::string folder = GetAssetsPathExp();
    try {
        std::error_code ec;
        if (!fs::exists(folder, ec)) return;
        // remove_all throws if something cannot be deleted, and the patcher then gets a second
        // try. A failure of that one is swallowed too, so callers learn nothing about the outcome.
        fs::remove_all(folder);
    } catch (const std::exception&) {
        try {
            Patcher::instance().deleteLocalPackage(folder);
        } catch (const std::exception&) {}
    }
}

// Reads the base version of the resources shipped in the package. Each failure is logged and gives
// version 0, so the caller needs no error handling.
ResourceUpdate::VersionInfo ResourceUpdate::LoadResBaseVersion() {
    const std::string path = (fs::path("res_base") / "res_base_version.xml").string();
    const Environment& env = environment();
    try {
        Debug::Log("# res_base_version.xml path: " + path);
        Debug::Log("# res_base_version.xml text: " + env.readStreamingAssetText(path));
        const std::string text = env.readStreamingAssetText(path);
        pugi::xml_document document;
        if (!document.load_string(text.c_str())) {
            Debug::LogError("XmlException res_base_version.xml");
            return VersionInfo(0);
        }
        // pugixml passes null handles along, so the one test below covers both a missing root and
        // a missing attribute.
        const pugi::xml_attribute value = document.document_element().attribute("value");
        if (!value) {
            Debug::LogError("NullReferenceException res_base_version.xml");
            return VersionInfo(0);
        }
        const std::string attribute = value.value();
        // A number outside 32 bits, like any text that is not a number, is a format error.
        int32_t number = 0;
        if (!PatcherSpace::TryParseDecimalInt32(attribute, number)) {
            Debug::LogError("FormatException res_base_version.xml");
            return VersionInfo(0);
        }
        const VersionInfo version(number);
        Debug::Log("# LoadResBaseVersion: str " + attribute + ", int " + std::to_string(version.ver));
        return version;
    } catch (const System::UnauthorizedAccessException& e) {
        Debug::LogError(KindName(e) + " res_base_version.xml");
    } catch (const std::exception& e) {
        Debug::LogError(KindName(e) + " res_base_version.xml");
    }
    return VersionInfo(0);
}

// An absent list and an empty one look the same to callers of these four getters.
std::string ResourceUpdate::GetVersionList() { return environment().versionList().value_or(""); }
std::string ResourceUpdate::GetVersionListExp() { return environment().versionListExp().value_or(""); }
std::string ResourceUpdate::GetVersionListSwitch() { return environment().versionListSwitch().value_or(""); }
std::string ResourceUpdate::GetExtraPackageList() { return environment().extraPackageList().value_or(""); }

// --- the stages ---

Routine ResourceUpdate::FailureBox() {
    const Environment& env = environment();
    co_await env.popMessageBox(env.getString("update failed"), Patcher::MessageBoxType::None);
    // This never returns: after the box closes it waits again and again. Callers rely on that,
    // because the lines after their co_await must not run on a failed update. Any cleanup
    // therefore has to come before the call.
    for (;;) co_yield VornicEngine::WaitForSeconds{std::numeric_limits<float>::max()};
}

Routine ResourceUpdate::Finish(std::shared_ptr<Panel> updatePanel) {
    // The pointer can be held while the panel itself is already gone, hence both tests here and
    // wherever the panel is used.
    if (updatePanel && updatePanel->Exists()) updatePanel->Destroy();
    environment().uploadLog(
        "20234", System::Format::String("{0}", PatcherSpace::ErrorCodeName(Patcher::instance().getErrorCode())), "");
    co_return;
}

// Starts one stage and polls the patcher once per frame until it is idle, copying its state to the
// panel. The outcome comes from the patcher's error code, not from the action's return value.
Routine ResourceUpdate::RunPatcherStage(std::shared_ptr<Panel> updatePanel, std::function<bool()> stageAction,
                                        Result result) {
    if (result) result->Set(false);
    Patcher& patcher = Patcher::instance();
    stageAction();
    co_yield nullptr;
    // The loop ends after two polls that find the patcher idle, so the panel is refreshed once
    // more after the first of them. For a stage idle from the start, the count goes 2, 1, 0 with a
    // frame after each poll. A busy poll in between does not reset it.
    for (int toFinish = 2; toFinish > 0;) {
        if (!patcher.isBusy()) --toFinish;
        if (updatePanel && updatePanel->Exists()) {
            updatePanel->SetResLocalVersion(std::to_string(patcher.getLocalVersion().ver));
            updatePanel->SetResNewestVersion(std::to_string(patcher.getServerVersion().ver));
            const double progress = patcher.getTotalProgress();
            updatePanel->SetProgress(static_cast<float>(progress));
            updatePanel->SetStatusText(patcher.getStatusText());
            const int64_t totalUpdateSize = patcher.getUpdateTotalSize();
            if (totalUpdateSize >= 1 && patcher.getUpdateStage() == Patcher::UpdateStage::Update) {
                // The done size is derived from the progress fraction: of 1000 bytes at 0.25, 250
                // are shown as done.
                const auto done = static_cast<int64_t>(static_cast<double>(totalUpdateSize) * progress);
                updatePanel->SetProgressText(FormatFileSize(done) + "/" + FormatFileSize(totalUpdateSize));
            } else {
                updatePanel->SetProgressText("");
            }
        }
        co_yield nullptr;
    }
    const Patcher::ErrorCode errorCode = patcher.getErrorCode();
    // Cancel and Restart also set the result to true, so it does not mean that the stage
    // completed. The caller has to read the error code to tell the three apart.
    if (errorCode == Patcher::ErrorCode::OK || errorCode == Patcher::ErrorCode::Cancel ||
        errorCode == Patcher::ErrorCode::Restart) {
        Debug::Log("Status: " + patcher.getStatusText());
        if (result) result->Set(true);
        co_return;
    }
    if (result) result->Set(false);
    Debug::LogError(PatcherSpace::ErrorCodeName(errorCode));
    Debug::LogError("Status: " + patcher.getStatusText());
    Debug::LogError("Error message: " + patcher.getErrorText());
    // A failed preview update forgets both folder and choice, so the next start begins with the
    // main resources. It must happen before the box, which does not return.
    if (IsCurrentServerExp()) {
        DeleteExp();
        SaveCurrentServerInfo("", "", false);
    }
    co_await FailureBox();
}

Routine ResourceUpdate::UpdateCoroutine(std::shared_ptr<Panel> updatePanel, bool bSkipResourceUpdate, Result result) {
    const Environment& env = environment();
    // The order matters: verifying works on the fields that loading has just filled, and it
    // decides whether the preview branch below is taken.
    LoadCurrentServerInfo();
    VerifyCurrentServerInfo();

    bool bNeedSwitch = false;
    Patcher::PatchType patchType = Patcher::PatchType::PT_Normal;
    std::string addrSubPath;
    std::string newVersionFromDirInfo = GetVersionList();
    std::string AssetsPath = env.assetsPath();
    const std::string AssetsPathExp = GetAssetsPathExp();
    Patcher& patcher = Patcher::instance();
    int32_t currentVersion = 0, baseVersion = 0, currentVersionExp = 0, baseVersionExp = 0;
    patcher.getCurrentLocalVersion(AssetsPath, currentVersion, baseVersion);
    patcher.getCurrentLocalVersion(AssetsPathExp, currentVersionExp, baseVersionExp);
    VersionInfo ResBaseVersion = LoadResBaseVersion();

    if (IsCurrentServerExp()) {
        // The preview folder is used as it is only on top of the main version it was built from.
        if (currentVersion >= 1 && currentVersionExp >= 1 && currentVersion == baseVersionExp &&
            baseVersion == ResBaseVersion.ver) {
            // Example: main version 120 on base 100, a package base of 100 and a preview folder
            // built from 120 fit together. Had the main folder moved on to 121, the preview folder
            // would have to be rebuilt.
            AssetsPath = AssetsPathExp;
            addrSubPath = "/exp";
            newVersionFromDirInfo = GetVersionListExp();
            patchType = Patcher::PatchType::PT_Exp;
        } else {
            // The first phase then patches the main folder as usual, and the preview folder is
            // rebuilt from it afterwards.
            bNeedSwitch = true;
        }
    }
    const PatchSettings settings = env.patchSettings();
    Patcher::PatcherConfig config;
    config.minimumVersion = settings.minimumResourceVersion;
    config.resourcePath = AssetsPath;

    std::string stringTableContent = env.loadTextResource("patcher/stringtable").value_or("");
    // Puts a UTF-8 byte order mark in front unless the text already starts with one; searching
    // backwards from position 0 tests the beginning only.
    if (stringTableContent.rfind("\xEF\xBB\xBF", 0) != 0) stringTableContent.insert(0, "\xEF\xBB\xBF");

    if (env.isMiniPackage() && env.isExtraPackageDownloaded()) {
        // Once a mini package has its extra package, the version of the chosen folder replaces the
        // package's base version, unless it is 0. This has to stay behind the preview check above,
        // which compares against the package's own base.
        const int32_t current = patchType == Patcher::PatchType::PT_Exp ? currentVersionExp : currentVersion;
        if (current >= 1) ResBaseVersion = VersionInfo(current);
    }
    config.resBaseVersion = ResBaseVersion;
    config.resBasePath = env.backupAssetsPath();
    config.cachePath = AssetsPath + "/cache";
    config.stringTableContent = stringTableContent;
    config.packprefix = settings.packPrefix;
    config.packext = settings.packext;
    config.project = settings.project;
    // Each call starts from the settings rather than from the previous result, so "/switch"
    // followed by "/exp" gives "/exp" and not both.
    auto setAddresses = [&](const std::string& subPath) {
        config.address = settings.address + subPath;
        config.backup_address = settings.backupAddress + subPath;
        config.backup_ip = settings.backupIP + subPath;
    };
    setAddresses(addrSubPath);
    config.newVersionFromDirInfo = newVersionFromDirInfo;
    config.isEvaluation = false;
    config.patchType = patchType;
    patcher.setup(config, "res_base");
    OnBeforeUpdate();

    if (updatePanel && updatePanel->Exists()) {
        updatePanel->SetProgramTextVisible(false);
        updatePanel->SetResourceTextVisible(true);
        updatePanel->SetResLocalVersion("");
        updatePanel->SetResNewestVersion("");
        updatePanel->SetStatusText("");
        updatePanel->SetProgressText("");
        updatePanel->SetProgress(0.0f);
        updatePanel->SetVisible(true);
    }

    // The coroutine takes the panel, the action and the result by value, so its frame does not
    // depend on this lambda's temporaries.
    auto stage = [&](bool (Patcher::*command)(Patcher::ExceptionHandler)) {
        return RunPatcherStage(
            updatePanel, [&patcher, command] { return (patcher.*command)(&LogStageError); }, result);
    };
    auto ok = [&] { return patcher.getErrorCode() == Patcher::ErrorCode::OK; };

    // First phase.
    for (;;) {
        Debug::LogWarning(std::string("Start update stages: bSkipResourceUpdate ") +
                          (bSkipResourceUpdate ? "True" : "False") + " ");
        env.touchExpansionPacks();
        // Each further stage starts only if the one before ended with OK. Cancel therefore skips
        // the rest and leaves the loop, while Restart runs the whole sequence again from here.
        co_await stage(&Patcher::startInitResource);
        if (ok() && !bSkipResourceUpdate) {
            Debug::Log("expansion dir: " + env.expansionPackDownloadedDir());
            co_await stage(&Patcher::startExpansionPackUpdate);
            if (ok()) co_await stage(&Patcher::startAutoUpdate);
        }
        if (patcher.getErrorCode() != Patcher::ErrorCode::Restart) break;
    }

    if (!IsCurrentServerExp()) {
        int32_t nowVersion = 0, nowBase = 0;
        patcher.getCurrentLocalVersion(AssetsPath, nowVersion, nowBase);
        // The preview folder was built from the old main version, so it no longer fits once that
        // version has changed, for example from 120 to 121.
        if (nowVersion != currentVersion) DeleteExp();
        co_await Finish(updatePanel);
        co_return;
    }
    // A fitting preview folder was already the target of the first phase, so nothing is left to
    // do.
    if (!bNeedSwitch) {
        co_await Finish(updatePanel);
        co_return;
    }

    // The old preview folder must be gone before the switch phase builds a new one in its place.
    DeleteExp();
    co_yield nullptr;
    // Only Cancel can be the cause here: Restart repeats the loop above, and other errors have
    // ended inside RunPatcherStage.
    if (!ok()) co_await FailureBox();

    // The later phases patch the preview folder from the addresses below `subPath`.
    auto setupPreviewFolder = [&](const std::string& subPath, const std::string& versions, Patcher::PatchType type) {
        // `config` is reused, so base version, string table and pack settings carry over from the
        // first phase. The changes take effect through the new call to setup.
        config.resourcePath = AssetsPathExp;
        config.cachePath = AssetsPathExp + "/cache";
        setAddresses(subPath);
        config.newVersionFromDirInfo = versions;
        config.patchType = type;
        patcher.setup(config, "res_base");
    };
    // Switch phase: the preview folder is rebuilt from the main resources.
    auto twoStages = [&]() -> Routine {
        // The lambda refers to locals of UpdateCoroutine, so its coroutine has to be awaited here
        // and must not outlive this one. Restart repeats both stages.
        for (;;) {
            co_await stage(&Patcher::startInitResource);
            if (ok()) co_await stage(&Patcher::startAutoUpdate);
            if (patcher.getErrorCode() != Patcher::ErrorCode::Restart) co_return;
        }
    };
    setupPreviewFolder("/switch", GetVersionListSwitch(), Patcher::PatchType::PT_Switch);
    co_await twoStages();
    if (!ok()) {
        // A cancelled switch leaves the preview folder only partly built, so it is removed and the
        // choice dropped before the box.
        DeleteExp();
        SaveCurrentServerInfo("", "", false);
        co_await FailureBox();
    }

    // Preview phase.
    setupPreviewFolder("/exp", GetVersionListExp(), Patcher::PatchType::PT_Exp);
    // Unlike after the switch phase, Cancel goes on to Finish here and keeps the rebuilt folder
    // and the choice.
    co_await twoStages();
    co_await Finish(updatePanel);
}
