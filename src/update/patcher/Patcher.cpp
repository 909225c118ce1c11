/*
 * Connects the game to the native patcher library. The game starts a stage such as start-up,
 * update or full check, which runs the matching library call on a single stage thread and leaves
 * its result in m_errCode. While it runs, the library calls back into static functions registered
 * by the constructor; these store progress and texts for polling, confine file operations to the
 * configured folders and send questions for the player to the main thread. Host services come
 * through a replaceable Environment. Release sets the quit flag, cancels, joins the stage thread
 * and only then releases the library.
 */
#include "update/patcher/Patcher.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <system_error>

#include "system/NativeLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"
#include "system/Format.h"
#include "system/IO/SafePath.h"
#include "system/Text/Utf.h"
#include "update/downloader/FileDownloader.h"
#include "update/expack/ExpansionPackManager.h"

namespace fs = std::filesystem;
using VornicEngine::Debug;
using VornicEngine::Routine;

namespace PatcherSpace {

namespace {

// The configuration record as the patcher reads it (104 bytes, texts UTF-16).
struct NativeConfig {
    // The record is passed by value to the library, so order and widths are the contract: two
    // 4-byte integers, eleven 8-byte pointers and two more integers make 8 + 88 + 8 = 104. With
    // 4-byte pointers the sum would be 60 and the assertion below would stop the build.
    int32_t minimumVersion;
    int32_t resBaseVersion;
    const char16_t* resBasePath;
    const char16_t* resourcePath;
    const char16_t* cachePath;
    const char16_t* stringTableContent;
    const char16_t* packprefix;
    const char16_t* packext;
    const char16_t* project;
    const char16_t* address;
    const char16_t* backup_address;
    const char16_t* backup_ip;
    const char16_t* newVersionFromDirInfo;
    int32_t isEvaluation;
    int32_t patchType;
};
static_assert(sizeof(NativeConfig) == 104, "the patcher's configuration record is 104 bytes");

// Ties an export's name to a call signature. The signature is written by hand and the name is only
// text, so a change on the library's side has to be repeated here.
template <typename Fn>
using Entry = const NativeEntry<Fn>;

Entry<void (*)(NativeConfig)> s_init{"Patcher_init"};
Entry<int32_t (*)()> s_initresource{"Patcher_initresource"};
Entry<int32_t (*)()> s_autoupdate{"Patcher_autoupdate"};
Entry<int32_t (*)()> s_fullcheck{"Patcher_fullcheck"};
// Takes the pack path, a pack id or null, and the start and end of the stretch of the progress bar
// that this pack fills.
Entry<int32_t (*)(const char16_t*, const char16_t*, double, double)> s_localupdate{"Patcher_localupdate"};
Entry<int32_t (*)()> s_getUpdateStage{"Patcher_getUpdateStage"};
Entry<int64_t (*)()> s_getUpdateTotalSize{"Patcher_getUpdateTotalSize"};
Entry<void (*)(int32_t*)> s_getLocalVersion{"Patcher_getLocalVersion"};
Entry<void (*)(int32_t*)> s_loadLocalVersion{"Patcher_loadLocalVersion"};
Entry<void (*)(int32_t*)> s_getServerVersion{"Patcher_getServerVersion"};
Entry<void (*)(const char16_t*, int32_t*, int32_t*)> s_getCurrentLocalVersion{"Patcher_getCurrentLocalVersion"};
Entry<void (*)(const char16_t*)> s_deleteLocalPackage{"Patcher_deleteLocalPackage"};
Entry<void (*)()> s_cancelOperation{"Patcher_cancelOperation"};
Entry<void (*)()> s_release{"Patcher_release"};
// The order is function, user data, path, whereas forEachFile receives the user data before the
// function. Swapping the two pointers would still compile, as both are void*.
Entry<void (*)(void*, void*, const char*)> s_forEachFileCall{"Patcher_forEachFile_callCallback"};

// A NUL-terminated UTF-16 copy of a text for one call; none for an absent text.
struct Utf16 {
    // Keeps absent and empty apart: no value gives a null pointer, while an empty text gives a
    // pointer to a lone terminator.
    explicit Utf16(const std::optional<std::string>& text) : present(text.has_value()) {
        if (present) units = System::Text::Utf::ToUtf16(*text);
    }
    // The pointer belongs to this object, so the object must be a named local that lives until the
    // library call has returned.
    const char16_t* get() const { return present ? units.c_str() : nullptr; }
    bool present;
    std::u16string units;
};

std::mutex s_environmentLock;
Patcher::Environment& EnvironmentSlot() {
    static auto* environment = new Patcher::Environment();  // never destroyed: callbacks may outlive exit
    return *environment;
}

// Both factors are widened to 64 bits before they are multiplied: 1000 free blocks of 4096 bytes
// are 4,096,000 bytes, enough for a request of 4,000,000. A path that does not exist yet is
// measured through its parent, one level up and no further.
bool DefaultDiskFreeSpace(const std::string& path, uint64_t size) {
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) {
        std::error_code ec;
        const fs::path parent = fs::path(path).parent_path();
        if (parent.empty() || ::statvfs(parent.c_str(), &info) != 0) return true;  // unknown: as the platform says
    }
    return static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize) >= size;
}

