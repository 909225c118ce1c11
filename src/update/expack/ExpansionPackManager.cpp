/*
 * Takes each configured pack from download to installed and keeps its progress in a record file
 * that survives restarts. The constructor checks the configured list, loads the record and queues
 * a download for the packs that have no record. A finished download is moved into the pack
 * directory and recorded as downloaded; an install report then turns the record to installed,
 * after which the pack file is deleted. m_lock guards the record map and the id of the pack being
 * installed, while the pack list is filled in the constructor and read without a lock. Changes to
 * the map reach the disk through SaveRecord.
 */
#include "update/expack/ExpansionPackManager.h"

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/tasks/MainThreadTask.h"
#include "engine/core/Debug.h"
#include "system/Exception.h"
#include "system/IO/AtomicFile.h"
#include "update/downloader/XmlAttribute.h"

namespace {

std::mutex s_instanceLock;
std::optional<ExpansionPackManager::Environment> s_packEnvironment;
std::unique_ptr<ExpansionPackManager> s_instance;

// Stands in for the install routine when the environment gives none. It gives way once and ends
// without reporting an install, so no record changes.
VornicEngine::Routine YieldOnce() { co_yield nullptr; }

void LogException(const std::string& text) { VornicEngine::Debug::LogException(System::IO::IOException(text)); }

}  // namespace

// The environment is copied into the manager when Instance() first builds it, so a call after that
// has no effect on the existing manager.
void ExpansionPackManager::SetEnvironment(Environment environment) {
    std::lock_guard<std::mutex> guard(s_instanceLock);
    s_packEnvironment = std::move(environment);
}

// Builds the manager on first use while holding s_instanceLock. That mutex is not recursive, so
// nothing the constructor calls, the environment's functions included, may call Instance() on the
// same thread.
ExpansionPackManager& ExpansionPackManager::Instance() {
    std::lock_guard<std::mutex> guard(s_instanceLock);
    if (!s_instance) {
        if (!s_packEnvironment)
            throw System::InvalidOperationException(
                "the expansion-pack manager has no environment: the start-up sets it before first use");
        s_instance = std::make_unique<ExpansionPackManager>(*s_packEnvironment);
    }
    return *s_instance;
}

// Builds the manager if there is none yet, then takes and releases its lock, which waits for
// another thread that is inside a locked section.
void ExpansionPackManager::Touch() {
    ExpansionPackManager& manager = Instance();
    std::lock_guard<std::recursive_mutex> guard(manager.m_lock);
}

ExpansionPackManager::ExpansionPackManager(Environment environment) : m_environment(std::move(environment)) {
    // Calling an empty std::function throws, so the four functions called later without a test get
    // a default here. assetsPath and packInfoList are tested where they are used below.
    if (!m_environment.runOnMainThread)
        m_environment.runOnMainThread = [](std::function<void()> action) {
            MainThreadTask::RunAsync(std::move(action));
        };
    if (!m_environment.runRoutineOnMainThread)
        m_environment.runRoutineOnMainThread = [](VornicEngine::Routine routine) {
            MainThreadTask::RunAsync(std::move(routine));
        };
    if (!m_environment.installExpansionPackInGame)
        m_environment.installExpansionPackInGame = [](const std::string&) { return YieldOnce(); };
    if (!m_environment.sepFile) m_environment.sepFile = [] { return false; };

    // Must come before GetDownloadTempDir, which builds its path from m_assetsPath. With no
    // provider the path is empty and the directories become relative ones, such as expack/temp.
    m_assetsPath = m_environment.assetsPath ? m_environment.assetsPath() : std::string();
    m_downloadManager = std::make_unique<Downloader::DownloadManager>(GetDownloadTempDir());
    // Subscribed before the first AddTask, so no task can end unheard. The handler uses this
    // manager's map and locks; m_downloadManager is the last member declared and so is destroyed
    // before them.
    m_downloadManager->TaskEndEvent.Add(
        [this](Downloader::DownloadManager&, const Downloader::DownloadManager::TaskEndArgs& e) {
            OnDownloadTaskEnd(e);
        });
    const std::vector<ExpansionPackInfo> configured =
        m_environment.packInfoList ? m_environment.packInfoList() : std::vector<ExpansionPackInfo>();
    for (const ExpansionPackInfo& info : configured) {
        // The id becomes a file name in the pack directory and the md5 is the key of the download
        // task, so both are checked before either is used. A refused pack is left out of m_allInfo
        // and later reads as Missing.
        if (!IsPlainName(info.id) || !Downloader::DownloadManager::IsDigestName(info.md5)) {
            VornicEngine::Debug::LogError("expansion pack \"" + info.id +
                                          "\" refused: its id must be a plain name and " +
                                          "its md5 32 hexadecimal digits (md5 \"" + info.md5 + "\")");
            continue;
        }
        m_allInfo.push_back(info);
    }
    // The record has to be loaded before the loop below, which takes a pack without a record as
    // one still to be downloaded. If loading fails the map is empty and all accepted packs get a
    // task.
    LoadRecord();
    for (const ExpansionPackInfo& info : m_allInfo) {
        bool recorded = false;
        {
            // The lock covers just the lookup and is released before AddTask, because the download
            // manager's lock must be taken first when both are needed.
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            recorded = m_packRecordMap.count(info.id) != 0;
        }
        if (!recorded) m_downloadManager->AddTask(info.md5, info.url);
    }
}

