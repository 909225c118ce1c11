/*
 * Runs a socket server on a thread of its own from constructor to destructor, so that a test can
 * point a client at Url() and then look at what was sent. Serve accepts a connection, has Read
 * collect the request, stores it under m_lock and then replies or holds the connection. Its waits
 * are short polls, so that m_stop is noticed without a wake-up call. Socket, port and reply
 * settings are fixed before the thread starts; what changes while it runs is atomic or guarded by
 * the lock.
 */
#pragma once
// A one-request-at-a-time HTTP server on 127.0.0.1 (ephemeral port) for upload tests: records each
// request (head and body) and answers with the status it is given and a body of `replyBytes` bytes,
// or, when `answer` is false, reads the request and never answers (the connection stays open until
// the client gives up or the server is destroyed).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace RestTest {

class LoopbackHttpServer {
public:
    struct Request {
        std::string head;
        std::string body;
    };

    explicit LoopbackHttpServer(int status = 200, size_t replyBytes = 2, bool answer = true)
        : m_status(status), m_replyBytes(replyBytes), m_answer(answer) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, which getsockname reads back below for use in
        // Url.
        addr.sin_port = 0;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_fd, 4) != 0)
            std::abort();
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // Started last, when the socket is already listening: a client may connect as soon as the
        // constructor returns and waits in the backlog until Serve accepts it.
        m_thread = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        m_stop = true;
        // The join has to come before the close, because Serve uses m_fd until it sees the flag.
        // When idle that takes about 20 ms, but a Read in progress is finished first and may last
        // until its 10-second deadline.
        m_thread.join();
        ::close(m_fd);
    }

    std::string Url(const std::string& path = "/report") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    std::vector<Request> Requests() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }
    int Connections() const { return m_connections.load(); }

private:
    void Serve() {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0) continue;
            ++m_connections;
            Request request = Read(client);
            {
                std::lock_guard<std::mutex> lock(m_lock);
                // Stored before the reply goes out, so a client that has its answer can count on
                // finding its request in Requests(). A request cut short is stored as well, with
                // whatever arrived.
                m_requests.push_back(request);
            }
            if (!m_answer) {
                // Hold the connection until the client closes it or the server stops.
                char byte;
                while (!m_stop) {
                    pollfd c{client, POLLIN, 0};
                    if (::poll(&c, 1, 20) > 0 && ::recv(client, &byte, 1, 0) <= 0) break;
                }
                ::close(client);
                continue;
            }
            // The send below passes MSG_NOSIGNAL because a client that has already gone would
            // otherwise end the test process with SIGPIPE.
            const std::string reply = "HTTP/1.1 " + std::to_string(m_status) +
                                      " Status\r\nContent-Length: " + std::to_string(m_replyBytes) +
                                      "\r\nConnection: close\r\n\r\n" + std::string(m_replyBytes, 'k');
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    static Request Read(int client) {
        std::string data;
        char buf[4096];
        size_t headEnd = std::string::npos;
        size_t want = std::string::npos;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, static_cast<size_t>(n));
            // Searches all the data so far, since the blank line may be split between two reads.
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::string lower = data.substr(0, headEnd);
                for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const size_t at = lower.find("content-length:");
                // 15 is the length of "content-length:" and 4 that of the blank line's bytes.
                // After a head of 60 bytes, a length of 5 means waiting for 69 bytes in all;
                // without the header the request is complete once its head is.
                want = headEnd + 4 + (at == std::string::npos ? 0 : std::stoul(lower.substr(at + 15)));
            }
            if (want != std::string::npos && data.size() >= want) break;
        }
        // The head never ended before the client closed or time ran out, so everything received is
        // returned as head and the body stays empty.
        if (headEnd == std::string::npos) return {data, {}};
        return {data.substr(0, headEnd), data.substr(headEnd + 4)};
    }

    int m_fd = -1;
    int m_status;
    size_t m_replyBytes;
    bool m_answer;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::mutex m_lock;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

}  // namespace RestTest