// The source is relative to the streaming assets folder. The copy sets `ec` anew, so the result is
// that of the copy alone; a folder that could not be created shows up as the copy's failure.
bool DefaultCopyAssetDirectory(const std::string& sourceDir, const std::string& destDir, const std::string&) {
    std::error_code ec;
    const fs::path source = fs::path(VornicEngine::Application::streamingAssetsPath()) / sourceDir;
    fs::create_directories(destDir, ec);
    fs::copy(source, destDir, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) Debug::LogError("copying " + source.string() + " to " + destDir + " failed: " + ec.message());
    return !ec;
}

// Fills only the hooks the host left empty. Afterwards every hook used in this code can be called
// without a test.
void FillDefaults(Patcher::Environment& env) {
    if (!env.assetsPath) env.assetsPath = [] { return std::string(); };
    if (!env.dataPath) env.dataPath = [] { return VornicEngine::Application::dataPath(); };
    // Without a translation the key itself is shown, so keys are written as readable text.
    if (!env.getString) env.getString = [](const std::string& key) { return key; };
    if (!env.address) env.address = [] { return std::string(); };
    if (!env.backupAddress) env.backupAddress = [] { return std::string(); };
    if (!env.backupIP) env.backupIP = [] { return std::string(); };
    if (!env.isProcessJustResumed) env.isProcessJustResumed = [] { return false; };
    if (!env.needConfirmWirelessDownloading) {
        // The answer is in two parts: the return value says whether the player has to be asked,
        // `canDownload` whether downloading may go on. The default asks nothing and allows it.
        env.needConfirmWirelessDownloading = [](bool& canDownload) {
            canDownload = true;
            return false;
        };
    }
    if (!env.setConfirmWirelessDownloadingResult) env.setConfirmWirelessDownloadingResult = [](bool) {};
    if (!env.checkDiskFreeSpace) env.checkDiskFreeSpace = &DefaultDiskFreeSpace;
    if (!env.showMessageBox) {
        env.showMessageBox = [](const std::string& message, Patcher::MessageBoxType) {
            Debug::LogWarning("Update message: " + message);
        };
    }
    if (!env.popMessageBox) {
        // A coroutine may run after its caller has gone on, so the message is taken by value; a
        // reference could dangle by then.
        env.popMessageBox = [](std::string message, Patcher::MessageBoxType,
                               Ref<VornicEngine::ReturnTuple<Patcher::MessageBoxResult>> result) -> Routine {
            Debug::LogWarning("Update message: " + message);
            result->Set(Patcher::MessageBoxResult::None);
            co_return;
        };
    }
    if (!env.copyAssetDirectory) env.copyAssetDirectory = &DefaultCopyAssetDirectory;
    if (!env.expansionPackDir) {
        // Copies the assetsPath hook, which therefore has to be filled in before this point. Moved
        // above that line, the lambda could hold an empty function.
        env.expansionPackDir = [assets = env.assetsPath] {
            const std::string root = assets();
            return root.empty() ? std::string() : root + "/expack";
        };
    }
    if (!env.clearInstalledExpansionPack) {
        env.clearInstalledExpansionPack = [] {
            try {
                return ExpansionPackManager::Instance().ClearInstalledExpansionPack();
            } catch (const System::InvalidOperationException&) {
                return true;  // no expansion packs are configured here: nothing is installed
            }
        };
    }
    if (!env.downloadedExpansionPacks) {
        env.downloadedExpansionPacks = [] {
            std::vector<Patcher::ExpansionPackItem> items;
            ExpansionPackManager& manager = ExpansionPackManager::Instance();
            for (const ExpansionPackInfo& info : manager.PackInfoList()) {
                // Only packs in the Downloaded state are listed, so expansionPackUpdateProc does
                // not install one that is already past that state or not yet there.
                if (manager.GetPackStateType(info.id) == ExpansionPackStateType::Downloaded)
                    items.push_back({info.id, manager.MakePackFilePath(info.id)});
            }
            return items;
        };
    }
    if (!env.expansionPackName) {
        env.expansionPackName = [](const std::string& id) -> std::optional<std::string> {
            ExpansionPackInfo info;
            // An id without a record gives no name, and expansionPackUpdateProc then skips its
            // failure message.
            if (!ExpansionPackManager::Instance().FindPackInfo(id, info)) return std::nullopt;
            return info.name;
        };
    }
    if (!env.onInstallSucceeded) {
        env.onInstallSucceeded = [](const std::string& id) { ExpansionPackManager::Instance().OnInstallSucceeded(id); };
    }
}

