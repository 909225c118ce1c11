#include "net/session/DirClient.h"

#include "net/NetLog.h"
#include "net/io/ActiveIO.h"
#include "net/io/PollIO.h"
#include "net/messages/ZlibWrapper.h"

namespace VASK {

DirClient& DirClient::GetInstance() {
    static DirClient* s_instance = [] {
        auto* client = new DirClient;
        client->AddRef();  // the process keeps it for good
        return client;
    }();
    return *s_instance;
}

Ref<IO::Session> DirClient::RequestInfo(const std::string& host, int32_t port) {
    IO::PollIO::Init();
    return ConnectTo(host, port);
}

Ref<IO::Session> DirClient::ConnectTo(const std::string& host, int32_t port) {
    return GetInstance().Request(host, port);
}

Ref<IO::Session> DirClient::Request(const std::string& host, int32_t port) {
    SetHostName(host);
    SetPort(port);
    NetLog::Warning("# Connenting to dir server: " + host + ": " + std::to_string(port));
    {
        std::lock_guard guard(m_endLock);
        m_failed = false;
        m_requesting.store(true);
    }
    Ref<IO::Session> prototype = MakeRef<IO::Session>(Ref<IO::Manager>(this));
    {
        std::lock_guard guard(locker);
        m_prototype = prototype.Get();
    }
    IO::ActiveIO::Open(prototype, HostName(), Port());
    return prototype;
}

void DirClient::AbortRequest(IO::Session* s) {
    DirClient& client = GetInstance();
    client.Close(s);
    if (Ref<IO::Session> current = client.GetSession()) client.Close(current.Get());
    std::lock_guard guard(client.m_endLock);
    if (!client.m_requesting.load()) return;
    NetLog::Warning("DirClient: directory request aborted");
    client.m_requesting.store(false);
}

bool DirClient::HasGotInfo() {
    if (m_requesting.load()) return false;
    std::lock_guard guard(m_infoLock);
    return static_cast<bool>(m_dirInfo);
}

Ref<DirInfo> DirClient::Info() {
    std::lock_guard guard(m_infoLock);
    return m_dirInfo;
}

void DirClient::EndWithoutReply(const char* why) {
    // The request stays pending: no reply means no lists, not the previous server's lists. Said once
    // per request, as a prototype's abort and its clone's close can both report the same failure.
    std::lock_guard guard(m_endLock);
    if (!m_requesting.load() || m_failed) return;
    m_failed = true;
    NetLog::Warning(std::string("DirClient: directory request failed: ") + why);
}

void DirClient::OnAddSession(IO::Session* s) { NetClient::OnAddSession(s); }

void DirClient::OnDelSession(IO::Session* s) {
    bool current;
    {
        std::lock_guard guard(locker);
        current = session.Get() == s;
    }
    NetClient::OnDelSession(s);
    if (current) EndWithoutReply("the connection closed without a reply");
}

void DirClient::OnAbortSession(IO::Session* s) {
    bool ours;
    {
        std::lock_guard guard(locker);
        ours = m_prototype == s || session.Get() == s;
        if (session.Get() == s) session.Reset();
    }
    if (ours) EndWithoutReply("the connection could not be made");
}

void DirClient::OnRecvProtocol(IO::Session* s, IO::Protocol* protocol) {
    auto* reply = System::As<DirInfo>(protocol);
    if (reply == nullptr || protocol->getProtocolType() != DirInfo::PROTOCOL_TYPE) return;
    Ref<IO::Session> answered;  // kept alive to the end of this call
    {
        // The answered connection is no longer the request's: its close, which the poll thread reports
        // later, may come after the next request has begun and must not count as that one's failure.
        std::lock_guard guard(locker);
        if (session.Get() == s) answered = std::move(session);
    }
    Close(s);
    {
        std::lock_guard guard(m_infoLock);
        m_dirInfo = Ref<DirInfo>(reply);
    }
    m_requesting.store(false);
}

template <typename Field, typename Length>
std::optional<std::string> DirClient::Inflate(Field field, Length length) {
    // While a request is pending the held reply belongs to the server asked before.
    if (m_requesting.load()) return std::nullopt;
    Ref<DirInfo> info = Info();
    if (!info) return std::nullopt;
    const Common::Octets& list = (*info).*field;
    const auto bytes = ZlibWrapper::uncompress(list.bytes(), static_cast<int32_t>((*info).*length));
    if (!bytes || bytes->empty()) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> DirClient::GetServerList() {
    return Inflate(&DirInfo::serverList, &DirInfo::serverListLength);
}
std::optional<std::string> DirClient::GetVersion() { return Inflate(&DirInfo::version, &DirInfo::versionLength); }
std::optional<std::string> DirClient::GetVersionList() {
    return Inflate(&DirInfo::patchList, &DirInfo::patchListLength);
}
std::optional<std::string> DirClient::GetVersionListExp() {
    return Inflate(&DirInfo::patchExp, &DirInfo::patchExpLength);
}
std::optional<std::string> DirClient::GetVersionListSwitch() {
    return Inflate(&DirInfo::patchSwitch, &DirInfo::patchSwitchLength);
}
std::optional<std::string> DirClient::GetExtraPackageList() {
    return Inflate(&DirInfo::extraPackageList, &DirInfo::extraPackageLength);
}

}  // namespace VASK
