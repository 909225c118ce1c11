#include "native/patcher/ResourcePatcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <memory>
#include <system_error>
#include <vector>

#include "native/Runtime.h"
#include "native/api/DownloadFailure.h"
#include "native/patcher/AsideFile.h"
#include "native/patcher/FileFlusher.h"
#include "native/patcher/FilePlacement.h"
#include "native/patcher/GrowingFileSha256.h"
#include "native/patcher/Unpack.h"
#include "system/IO/ConfinedFolder.h"
#include "system/IO/SafePath.h"

namespace fs = std::filesystem;

namespace Velmora::Patcher {

namespace {

constexpr int32_t kListTimeoutMs = 10000;
constexpr int32_t kDnsTimeoutMs = 3000;
constexpr const char* kAssetsScheme = "assets://";
// The most a patch list or a version file may hold; a longer one is refused unread.
constexpr int64_t kListLimitBytes = int64_t{16} * 1024 * 1024;
constexpr int64_t kVersionFileLimitBytes = 4096;

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// The whole file, when it holds at most `limit` bytes; `ok` false otherwise or on an I/O error.
std::string ReadWholeFile(const fs::path& path, int64_t limit, bool& ok) {
    ok = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string text;
    std::vector<char> block(65536);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize n = in.gcount();
        if (n <= 0) break;
        if (static_cast<int64_t>(text.size()) + n > limit) return {};
        text.append(block.data(), static_cast<std::size_t>(n));
    }
    ok = !in.bad();
    return text;
}

std::string UrlEscapePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~' || c == '/') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string JoinUrl(const std::string& base, const std::string& rest) {
    if (!base.empty() && base.back() == '/') return base + rest;
    return base + "/" + rest;
}

// A network failure the application reported, in words: what its status and the answer's HTTP status say
// happened, with both numbers.
std::string NetworkFailureText(int32_t status, int32_t httpStatus) {
    using S = NetworkFailureStatus;
    const bool answered = httpStatus != 0;
    std::string cause;
    switch (static_cast<S>(status)) {
        case S::NameResolutionFailure:
            cause = "the server's name does not resolve";
            break;
        case S::ProxyNameResolutionFailure:
            cause = "the proxy's name does not resolve";
            break;
        case S::ConnectFailure:
            cause = "the server cannot be reached";
            break;
        case S::SendFailure:
            cause = "the request could not be sent";
            break;
        case S::ReceiveFailure:
            cause = "the answer could not be received";
            break;
        case S::RequestCanceled:
            cause = "the transfer was cancelled";
            break;
        case S::ProtocolError:
            if (httpStatus >= 400)
                cause = "the server answered with an error";
            else if (httpStatus >= 300)
                cause = "a redirect was refused (to another server, or one too many)";
            else
                cause = "the answer breaks the HTTP protocol";
            break;
        case S::ConnectionClosed:
            cause = "the transfer was cut short before its end";
            break;
        case S::TrustFailure:
            cause = "the server's certificate is not trusted";
            break;
        case S::SecureChannelFailure:
            cause = "no secure connection to the server could be made";
            break;
        case S::Timeout:
            // The answer's status tells a server that never answered from a body that stopped coming.
            cause = answered ? "the transfer stalled (too slow for too long, or no bytes within the time-out)"
                             : "the server gave no answer in time";
            break;
        case S::MessageLengthLimitExceeded:
            cause = "the answer is larger than it may be";
            break;
        default:
            cause = "a network failure";
            break;
    }
    return cause + " (network failure " + std::to_string(status) +
           (answered ? ", HTTP status " + std::to_string(httpStatus) : std::string()) + ")";
}

// A local or unexpected failure the application reported, in words, with its code.
std::string DownloadErrorText(int32_t code) {
    switch (static_cast<DownloadErrorCode>(code)) {
        case DownloadErrorCode::CreateFile:
            return "the file could not be created or written, or the request was refused (download error " +
                   std::to_string(code) + ")";
        case DownloadErrorCode::Unknown:
        default:
            return "an unexpected failure (download error " + std::to_string(code) + ")";
    }
}

}  // namespace

// One download request's state; its address is the opaque parameter the notifications carry.
struct ResourcePatcher::Download {
    ResourcePatcher* patcher = nullptr;
    const Callbacks* callbacks = nullptr;
    int64_t doneBefore = 0;  // bytes of the files finished before this one
    int64_t total = 0;       // bytes of the whole update, 0 when unknown
    int64_t fileSize = -1;
    int64_t expected = -1;  // the size the patch list gives; the transfer stops once it passes it
    bool tooLarge = false;
    std::string md5;  // the digest the patch list gives
    int64_t received = 0;
    bool done = false;
    int32_t retError = 0;
    int32_t netStatus = 0;
    int32_t httpStatus = 0;
    GrowingFileSha256* sha256 = nullptr;  // the target's digest, taken as the progress reports come