// A number from the library that has no name here is printed as digits, so logs still show it.
std::string ErrorName(Patcher::ErrorCode code) {
    switch (code) {
        case Patcher::ErrorCode::OK:
            return "OK";
        case Patcher::ErrorCode::Fail:
            return "Fail";
        case Patcher::ErrorCode::Cancel:
            return "Cancel";
        case Patcher::ErrorCode::Restart:
            return "Restart";
    }
    return std::to_string(static_cast<int32_t>(code));
}

}  // namespace

// The first call runs the constructor and with it the callback registration, so the callbacks are
// in place before setup can hand over a configuration.
Patcher& Patcher::instance() {
    static Patcher* s_instance = new Patcher();  // never destroyed: the patcher may call back at exit
    return *s_instance;
}

// The lock covers finding and filling the slot, not the use of the returned reference.
// SetEnvironment assigns into the same object, so hooks are to be set before a stage runs.
const Patcher::Environment& Patcher::environment() const {
    std::lock_guard<std::mutex> guard(s_environmentLock);
    Environment& env = EnvironmentSlot();
    // getString doubles as the mark of a slot that was never filled, because FillDefaults always
    // leaves it set.
    if (!env.getString) FillDefaults(env);
    return env;
}

// The defaults are filled in before the lock is taken, so the slot changes from one complete set
// of hooks to another.
void Patcher::SetEnvironment(Environment environment) {
    FillDefaults(environment);
    std::lock_guard<std::mutex> guard(s_environmentLock);
    EnvironmentSlot() = std::move(environment);
}

Patcher::Patcher() {
    s_silentUpdate.store(false);
    initReversePInvoke();
}

// The library receives plain function pointers without an object. That is why the callbacks are
// static and reach their state through instance().
void Patcher::initReversePInvoke() {
    // One registration per callback, in the order of the patcher's table.
    NativeEntry<void (*)(void (*)(double))>("Patcher_init_setTotalProgress")(&Patcher::setTotalProgress);
    NativeEntry<void (*)(void (*)(double))>("Patcher_init_setCurrentProgress")(&Patcher::setCurrentProgress);
    NativeEntry<void (*)(void (*)(const char*))>("Patcher_init_setStatusText")(&Patcher::setStatusText);
    NativeEntry<void (*)(void (*)(const char*))>("Patcher_init_setErrorText")(&Patcher::setErrorText);
    NativeEntry<void (*)(void (*)(const char*, void*, void*))>("Patcher_init_forEachFile")(&Patcher::forEachFile);
    NativeEntry<void (*)(void (*)(const char*))>("Patcher_init_deleteDirectory")(&Patcher::deleteDirectory);
    // With decltype the registered type follows the method. Changing a callback's parameters
    // therefore still compiles here, and the library's side has to be changed by hand to match.
    NativeEntry<void (*)(decltype(&Patcher::downloadFile))>("Patcher_init_downloadFile")(&Patcher::downloadFile);
    NativeEntry<void (*)(decltype(&Patcher::downloadFileResumable))>("Patcher_init_downloadFileResumable")(
        &Patcher::downloadFileResumable);
    NativeEntry<void (*)(decltype(&Patcher::dnsGetHostAddress))>("Patcher_init_dnsGetHostAddress")(
        &Patcher::dnsGetHostAddress);
    NativeEntry<void (*)(decltype(&Patcher::checkDiskFreeSpace))>("Patcher_init_checkDiskFreeSpace")(
        &Patcher::checkDiskFreeSpace);
    NativeEntry<void (*)(decltype(&Patcher::popMessageBox))>("Patcher_init_popMessageBox")(&Patcher::popMessageBox);
    NativeEntry<void (*)(decltype(&Patcher::needConfirmWirelessDownloading))>(
        "Patcher_init_needConfirmWirelessDownloading")(&Patcher::needConfirmWirelessDownloading);
    NativeEntry<void (*)(decltype(&Patcher::setConfirmWirelessDownloadingResult))>(
        "Patcher_init_setConfirmWirelessDownloadingResult")(&Patcher::setConfirmWirelessDownloadingResult);
    NativeEntry<void (*)(decltype(&Patcher::clearInstalledExpansionPack))>("Patcher_init_clearInstalledExpansionPack")(
        &Patcher::clearInstalledExpansionPack);
    NativeEntry<void (*)(decltype(&Patcher::copyResBaseFiles))>("Patcher_init_copyResBaseFiles")(
        &Patcher::copyResBaseFiles);
    NativeEntry<void (*)(decltype(&Patcher::setSilentUpdate))>("Patcher_init_setSilentUpdate")(
        &Patcher::setSilentUpdate);
}

// Created on first use. It takes m_threadLock, which is not recursive, so callers must not hold
// that lock.
Ref<MainThreadTask::Flag> Patcher::quitFlag() {
    std::lock_guard<std::mutex> guard(m_threadLock);
    if (!m_quitFlag) m_quitFlag = MakeRef<MainThreadTask::Flag>();
    return m_quitFlag;
}