bool ExpansionPackManager::IsPlainName(const std::string& packId) {
    if (packId.empty() || packId == "." || packId == "..") return false;
    // The unsigned type matters: as signed chars, bytes from 0x80 up would be negative and fail
    // the test against 0x20. As it stands, names with UTF-8 letters pass, while "a/b" or a name
    // with a tab does not.
    for (unsigned char c : packId)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

// Needs no lock, since m_allInfo does not change after construction. When the id is unknown, info
// is reset to an empty value so that no earlier content is left in it.
bool ExpansionPackManager::FindPackInfo(const std::string& packId, ExpansionPackInfo& info) const {
    for (const ExpansionPackInfo& candidate : m_allInfo) {
        if (candidate.id == packId) {
            info = candidate;
            return true;
        }
    }
    info = ExpansionPackInfo();
    return false;
}

// If two packs share an md5, the first one configured is returned.
std::optional<ExpansionPackInfo> ExpansionPackManager::FindByMd5(const std::string& md5) const {
    for (const ExpansionPackInfo& candidate : m_allInfo)
        if (candidate.md5 == md5) return candidate;
    return std::nullopt;
}

// The configured list is asked before the record, so a recorded pack that is no longer configured
// is Missing. The stored numbers differ from the returned ones: a stored 0 gives Downloaded (1), a
// stored 1 gives Installed (2), and a stored 7 throws. The lock is recursive because
// StartInstallPackInGame calls this while holding it.
ExpansionPackStateType ExpansionPackManager::GetPackStateType(const std::string& packId) {
    ExpansionPackInfo info;
    if (!FindPackInfo(packId, info)) return ExpansionPackStateType::Missing;
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const auto it = m_packRecordMap.find(packId);
    if (it == m_packRecordMap.end()) return ExpansionPackStateType::None;
    if (it->second.state == static_cast<int32_t>(ExpansionPackRecordState::Downloaded))
        return ExpansionPackStateType::Downloaded;
    if (it->second.state == static_cast<int32_t>(ExpansionPackRecordState::Installed))
        return ExpansionPackStateType::Installed;
    throw System::InvalidOperationException("should not get here");
}

bool ExpansionPackManager::GetDownloadingInfo(const std::string& packId, Downloader::DownloadTaskInfo& downloadInfo) {
    ExpansionPackInfo info;
    if (!FindPackInfo(packId, info)) {
        downloadInfo = Downloader::DownloadTaskInfo();
        return false;
    }
    return m_downloadManager->FindTask(info.md5, downloadInfo);
}

bool ExpansionPackManager::StartDownload(const std::string& packId) {
    if (GetPackStateType(packId) != ExpansionPackStateType::None) return false;
    ExpansionPackInfo info;
    // The result can be ignored: a state of None already proves that the pack is configured.
    FindPackInfo(packId, info);
    return m_downloadManager->StartTask(info.md5);
}

bool ExpansionPackManager::StopDownload(const std::string& packId) {
    ExpansionPackInfo info;
    if (!FindPackInfo(packId, info)) return false;
    return m_downloadManager->PauseTask(info.md5);
}

// Runs when a download task ends, whatever its outcome. The record is changed after the file has
// been moved, so a failed move leaves it as it was and is reported as a failed download. A task
// whose md5 belongs to no configured pack is ignored.
void ExpansionPackManager::OnDownloadTaskEnd(const Downloader::DownloadManager::TaskEndArgs& e) {
    const Downloader::DownloadTaskInfo& task = e.TaskInfo();
    std::string id;
    bool succeeded = false;
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        const std::optional<ExpansionPackInfo> info = FindByMd5(task.md5);
        if (!info) return;
        id = info->id;
        if (task.status == Downloader::DownloadTaskStatus::Finished) {
            try {
                const std::string packFile = MakePackFilePath(id);
                CreateDirectoryForFile(packFile);
                // Clears away an earlier file of the same pack; it does nothing when there is
                // none.
                std::filesystem::remove(packFile);
                std::filesystem::rename(task.localPath, packFile);
                m_packRecordMap[id].state = static_cast<int32_t>(ExpansionPackRecordState::Downloaded);
                succeeded = true;
            } catch (const std::exception& error) {
                VornicEngine::Debug::LogException(error);
            }
        }
    }
    // Called after m_lock is released, so other threads can read states while the file is written.
    // The event's success flag tells of the move and does not depend on this save.
    if (succeeded) SaveRecord();
    // The action holds its own copy of the id but a plain pointer to the manager, which must
    // therefore still exist when the main thread runs it.
    m_environment.runOnMainThread([this, id, succeeded] {
        DownloadEndEvent.Raise(*this, DownloadEndEventArgs{id, succeeded});
    });
}

