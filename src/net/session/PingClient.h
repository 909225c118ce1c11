#pragma once
// VASK::PingClient: measures the time from connecting to a server until its first login
// challenge, and reports it to its callback as a ServerStatus. It sends nothing.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "net/session/NetClient.h"

namespace VASK {

class PingClient : public NetClient {
    SYSTEM_TYPE(PingClient, NetClient, "VASK.PingClient")
public:
    static PingClient& GetInstance();

    Ref<IO::Session> Ping(const std::string& host, int32_t port) { return Start(host, port); }
    static Ref<IO::Session> ConnectTo(const std::string& host, int32_t port) { return GetInstance().Start(host, port); }

    // The reported round trip: at least 5 ms, below 10000 ms.
    static uint32_t Clamp(uint64_t milliseconds);

    void OnAddSession(IO::Session* session) override;
    void OnDelSession(IO::Session* session) override;
    void OnAbortSession(IO::Session* session) override;
    void OnRecvProtocol(IO::Session* session, IO::Protocol* protocol) override;
    std::string Identification() override { return "GameClient"; }

    // A client of its own (tests); the process uses GetInstance().
    PingClient() = default;
    Ref<IO::Session> Start(const std::string& host, int32_t port);

private:
    void Forget(IO::Session* session, const char* line);

    std::map<int32_t, int64_t> pingmap;  // session id -> tick when it opened
    std::mutex m_pingLock;
};

}  // namespace VASK
