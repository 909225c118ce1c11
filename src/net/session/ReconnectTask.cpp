/*
 * Opens a connection for the manager, using the address it holds at run time.
 */
#include "net/session/ReconnectTask.h"

#include "net/session/Manager.h"
#include "net/session/Session.h"

namespace VASK::IO {

ReconnectTask::ReconnectTask(Ref<Manager> m, int32_t) : manager(std::move(m)) {}

void ReconnectTask::run() { Session::Client(manager); }

}  // namespace VASK::IO