void ExpansionPackManager::OnInstallEnd(const std::string& packId, bool bSuccess) {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // A report for another pack than the one marked is logged and still processed for the id
        // it names. With no mark set, any id is accepted without a message.
        if (m_installingPackId && *m_installingPackId != packId)
            VornicEngine::Debug::LogError("OnInstallSucceeded get wrong packId: " + packId);
        m_installingPackId.reset();
        // A failed install leaves the record at Downloaded, so the pack can be installed again
        // without a new download.
        if (!bSuccess) return;
        m_packRecordMap[packId].state = static_cast<int32_t>(ExpansionPackRecordState::Installed);
    }
    // Pack files are deleted after the new state is on disk. Otherwise a failed save could leave a
    // record that says downloaded for a file already gone.
    if (SaveRecord()) CleanDownloadedDir();
}

void ExpansionPackManager::StartInstallPackInGame(const std::string& packId) {
    if (m_environment.sepFile()) {
        VornicEngine::Debug::LogError("Cannot install expansion pack while SepFile option is on");
        return;
    }
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // One in-game install at a time. The test and the mark are in one locked section, so two
        // callers cannot both pass. The mark is cleared by OnInstallSucceeded or OnInstallFailed,
        // not by the end of the routine.
        if (m_installingPackId) return;
        ExpansionPackInfo info;
        if (!FindPackInfo(packId, info) || GetPackStateType(packId) != ExpansionPackStateType::Downloaded) return;
        m_installingPackId = packId;
    }
    m_environment.runRoutineOnMainThread(m_environment.installExpansionPackInGame(packId));
}

std::optional<std::string> ExpansionPackManager::GetInstallingPackid() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_installingPackId;
}

// Forgets the installed packs, so those still configured read as None again. The result tells
// whether the record was saved, not whether anything was removed.
bool ExpansionPackManager::ClearInstalledExpansionPack() {
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        for (auto it = m_packRecordMap.begin(); it != m_packRecordMap.end();) {
            if (it->second.state == static_cast<int32_t>(ExpansionPackRecordState::Installed))
                it = m_packRecordMap.erase(it);
            else
                ++it;
        }
    }
    return SaveRecord();
}

std::string ExpansionPackManager::GetDownloadedDir() const {
    return (std::filesystem::path(m_assetsPath) / "expack" / "pack").string();
}
std::string ExpansionPackManager::GetDownloadTempDir() const {
    return (std::filesystem::path(m_assetsPath) / "expack" / "temp").string();
}
std::string ExpansionPackManager::GetRecordFilePath() const {
    return (std::filesystem::path(m_assetsPath) / "expack" / "record.xml").string();
}