void Patcher::setup(const PatcherConfig& config, const std::string& resBaseRelativePath) {
    m_config = config;
    {
        std::lock_guard<std::mutex> guard(m_folderLock);
        // The cached folders belong to the roots of the previous configuration. Confine opens them
        // again on demand.
        m_folders.clear();
    }
    // Not part of the record: only copyResBaseFiles uses it, as the source folder for its copy.
    m_resBaseRelativePath = resBaseRelativePath;
    Debug::LogWarningFormat(
        "Patcher_init: minResVer {0}, resBaseVer {1}, isEvaluation {2}, resBasePath {3}, resourcePath {4}, "
        "cachePath {5}",
        config.minimumVersion.ver, config.resBaseVersion.ver, config.isEvaluation ? 1 : 0,
        config.resBasePath.value_or(""), config.resourcePath.value_or(""), config.cachePath.value_or(""));
    // These copies own the texts behind the record's raw pointers. They must stay alive until
    // s_init returns, so they cannot be temporaries inside the initializer.
    const Utf16 resBasePath(config.resBasePath), resourcePath(config.resourcePath), cachePath(config.cachePath),
        table(config.stringTableContent), prefix(config.packprefix), ext(config.packext), project(config.project),
        address(config.address), backup(config.backup_address), ip(config.backup_ip),
        versions(config.newVersionFromDirInfo);
    // Filled by position, so this list has to follow the field order of NativeConfig. Most
    // neighbours share one type, and the compiler would not notice two of them swapped.
    const NativeConfig record{config.minimumVersion.ver,
                              config.resBaseVersion.ver,
                              resBasePath.get(),
                              resourcePath.get(),
                              cachePath.get(),
                              table.get(),
                              prefix.get(),
                              ext.get(),
                              project.get(),
                              address.get(),
                              backup.get(),
                              ip.get(),
                              versions.get(),
                              config.isEvaluation ? 1 : 0,
                              static_cast<int32_t>(config.patchType)};
    s_init(record);
}

// Runs `func` as the one current stage and returns false while another is unfinished. An exception
// from the stage becomes Fail and goes to the handler, both on the stage thread.
bool Patcher::startThread(std::function<void()> func, ExceptionHandler exceptionHandler) {
    // From here on checkDiskFreeSpace and popMessageBox treat their caller as a worker and go
    // through the main thread.
    m_isSubThreadMode.store(true);
    std::lock_guard<std::mutex> guard(m_threadLock);
    if (m_curThread && !m_curThread->finished.load()) return false;
    // A finished thread still has to be joined before its record is replaced. Holding the lock is
    // no risk, since `finished` is set under it as the last step of the body.
    if (m_curThread && m_curThread->thread.joinable()) m_curThread->thread.join();  // its body has ended
    // The body shares ownership of the record, so `finished` can still be written after
    // m_curThread has let go of it.
    auto stage = std::make_shared<StageThread>();
    stage->thread = std::thread([this, stage, func = std::move(func), handler = std::move(exceptionHandler)] {
        try {
            func();
        } catch (const std::exception& e) {
            // A stage that raised did not finish: it must not read as OK, or the game would start on
            // resources the stage never checked.
            m_errCode.store(static_cast<int32_t>(ErrorCode::Fail));
            if (handler) {
                // An exception that left the thread's body would terminate the program, so one
                // raised by the handler is only logged.
                try {
                    handler(e);
                } catch (const std::exception& inner) {
                    Debug::LogException(inner);
                }
            }
        }
        // Waits until startThread has stored the record in m_curThread, however short the stage
        // was. After this, isBusy() reads false and the result code is final.
        std::lock_guard<std::mutex> done(m_threadLock);
        stage->finished.store(true);
    });
    m_curThread = std::move(stage);
    return true;
}

// The result is the library's return code, stored before the thread is marked finished. Read it
// once isBusy() is false; until then it is the 0 set here.
bool Patcher::startInitResource(ExceptionHandler exceptionHandler) {
    m_errCode.store(0);
    return startThread([this] { m_errCode.store(s_initresource()); }, std::move(exceptionHandler));
}

bool Patcher::startAutoUpdate(ExceptionHandler exceptionHandler) {
    m_errCode.store(0);
    return startThread([this] { m_errCode.store(s_autoupdate()); }, std::move(exceptionHandler));
}

bool Patcher::startFullcheck(ExceptionHandler exceptionHandler) {
    m_errCode.store(0);
    return startThread([this] { m_errCode.store(s_fullcheck()); }, std::move(exceptionHandler));
}

bool Patcher::startLocalUpdate(const std::string& localPackPath, ExceptionHandler exceptionHandler) {
    m_errCode.store(0);
    return startThread(
        [this, localPackPath] {
            // The conversion happens inside the stage, because the UTF-16 copy must live as long
            // as the library call on that thread.
            const Utf16 path{std::optional<std::string>(localPackPath)};
            // A single local package has no pack id and fills the whole bar, from 0.0 to 1.0.
            m_errCode.store(s_localupdate(path.get(), nullptr, 0.0, 1.0));
        },
        std::move(exceptionHandler));
}

