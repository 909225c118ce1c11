#pragma once
// VASK::IO::Manager: the owner of the sessions of one kind of connection. It holds the set of open
// sessions and the host and port to connect to, and receives the sessions' events: open, close,
// abort and every decoded message. Its lock guards only the set (and the address) and is always
// taken alone: a session's lock may be held around it, never the other way round.

#include <sys/socket.h>

#include <cstdint>
#include <mutex>
#include <unordered_set>
#include <string>
#include <string_view>
#include <vector>

#include "net/Octets.h"
#include "net/ProtocolReceiver.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace VASK::IO {

class Protocol;
class Session;

class Manager : public System::Object, public ProtocolReceiver {
    SYSTEM_TYPE(Manager, System::Object, "VASK.IO.Manager")
public:
    ~Manager() override = default;

    // Called by the sessions' hooks. Errors raised by the event hooks are printed and never leave.
    void AddSession(Session* session);
    void DelSession(Session* session);
    void AbortSession(Session* session);

    // Each refuses (false) a session that is not, or no longer, open in this manager.
    bool Send(Session* session, const Protocol& protocol);
    bool Close(Session* session);
    bool SetISecurity(Session* session, std::string_view type, const Common::Octets& key);
    bool SetOSecurity(Session* session, std::string_view type, const Common::Octets& key);
    bool ChangeState(Session* session, const std::string& name);

    // The priority of a registered prototype for `type`, 1 when none is registered.
    int32_t PriorPolicy(int32_t type);
    bool InputPolicy(int32_t, int32_t) { return true; }

    bool Contains(Session* session);
    int32_t SessionCount();

    std::string HostName();
    void SetHostName(std::string host);
    int32_t Port();
    void SetPort(int32_t port);

    virtual void OnAddSession(Session* session) = 0;
    virtual void OnDelSession(Session* session) = 0;
    virtual void OnAbortSession(Session*) {}
    virtual std::string Identification() = 0;
    virtual sockaddr_storage OnCheckAddress(const sockaddr_storage& address) { return address; }
    void OnRecvProtocol(Session*, Protocol*) override {}
    // Every message of one socket read, in order, on the poll thread under the session's lock: a manager that
    // takes them together overrides it (it may move them out; the session empties the list afterwards). By
    // default each goes to OnRecvProtocol in turn.
    virtual void OnRecvProtocols(Session* session, std::vector<Ref<Protocol>>& protocols);

private:
    std::unordered_set<Ref<Session>> set;
    std::mutex ilock;
    std::string m_hostName;
    int32_t m_port = 0;
};

}  // namespace VASK::IO
