/*
 * Carries game traffic in both directions over one current session. Received messages pass the
 * check that their session is current, then Unwrap, then go to the batch receiver or the callback,
 * all under the client lock; commands are encoded, put into a GameDataSend and sent through the
 * manager. The client lock also guards the session and the state, while the id maps have a lock of
 * their own and the tick counts are atomics. Sends and closes are made without the client lock,
 * since the poll thread takes it while holding a session's lock.
 */
#include "net/session/GameClient.h"

#include <exception>

#include "engine/core/Clock.h"
#include "net/CommonData.h"
#include "net/MarshalException.h"
#include "net/NetLog.h"
#include "net/NetProtocolType.h"
#include "net/commands/Command.h"
#include "net/common/NetErrors.h"
#include "net/messages/GameDataSend.h"
#include "net/messages/KeepAlive.h"
#include "net/messages/MarshalData.h"

namespace VASK {

Ref<IO::Session> GameClient::Connect(const std::string& host, int32_t port) {
    bool connected;
    {
        std::lock_guard guard(locker);
        connected = m_state != STATE_CLOSED;
    }
    // Called with the lock released: the lock is recursive, so a hold here would last through
    // Disconnect's close and callback.
    if (connected) Disconnect(true);
    {
        // Set before the connection starts, because OnAddSession ignores a session that opens in
        // any other state.
        std::lock_guard guard(locker);
        m_state = STATE_CONNECTING;
    }
    return ConnectTo(host, port);
}

// The address goes into the manager first, as Session::Client reads the host and port from there.
// The current session is set later, by OnAddSession.
Ref<IO::Session> GameClient::ConnectTo(const std::string& host, int32_t port) {
    SetPort(port);
    SetHostName(host);
    return IO::Session::Client(Ref<IO::Manager>(this));
}

// Works on copies taken under the lock. The copied Ref keeps the session alive through the close
// and the callback.
void GameClient::Disconnect(bool bShowErr) {
    Ref<IO::Session> current;
    callback_t callback;
    {
        std::lock_guard guard(locker);
        current = session;
        callback = m_callback;
    }
    if (current) {
        Close(current.Get());
        // After the client lock is released: the callback may take the game session's locks.
        if (callback) {
            callback(nullptr, current.Get(), bShowErr ? EVENT::EVENT_DISCONNECT : EVENT::EVENT_DISCONNECT_ACTIVE);
        }
    }
    std::lock_guard guard(locker);
    m_state = STATE_CLOSED;
    m_lastsend.store(0);
    m_lastrecv.store(0);
    // Another session may have become current while the lock was free; only the one closed here is
    // dropped.
    if (session == current) session.Reset();
}

int32_t GameClient::State() {
    std::lock_guard guard(locker);
    return m_state;
}

// False without a current session or when the manager or session refuses the message. True can
// mean just queued or buffered, not yet written.
bool GameClient::SendProtocol(const IO::Protocol& protocol) {
    // The client lock is not held while the session lock is taken (the poll thread nests them the
    // other way round).
    Ref<IO::Session> current = GetSession();
    if (!current) return false;
    return Send(current.Get(), protocol);
}

Common::Octets GameClient::EncodeCommand(const Command& command) {
    const std::vector<uint8_t> bytes = command.Encode();
    return Common::Octets(std::span<const uint8_t>(bytes));
}

bool GameClient::SendCommand(const Command& command) {
    GameDataSend message;
    message.data = EncodeCommand(command);
    return SendProtocol(message);
}

// The type is the first two bytes, low byte first: 0x22 0x01 gives 34 + 256 = 290. Shorter content
// ends in the catch, so its warning shows type 0.
Command* GameClient::DecodeCommand(const Common::Octets& content) {
    int32_t type = 0;
    try {
        if (content.size() < 2) throw Common::MarshalException("command type");
        type = content.getByte(0) | (content.getByte(1) << 8);
        NetLog::Info("Command instance not found, type: " + std::to_string(type));
    } catch (const std::exception&) {
        NetLog::Warning("Command decode error, type: " + std::to_string(type));
    }
    return nullptr;
}

// Both directions are written under one lock. After AddIDMap(7, 9000), GetOldID(7) is 9000 and
// GetNewID(9000) is 7. A key added again takes the new value.
void GameClient::AddIDMap(int32_t shortId, int64_t longId) {
    std::lock_guard guard(m_idLock);
    Old2NewIDMap[longId] = shortId;
    New2OldIDMap[shortId] = longId;
}

// An unknown id gives 0, which a caller can't tell from a stored 0; GetNewID does the same.
int64_t GameClient::GetOldID(int32_t shortId) {
    std::lock_guard guard(m_idLock);
    auto it = New2OldIDMap.find(shortId);
    return it == New2OldIDMap.end() ? 0 : it->second;
}

int32_t GameClient::GetNewID(int64_t longId) {
    std::lock_guard guard(m_idLock);
    auto it = Old2NewIDMap.find(longId);
    return it == Old2NewIDMap.end() ? 0 : it->second;
}

// One lock spans both clears, so no pair can be added between them.
void GameClient::ClearIDMap() {
    std::lock_guard guard(m_idLock);
    Old2NewIDMap.clear();
    New2OldIDMap.clear();
}

// Without a callback, or outside STATE_CONNECTING, the session does not become current, and the
// receive hooks then drop its messages. It is stored before the callback runs, so the callback can
// already send on it.
void GameClient::OnAddSession(IO::Session* s) {
    std::lock_guard guard(locker);
    if (!m_callback || m_state != STATE_CONNECTING) return;
    session = Ref<IO::Session>(s);
    m_callback(nullptr, s, EVENT::EVENT_ADDSESSION);
    NetLog::Console("GameClient::OnAddSession");
}

// Once Disconnect has reset the session, the late close of the old one fails this test and is not
// reported again.
void GameClient::OnDelSession(IO::Session* s) {
    std::lock_guard guard(locker);
    if (!session || session.Get() != s) return;
    if (m_callback) m_callback(nullptr, s, EVENT::EVENT_DISCONNECT);
    session.Reset();
}

// The current session is dropped in either case, but its abort is reported only while connecting.
void GameClient::OnAbortSession(IO::Session* s) {
    std::lock_guard guard(locker);
    if (!session || session.Get() != s) return;
    if (m_callback && m_state == STATE_CONNECTING) m_callback(nullptr, s, EVENT::EVENT_ABORTSESSION);
    session.Reset();
}

void GameClient::OnRecvProtocol(IO::Session* s, IO::Protocol* protocol) {
    std::lock_guard guard(locker);
    if (!session || session.Get() != s || protocol == nullptr) return;
    try {
        // Unwrap may move the message out of the Ref it is given, so it gets a local one.
        Ref<IO::Protocol> held(protocol);
        if (Ref<IO::Protocol> out = Unwrap(held); out && m_callback) m_callback(out.Get(), s, WM::WM_IOPROTOCOL);
    } catch (const std::exception& e) {
        NetLog::Error(Common::FullText(e));
    }
}

void GameClient::OnRecvProtocols(IO::Session* s, std::vector<Ref<IO::Protocol>>& protocols) {
    std::lock_guard guard(locker);
    if (!session || session.Get() != s) return;
    // A message that fails to unwrap is logged and skipped; the others go on in order. The callback may end the
    // session (a disconnect or a reconnect): the rest of the read is then no current session's and is dropped.
    // For a batch receiver the messages to hand over are gathered at the front of the read's own list (the
    // caller empties it afterwards); a plain message, neither a keep-alive answer nor a wrapper, stays where it
    // is without going through Unwrap.
    const bool toBatch = static_cast<bool>(m_batch);
    // Slots below `kept` hold the messages to hand over. It never passes the message being read,
    // so nothing unread is overwritten. With a plain message, a keep-alive answer and a readable
    // wrapper, the first stays in slot 0, the second yields null, and the inner message goes into
    // slot 1; `kept` ends at 2.
    std::size_t kept = 0;
    for (Ref<IO::Protocol>& protocol : protocols) {
        if (session.Get() != s) break;
        if (!protocol) continue;
        if (toBatch) {
            const int32_t type = protocol->getProtocolType();
            if (type != KeepAlive::PROTOCOL_TYPE && type != MarshalData::PROTOCOL_TYPE) {
                // Until something has been left out, source and target are the same slot, and the
                // move is skipped.
                if (&protocols[kept] != &protocol) protocols[kept] = std::move(protocol);
                ++kept;
                continue;
            }
        }
        try {
            Ref<IO::Protocol> out = Unwrap(protocol);
            if (!out) continue;
            if (toBatch) {
                protocols[kept++] = std::move(out);
            } else if (m_callback) {
                m_callback(out.Get(), s, WM::WM_IOPROTOCOL);
            }
        } catch (const std::exception& e) {
            NetLog::Error(Common::FullText(e));
        }
    }
    if (!toBatch || kept == 0) return;
    // Cuts off the leftover slots, so the receiver sees just the gathered messages.
    protocols.resize(kept);
    try {
        m_batch(s, protocols);
    } catch (const std::exception& e) {
        NetLog::Error(Common::FullText(e));
    }
}

void GameClient::AttachBatch(batch_t receiver) {
    std::lock_guard guard(locker);
    m_batch = std::move(receiver);
}

Ref<IO::Protocol> GameClient::Unwrap(Ref<IO::Protocol>& protocol) {
    const int32_t type = protocol->getProtocolType();
    if (type == KeepAlive::PROTOCOL_TYPE) {
        const int64_t now = VornicEngine::ClockService::TickCount64();
        m_lastrecv.store(now);
        // The round trip relies on SetLastSendAlive having stored the tick of the keep-alive being
        // answered: sent at 5000 and answered at 5042 gives 42 ms.
        m_ping.store(static_cast<uint32_t>(now - m_lastsend.load()));
        NetLog::Info("Keep-alive answered in " + std::to_string(m_ping.load()) + " ms");
        return nullptr;
    }
    if (type == MarshalData::PROTOCOL_TYPE) {
        auto* raw = System::As<CommonData>(protocol.Get());
        // A message of this type that is no CommonData, or carries no data, is dropped without a
        // log line.
        if (raw == nullptr || !raw->GetData()) return nullptr;
        MarshalData wrapper;
        {
            // The wrapper is read straight from the message's body, whose read position is put back after.
            Common::OctetsStream& body = *raw->m_os;
            const int32_t at = body.position();
            try {
                wrapper.unmarshal(body);
            } catch (...) {
                // The position is restored on failure too, so a later reader of the body starts
                // where this one did.
                body.position(at);
                throw;
            }
            body.position(at);
        }
        return IO::Protocol::DecodeMarshal(std::move(wrapper.data));
    }
    // `protocol` is a reference, so a plain return would copy the Ref; the move leaves the
    // caller's empty.
    return std::move(protocol);
}

}  // namespace VASK
