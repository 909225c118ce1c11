#pragma once
// VASK::IO::Protocol: the base of every message. A message knows its type code and two declared policies,
// writes itself as a frame (type as compact_uint32, body length as compact_sint32, body) and is read back
// out of a receive stream by the frame decoder, which waits for more bytes while a frame is incomplete.

#include <cstdint>
#include <map>

#include "net/Marshal.h"
#include "net/OctetsStream.h"
#include "net/SyncInfo.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace VASK::IO {

class Manager;
class ProtocolReceiver;
class Session;
class Stream;

class Protocol : public System::Object, public Common::Marshal {
    SYSTEM_TYPE(Protocol, System::Object, "VASK.IO.Protocol")
public:
    Protocol(int32_t iType, int32_t iSize, int32_t iPrior) : type(iType), size_policy(iSize), prior_policy(iPrior) {}

    // The prototype table: a message the client makes from the wire registers one prototype under its
    // code (Register, before main runs); Create copies it. The one place that maps codes to classes.
    static std::map<int32_t, Ref<Protocol>>& m_prtcMap();

    int64_t time_wait = 0;
    SyncInfo Syncinfo;
    int32_t type;
    int32_t size_policy;
    int32_t prior_policy;

    // Final: no message class answers another type than its own, so calls need no virtual dispatch.
    virtual int32_t getProtocolType() const final { return type; }
    // Hands the message to its manager.
    virtual void Process(ProtocolReceiver& manager, Session* session);
    virtual Ref<Protocol> Clone() const = 0;

    int32_t PriorPolicy() const { return prior_policy; }
    bool SizePolicy(int32_t) const { return true; }

    // Appends this message's frame to `os`.
    void Encode(Common::OctetsStream& os) const;
    // A new stream holding just the frame.
    Common::OctetsStream Encode() const;

    // A copy of the prototype registered for the code, a raw message (CommonData) for every other code;
    // never null.
    static Ref<Protocol> Create(int32_t iType);

    // Takes the next complete frame off a session's receive stream; null while no complete frame is there.
    // A complete frame that cannot be read, a type the session's state refuses, or a body longer than a
    // buffer may hold (2^30 bytes) raises ProtocolException.
    static Ref<Protocol> Decode(Stream& ism);
    // Decodes the single frame a buffer holds; null (after a log line) when it cannot.
    static Ref<Protocol> DecodeMarshal(const Common::Octets& content);
    // The same, reading the buffer's own storage instead of a copy; the buffer is left empty.
    static Ref<Protocol> DecodeMarshal(Common::Octets&& content);
    static Ref<Protocol> Decode(const Common::Octets& content);

    // The server-side connect operation: makes a session for `manager` and starts nothing, since the
    // client never listens; gives null. Defined with the sessions (session/Session.cpp).
    static Ref<Session> Server(const Ref<Manager>& manager);

    static void Register(int32_t iType, Ref<Protocol> prtc);
    static Ref<Protocol> GetStub(int32_t iType);

private:
    // Decodes the single frame `os` holds from its position; null (after a log line) when it cannot.
    static Ref<Protocol> DecodeFrame(Common::OctetsStream& os);
};

}  // namespace VASK::IO
