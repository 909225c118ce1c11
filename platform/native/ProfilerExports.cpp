// The script profiler server and the native step-wise actions.
//
// The profiler server listens on 127.0.0.1 at the port the scripts ask for; a profiling tool may
// connect to it. This stand-in samples nothing: it keeps the listening socket and the last frame
// number it was told. The step-wise actions are native objects behind opaque handles; a handle the
// library did not hand out is refused (logged, false) instead of being followed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

#include "native/Export.h"
#include "native/Runtime.h"

namespace {

using Velmora::kLogError;
using Velmora::kLogWarning;

std::mutex s_profilerLock;
int s_listenFd = -1;
std::atomic<int32_t> s_profiledFrame{0};

// The live step-wise actions; none is created by the application today.
std::mutex s_actionLock;
std::set<const void*> s_actions;

void CloseListener() {
    if (s_listenFd >= 0) {
        ::close(s_listenFd);
        s_listenFd = -1;
    }
}

}  // namespace

VELMORA_API int32_t exp_lua_qprofiler_listen(int32_t port) {
    std::lock_guard guard(s_profilerLock);
    if (port <= 0 || port > 65535) {
        Velmora::Log(kLogWarning, "profiler: port " + std::to_string(port) + " is out of range");
        return 0;
    }
    CloseListener();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 1) != 0) {
        ::close(fd);
        Velmora::Log(kLogWarning, "profiler: cannot listen on 127.0.0.1:" + std::to_string(port));
        return 0;
    }
    s_listenFd = fd;
    return 1;
}

VELMORA_API void exp_lua_qprofiler_update(int32_t frame) { s_profiledFrame.store(frame); }

VELMORA_API void exp_lua_qprofiler_shudown() {
    std::lock_guard guard(s_profilerLock);
    CloseListener();
}

// The frame number last given to the profiler (for tests of the application's hook).
VELMORA_API int32_t exp_lua_qprofiler_frame() { return s_profiledFrame.load(); }

VELMORA_API int32_t exp_RunCoroutineActionStep(void* action) {
    std::lock_guard guard(s_actionLock);
    if (s_actions.count(action) == 0) {
        Velmora::Log(kLogError, "exp_RunCoroutineActionStep: unknown action handle");
        return 0;
    }
    return 0;
}

VELMORA_API void exp_DeleteCoroutineAction(void* action) {
    std::lock_guard guard(s_actionLock);
    if (s_actions.erase(action) == 0) Velmora::Log(kLogError, "exp_DeleteCoroutineAction: unknown action handle");
}
