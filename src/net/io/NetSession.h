#pragma once
// VASK::IO::NetSession: the state of one connection below the framing: the input and output byte
// buffers, the filtered input not yet decoded, the stream filters of both directions, the closing
// flag and the channel that serves it. `ilock`, the session lock, guards the buffers, the filters,
// the send queue and the peer address; it is re-entrant, because the poll thread holds it around
// its calls and the session operations they make take it again.

#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "net/Octets.h"
#include "net/SessionPolicy.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace VASK::Common::Security {
class Security;
}

namespace VASK::IO {

class PollIO;

class NetSession : public System::Object, public SessionPolicy {
    SYSTEM_TYPE(NetSession, System::Object, "VASK.IO.NetSession")
public:
    static constexpr int32_t DEFAULTIOBUF = 0x8000;
    static constexpr int32_t INPUT_BUFFER_MAX = 0xFFFF;
    static constexpr int32_t OUTPUT_BUFFER_MAX = 0xFFFF;

    // DEFAULTIOBUF in each buffer, the null filter both ways.
    NetSession();
    // The given buffer sizes and clones of the given filters.
    NetSession(int32_t isize, int32_t osize, int32_t ssize, const Common::Security::Security& in,
               const Common::Security::Security& out);
    ~NetSession() override;

    // Prepares a session for a connection: 65536-byte input and output buffers, null filters.
    void InitSession();
    // Replace the input (output) filter by a new one made by name and keyed with `key`.
    void SetISecurity(std::string_view type, const Common::Octets& key);
    void SetOSecurity(std::string_view type, const Common::Octets& key);

    // Filters `data` in place and appends it to `obuffer`; false (nothing changed) when it would
    // not fit. Caller holds `ilock`.
    bool Output(Common::Octets& data);
    // Filters `ibuffer` into `isecbuf`, empties `ibuffer` and returns `isecbuf`. Caller holds `ilock`.
    Common::Octets& Input();

    // Marks the session to be closed; the poll thread closes its channel in its next cycle.
    void Close() { closing.store(true, std::memory_order_release); }
    bool IsClosing() const { return closing.load(std::memory_order_acquire); }

    void setPeerAddress(const sockaddr_storage& address);
    sockaddr_storage getPeerAddress();

    // The channel serving this session, or null.
    Ref<PollIO> AssocIO();
    void AttachIO(Ref<PollIO> io);
    // Forgets the channel if it is still `io`.
    void DetachIO(const PollIO* io);

    virtual void OnRecv() = 0;
    virtual void OnSend() = 0;
    virtual void OnOpen() = 0;
    virtual void OnClose() = 0;
    virtual void OnAbort() {}
    virtual std::string Identification() = 0;
    virtual sockaddr_storage OnCheckAddress(const sockaddr_storage& address) { return address; }
    virtual bool NoMoreData() = 0;
    virtual Ref<NetSession> Clone() = 0;

    // Wipes every buffer's storage (received and queued bytes may hold secrets).
    void WipeBuffers();

    Common::Octets ibuffer;
    Common::Octets obuffer;
    Common::Octets isecbuf;
    Ref<Common::Security::Security> isec;
    Ref<Common::Security::Security> osec;
    std::recursive_mutex ilock;

protected:
    std::atomic<bool> closing{false};
    sockaddr_storage peeraddress{};
    Ref<PollIO> assoc_io;
};

}  // namespace VASK::IO