// The stage's code stays 0 unless a pack asks for a restart or something throws. A pack that fails
// to install is told to the player and does not change the code.
bool Patcher::startExpansionPackUpdate(ExceptionHandler exceptionHandler) {
    m_errCode.store(0);
    return startThread([this] { expansionPackUpdateProc(); }, std::move(exceptionHandler));
}

// Installs the downloaded packs in turn, each moving the bar by its share of the total bytes.
// Packs of 100 and 300 bytes take 0.0 to 0.25 and 0.25 to 1.0.
void Patcher::expansionPackUpdateProc() {
    const Environment& env = environment();
    const std::vector<ExpansionPackItem> items = env.downloadedExpansionPacks();
    std::vector<int64_t> sizes;
    int64_t sum = 0;
    for (const ExpansionPackItem& item : items) {
        std::error_code ec;
        const auto size = fs::file_size(item.path, ec);
        // A file whose size cannot be read weighs nothing, but its pack is still handed to the
        // library, which decides on the result.
        sizes.push_back(ec ? 0 : static_cast<int64_t>(size));
        sum += sizes.back();
    }
    int64_t done = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Without any bytes to weigh, every pack gets an equal share of the bar.
        const double start = sum > 0 ? static_cast<double>(done) / static_cast<double>(sum)
                                     : static_cast<double>(i) / static_cast<double>(items.size());
        const double end = sum > 0 ? static_cast<double>(done + sizes[i]) / static_cast<double>(sum)
                                   : static_cast<double>(i + 1) / static_cast<double>(items.size());
        const Utf16 path{std::optional<std::string>(items[i].path)}, id{std::optional<std::string>(items[i].id)};
        const int32_t result = s_localupdate(path.get(), id.get(), start, end);
        // Counted whatever the result was, so the next pack starts where this one's share ended,
        // even after a failure.
        done += sizes[i];
        if (result == static_cast<int32_t>(ErrorCode::OK)) {
            env.onInstallSucceeded(items[i].id);
        } else if (result == static_cast<int32_t>(ErrorCode::Restart)) {
            // A restart ends the run at once: the remaining packs are not tried, and this one is
            // not reported to onInstallSucceeded.
            m_errCode.store(static_cast<int32_t>(ErrorCode::Restart));
            return;
        } else if (const std::optional<std::string> name = env.expansionPackName(items[i].id)) {
            const std::string text =
                System::Format::String(env.getString("expansion pack {0} installation failed"), *name);
            auto answer = MakeRef<VornicEngine::ReturnTuple<MessageBoxResult>>();
            // Holds the stage until the box is answered, so two failures are shown one after the
            // other. The answer itself is not used.
            RunOnMainThread(env.popMessageBox(text, MessageBoxType::OK, answer));
        }
    }
}

Patcher::VersionInfo Patcher::getLocalVersion() const {
    // Zero is what the caller gets if the library leaves the number untouched. The other version
    // queries start the same way.
    int32_t version = 0;
    s_getLocalVersion(&version);
    return VersionInfo(version);
}

Patcher::VersionInfo Patcher::loadLocalVersion() const {
    int32_t version = 0;
    s_loadLocalVersion(&version);
    return VersionInfo(version);
}

Patcher::VersionInfo Patcher::getServerVersion() const {
    int32_t version = 0;
    s_getServerVersion(&version);
    return VersionInfo(version);
}

void Patcher::getCurrentLocalVersion(const std::string& rootDir, int32_t& currentVersion, int32_t& baseVersion) const {
    currentVersion = 0;
    baseVersion = 0;
    const Utf16 root{std::optional<std::string>(rootDir)};
    s_getCurrentLocalVersion(root.get(), &currentVersion, &baseVersion);
}

Patcher::UpdateStage Patcher::getUpdateStage() const { return static_cast<UpdateStage>(s_getUpdateStage()); }
int64_t Patcher::getUpdateTotalSize() const { return s_getUpdateTotalSize(); }

// The folder may be one of the configured roots itself. The library is given the joined path that
// passed the check, not the caller's text.
void Patcher::deleteLocalPackage(const std::string& rootDir) {
    std::string joined, error;
    if (!ConfinePath(rootDir, true, joined, error)) {
        Debug::LogError("deleteLocalPackage refused: " + error);
        return;
    }
    const Utf16 root{std::optional<std::string>(joined)};
    s_deleteLocalPackage(root.get());
}

// Goes by `finished` and not by joinable(), since a thread that has ended stays joinable until the
// next start or Release.
bool Patcher::isBusy() const {
    std::lock_guard<std::mutex> guard(m_threadLock);
    return m_curThread && !m_curThread->finished.load();
}