    // What ended the download, in words, for the error text the update screen reads and the log: the
    // cause the application reported, with its numbers.
    std::string FailureText() const {
        if (tooLarge) return "the file passed the " + std::to_string(expected) + " bytes the patch list gives";
        if (netStatus != 0 || httpStatus != 0) return NetworkFailureText(netStatus, httpStatus);
        if (retError != 0) return DownloadErrorText(retError);
        // The transfer ended and no failure was reported: the application found the digest wrong.
        if (done) return "the downloaded file does not match the MD5 " + md5 + " of the patch list";
        return "download failed";
    }
};

void ResourcePatcher::OnFileStart(void* param, int64_t totalSize) {
    static_cast<Download*>(param)->fileSize = totalSize;
}

void ResourcePatcher::OnFileDone(void* param) { static_cast<Download*>(param)->done = true; }

uint8_t ResourcePatcher::OnProgressChange(void* param, int64_t received) {
    auto* d = static_cast<Download*>(param);
    d->received = received;
    if (d->expected >= 0 && (received > d->expected || d->fileSize > d->expected)) {
        d->tooLarge = true;
        return 0;
    }
    if (d->sha256 != nullptr) d->sha256->CatchUp(received);
    if (d->total > 0 && d->callbacks->setTotalProgress != nullptr) {
        const int64_t inFile = d->fileSize > 0 ? std::clamp<int64_t>(received, 0, d->fileSize) : 0;
        d->callbacks->setTotalProgress(static_cast<double>(d->doneBefore + inFile) / static_cast<double>(d->total));
    }
    if (d->fileSize > 0 && d->callbacks->setCurrentProgress != nullptr)
        d->callbacks->setCurrentProgress(static_cast<double>(received) / static_cast<double>(d->fileSize));
    return d->patcher->IsCancelled() ? 0 : 1;
}

void ResourcePatcher::OnRetError(void* param, int32_t errorCode) {
    static_cast<Download*>(param)->retError = errorCode;
}

void ResourcePatcher::OnNetError(void* param, int32_t status, int32_t httpStatus) {
    auto* d = static_cast<Download*>(param);
    d->netStatus = status;
    d->httpStatus = httpStatus;
}

// One stage: a copy of the configuration and the callbacks taken at its start, and the steps the
// stages share.
class ResourcePatcher::StageRun {
public:
    explicit StageRun(ResourcePatcher& patcher)
        : m_patcher(patcher), m_config(patcher.GetConfig()), m_cb(patcher.GetCallbacks()) {
        m_texts.Load(m_config.stringTableContent);
        m_patcher.m_cancel.store(false);
        m_resource = m_config.resourcePath;
        m_cache = m_config.cachePath.empty() ? m_resource + "/cache" : m_config.cachePath;
        m_resBase = ResolveAssets(m_config.resBasePath);
        m_resourceFolder.emplace(m_resource);
        m_cacheFolder.emplace(m_cache);
    }

    Result InitResource();
    Result AutoUpdate(bool fullCheck);
    Result LocalUpdate(const std::string& packPath, const std::string& packId, double start, double end);

private:
    static std::string ResolveAssets(const std::string& path) {
        if (path.rfind(kAssetsScheme, 0) != 0) return path;
        return (fs::path(AssetDataPath()) / path.substr(std::strlen(kAssetsScheme))).string();
    }

    void SetStage(Stage stage) { m_patcher.m_stage.store(static_cast<int32_t>(stage)); }
    void Status(const std::string& key, const std::string& value = {}) {
        const std::string text = Replace(m_texts.Get(key), "{0}", value);
        Log(kLogMessage, "Patcher: " + text);
        if (m_cb.setStatusText != nullptr) m_cb.setStatusText(text.c_str());
    }
    Result Failed(const std::string& error) {
        Log(kLogError, "Patcher: " + error);
        if (m_cb.setErrorText != nullptr) m_cb.setErrorText(error.c_str());
        SetStage(Stage::None);
        return Result::Fail;
    }
    Result Cancelled() {
        Status("update cancelled");
        SetStage(Stage::None);
        return Result::Cancel;
    }
    void Progress(double value) {
        if (m_cb.setTotalProgress != nullptr) m_cb.setTotalProgress(value);
    }

    // The patch servers in the order to try: the name-lookup race picks between the primary and
    // the backup address; the backup IP address comes last, or first when neither name resolved.
    std::vector<std::string> Servers();
    bool FetchPatchList(PatchList& list, std::string& server, std::string& error);
    Result CheckPaths(const std::vector<const PatchStep*>& steps);
    Result ConfirmDownload(int64_t total);
    Result DownloadStep(const PatchStep& step, const std::vector<std::string>& servers, int64_t& done, int64_t total);
    Result DownloadFile(const PatchFile& file, const std::string& inCache, const fs::path& target,
                        const std::vector<std::string>& servers, int64_t done, int64_t total);
    Result ApplyStep(const PatchStep& step, LocalVersion& version);
    Result Rebase(const std::string& sourceFolder, const LocalVersion& version);

