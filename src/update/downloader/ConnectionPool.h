#pragma once
// Downloader::ConnectionPool: the idle libcurl multi handles of the HTTP client, each with the
// connections it keeps open. An answer takes one for its transfer and gives it back once its body
// was read to the end, so the next request to the same server (on any thread) goes over a connection
// already open instead of a new one; an answer closed early or failed drops its handle, and with it
// every connection the handle held. libcurl matches a kept connection to a request by host, port,
// protocol, proxy and TLS settings, checks that it is still alive before it sends on it, and sends
// again on a fresh connection when a kept one turns out to have been closed by the server before any
// answer byte came. A handle is used by one transfer at a time, so nothing of libcurl is shared
// between threads.

#include <cstddef>
#include <mutex>
#include <vector>

namespace Downloader {

class ConnectionPool {
public:
    // At most this many idle handles are kept; a handle given back beyond that is closed.
    static constexpr std::size_t kMaxIdle = 4;

    // An idle multi handle (CURLM*), or a new one; null when libcurl cannot make one.
    static void* Take();
    // Keeps `multi` (its easy handles removed) for the next request, or closes it when the pool is full.
    static void Give(void* multi);
    // Closes `multi` and its connections.
    static void Drop(void* multi);
    // Closes every idle handle (tests: the next request opens a new connection).
    static void Clear();
    static std::size_t IdleCount();

private:
    struct State {
        std::mutex lock;
        std::vector<void*> idle;
    };
    static State& TheState();
};

}  // namespace Downloader
