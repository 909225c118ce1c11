/*
 * Keeps the latest opened session and the user's callback under one recursive lock, which a thread
 * already holding it may take again.
 */
#include "net/session/NetClient.h"

namespace VASK {

void NetClient::Attach(callback_t callback) {
    std::lock_guard guard(locker);
    m_callback = std::move(callback);
}

void NetClient::Detach() {
    std::lock_guard guard(locker);
    m_callback = nullptr;
}

void NetClient::OnAddSession(IO::Session* s) {
    std::lock_guard guard(locker);
    session = Ref<IO::Session>(s);
}

void NetClient::OnDelSession(IO::Session* s) {
    std::lock_guard guard(locker);
    // A newer session may have replaced this one and must stay.
    if (session.Get() == s) session.Reset();
}

Ref<IO::Session> NetClient::GetSession() {
    std::lock_guard guard(locker);
    return session;
}

bool NetClient::HasCallback() {
    std::lock_guard guard(locker);
    return static_cast<bool>(m_callback);
}

// Calls a copy, so Notify itself holds no lock during the callback and a concurrent Detach can't
// destroy it midway.
void NetClient::Notify(System::Object* data, IO::Session* s, int32_t code) {
    callback_t callback;
    {
        std::lock_guard guard(locker);
        callback = m_callback;
    }
    if (callback) callback(data, s, code);
}

}  // namespace VASK