    ResourcePatcher& m_patcher;
    Config m_config;
    Callbacks m_cb;
    TextTable m_texts;
    std::string m_resource;
    std::string m_cache;
    std::string m_resBase;
    // The two folders the patch list's paths are joined under, each held open for the stage: a path's
    // folder is confirmed beneath its root in one call, and the moves go through it.
    std::optional<System::IO::ConfinedFolder> m_resourceFolder;
    std::optional<System::IO::ConfinedFolder> m_cacheFolder;
    // The files downloaded for the step under way, flushed together before it moves them in.
    FileFlusher m_flusher;
};

std::vector<std::string> ResourcePatcher::StageRun::Servers() {
    const std::string& a = m_config.address;
    const std::string& b = m_config.backup_address;
    const std::string& ip = m_config.backup_ip;
    std::vector<std::string> order;
    int32_t pick = 0;
    if (!a.empty() && !b.empty() && m_cb.dnsGetHostAddress != nullptr)
        pick = m_cb.dnsGetHostAddress(a.c_str(), b.c_str(), kDnsTimeoutMs);
    if (pick < 0 && !ip.empty()) order.push_back(ip);
    if (pick == 1) {
        order.push_back(b);
        if (!a.empty()) order.push_back(a);
    } else {
        if (!a.empty()) order.push_back(a);
        if (!b.empty()) order.push_back(b);
    }
    if (pick >= 0 && !ip.empty()) order.push_back(ip);
    order.erase(std::unique(order.begin(), order.end()), order.end());
    return order;
}

bool ResourcePatcher::StageRun::FetchPatchList(PatchList& list, std::string& server, std::string& error) {
    if (m_cb.downloadFile == nullptr) {
        error = "no download callback is registered";
        return false;
    }
    const std::vector<std::string> servers = Servers();
    if (servers.empty()) {
        error = "no patch server address is configured";
        return false;
    }
    fs::path target;
    if (const std::string why = System::IO::SafePath::TryJoin(m_cache, kPatchListName, target); !why.empty()) {
        error = why;
        return false;
    }
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    for (const std::string& candidate : servers) {
        if (m_patcher.IsCancelled()) return false;
        Download download;
        download.patcher = &m_patcher;
        download.callbacks = &m_cb;
        const DownloadFileCallback notify{&OnFileStart, &OnFileDone, &OnProgressChange, &OnRetError, &OnNetError};
        const std::string url = JoinUrl(candidate, kPatchListName);
        if (m_cb.downloadFile(url.c_str(), target.c_str(), kListTimeoutMs, &download, notify) == 0) {
            // A list refused or cut short is not kept for a later run to take up: the next try fetches
            // it whole (the file and the downloader's fingerprint beside it go).
            fs::remove(target, ec);
            fs::remove(fs::path(target.string() + ".fp"), ec);
            error = "cannot fetch " + url + ": " + download.FailureText();
            Log(kLogWarning, "Patcher: " + error);
            continue;
        }
        bool ok = false;
        const std::string text = ReadWholeFile(target, kListLimitBytes, ok);
        fs::remove(target, ec);
        if (!ok) {
            error =
                url + ": the patch list cannot be read or is larger than " + std::to_string(kListLimitBytes) + " bytes";
            Log(kLogWarning, "Patcher: " + error);
            continue;
        }
        if (!ParsePatchList(text, list, error)) {
            error = url + ": " + error;
            Log(kLogWarning, "Patcher: " + error);
            continue;
        }
        server = candidate;
        return true;
    }
    return false;
}