std::string ExpansionPackManager::MakePackFilePath(const std::string& packId) const {
    if (!IsPlainName(packId))
        throw System::ArgumentException("expansion pack id \"" + packId + "\" is not a plain file name");
    return (std::filesystem::path(GetDownloadedDir()) / packId).string();
}

void ExpansionPackManager::CreateDirectoryForFile(const std::string& filePath) {
    const std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
}

// Replaces the map with the content of the record file, all or nothing: one bad item empties the
// map. A file that does not exist counts as success with no records, while an existing but empty
// file returns false.
bool ExpansionPackManager::LoadRecord() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_packRecordMap.clear();
    const std::string path = GetRecordFilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return true;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. Reading an empty file sets the fail bit of text,
    // not of in, so that case passes here and is caught by the test on content.
    if (!in) {
        LogException("Could not read \"" + path + "\"");
        return false;
    }
    const std::string content = text.str();
    if (content.empty()) return false;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(content.data(), content.size());
    try {
        if (!parsed) throw System::FormatException(std::string("XML syntax error: ") + parsed.description());
        const pugi::xml_node root = document.document_element();
        for (const pugi::xml_node item : root.children()) {
            if (item.type() != pugi::node_element) continue;
            const pugi::xml_attribute id = item.attribute("id");
            const pugi::xml_attribute state = item.attribute("state");
            if (!id || !state) throw System::FormatException("an item lacks its id or state");
            const std::string number = state.value();
            std::size_t used = 0;
            int32_t value = 0;
            try {
                value = std::stoi(number, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // The whole text must be a number: "1x" gives 1 but uses one of two characters and is
            // refused. Text that stoi rejects, such as "abc" or a number too large for an int,
            // leaves used at 0. An empty text needs its own test, since its size is 0 as well.
            if (number.empty() || used != number.size())
                throw System::FormatException("the state \"" + number + "\" is not a number");
            // Numbers that name no state are kept and written back as they are. If an id occurs
            // twice, the later item wins.
            m_packRecordMap[id.value()].state = value;
        }
    } catch (const System::Exception& error) {
        m_packRecordMap.clear();
        LogException("Could not read the expansion-pack record \"" + path + "\": " + error.Message());
        return false;
    }
    return true;
}

std::string ExpansionPackManager::FormatRecord() {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_packRecordMap.empty()) return "<expansion_pack_record/>\n";
    // The map is ordered by id, so equal records give equal text.
    std::string text = "<expansion_pack_record>\n";
    for (const auto& [id, record] : m_packRecordMap)
        text += "<item id=\"" + Downloader::EscapeXmlAttribute(id) + "\"\nstate=\"" + std::to_string(record.state) +
                "\"/>\n";
    text += "</expansion_pack_record>\n";
    return text;
}

bool ExpansionPackManager::SaveRecord() {
    // FormatRecord takes and releases m_lock before m_saveLock is taken, so the two are never held
    // together here. m_saveLock lets one write run at a time.
    const std::string text = FormatRecord();
    std::lock_guard<std::mutex> saving(m_saveLock);
    try {
        CreateDirectoryForFile(GetRecordFilePath());
        System::IO::AtomicFile::Write(GetRecordFilePath(), text);
    } catch (const std::exception& error) {
        VornicEngine::Debug::LogException(error);
        return false;
    }
    return true;
}

// Deletes the files of packs that are installed or not configured; those still waiting for their
// install stay. Each file name is looked up as a pack id, which is how MakePackFilePath names
// them. If the directory does not exist, the loop has nothing to visit.
void ExpansionPackManager::CleanDownloadedDir() {
    std::error_code ec;
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(GetDownloadedDir(), ec)) {
        if (!entry.is_regular_file(ec)) continue;
        try {
            const ExpansionPackStateType state = GetPackStateType(entry.path().filename().string());
            if (state == ExpansionPackStateType::Installed || state == ExpansionPackStateType::Missing)
                doomed.push_back(entry.path());
        } catch (const System::Exception& error) {
            VornicEngine::Debug::LogException(error);  // a stored state it does not know: the file stays
        }
    }
    // Deleting waits until the listing is finished, because whether a directory iterator notices
    // changes made during the walk is unspecified.
    for (const auto& file : doomed) std::filesystem::remove(file, ec);
}
