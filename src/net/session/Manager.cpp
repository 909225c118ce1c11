/*
 * Keeps the set of open sessions and passes their events to the subclass hooks. Sessions enter
 * through AddSession and leave through DelSession; operations on a session first ask Contains and
 * return false for one outside the set. The manager lock is released before a hook or a session
 * method runs, so it is not held while a session's lock is taken.
 */
#include "net/session/Manager.h"

#include <exception>

#include "net/Protocol.h"
#include "net/common/NetErrors.h"
#include "net/session/Session.h"

namespace VASK::IO {

namespace {

// The hooks' errors are printed to standard output: message, then full text.
template <typename Fn>
void Guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Common::PrintCaught(e);
    }
}

}  // namespace

// Nothing is caught here: an exception from OnRecvProtocol skips the remaining messages and
// reaches the session.
void Manager::OnRecvProtocols(Session* session, std::vector<Ref<Protocol>>& protocols) {
    for (const Ref<Protocol>& protocol : protocols) OnRecvProtocol(session, protocol.Get());
}

void Manager::AddSession(Session* session) {
    {
        std::lock_guard guard(ilock);
        set.insert(Ref<Session>(session));
    }
    // The session is in the set before the hook runs, so the hook can already send on it.
    Guarded([&] { OnAddSession(session); });
}

void Manager::DelSession(Session* session) {
    // Keeps the session alive while the hook runs, whoever else lets go of it.
    Ref<Session> keep(session);
    // The hook runs before the erase, so Contains still finds the session during it.
    Guarded([&] { OnDelSession(session); });
    std::lock_guard guard(ilock);
    set.erase(keep);
}

// Leaves the set alone; removal is up to DelSession.
void Manager::AbortSession(Session* session) {
    Ref<Session> keep(session);
    Guarded([&] { OnAbortSession(session); });
}

bool Manager::Contains(Session* session) {
    if (session == nullptr) return false;
    std::lock_guard guard(ilock);
    // The lookup makes a temporary Ref, so the pointer must be to a live session even when it is
    // not in the set.
    return set.count(Ref<Session>(session)) != 0;
}

int32_t Manager::SessionCount() {
    std::lock_guard guard(ilock);
    return static_cast<int32_t>(set.size());
}

bool Manager::Send(Session* session, const Protocol& protocol) {
    // The membership test releases the manager lock before the session lock is taken.
    if (!Contains(session)) return false;
    return session->Send(protocol);
}

bool Manager::Close(Session* session) {
    if (!Contains(session)) return false;
    session->Close();
    return true;
}

bool Manager::SetISecurity(Session* session, std::string_view type, const Common::Octets& key) {
    if (!Contains(session)) return false;
    session->SetISecurity(type, key);
    return true;
}

bool Manager::SetOSecurity(Session* session, std::string_view type, const Common::Octets& key) {
    if (!Contains(session)) return false;
    session->SetOSecurity(type, key);
    return true;
}

bool Manager::ChangeState(Session* session, const std::string& name) {
    if (!Contains(session)) return false;
    session->ChangeState(name);
    return true;
}

int32_t Manager::PriorPolicy(int32_t type) {
    Ref<Protocol> stub = Protocol::GetStub(type);
    return stub ? stub->PriorPolicy() : 1;
}

std::string Manager::HostName() {
    std::lock_guard guard(ilock);
    return m_hostName;
}

void Manager::SetHostName(std::string host) {
    std::lock_guard guard(ilock);
    m_hostName = std::move(host);
}

int32_t Manager::Port() {
    std::lock_guard guard(ilock);
    return m_port;
}

void Manager::SetPort(int32_t port) {
    std::lock_guard guard(ilock);
    m_port = port;
}

}  // namespace VASK::IO