// Returns a copy made under the lock, because the library's callback may replace the text from the
// stage thread at the same moment.
std::string Patcher::getStatusText() const {
    std::lock_guard<std::mutex> guard(m_textLock);
    return m_statusText;
}

std::string Patcher::getErrorText() const {
    std::lock_guard<std::mutex> guard(m_textLock);
    return m_errorText;
}

// The set holds plain pointers, so a downloader has to be taken out before it is destroyed. The
// lock makes that removal wait while cancel() is going through the set.
void Patcher::TrackDownload(Downloader::FileDownloader* downloader, bool add) {
    std::lock_guard<std::mutex> guard(m_downloadLock);
    if (add)
        m_downloads.insert(downloader);
    else
        m_downloads.erase(downloader);
}

// The library's own cancel call does not reach the downloaders, which live on this side, so each
// tracked one is cancelled as well. It only asks for the stop; Release does the waiting.
bool Patcher::cancel() {
    s_cancelOperation();
    std::lock_guard<std::mutex> guard(m_downloadLock);
    for (Downloader::FileDownloader* downloader : m_downloads) downloader->Cancel();
    return true;
}

// The quit flag has to come first. A stage may be waiting for the main thread, and if that is the
// thread calling Release, the join below would otherwise wait for a thread that waits for it.
void Patcher::Release() {
    quitFlag()->Set();
    cancel();
    std::shared_ptr<StageThread> waited;
    {
        std::lock_guard<std::mutex> guard(m_threadLock);
        // The record is copied out so that the join happens without m_threadLock. The stage needs
        // that lock to mark itself finished, and joining under it would never end.
        waited = m_curThread;
    }
    if (waited) {
        if (waited->thread.get_id() == std::this_thread::get_id())
            throw System::InvalidOperationException("Patcher.Release called on the stage thread, which it waits for");
        const bool running = !waited->finished.load();
        if (running) Debug::Log("Patcher release start");
        if (waited->thread.joinable()) waited->thread.join();
        if (running) Debug::Log("Patcher release end");
    }
    {
        std::lock_guard<std::mutex> guard(m_threadLock);
        // Dropped only if it is still the one that was waited for, so a stage started in the
        // meantime keeps its record.
        if (m_curThread == waited) m_curThread.reset();
        // A later run of stages gets a fresh flag; every wait of this run has seen the set one.
        m_quitFlag = MakeRef<MainThreadTask::Flag>();
    }
    // Comes after the join, when the stage waited for is no longer inside a library call.
    s_release();
    m_config = PatcherConfig();
}

// Returns whether the work ran to its end. False means that the quit flag ended the wait first, so
// callers choose a starting value that reads properly in that case.
bool Patcher::RunOnMainThread(const std::function<void()>& work) {
    if (MainThreadTask::IsMainThread()) {
        // Run directly here, since waiting for the main thread on the main thread would never end.
        work();
        return true;
    }
    // Shared, because the wait can end early while the posted work still exists and writes to it
    // later. Results that callers collect from the work need shared ownership for the same reason.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    MainThreadTask::RunUntilFinish(
        [work, ran] {
            work();
            ran->store(true);
        },
        quitFlag());
    return ran->load();
}

bool Patcher::RunOnMainThread(Routine routine) {
    if (MainThreadTask::IsMainThread()) return false;  // a routine cannot be waited for on its own thread
    auto ran = std::make_shared<std::atomic<bool>>(false);
    // The lambda captures nothing and takes its state as parameters. Parameters are copied into
    // the coroutine's frame, while captures would belong to the lambda object, which may be gone
    // when the routine resumes.
    auto finishing = [](Routine inner, std::shared_ptr<std::atomic<bool>> flag) -> Routine {
        co_await std::move(inner);
        flag->store(true);
    };
    MainThreadTask::RunUntilFinish(finishing(std::move(routine), ran), quitFlag());
    return ran->load();
}

// Gives the joined path as text, enough for listing or for passing on.
bool Patcher::ConfinePath(const std::string& path, bool allowRoot, std::string& joined, std::string& error) const {
    std::string name;
    return Confine(path, allowRoot, joined, nullptr, name, error);
}

// Also opens the parent folder and gives the last part's name, for operations that must act on the
// folder that was checked instead of looking the path up again. A root itself is not accepted.
bool Patcher::ConfinePath(const std::string& path, std::string& joined, System::IO::ConfinedFolder::Handle& folder,
                          std::string& name, std::string& error) const {
    return Confine(path, false, joined, &folder, name, error);
}

