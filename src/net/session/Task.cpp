/*
 * Carries one received message to its processing, either at once through the manager or later from
 * run, which turns a protocol error into a close.
 */
#include "net/session/Task.h"

#include "engine/core/Clock.h"
#include "net/ProtocolException.h"
#include "net/common/NetErrors.h"
#include "net/session/Manager.h"
#include "net/session/Session.h"

namespace VASK::IO {

namespace {

int64_t NowSeconds() { return VornicEngine::ClockService::UtcNowMilliseconds() / 1000; }

}  // namespace

Task::Task(Ref<Manager> m, Ref<Session> s, Ref<Protocol> p)
    : manager(std::move(m)), session(std::move(s)), protocol(std::move(p)), time_start(NowSeconds()) {}

void Task::Dispatch(Manager& manager, Session* session, Protocol* protocol) {
    manager.OnRecvProtocol(session, protocol);
}

void Task::run() {
    if (!manager || !protocol) return;
    try {
        // Set before Process so the handler can read it. Both times are cut to whole seconds: 10.9
        // to 11.1 counts as 1.
        protocol->time_wait = NowSeconds() - time_start;
        protocol->Process(*manager, session.Get());
        Session::need_wakeup.store(false);
    } catch (const ProtocolException& e) {
        Common::PrintCaught(e);
        manager->Close(session.Get());
    }
}

}  // namespace VASK::IO
