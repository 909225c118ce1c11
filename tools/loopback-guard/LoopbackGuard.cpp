// A preload library for test runs: connect(), sendto() and getaddrinfo() are let through only for
// the loopback network. Anything else fails (ENETUNREACH, EAI_NONAME) and is appended as one line
// to the file named by GAME_CLIENT_LOOPBACK_LOG, which the test script reads afterwards.
//
//     LD_PRELOAD=build/test/lib/libloopback_guard.so GAME_CLIENT_LOOPBACK_LOG=off-loopback.txt ctest ...
//
// Allowed: local (AF_UNIX) sockets, 127.0.0.0/8, ::1 and the IPv4-mapped loopback, the unspecified
// address (a bind or a test of a refused connect), a lookup of "localhost", of a numeric address or
// of a name that cannot be put in a query (an empty label or one over 63 bytes: the resolver refuses
// it itself). No query leaves the machine for those; a connect that follows is checked itself.

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsLoopback(const sockaddr* addr) {
    if (addr == nullptr) return true;
    switch (addr->sa_family) {
        case AF_INET: {
            const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
            const uint32_t ip = ntohl(in->sin_addr.s_addr);
            return (ip >> 24) == 127 || ip == INADDR_ANY;
        }
        case AF_INET6: {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
            const in6_addr& a = in6->sin6_addr;
            if (IN6_IS_ADDR_LOOPBACK(&a) || IN6_IS_ADDR_UNSPECIFIED(&a)) return true;
            return IN6_IS_ADDR_V4MAPPED(&a) && a.s6_addr[12] == 127;
        }
        default:
            return true;  // local sockets, netlink, ...
    }
}

// Appends one line to the report file with plain system calls (no allocation, no stdio locks).
void Report(const char* what, const char* target) {
    char line[512];
    char program[128] = "?";
    const int fd = ::open("/proc/self/comm", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        const ssize_t n = ::read(fd, program, sizeof program - 1);
        program[n > 0 ? n : 0] = '\0';
        if (n > 0 && program[n - 1] == '\n') program[n - 1] = '\0';
        ::close(fd);
    }
    const int length = std::snprintf(line, sizeof line, "%s %s (process %d, %s)\n", what, target,
                                     static_cast<int>(::getpid()), program);
    std::fputs(line, stderr);
    const char* log = std::getenv("GAME_CLIENT_LOOPBACK_LOG");
    if (log == nullptr || length <= 0) return;
    const int out = ::open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0) return;
    const ssize_t written = ::write(out, line, static_cast<size_t>(length));
    (void)written;
    ::close(out);
}

void Describe(const sockaddr* addr, char* out, size_t size) {
    char ip[INET6_ADDRSTRLEN] = "?";
    int port = 0;
    if (addr->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
        ::inet_ntop(AF_INET, &in->sin_addr, ip, sizeof ip);
        port = ntohs(in->sin_port);
    } else if (addr->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, ip, sizeof ip);
        port = ntohs(in6->sin6_port);
    }
    std::snprintf(out, size, "%s port %d", ip, port);
}

bool IsLocalName(const char* node) {
    if (node == nullptr) return true;
    if (std::strcmp(node, "localhost") == 0 || std::strcmp(node, "localhost.localdomain") == 0) return true;
    in_addr v4;
    in6_addr v6;
    if (::inet_pton(AF_INET, node, &v4) == 1 || ::inet_pton(AF_INET6, node, &v6) == 1) return true;
    // A name the resolver cannot encode never becomes a query.
    size_t label = 0;
    for (const char* c = node;; ++c) {
        if (*c == '.' || *c == '\0') {
            const bool last = *c == '\0';
            if (label > 63 || (label == 0 && !(last && c != node && c[-1] == '.'))) return true;
            if (last) return false;
            label = 0;
        } else {
            ++label;
        }
    }
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int connect(int fd, const sockaddr* addr, socklen_t len) {
    static const auto real = Next<int (*)(int, const sockaddr*, socklen_t)>("connect");
    if (!IsLoopback(addr)) {
        char target[128];
        Describe(addr, target, sizeof target);
        Report("loopback guard: refused a connection to", target);
        errno = ENETUNREACH;
        return -1;
    }
    return real(fd, addr, len);
}

__attribute__((visibility("default"))) ssize_t sendto(int fd, const void* buf, size_t n, int flags,
                                                      const sockaddr* addr, socklen_t len) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, int, const sockaddr*, socklen_t)>("sendto");
    if (!IsLoopback(addr)) {
        char target[128];
        Describe(addr, target, sizeof target);
        Report("loopback guard: refused a datagram to", target);
        errno = ENETUNREACH;
        return -1;
    }
    return real(fd, buf, n, flags, addr, len);
}

__attribute__((visibility("default"))) int getaddrinfo(const char* node, const char* service, const addrinfo* hints,
                                                       addrinfo** res) {
    static const auto real = Next<int (*)(const char*, const char*, const addrinfo*, addrinfo**)>("getaddrinfo");
    if (!IsLocalName(node)) {
        Report("loopback guard: refused a name lookup of", node);
        return EAI_NONAME;
    }
    return real(node, service, hints, res);
}

}  // extern "C"
