#pragma once
// VASK::DirClient: fetches the directory information (server list, versions, patch lists, extra
// packages) from a directory server, one connection per request, and keeps the reply for the
// start-up and update code. It sends nothing; the server answers the connection with its reply.

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "net/messages/DirInfo.h"
#include "net/session/NetClient.h"

namespace VASK {

class DirClient : public NetClient {
    SYSTEM_TYPE(DirClient, NetClient, "VASK.DirClient")
public:
    static DirClient& GetInstance();

    // Main thread: starts the poll thread, then the request. Returns the request's prototype session.
    static Ref<IO::Session> RequestInfo(const std::string& host, int32_t port);
    static Ref<IO::Session> ConnectTo(const std::string& host, int32_t port);
    // Ends the pending request: closes its connection (the current session, and `session` when it
    // is open) and stops "requesting".
    static void AbortRequest(IO::Session* session);

    // No request pending and a reply held. A request whose connection fails or closes without a reply
    // stays pending (a new request or AbortRequest ends it).
    bool HasGotInfo();
    bool IsRequesting() const { return m_requesting.load(); }
    // The kept reply, or null.
    Ref<DirInfo> Info();

    // Each list of the kept reply inflated to its stated length and read as UTF-8; nothing while a
    // request is pending, without a reply, or when the list yields nothing.
    std::optional<std::string> GetServerList();
    std::optional<std::string> GetVersion();
    std::optional<std::string> GetVersionList();
    std::optional<std::string> GetVersionListExp();
    std::optional<std::string> GetVersionListSwitch();
    std::optional<std::string> GetExtraPackageList();

    void OnAddSession(IO::Session* session) override;
    void OnDelSession(IO::Session* session) override;
    void OnAbortSession(IO::Session* session) override;
    void OnRecvProtocol(IO::Session* session, IO::Protocol* protocol) override;
    std::string Identification() override { return "DirClient"; }

    // A client of its own (tests); the process uses GetInstance().
    DirClient() = default;
    Ref<IO::Session> Request(const std::string& host, int32_t port);

private:
    // The request's connection failed or closed without a reply: say why, once; it stays pending.
    void EndWithoutReply(const char* why);
    template <typename Field, typename Length>
    std::optional<std::string> Inflate(Field field, Length length);

    std::atomic<bool> m_requesting{false};
    std::mutex m_endLock;   // one report per failed request
    bool m_failed = false;  // under m_endLock: the pending request's failure was reported
    std::mutex m_infoLock;
    Ref<DirInfo> m_dirInfo;
    // The pending request's prototype, for recognising its abort (compared only, never used).
    const IO::Session* m_prototype = nullptr;
};

}  // namespace VASK
