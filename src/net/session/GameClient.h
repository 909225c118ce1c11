#pragma once
// VASK::GameClient: the connection to the game server. It answers keep-alive replies itself
// (recording the reply's tick and the round trip), unwraps wrapped messages, passes every other
// message to its callback, and carries outgoing game commands.
//
// Tick counts are milliseconds of the 64-bit monotonic clock (ClockService::TickCount64), so the
// keep-alive comparisons never wrap; 0 means "none since the last disconnect".

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/Octets.h"
#include "net/session/NetClient.h"

namespace VASK {

class Command;

class GameClient : public NetClient {
    SYSTEM_TYPE(GameClient, NetClient, "VASK.GameClient")
public:
    enum STATE : int32_t { STATE_CLOSED = 0, STATE_CONNECTING = 1, STATE_KEEPING = 2 };

    // Disconnects first (EVENT_DISCONNECT) unless closed, then connects anew. Returns the prototype session.
    Ref<IO::Session> Connect(const std::string& host, int32_t port);
    Ref<IO::Session> ConnectTo(const std::string& host, int32_t port);
    // Closes the current session and reports it (EVENT_DISCONNECT when `bShowErr`, else
    // EVENT_DISCONNECT_ACTIVE); then back to STATE_CLOSED with both tick counts 0.
    void Disconnect(bool bShowErr);

    bool SendProtocol(const IO::Protocol& protocol);
    // Sends the command inside a game-data message (type 34).
    bool SendCommand(const Command& command);
    static Common::Octets EncodeCommand(const Command& command);
    // Reads the command type and logs that no server command is decoded here; always null.
    static Command* DecodeCommand(const Common::Octets& content);

    std::string GetPeer() { return HostName(); }
    int32_t GetZoneID() const { return m_zoneid.load(); }
    void SetZoneID(int32_t zoneid) { m_zoneid.store(zoneid); }

    void AddIDMap(int32_t shortId, int64_t longId);
    int64_t GetOldID(int32_t shortId);
    int32_t GetNewID(int64_t longId);
    void ClearIDMap();

    int32_t State();
    int64_t LastSendAlive() const { return m_lastsend.load(); }
    void SetLastSendAlive(int64_t tick) { m_lastsend.store(tick); }
    int64_t LastRecvAlive() const { return m_lastrecv.load(); }
    void SetLastRecvAlive(int64_t tick) { m_lastrecv.store(tick); }
    uint32_t Ping() const { return m_ping.load(); }

    void OnAddSession(IO::Session* session) override;
    void OnDelSession(IO::Session* session) override;
    void OnAbortSession(IO::Session* session) override;
    void OnRecvProtocol(IO::Session* session, IO::Protocol* protocol) override;
    // A read's messages: to the batch receiver together when one is attached, otherwise to the callback in turn.
    void OnRecvProtocols(IO::Session* session, std::vector<Ref<IO::Protocol>>& protocols) override;
    std::string Identification() override { return "GameClient"; }

    // Takes the received messages of one read together, in order (the game session's queue), in place of one
    // callback per message; called on the poll thread under the client lock. An empty one detaches it.
    using batch_t = std::function<void(IO::Session* session, std::vector<Ref<IO::Protocol>>& protocols)>;
    void AttachBatch(batch_t receiver);

private:
    // What a received message hands on: null for a keep-alive answer (recorded here), the inner message of a
    // wrapper (or null when it cannot be read), otherwise the message itself (taken from `protocol`). The
    // caller holds `locker`.
    Ref<IO::Protocol> Unwrap(Ref<IO::Protocol>& protocol);

    batch_t m_batch;

    std::map<int64_t, int32_t> Old2NewIDMap;
    std::map<int32_t, int64_t> New2OldIDMap;
    std::mutex m_idLock;
    std::atomic<int32_t> m_zoneid{0};
    Common::Octets m_nonce;
    int32_t m_state = STATE_CLOSED;
    std::atomic<int64_t> m_lastsend{0};
    std::atomic<int64_t> m_lastrecv{0};
    std::atomic<uint32_t> m_ping{0};
};

}  // namespace VASK