// Every entry of the steps to apply is checked before anything is downloaded: its path lies in the
// resource folder, is not a name the patcher keeps for its work, and is not a folder. A file never
// replaces a folder and a delete never removes one (nor is a folder ever removed), so an entry naming a
// folder that is there now, or one that the files of its step or of a step applied before it make (the
// folders of their paths), would otherwise be refused only when its step is applied, after its files
// were downloaded.
Result ResourcePatcher::StageRun::CheckPaths(const std::vector<const PatchStep*>& steps) {
    const fs::path& root = m_resourceFolder->Root();
    std::map<std::string, std::string> made;  // a folder the files so far make (relative) -> such a file
    const auto join = [&](const std::string& path, fs::path& joined) -> std::string {
        if (std::string why = m_resourceFolder->TryJoin(path, joined); !why.empty())
            return "the patch list names a path outside the resource folder: " + why;
        if (FilePlacement::IsReserved(path))
            return "the patch list names '" + path + "', a name the patcher reserves for its work";
        return {};
    };
    // `joined`: the path as `join` accepted it (a step's files are joined once), else joined here.
    const auto notAFolder = [&](const std::string& path, fs::path joined) -> std::string {
        if (joined.empty())
            if (std::string why = join(path, joined); !why.empty()) return why;
        const std::string rule = "; a file never replaces a folder and no folder is deleted";
        if (const auto it = made.find(joined.lexically_relative(root).generic_string()); it != made.end())
            return "the entry '" + path + "' names the folder '" + joined.string() + "' that the entry '" + it->second +
                   "' makes" + rule;
        std::string name, error;
        struct stat info {};
        const System::IO::ConfinedFolder::Handle parent = m_resourceFolder->Parent(path, false, name, error);
        if (parent && ::fstatat(parent.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
            return "the entry '" + path + "' names the folder '" + joined.string() + "'" + rule;
        return {};
    };
    std::vector<fs::path> joinedFiles;
    for (const PatchStep* step : steps) {
        joinedFiles.clear();
        for (const PatchFile& file : step->files) {
            fs::path& joined = joinedFiles.emplace_back();
            if (std::string why = join(file.path, joined); !why.empty()) return Failed(why);
            const fs::path relative = joined.lexically_relative(root);
            fs::path folder;
            for (auto part = relative.begin(); part != relative.end() && std::next(part) != relative.end(); ++part)
                made.emplace((folder /= *part).generic_string(), file.path);
        }
        for (std::size_t i = 0; i < step->files.size(); ++i)
            if (std::string why = notAFolder(step->files[i].path, joinedFiles[i]); !why.empty()) return Failed(why);
        for (const std::string& path : step->deletes)
            if (std::string why = notAFolder(path, {}); !why.empty()) return Failed(why);
    }
    return Result::OK;
}

Result ResourcePatcher::StageRun::ConfirmDownload(int64_t total) {
    if (m_cb.checkDiskFreeSpace != nullptr &&
        m_cb.checkDiskFreeSpace(m_resource.c_str(), static_cast<uint64_t>(total)) == 0) {
        const std::string text =
            Replace(m_texts.Get("not enough disk space for {0} bytes"), "{0}", std::to_string(total));
        if (m_cb.popMessageBox != nullptr) m_cb.popMessageBox(text.c_str(), static_cast<int32_t>(BoxType::OK));
        return Failed(text);
    }
    if (m_cb.needConfirmWirelessDownloading != nullptr) {
        uint8_t canDownload = 1;
        const bool mustAsk = (m_cb.needConfirmWirelessDownloading(&canDownload) & 0xFF) != 0;
        if (mustAsk) {
            const std::string text =
                Replace(m_texts.Get("download {0} bytes over the mobile network?"), "{0}", std::to_string(total));
            int32_t answer = static_cast<int32_t>(BoxResult::None);
            if (m_cb.popMessageBox != nullptr)
                answer = m_cb.popMessageBox(text.c_str(), static_cast<int32_t>(BoxType::YES_NO));
            canDownload = answer == static_cast<int32_t>(BoxResult::YES) ? 1 : 0;
            if (m_cb.setConfirmWirelessDownloadingResult != nullptr)
                m_cb.setConfirmWirelessDownloadingResult(canDownload);
        }
        if (canDownload == 0) return Cancelled();
    }
    return Result::OK;
}

Result ResourcePatcher::StageRun::DownloadFile(const PatchFile& file, const std::string& inCache,
                                               const fs::path& target, const std::vector<std::string>& servers,
                                               int64_t done, int64_t total) {
    std::string name, error;
    // The file's folders are made inside the cache folder, each beneath the one before; the folder is held
    // for the removal of a file that does not match.
    const System::IO::ConfinedFolder::Handle folder = m_cacheFolder->Parent(inCache, true, name, error);
    if (!folder) return Failed("cannot download '" + file.path + "': " + error);
    const std::string urlPath = UrlEscapePath(inCache);
    std::string failure = "no patch server";
    for (const std::string& server : servers) {
        if (m_patcher.IsCancelled()) return Cancelled();
        Download download;
        download.patcher = &m_patcher;
        download.callbacks = &m_cb;
        download.doneBefore = done;
        download.total = total;
        download.fileSize = file.size;
        download.expected = file.size;
        download.md5 = file.md5;
        GrowingFileSha256 sha256(target.string());
        download.sha256 = &sha256;
        const DownloadFileCallback notify{&OnFileStart, &OnFileDone, &OnProgressChange, &OnRetError, &OnNetError};
        const std::string url = JoinUrl(server, urlPath);
        const bool ok =
            m_cb.downloadFileResumable(url.c_str(), target.c_str(), file.md5.c_str(), &download, notify) != 0;
        if (m_patcher.IsCancelled()) return Cancelled();
        if (!ok && download.tooLarge) {
            // Stopped past its listed size: the part can never become the listed file, so it is not kept
            // for a resume (nor the downloader's fingerprint beside it); through the held folder.
            ::unlinkat(folder.Get(), name.c_str(), 0);
            ::unlinkat(folder.Get(), (name + ".fp").c_str(), 0);
        }
        if (!ok) {
            failure = url + ": " + download.FailureText();
            Log(kLogWarning, "Patcher: " + failure);
            continue;
        }
        // The application checked the MD5; the size and the SHA-256 are checked here as well.
        int64_t size = 0;
        const std::string sha = sha256.Finish(size);
        if (size != file.size || sha != file.sha256) {
            ::unlinkat(folder.Get(), name.c_str(), 0);  // through the held folder, never by the path again
            failure = "'" + file.path + "' from " + url + " does not match the patch list (size " +
                      std::to_string(size) + " of " + std::to_string(file.size) + ", SHA-256 " +
                      (sha.empty() ? "unreadable" : sha) + ")";
            Log(kLogWarning, "Patcher: " + failure);
            continue;
        }
        // A file the application found complete may still be unflushed from before a crash or a kill:
        // every file of the step is flushed, whichever way it came.
        m_flusher.Add(target);
        return Result::OK;
    }
    return Failed("cannot download '" + file.path + "': " + failure);
}

Result ResourcePatcher::StageRun::DownloadStep(const PatchStep& step, const std::vector<std::string>& servers,
                                               int64_t& done, int64_t total) {
    if (m_cb.downloadFileResumable == nullptr) return Failed("no resumable download callback is registered");
    for (const PatchFile& file : step.files) {
        fs::path target;
        const std::string inCache = std::to_string(step.to) + "/" + file.path;
        if (std::string why = m_cacheFolder->TryJoin(inCache, target); !why.empty())
            return Failed("the patch list names a path outside the cache folder: " + why);
        const Result r = DownloadFile(file, inCache, target, servers, done, total);
        if (r != Result::OK) return r;
        done += file.size;
        if (total > 0) Progress(static_cast<double>(done) / static_cast<double>(total));
    }
    return Result::OK;
}

// Applies a step as one change: what the step replaces or deletes is set aside inside the resource
// folder first, so a failure while moving in puts the old files back and the version file keeps
// naming the version whose files are in place.
Result ResourcePatcher::StageRun::ApplyStep(const PatchStep& step, LocalVersion& version) {
    // The files arrived unflushed (their writeback started); all of them are flushed here, before any
    // is moved in. A failed flush fails the step, and the next run checks each file again before using it.
    std::string error;
    if (!m_flusher.FlushAll(error)) return Failed("version " + std::to_string(step.to) + " not applied: " + error);
    FilePlacement placement(*m_resourceFolder, ".patch-aside-" + std::to_string(step.to));
    for (const PatchFile& file : step.files) {
        if (!placement.Place(*m_cacheFolder, std::to_string(step.to) + "/" + file.path, file.path, error))
            return Failed("version " + std::to_string(step.to) + " not applied: " + error);
    }
    for (const std::string& path : step.deletes) {
        if (!placement.Remove(path, error))
            return Failed("version " + std::to_string(step.to) + " not applied: " + error);
    }
    // Each file was flushed above; the moves into place are flushed here, once for the step, before the
    // version file names the new version.
    if (!placement.SyncFolders(error)) return Failed("version " + std::to_string(step.to) + " not applied: " + error);
    LocalVersion next = version;
    next.current = step.to;
    if (!WriteVersionFile(m_resource, next, error)) return Failed(error);
    placement.Commit();
    version = next;
    m_patcher.m_localVersion.store(version.current);
    if (m_cb.deleteDirectory != nullptr) {
        fs::path stepDir;
        if (System::IO::SafePath::TryJoin(m_cache, std::to_string(step.to), stepDir).empty())
            m_cb.deleteDirectory(stepDir.c_str());
    }
    Log(kLogMessage, "Patcher: resources patched to version " + std::to_string(step.to));
    return Result::OK;
}

// Copies the files directly inside <source>/package into <resource>/package (each written aside
// and renamed), then records `version`. The listing comes from the application (forEachFile),
// which can read the installed package where plain file calls cannot. Each file is read by its name
// in the package folder and written by its name in the resource folder, through folders held open
// (the resource folder's beneath its root) and never following a link at either end, so neither a
// name in the listing nor a link placed in either folder carries a read or a write elsewhere.
Result ResourcePatcher::StageRun::Rebase(const std::string& sourceFolder, const LocalVersion& version) {
    struct Listing {
        std::vector<std::string> files;
    } listing;
    const std::string packageDir = (fs::path(sourceFolder) / "package").string();
    if (m_cb.forEachFile != nullptr) {
        m_cb.forEachFile(packageDir.c_str(), &listing, [](void* userData, const char* path) {
            if (path != nullptr) static_cast<Listing*>(userData)->files.emplace_back(path);
        });
    }
    std::sort(listing.files.begin(), listing.files.end());
    std::error_code ec;
    const fs::path package = fs::absolute(fs::path(packageDir), ec).lexically_normal();
    System::IO::ConfinedFolder source(packageDir);
    std::size_t index = 0;
    for (const std::string& file : listing.files) {
        if (m_patcher.IsCancelled()) return Cancelled();
        // The listing names files directly inside the package folder; any other is refused.
        const fs::path inPackage = fs::absolute(fs::path(file), ec).lexically_normal().lexically_relative(package);
        const std::string name = inPackage.string();
        if (ec || inPackage.empty() || std::next(inPackage.begin()) != inPackage.end() || name == "." || name == "..")
            return Failed("cannot install base resource: the package listing names '" + file +
                          "', which is not a file directly inside '" + packageDir + "'");
        std::string fromName, toName, error;
        const System::IO::ConfinedFolder::Handle from = source.Parent(name, false, fromName, error);
        if (!from) return Failed("cannot install base resource: " + error);
        const System::IO::ConfinedFolder::Handle to = m_resourceFolder->Parent("package/" + name, true, toName, error);
        if (!to) return Failed(error);
        const fs::path shownTo = fs::path(m_resource) / "package" / name;
        if (!CopyAside(from.Get(), fromName, file, to.Get(), toName, shownTo, error))
            return Failed("cannot install base resource: " + error);
        Progress(static_cast<double>(++index) / static_cast<double>(listing.files.size()));
    }
    std::string error;
    if (!WriteVersionFile(m_resource, version, error)) return Failed(error);
    Log(kLogMessage, "Patcher: " + std::to_string(listing.files.size()) + " base resource files installed from " +
                         packageDir + ", version " + std::to_string(version.current));
    return Result::OK;
}

Result ResourcePatcher::StageRun::InitResource() {
    SetStage(Stage::CheckLocalVersion);
    Status("checking local version");
    if (m_resource.empty()) return Failed("no resource folder is configured");
    const auto type = static_cast<PatchType>(m_config.patchType);

    // A base-resource folder outside the package (a plain folder) is filled from the package once
    // per base version.
    if (type == PatchType::PT_Normal && !m_config.resBasePath.empty() &&
        m_config.resBasePath.rfind(kAssetsScheme, 0) != 0) {
        LocalVersion base;
        if (!ReadVersionFile(m_resBase, base) || base.base != m_config.resBaseVersion) {
            Status("installing base resources");
            if (m_cb.copyResBaseFiles == nullptr || m_cb.copyResBaseFiles() == 0)
                return Failed("copying the base resources to '" + m_resBase + "' failed");
            std::string error;
            if (!WriteVersionFile(m_resBase, {m_config.resBaseVersion, m_config.resBaseVersion}, error))
                return Failed(error);
        }
    }

    LocalVersion local;
    const bool haveLocal = ReadVersionFile(m_resource, local);
    if (type == PatchType::PT_Normal) {
        if (!haveLocal || local.base != m_config.resBaseVersion || local.current < m_config.resBaseVersion) {
            Status("installing base resources");
            local = {m_config.resBaseVersion, m_config.resBaseVersion};
            if (const Result r = Rebase(m_resBase, local); r != Result::OK) return r;
            // Expansion packs were installed on top of the resources just replaced.
            if (m_cb.clearInstalledExpansionPack != nullptr && m_cb.clearInstalledExpansionPack() == 0)
                Log(kLogWarning, "Patcher: the installed expansion packs could not be cleared");
        }
    } else if (type == PatchType::PT_Switch) {
        // The preview folder is rebuilt on top of the main resources it lies in.
        LocalVersion main;
        const std::string mainFolder = fs::path(m_resource).parent_path().string();
        if (!ReadVersionFile(mainFolder, main) || main.current < 1)
            return Failed("the main resources under '" + mainFolder + "' have no valid version");
        if (!haveLocal || local.base != main.current) {
            local = {main.current, main.current};
            if (const Result r = Rebase(mainFolder, local); r != Result::OK) return r;
        }
    } else if (!haveLocal || local.current < 1) {
        return Failed("the preview resources in '" + m_resource + "' have no valid version");
    }
    m_patcher.m_localVersion.store(local.current);
    if (local.current < m_config.minimumVersion)
        Log(kLogWarning, "Patcher: local version " + std::to_string(local.current) + " is below the minimum " +
                             std::to_string(m_config.minimumVersion));
    SetStage(Stage::None);
    Status("resources ready");
    return Result::OK;
}

Result ResourcePatcher::StageRun::AutoUpdate(bool fullCheck) {
    SetStage(Stage::CheckLocalVersion);
    Status("checking local version");
    LocalVersion local;
    if (!ReadVersionFile(m_resource, local) || local.current < 1)
        return Failed("the resources in '" + m_resource + "' have no valid version");
    m_patcher.m_localVersion.store(local.current);

    // The directory server's version list names the newest version; when the folder has it, no
    // patch server is asked (unless every file is to be checked).
    const std::optional<int32_t> announced = ParseVersionNumber(m_config.newVersionFromDirInfo);
    if (!fullCheck && announced && *announced <= local.current) {
        m_patcher.m_serverVersion.store(*announced);
        Progress(1.0);
        SetStage(Stage::None);
        Status("resources are up to date");
        return Result::OK;
    }

    SetStage(Stage::CheckServerVersion);
    Status("checking server version");
    PatchList list;
    std::string server, error;
    if (!FetchPatchList(list, server, error)) {
        if (m_patcher.IsCancelled()) return Cancelled();
        return Failed(error);
    }
    m_patcher.m_serverVersion.store(list.latest);
    const std::vector<std::string> servers = [&] {
        std::vector<std::string> order = Servers();
        std::stable_partition(order.begin(), order.end(), [&](const std::string& s) { return s == server; });
        return order;
    }();

    std::vector<const PatchStep*> chain;
    PatchStep repair;  // fullCheck: the files whose content differs from their newest listed form
    if (list.latest > local.current) {
        chain = ChainSteps(list, local.current, error);
        if (chain.empty()) return Failed(error);
    }
    if (fullCheck) {
        std::map<std::string, std::pair<const PatchStep*, const PatchFile*>> newest;
        for (const PatchStep& step : list.steps) {
            if (step.to > local.current) continue;
            for (const PatchFile& file : step.files) {
                auto& slot = newest[file.path];
                if (slot.first == nullptr || step.to > slot.first->to) slot = {&step, &file};
            }
        }
        for (const auto& [path, where] : newest) {
            fs::path target;
            if (std::string why = m_resourceFolder->TryJoin(path, target); !why.empty())
                return Failed("the patch list names a path outside the resource folder: " + why);
            int64_t size = 0;
            if (FileSha256(target.string(), size) != where.second->sha256) {
                repair.files.push_back(*where.second);
                repair.to = where.first->to;
                repair.from = where.first->to;
            }
        }
    }
    // The repaired files are placed first, then the steps in order.
    std::vector<const PatchStep*> applied;
    if (!repair.files.empty()) applied.push_back(&repair);
    applied.insert(applied.end(), chain.begin(), chain.end());
    if (const Result r = CheckPaths(applied); r != Result::OK) return r;
    if (chain.empty() && repair.files.empty()) {
        Progress(1.0);
        SetStage(Stage::None);
        Status("resources are up to date");
        return Result::OK;
    }

    // The list's own total was checked for overflow; these are parts of it, summed with the same care.
    int64_t total = 0;
    bool overflow = false;
    for (const PatchStep* step : chain)
        for (const PatchFile& file : step->files) overflow |= __builtin_add_overflow(total, file.size, &total);
    for (const PatchFile& file : repair.files) overflow |= __builtin_add_overflow(total, file.size, &total);
    if (overflow) return Failed("the patch list's sizes overflow 64 bits");
    m_patcher.m_totalSize.store(total);
    std::size_t fileCount = repair.files.size();
    for (const PatchStep* step : chain) fileCount += step->files.size();
    Log(kLogMessage, "Patcher: version " + std::to_string(local.current) + " to " + std::to_string(list.latest) +
                         " from " + server + ": " + std::to_string(total) + " bytes in " + std::to_string(fileCount) +
                         " files");
    if (const Result r = ConfirmDownload(total); r != Result::OK) return r;

    SetStage(Stage::Update);
    Status("downloading resources");
    Progress(0.0);
    int64_t done = 0;
    // Repaired files keep the version; each is downloaded from the step that last listed it.
    for (const PatchFile& file : repair.files) {
        fs::path target;
        int32_t from = 0;
        for (const PatchStep& step : list.steps)
            for (const PatchFile& f : step.files)
                if (f.path == file.path && step.to <= local.current && step.to > from) from = step.to;
        const std::string inCache = std::to_string(from) + "/" + file.path;
        if (std::string why = m_cacheFolder->TryJoin(inCache, target); !why.empty()) return Failed(why);
        if (const Result r = DownloadFile(file, inCache, target, servers, done, total); r != Result::OK) return r;
        if (!m_flusher.FlushAll(error)) return Failed("cannot restore '" + file.path + "': " + error);
        FilePlacement placement(*m_resourceFolder, ".patch-aside-repair");
        if (!placement.Place(*m_cacheFolder, inCache, file.path, error)) return Failed(error);
        placement.Commit();
        done += file.size;
    }
    for (const PatchStep* step : chain) {
        if (const Result r = DownloadStep(*step, servers, done, total); r != Result::OK) return r;
        SetStage(Stage::Defrag);
        Status("applying resources");
        if (const Result r = ApplyStep(*step, local); r != Result::OK) return r;
        SetStage(Stage::Update);
    }
    Progress(1.0);
    SetStage(Stage::None);
    Status("resources updated to version {0}", std::to_string(local.current));
    return Result::OK;
}

Result ResourcePatcher::StageRun::LocalUpdate(const std::string& packPath, const std::string& packId, double start,
                                              double end) {
    SetStage(Stage::Update);
    Status("installing expansion pack {0}", packId);
    if (m_resource.empty()) return Failed("no resource folder is configured");
    std::string error;
    const bool ok = UnpackArchive(packPath, m_resource, error, [&](double fraction) {
        Progress(start + (end - start) * fraction);
        return !m_patcher.IsCancelled();
    });
    if (m_patcher.IsCancelled()) return Cancelled();
    if (!ok) return Failed("expansion pack '" + packId + "': " + error);
    SetStage(Stage::None);
    return Result::OK;
}

ResourcePatcher& ResourcePatcher::Instance() {
    static ResourcePatcher* instance = new ResourcePatcher();  // never destroyed: threads may outlive exit
    return *instance;
}

void ResourcePatcher::SetCallbacks(const Callbacks& callbacks) {
    std::lock_guard<std::mutex> guard(m_callbackLock);
    m_callbacks = callbacks;
}

Callbacks ResourcePatcher::GetCallbacks() const {
    std::lock_guard<std::mutex> guard(m_callbackLock);
    return m_callbacks;
}

void ResourcePatcher::Init(const Config& config) {
    {
        std::lock_guard<std::mutex> guard(m_configLock);
        m_config = config;
    }
    m_totalSize.store(0);
    m_stage.store(0);
    LocalVersion local;
    m_localVersion.store(ReadVersionFile(config.resourcePath, local) ? local.current : 0);
    m_serverVersion.store(0);
}

Config ResourcePatcher::GetConfig() const {
    std::lock_guard<std::mutex> guard(m_configLock);
    return m_config;
}

void ResourcePatcher::Release() {
    std::lock_guard<std::mutex> guard(m_configLock);
    m_config = Config();
    m_stage.store(0);
    m_totalSize.store(0);
    m_cancel.store(false);
}

Result ResourcePatcher::InitResource() { return StageRun(*this).InitResource(); }
Result ResourcePatcher::AutoUpdate() { return StageRun(*this).AutoUpdate(false); }
Result ResourcePatcher::FullCheck() { return StageRun(*this).AutoUpdate(true); }
Result ResourcePatcher::LocalUpdate(const std::string& packPath, const std::string& packId, double start, double end) {
    return StageRun(*this).LocalUpdate(packPath, packId, start, end);
}

int32_t ResourcePatcher::LoadLocalVersion() {
    LocalVersion local;
    const int32_t version = ReadVersionFile(GetConfig().resourcePath, local) ? local.current : 0;
    m_localVersion.store(version);
    return version;
}

bool ResourcePatcher::ReadVersionFile(const std::string& folder, LocalVersion& version) {
    if (folder.empty()) return false;
    bool ok = false;
    const std::string text = ReadWholeFile(fs::path(folder) / kVersionFileName, kVersionFileLimitBytes, ok);
    if (!ok) return false;
    const std::optional<LocalVersion> parsed = ParseLocalVersion(text);
    if (!parsed) {
        Log(kLogWarning, "Patcher: damaged version file in '" + folder + "'");
        return false;
    }
    version = *parsed;
    return true;
}

bool ResourcePatcher::WriteVersionFile(const std::string& folder, const LocalVersion& version, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    return WriteAside(fs::path(folder) / kVersionFileName, FormatLocalVersion(version), error);
}

bool ResourcePatcher::DeleteLocalPackage(const std::string& rootDir) {
    const Config config = GetConfig();
    const fs::path target = fs::absolute(fs::path(rootDir)).lexically_normal();
    for (const std::string& root : {config.resourcePath, config.cachePath}) {
        if (root.empty()) continue;
        const fs::path base = fs::absolute(fs::path(root)).lexically_normal();
        const fs::path relative = target.lexically_relative(base);
        if (relative.empty() || *relative.begin() == "..") continue;
        fs::path joined;
        if (!System::IO::SafePath::TryJoin(base, relative.string(), joined, System::IO::SafePath::Empty::Allow).empty())
            continue;
        // Removed through a folder opened beneath the root, never by the joined path again, so a link placed
        // in it after the check, or in the tree while it goes, carries the removal nowhere else. The root
        // itself is the configured folder, taken as given.
        const fs::path whole = base.has_filename() ? base : base.parent_path();
        System::IO::ConfinedFolder folder(relative == "." ? whole.parent_path() : base);
        const std::string inside = relative == "." ? whole.filename().string() : relative.generic_string();
        std::string name, error;
        const System::IO::ConfinedFolder::Handle parent = folder.Parent(inside, false, name, error);
        int failure = 0;
        if (parent) {
            failure = System::IO::ConfinedFolder::RemoveTree(parent.Get(), name) ? 0 : errno;
        } else if (std::error_code ec; fs::symlink_status(joined, ec).type() != fs::file_type::not_found) {
            Log(kLogWarning, "Patcher: cannot delete '" + joined.string() + "': " + error);
            return false;
        }
        if (failure != 0)
            Log(kLogWarning, "Patcher: cannot delete '" + joined.string() + "': " + std::strerror(failure));
        return failure == 0;
    }
    Log(kLogError, "Patcher: refused to delete '" + rootDir + "': not inside the resource or cache folder");
    return false;
}

std::string ResourcePatcher::FileSha256(const std::string& path, int64_t& size) {
    return GrowingFileSha256(path).Finish(size);
}

}  // namespace Velmora::Patcher