// Finds the first configured folder that contains the path and lets that folder's ConfinedFolder
// decide. On success `joined` is set and true returned; otherwise `error` holds the reason.
bool Patcher::Confine(const std::string& path, bool allowRoot, std::string& joined,
                      System::IO::ConfinedFolder::Handle* folder, std::string& name, std::string& error) const {
    const Environment& env = environment();
    auto resolve = [&](const std::optional<std::string>& text) -> std::string {
        if (!text || text->empty()) return {};
        if (text->rfind("assets://", 0) == 0) return (fs::path(env.dataPath()) / text->substr(9)).string();
        return *text;
    };
    const std::string assets = env.assetsPath();
    const std::vector<std::string> roots = {resolve(m_config.resourcePath), resolve(m_config.cachePath),
                                            resolve(m_config.resBasePath), env.expansionPackDir(),
                                            assets.empty() ? std::string() : assets + "/assets_exp"};
    if (path.empty() || path.find('\0') != std::string::npos) {
        error = "an empty path";
        return false;
    }
    std::error_code ec;
    // Dots are resolved before comparing, so "/data/res/../x" is judged as "/data/x". This is text
    // work only; links are left to ConfinedFolder.
    const fs::path candidate = fs::absolute(fs::path(path), ec).lexically_normal();
    for (const std::string& root : roots) {
        if (root.empty()) continue;
        const fs::path base = fs::absolute(fs::path(root), ec).lexically_normal();
        fs::path relative = candidate.lexically_relative(base);
        // Below "/data/res", the path "/data/res/a/b" gives "a/b" and is accepted, while
        // "/data/other" gives "../other" and goes on to the next root. An empty result means that
        // the two paths have no relation.
        if (relative.empty() || *relative.begin() == "..") continue;
        // Skipped, not refused: a root that lies inside another root can still be accepted there
        // as an ordinary folder.
        if (relative == "." && !allowRoot) continue;
        const std::string inside = relative == "." ? std::string() : relative.generic_string();
        // Held through the join as well as the lookup, because setup clears the map under the same
        // lock and would destroy the folder in use.
        std::lock_guard<std::mutex> guard(m_folderLock);
        std::unique_ptr<System::IO::ConfinedFolder>& confined = m_folders[base.string()];
        if (!confined) confined = std::make_unique<System::IO::ConfinedFolder>(base);
        fs::path result;
        // An empty reason means success. Empty::Allow is needed for the root itself, whose inner
        // path is the empty text.
        std::string why = confined->TryJoin(inside, result, System::IO::SafePath::Empty::Allow);
        if (why.empty() && folder != nullptr) *folder = confined->Parent(inside, false, name, why);
        if (!why.empty()) {
            error = why;
            return false;
        }
        joined = result.string();
        return true;
    }
    error = "'" + path + "' lies outside the resource, cache, base-resource and expansion-pack folders";
    return false;
}

// The callbacks.

void Patcher::setTotalProgress(double value) { instance().m_totalProgress.store(value); }
// Called on whatever thread the library is working on, hence an atomic that the game polls.
void Patcher::setCurrentProgress(double value) { instance().m_currentProgress.store(value); }

// A null text clears the status. The characters are copied, so the library may reuse its buffer
// after the call.
void Patcher::setStatusText(const char* text) {
    Patcher& self = instance();
    std::lock_guard<std::mutex> guard(self.m_textLock);
    self.m_statusText = text != nullptr ? text : "";
}

void Patcher::setErrorText(const char* text) {
    Patcher& self = instance();
    std::lock_guard<std::mutex> guard(self.m_textLock);
    self.m_errorText = text != nullptr ? text : "";
}

