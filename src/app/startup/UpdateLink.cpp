/*
 * Gives the updater one object through which it reaches the game. Calls are forwarded either to
 * static and singleton services or to the bootstrap component, which is checked for being alive
 * before each use. Besides the bootstrap pointer the link keeps the assets path, copied at
 * installation, and a table of directory sessions, which lets the updater name a request by a
 * number instead of holding the session.
 */
#include "app/startup/UpdateLink.h"

#include <map>
#include <mutex>

#include "app/device/ECPlatformInfo.h"
#include "app/device/SleepTimeoutManager.h"
#include "app/device/StreamingAssetHelper.h"
#include "app/services/BiLogUploader.h"
#include "app/services/PlatformConfig.h"
#include "app/startup/EntryPoint.h"
#include "app/startup/EntryPointCache.h"
#include "net/session/DirClient.h"
#include "update/UpdateEnvironment.h"

namespace {

class Link final : public UpdateEnvironment {
public:
    explicit Link(EntryPoint* bootstrap) : m_bootstrap(bootstrap) {}

    bool NoProgramUpdate() override { return Bootstrap().NoProgramUpdate; }
    bool NoResourceUpdate() override { return Bootstrap().NoResourceUpdate; }
    bool IsNoResourceUpdate() override { return Bootstrap().IsNoResourceUpdate(); }
    // Answered from the link's own copy, so this call does not depend on the bootstrap still being
    // alive.
    std::string AssetsPath() override { return m_assetsPath; }
    std::string GetChannelID() override { return EntryPoint::GetChannelID(); }
    bool IsEvaluation() override { return Bootstrap().IsEvaluation(); }
    void SetWriteLogLevel(int32_t level) override { Bootstrap().WriteLogLevel = static_cast<ECLogLevel>(level); }
    void SetisiOSOfficial(bool value) override { Bootstrap().isiOSOfficial = value; }
    void ExitGame() override { EntryPoint::ExitGame(); }
    void StartCoroutine(VornicEngine::Routine routine) override { Bootstrap().StartCoroutine(std::move(routine)); }
    bool IsJustResumed() override { return EntryPointCache::IsJustResumed(); }
    VornicEngine::GameObject* GetUpdateBGDialog() override { return Bootstrap().GetUpdateBGDialog(); }

    pugi::xml_node GetConfig(const std::string& configName) override { return PlatformConfig::GetConfig(configName); }
    std::string ReadFileText(const std::string& filePath) override {
        return StreamingAssetHelper::ReadFileText(filePath);
    }
    bool checkDiskFreeSpace(const std::string& path, uint64_t size) override {
        return ECPlatformInfo::checkDiskFreeSpace(path, size);
    }

    void UploadLog(const std::string& code) override { BiLogUploader::UploadLog(code); }
    void UploadLog(const std::string& code, const std::string& ext1, const std::string& ext2) override {
        BiLogUploader::UploadLog(code, ext1, ext2);
    }

    int32_t addSleepController() override { return SleepTimeoutManager::Instance().addController(); }
    void setSleepController(int32_t id, int32_t priority, int32_t sleepTimeoutType) override {
        SleepTimeoutManager::Instance().setController(id, priority, sleepTimeoutType);
    }
    void removeSleepController(int32_t id) override { SleepTimeoutManager::Instance().removeController(id); }

    int64_t RequestDirInfo(const std::string& host, int32_t port) override {
        Ref<VASK::IO::Session> session = VASK::DirClient::RequestInfo(host, port);
        // The request is started before the lock is taken, so the lock covers just the table and
        // the counter. Numbers begin at 1 and are not reused within a link: after 1 is aborted,
        // the next request still gets 2.
        std::lock_guard<std::mutex> lock(m_lock);
        const int64_t id = ++m_lastRequest;
        m_requests[id] = session;
        return id;
    }
    void AbortDirRequest(int64_t request) override {
        // Keeps the session referenced after its table entry is erased, so it can be aborted once
        // the lock is free again.
        Ref<VASK::IO::Session> session;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            auto it = m_requests.find(request);
            // An unknown number, or one aborted before, is ignored; a second abort of the same
            // request does nothing.
            if (it == m_requests.end()) return;
            session = it->second;
            m_requests.erase(it);
        }
        VASK::DirClient::AbortRequest(session.Get());
    }
    bool HasGotDirInfo() override { return VASK::DirClient::GetInstance().HasGotInfo(); }
    std::optional<std::string> GetDirVersion() override { return VASK::DirClient::GetInstance().GetVersion(); }

    void SetAssetsPath(std::string path) { m_assetsPath = std::move(path); }

private:
    // Throws once the component is no longer alive, so a late call from the updater ends in an
    // exception instead of reaching a destroyed object.
    EntryPoint& Bootstrap() {
        if (!VornicEngine::IsAlive(m_bootstrap)) throw System::InvalidOperationException("the bootstrap is gone");
        return *m_bootstrap;
    }

    EntryPoint* m_bootstrap;
    std::string m_assetsPath;  // fixed once the bootstrap is awake; read on the installer's thread
    // Guards m_lastRequest and m_requests.
    std::mutex m_lock;
    int64_t m_lastRequest = 0;
    std::map<int64_t, Ref<VASK::IO::Session>> m_requests;
};

}  // namespace

void UpdateLink::Install(EntryPoint* bootstrap) {
    static Link* s_link = nullptr;
    Link* previous = s_link;
    s_link = new Link(bootstrap);
    // Set before the link is published below, so the updater finds the path in place from its
    // first call.
    s_link->SetAssetsPath(bootstrap->AssetsPath);
    UpdateEnvironment::Install(s_link);
    // Deleted last, when the environment already has the new link. On the first call it is null
    // and the delete does nothing.
    delete previous;
}
