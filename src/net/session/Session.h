#pragma once
// VASK::IO::Session: a connection with framing. It encodes and sends messages from any thread
// (straight to the socket when nothing is waiting, otherwise through the send queue that the poll
// thread drains), and on the poll thread it filters received bytes, decodes whole frames and hands
// each message to its manager.
//
// A connection starts from a prototype session made for a manager (`Client`); the connector
// prepares it and, once the TCP connection stands, clones it. The clone is the live session that
// the channel serves and the manager holds; the prototype only reports a failed connect.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "net/OctetsStream.h"
#include "net/Stream.h"
#include "net/io/NetSession.h"
#include "net/threads/WatchDog.h"

namespace VASK::IO {

class Manager;
class Protocol;

class Session : public NetSession {
    SYSTEM_TYPE(Session, NetSession, "VASK.IO.Session")
public:
    // The prototype for `manager`: default buffers, null filters, no decode stream or send queue.
    explicit Session(Ref<Manager> manager);
    ~Session() override;

    // The client-connect operation: a new prototype session for `manager`, handed to the connector.
    // Returns that prototype (not the session that opens later); null when the connect could not start.
    static Ref<Session> Client(const Ref<Manager>& manager);

    // A live copy: buffers of the same capacities, copies of the filters, its own decode stream and
    // send queue, the same manager, the next id. Null (after a line on standard output) on error.
    Ref<NetSession> Clone() override;

    // Any thread. Encodes `protocol` as one frame and writes it at once when nothing is waiting,
    // otherwise queues it for the poll thread. False when the frame is refused (its size policy, or
    // longer than the output buffer can ever hold) or when the direct write failed for real, which
    // also marks the session closing. A frame is never dropped while true is reported.
    bool Send(const Protocol& protocol);

    void OnRecv() override;
    void OnSend() override;
    void OnOpen() override;
    void OnClose() override;
    void OnAbort() override;
    bool NoMoreData() override;
    std::string Identification() override;
    sockaddr_storage OnCheckAddress(const sockaddr_storage& address) override;

    bool StatePolicy(int32_t) override { return true; }
    bool InputPolicy(int32_t type, int32_t size) override;
    void ChangeState(const std::string&) {}

    std::string GetHostName();
    int32_t GetPort();
    int32_t ID() const { return m_sessionID; }
    int64_t getTimestamp() const { return timestamp.load(); }
    const Ref<Manager>& GetManager() const { return manager; }
    // Frames waiting for room in the output buffer.
    int32_t QueuedFrames();

    // Sessions made so far (the last id given).
    static int32_t LastSessionID() { return session_id.load(); }
    static bool NeedWakeup() { return need_wakeup.load(); }

private:
    friend class Task;  // clears need_wakeup once a deferred message ran

    Session(Ref<Manager> manager, const Session& from);
    // Writes the used bytes of `obuffer` to the socket once, on the calling thread. Caller holds ilock.
    bool WriteDirect();

    static std::atomic<int32_t> session_id;
    static std::atomic<bool> need_wakeup;
    // Socket reads of every session, numbered for the messages they bring (SyncInfo::RecvRead).
    static std::atomic<uint32_t> s_reads;

    Ref<Manager> manager;
    std::unique_ptr<Stream> ism;
    std::deque<Common::OctetsStream> os;
    // The messages of the read being decoded, handed to the manager together (kept for its storage).
    std::vector<Ref<Protocol>> m_received;
    Common::WatchDog timer;
    std::atomic<int64_t> timestamp{0};
    int32_t m_sessionID;
};

}  // namespace VASK::IO
