#include "net/Protocol.h"

#include "net/CommonData.h"
#include "net/NetLog.h"
#include "net/ProtocolException.h"
#include "net/ProtocolReceiver.h"
#include "net/ReceivedData.h"
#include "net/Stream.h"

namespace VASK::IO {

// The registry is never destroyed: network worker threads may still be decoding a frame while the
// process exits, and a destroyed map would be read after its end.
std::map<int32_t, Ref<Protocol>>& Protocol::m_prtcMap() {
    static auto& s_map = *new std::map<int32_t, Ref<Protocol>>;
    return s_map;
}

void Protocol::Process(ProtocolReceiver& manager, Session* session) { manager.OnRecvProtocol(session, this); }

void Protocol::Encode(Common::OctetsStream& os) const {
    const int32_t frameStart = os.size();
    os.compact_uint32(static_cast<uint32_t>(getProtocolType()));
    // The body is written in place and its length put in front of it afterwards.
    const int32_t start = os.size();
    try {
        marshal(os);
    } catch (...) {
        // A message that fails to write leaves no half frame behind.
        os.resize(frameStart);
        throw;
    }
    uint8_t prefix[5];
    int32_t n = Common::OctetsStream::EncodeCompactSint32(os.size() - start, prefix);
    os.insert(start, std::span<const uint8_t>(prefix, static_cast<size_t>(n)));
}

Common::OctetsStream Protocol::Encode() const {
    Common::OctetsStream os;
    Encode(os);
    return os;
}

namespace {

// The registered prototype of a type, or null; no reference is taken (the registry keeps its own).
const Protocol* FindStub(int32_t iType) {
    const auto& map = Protocol::m_prtcMap();
    auto it = map.find(iType);
    return it == map.end() ? nullptr : it->second.Get();
}

}  // namespace

Ref<Protocol> Protocol::Create(int32_t iType) {
    if (const Protocol* prototype = FindStub(iType)) return prototype->Clone();
    return MakeRef<CommonData>(iType);
}

Ref<Protocol> Protocol::Decode(Stream& ism) {
    if (ism.eos()) return nullptr;
    uint32_t type = 0;
    // The body gets storage only once its frame is whole, and the bytes are copied out of the receive
    // stream once. A type with no registered class (nearly every message) becomes a raw message that
    // holds the body stream itself; a registered one reads its fields from it.
    Ref<Common::OctetsStream> body;
    Ref<Protocol> protocol;
    ism.Begin();
    try {
        // One reading of the header serves the policy check and the body.
        type = ism.uncompact_uint32();
        const uint32_t length = ism.uncompact_uint32();
        if (ism.check_policy) {
            // The declared size policies are data only: every body a buffer can hold is accepted. Nothing is
            // allocated for the announced length before its bytes arrive, so a lying header costs nothing.
            bool allowed = (ism.session == nullptr || ism.session->StatePolicy(static_cast<int32_t>(type))) &&
                           length <= static_cast<uint32_t>(Common::Octets::MAX_CAPACITY);
            if (!allowed) {
                ism.Rollback();
                NetLog::Info("Protocol Decode CheckPolicy Error: type=" + std::to_string(type) +
                             ", size=" + std::to_string(length));
                throw ProtocolException();
            }
            if (ism.session != nullptr) {
                ism.session->InputPolicy(static_cast<int32_t>(type), static_cast<int32_t>(length));
            }
            ism.check_policy = false;
            ism.checked_size = static_cast<int32_t>(length);
        }
        // The body's storage is made only once the whole body is there, so a large frame arriving in
        // many segments is not given a fresh buffer at every segment.
        if (length > static_cast<uint32_t>(ism.remain())) {
            throw Common::MarshalException("protocol " + std::to_string(type) + ": body of " + std::to_string(length) +
                                           " bytes, " + std::to_string(ism.remain()) + " received so far");
        }
        if (const Protocol* prototype = FindStub(static_cast<int32_t>(type))) {
            body = ism.TakeBody(static_cast<int32_t>(length));
            ism.Commit();
            protocol = prototype->Clone();
        } else {
            // What a fresh raw message's unmarshal would do: the body, at its position 0, becomes its data; the
            // message and its body are made in one block.
            Ref<Protocol> raw = ReceivedData::Take(static_cast<int32_t>(type), ism, static_cast<int32_t>(length));
            ism.Commit();
            ism.check_policy = true;
            return raw;
        }
    } catch (const Common::MarshalException&) {
        // Incomplete: keep every byte and the header check for the next call.
        ism.Rollback();
        return nullptr;
    }
    try {
        protocol->unmarshal(*body);
    } catch (const Common::MarshalException&) {
        // The frame has been taken off the stream (and the stream may have been compacted), so the position
        // stays after it; the session closes on this error.
        NetLog::Info("Protocol Decode Unmarshal Error: type=" + std::to_string(type) +
                     ", size=" + std::to_string(ism.checked_size));
        ism.check_policy = true;
        throw ProtocolException();
    }
    ism.check_policy = true;
    return protocol;
}

Ref<Protocol> Protocol::DecodeMarshal(const Common::Octets& content) {
    Common::OctetsStream os(content);
    return DecodeFrame(os);
}

Ref<Protocol> Protocol::DecodeMarshal(Common::Octets&& content) {
    Common::OctetsStream os(std::move(content));
    return DecodeFrame(os);
}

Ref<Protocol> Protocol::DecodeFrame(Common::OctetsStream& os) {
    uint32_t type = 0;
    try {
        os.Begin();
        type = os.uncompact_uint32();
        Common::OctetsStream body;
        os.unmarshal(body);
        os.Commit();
        Ref<Protocol> protocol = Create(static_cast<int32_t>(type));
        protocol->unmarshal(body);
        return protocol;
    } catch (const Common::MarshalException&) {
        NetLog::Info("Protocol decode error, type " + std::to_string(type));
        return nullptr;
    }
}

// Create serves every type code, so the placeholder for an unknown type never arises here.
Ref<Protocol> Protocol::Decode(const Common::Octets& content) { return DecodeMarshal(content); }

void Protocol::Register(int32_t iType, Ref<Protocol> prtc) { m_prtcMap().emplace(iType, std::move(prtc)); }

Ref<Protocol> Protocol::GetStub(int32_t iType) {
    auto it = m_prtcMap().find(iType);
    return it == m_prtcMap().end() ? nullptr : it->second;
}

}  // namespace VASK::IO