// Lists only the regular files directly in the folder. The listing uses the checked path, but the
// paths reported are built on the folder as given, so the library gets back the prefix it passed
// in.
void Patcher::forEachFile(const char* folder, void* userData, void* function) {
    const std::string given = folder != nullptr ? folder : "";
    std::string joined, error;
    if (!instance().ConfinePath(given, true, joined, error)) {
        Debug::LogError("forEachFile refused: " + error);
        return;
    }
    std::error_code ec;
    // Names are gathered before the first call, so a callback that deletes or adds files cannot
    // disturb the iteration.
    std::vector<std::string> names;
    for (fs::directory_iterator it(joined, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from `ec`, so one entry whose type cannot be read is left out without ending
        // the whole listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    if (ec && names.empty()) return;  // a missing folder ends the listing quietly
    for (const std::string& name : names) {
        const std::string path = (fs::path(given) / name).string();
        s_forEachFileCall(function, userData, path.c_str());
    }
}

void Patcher::deleteDirectory(const char* folder) {
    const std::string given = folder != nullptr ? folder : "";
    std::string joined, name, error;
    // Passing false for the root flag refuses a configured folder as such. This first check only
    // yields the path for the existence test below.
    if (!instance().ConfinePath(given, false, joined, error)) {
        Debug::LogError("deleteDirectory refused: " + error);
        return;
    }
    std::error_code ec;
    // Looks at the entry itself and does not follow a link, so a link with a missing target still
    // counts as present and goes on to removal.
    if (fs::symlink_status(joined, ec).type() == fs::file_type::not_found) return;  // nothing to delete
    // Removed through the folder opened beneath its root, never by the path again: a link placed in the
    // path after the check, or anywhere in the tree while it goes, carries the removal nowhere else.
    System::IO::ConfinedFolder::Handle parent;
    if (!instance().ConfinePath(given, joined, parent, name, error)) {
        Debug::LogError("deleteDirectory refused: " + error);
        return;
    }
    System::IO::ConfinedFolder::RemoveTree(parent.Get(), name);  // an I/O error is ignored
}

int32_t Patcher::checkDiskFreeSpace(const char* path, uint64_t size) {
    Patcher& self = instance();
    const std::string where = path != nullptr ? path : "";
    const Environment& env = self.environment();
    // Before the first stage has been started the hook is called directly on the caller's thread.
    if (!self.isSubThreadMode()) return env.checkDiskFreeSpace(where, size) ? 1 : 0;
    // Starts as false, so a wait cut short by Release reports too little space, and the library
    // does not take the check as passed.
    auto answer = std::make_shared<std::atomic<bool>>(false);
    // The hook and its arguments are captured by value, since the posted work may outlive this
    // call.
    self.RunOnMainThread([check = env.checkDiskFreeSpace, where, size, answer] { answer->store(check(where, size)); });
    return answer->load() ? 1 : 0;
}

int32_t Patcher::popMessageBox(const char* message, int32_t type) {
    Patcher& self = instance();
    const std::string text = message != nullptr ? message : "";
    const auto boxType = static_cast<MessageBoxType>(type);
    const Environment& env = self.environment();
    if (!self.isSubThreadMode() || MainThreadTask::IsMainThread()) {
        // Nothing on this thread can wait for the player: the box shows and the answer is None.
        env.showMessageBox(text, boxType);
        return static_cast<int32_t>(MessageBoxResult::None);
    }
    auto holder = MakeRef<VornicEngine::ReturnTuple<MessageBoxResult>>();
    // None is set beforehand, so a wait ended by the quit flag reads as no answer instead of an
    // unset value.
    holder->Set(MessageBoxResult::None);
    self.RunOnMainThread(env.popMessageBox(text, boxType, holder));
    return static_cast<int32_t>(holder->Get<0>());
}

int32_t Patcher::needConfirmWirelessDownloading(uint8_t* canDownload) {
    Patcher& self = instance();
    // `first` is the return value, whether to ask, and `second` is whether downloading is allowed.
    // Both stay false if the wait is cut short.
    auto answer = std::make_shared<std::pair<std::atomic<bool>, std::atomic<bool>>>(false, false);
    self.RunOnMainThread([ask = self.environment().needConfirmWirelessDownloading, answer] {
        bool can = false;
        answer->first.store(ask(can));
        answer->second.store(can);
    });
    if (canDownload != nullptr) *canDownload = answer->second.load() ? 1 : 0;
    return answer->first.load() ? 1 : 0;
}

// Only the low byte counts: 1 means yes, while 0x100 has a zero low byte and means no.
// setSilentUpdate reads its value the same way.
void Patcher::setConfirmWirelessDownloadingResult(int32_t canDownload) {
    instance().environment().setConfirmWirelessDownloadingResult((canDownload & 0xFF) != 0);
}

// Runs on the calling thread without going through the main thread, so a hook set by the host has
// to allow for that.
int32_t Patcher::clearInstalledExpansionPack() {
    return instance().environment().clearInstalledExpansionPack() ? 1 : 0;
}

int32_t Patcher::copyResBaseFiles() {
    Patcher& self = instance();
    Debug::Log("start to copyResBaseFiles");
    const Environment& env = self.environment();
    std::string destination = self.m_config.resBasePath.value_or("");
    // Confine resolves this prefix for its roots but not for the path it is given, so the
    // destination is resolved here first.
    if (destination.rfind("assets://", 0) == 0)
        destination = (fs::path(env.dataPath()) / destination.substr(9)).string();
    std::string joined, error;
    // The destination is normally the base-resource root itself, which is why the root is allowed
    // here.
    if (destination.empty() || !self.ConfinePath(destination, true, joined, error)) {
        Debug::LogError("copyResBaseFiles refused: " + (error.empty() ? "no base-resource folder" : error));
        return 0;
    }
    const std::string title = env.getString("installing game data");
    auto copied = std::make_shared<std::atomic<bool>>(false);
    self.RunOnMainThread([copy = env.copyAssetDirectory, source = self.m_resBaseRelativePath, joined, title, copied] {
        // Caught inside the posted work so that the exception does not travel into the main
        // thread's task handling. `copied` then stays false and the library gets 0.
        try {
            copied->store(copy(source, joined, title));
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    });
    // The copy's own result: a failed copy is not reported as done.
    return copied->load() ? 1 : 0;
}

void Patcher::setSilentUpdate(int32_t value) { s_silentUpdate.store((value & 0xFF) != 0); }

// Makes the file-local table of names available to other code.
std::string ErrorCodeName(Patcher::ErrorCode code) { return ErrorName(code); }

}  // namespace PatcherSpace
