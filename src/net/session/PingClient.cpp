/*
 * Times a server's first reply. Start connects, OnAddSession notes the opening tick by session id,
 * and the first message of type 1 turns the difference into a ServerStatus for the callback, after
 * which the connection is closed. The tick map has its own lock, apart from the client lock.
 */
#include "net/session/PingClient.h"

#include "engine/core/Clock.h"
#include "net/NetLog.h"
#include "net/Protocol.h"
#include "net/session/ServerStatus.h"

namespace VASK {

PingClient& PingClient::GetInstance() {
    static PingClient* s_instance = [] {
        auto* client = new PingClient;
        // With this extra reference, the Refs made in Start can't bring the count to zero when
        // they go.
        client->AddRef();  // the process keeps it for good
        return client;
    }();
    return *s_instance;
}

Ref<IO::Session> PingClient::Start(const std::string& host, int32_t port) {
    SetHostName(host);
    SetPort(port);
    return IO::Session::Client(Ref<IO::Manager>(this));
}

// 3 becomes 5, 42 stays 42, and 12000 becomes 9999.
uint32_t PingClient::Clamp(uint64_t ms) {
    if (ms <= 5) return 5;
    if (ms >= 10000) return 9999;
    return static_cast<uint32_t>(ms);
}

void PingClient::OnAddSession(IO::Session* s) {
    NetLog::Console("PingClient::OnAddSession");
    NetClient::OnAddSession(s);
    std::lock_guard guard(m_pingLock);
    pingmap[s->ID()] = VornicEngine::ClockService::TickCount64();
}

void PingClient::OnRecvProtocol(IO::Session* s, IO::Protocol* protocol) {
    if (protocol == nullptr) return;
    NetLog::Console("PingClient:OnRecvProtocol. procotol type:" + std::to_string(protocol->getProtocolType()));
    if (protocol->getProtocolType() != 1) return;
    uint64_t elapsed;
    {
        std::lock_guard guard(m_pingLock);
        auto it = pingmap.find(s->ID());
        // A session without a recorded opening counts as opened now, which gives about 0 and is
        // reported as 5 ms.
        const int64_t opened = it == pingmap.end() ? VornicEngine::ClockService::TickCount64() : it->second;
        elapsed = static_cast<uint64_t>(VornicEngine::ClockService::TickCount64() - opened);
    }
    Ref<ServerStatus> status = MakeRef<ServerStatus>();
    status->ping = Clamp(elapsed);
    Notify(status.Get(), s, EVENT::EVENT_PINGRETURN);
    Close(s);
}

void PingClient::Forget(IO::Session* s, const char* line) {
    std::lock_guard guard(locker);
    // With no current session there is neither a log line nor a change.
    if (!session) return;
    NetLog::Console(line);
    if (session.Get() == s) session.Reset();
}

void PingClient::OnDelSession(IO::Session* s) { Forget(s, "PingClient::OnDelSession"); }

void PingClient::OnAbortSession(IO::Session* s) { Forget(s, "PingClient::OnAbortSession"); }

}  // namespace VASK
