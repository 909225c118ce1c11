#pragma once
// An HTTP/1.1 server on 127.0.0.1 (ephemeral port), one thread per connection, every answer closing
// its connection unless keep-alive is on (SetKeepAlive): then a whole file answer (200 or 206, no
// fault) leaves the connection open for the client's next request, until the client closes it, asks
// "Connection: close", or DropIdleConnections closes it from the server's side between requests (as a
// server's idle time-out does). Requests are not pipelined. It records each request (head and body) and:
//   - serves files (from memory, or from a file on disk with sendfile) with open-ended byte ranges
//     ("Range: bytes=N-" gives 206 and the rest), a "Last-Modified" text and a count of body bytes sent;
//   - misbehaves on request, per file: closes early after N body bytes, answers 200 to a range, omits
//     the length, stalls (before the headers or after N body bytes), answers 404;
//   - redirects a path to any location;
//   - hands other paths to handlers (the cloud storage side checks signatures with CheckSignature, an
//     HMAC-SHA1 of OpenSSL's, independent of the client's code), or to raw handlers that write the
//     answer's bytes themselves (chunked bodies cut short, endless or dripping bodies);
//   - answers every other request with the status it was built with and a body of `replyBytes`
//     bytes, or, built with `answer` false, reads it and never answers (the connection stays open
//     until the client gives up or the server is destroyed).

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

class LoopbackHttpServer {
public:
    struct Request {
        std::string head;
        std::string body;
        std::string method;
        std::string path;  // with the query

        // A request header by name (ASCII case ignored); empty when absent.
        std::string Header(const std::string& name) const {
            const std::string lowerHead = Lower(head);
            const std::string key = "\r\n" + Lower(name) + ":";
            const std::size_t at = lowerHead.find(key);
            if (at == std::string::npos) return {};
            std::size_t begin = at + key.size();
            std::size_t end = head.find("\r\n", begin);
            if (end == std::string::npos) end = head.size();
            while (begin < end && head[begin] == ' ') ++begin;
            return head.substr(begin, end - begin);
        }
    };

    struct Reply {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
    };

    enum class Fault {
        None,
        CloseEarly,   // the full length announced, `after` body bytes sent, then the connection closes
        IgnoreRange,  // a range request gets 200 and the whole file
        OmitLength,   // no Content-Length; the body ends when the connection closes
        Stall,        // `after` body bytes sent (-1: not even the headers), then nothing until the client leaves
                      // or ReleaseStalls(), after which the rest follows
        NotFound,     // 404
    };

    using Handler = std::function<Reply(const Request&)>;
    // Sends raw bytes of an answer; false once the client has gone or the server stops.
    using RawSend = std::function<bool(const std::string&)>;
    using RawHandler = std::function<void(const Request&, const RawSend&)>;

    // `port` 0 takes an ephemeral port (tests); the demo serves its patch on a fixed one.
    explicit LoopbackHttpServer(int status = 200, std::size_t replyBytes = 2, bool answer = true, uint16_t port = 0)
        : m_status(status), m_replyBytes(replyBytes), m_answer(answer) {
        ::signal(SIGPIPE, SIG_IGN);  // sendfile to a client that has gone must fail, not end the process
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(port);
        const int reuse = 1;
        if (port != 0) ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_fd, 16) != 0) {
            // Raised, not aborted: a test fails with the reason, and the demo server reports a port in use.
            const int error = errno;
            if (m_fd >= 0) ::close(m_fd);
            throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                                     std::strerror(error));
        }
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        m_stop = true;
        m_thread.join();
        std::vector<std::thread> workers;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            workers.swap(m_workers);
        }
        for (std::thread& worker : workers) worker.join();
        ::close(m_fd);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url(const std::string& path = "/report") const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    uint16_t Port() const { return m_port; }

    void ServeFile(const std::string& path, std::string content,
                   std::string lastModified = "Wed, 21 Oct 2026 07:28:00 GMT") {
        std::lock_guard<std::mutex> lock(m_lock);
        File& file = m_files[path];
        file.content = std::move(content);
        file.diskFile.clear();
        file.lastModified = std::move(lastModified);
    }

    void ServeDiskFile(const std::string& path, const std::filesystem::path& diskFile,
                       std::string lastModified = "Wed, 21 Oct 2026 07:28:00 GMT") {
        std::lock_guard<std::mutex> lock(m_lock);
        File& file = m_files[path];
        file.content.clear();
        file.diskFile = diskFile;
        file.lastModified = std::move(lastModified);
    }

    // The next `times` requests for the file misbehave (-1: every request).
    void SetFault(const std::string& path, Fault fault, int64_t after = 0, int times = -1) {
        std::lock_guard<std::mutex> lock(m_lock);
        File& file = m_files[path];
        file.fault = fault;
        file.faultAfter = after;
        file.faultTimes = times;
    }

    void Redirect(const std::string& path, std::string location) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_redirects[path] = std::move(location);
    }

    // Requests whose path starts with `prefix` go to the handler.
    void Handle(const std::string& prefix, Handler handler) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_handlers.emplace_back(prefix, std::move(handler));
    }

    // Requests whose path starts with `prefix` get the bytes the handler sends, then the connection closes.
    void HandleRaw(const std::string& prefix, RawHandler handler) {
        std::lock_guard<std::mutex> lock(m_lock);
        m_rawHandlers.emplace_back(prefix, std::move(handler));
    }

    // Stalled answers go on with the rest of their body (and later ones do not stall).
    void ReleaseStalls() { m_released = true; }

    void SetKeepAlive(bool on) { m_keepAlive = on; }
    // Closes every kept connection that waits for its next request, without a word to the client.
    void DropIdleConnections() { ++m_dropGeneration; }

    std::vector<Request> Requests() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }
    int Connections() const { return m_connections.load(); }
    // Connections accepted and not yet closed.
    int OpenConnections() const { return m_open.load(); }
    // Body bytes of served files written to clients so far.
    int64_t BodyBytesSent() const { return m_bodyBytes.load(); }
    // Body bytes written for each request, in the order of Requests() (0 for answers that are not files).
    std::vector<int64_t> BodyBytesPerRequest() {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_bytesPerRequest;
    }

    // Checks an Authorization value of the cloud storage service: Base64 of HMAC-SHA1(key, text)
    // followed by the text. Gives the signed text through `text` when the HMAC matches.
    static bool CheckSignature(const std::string& authorization, const std::string& secretKey,
                               std::string* text = nullptr) {
        if (authorization.empty() || authorization.size() % 4 != 0) return false;
        std::vector<unsigned char> raw(authorization.size() / 4 * 3 + 1);
        const int decoded = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(authorization.data()),
                                            static_cast<int>(authorization.size()));
        if (decoded < 0) return false;
        std::size_t length = static_cast<std::size_t>(decoded);
        if (authorization.back() == '=') --length;
        if (authorization.size() > 1 && authorization[authorization.size() - 2] == '=') --length;
        if (length <= 20) return false;
        unsigned char mac[EVP_MAX_MD_SIZE];
        unsigned int macLength = 0;
        HMAC(EVP_sha1(), secretKey.data(), static_cast<int>(secretKey.size()), raw.data() + 20, length - 20, mac,
             &macLength);
        if (macLength != 20 || std::memcmp(mac, raw.data(), 20) != 0) return false;
        if (text != nullptr) text->assign(reinterpret_cast<const char*>(raw.data() + 20), length - 20);
        return true;
    }

private:
    struct File {
        std::string content;
        std::filesystem::path diskFile;
        std::string lastModified;
        Fault fault = Fault::None;
        int64_t faultAfter = 0;
        int faultTimes = 0;
    };

    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    void Serve() {
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            // As servers do on kept connections: the last short segment of an answer goes out at once
            // instead of waiting for the client's delayed acknowledgement.
            const int noDelay = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
            ++m_connections;
            std::lock_guard<std::mutex> lock(m_lock);
            ++m_open;
            m_workers.emplace_back([this, client] {
                while (Answer(client) && AwaitNextRequest(client)) {}
                ::close(client);
                --m_open;
            });
        }
    }

    bool SendAll(int client, const char* data, std::size_t size) {
        std::size_t done = 0;
        while (done < size && !m_stop) {
            pollfd p{client, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::send(client, data + done, size - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return done == size;
    }

    // Waits until the client closes its side or the server stops.
    void HoldUntilClientLeaves(int client, bool releasable = false) {
        char sink[256];
        while (!m_stop && !(releasable && m_released)) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            if (::recv(client, sink, sizeof sink, 0) <= 0) return;
        }
    }

    // A kept connection between requests: true once the next request's bytes arrive; false when the
    // client closes it, the server stops or DropIdleConnections asks.
    bool AwaitNextRequest(int client) {
        const int generation = m_dropGeneration.load();
        while (!m_stop && m_dropGeneration.load() == generation) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char byte = 0;
            return ::recv(client, &byte, 1, MSG_PEEK) > 0;
        }
        return false;
    }

    void SendReply(int client, const Reply& reply) {
        std::string head = "HTTP/1.1 " + std::to_string(reply.status) +
                           " Status\r\nContent-Length: " + std::to_string(reply.body.size()) +
                           "\r\nConnection: close\r\n";
        for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
        head += "\r\n";
        SendAll(client, head.data(), head.size()) && SendAll(client, reply.body.data(), reply.body.size());
    }

    // Answers one request; true when the connection stays open for the next one.
    bool Answer(int client) {
        Request request = Read(client);
        bool keep = false;
        std::size_t index = 0;
        Handler handler;
        RawHandler rawHandler;
        std::string location;
        File file;
        bool isFile = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            index = m_requests.size();
            m_requests.push_back(request);
            m_bytesPerRequest.push_back(0);
            const std::string plainPath = request.path.substr(0, request.path.find('?'));
            for (const auto& [prefix, candidate] : m_handlers)
                if (request.path.rfind(prefix, 0) == 0) handler = candidate;
            for (const auto& [prefix, candidate] : m_rawHandlers)
                if (request.path.rfind(prefix, 0) == 0) rawHandler = candidate;
            if (const auto it = m_redirects.find(plainPath); it != m_redirects.end()) location = it->second;
            if (const auto it = m_files.find(plainPath); it != m_files.end()) {
                isFile = true;
                file = it->second;
                if (it->second.faultTimes == 0) file.fault = Fault::None;
                if (it->second.faultTimes > 0) --it->second.faultTimes;
            }
        }
        if (rawHandler) {
            rawHandler(request, [this, client](const std::string& bytes) {
                return !m_stop && SendAll(client, bytes.data(), bytes.size());
            });
        } else if (!location.empty()) {
            SendReply(client, Reply{302, {{"Location", location}}, "moved"});
        } else if (isFile) {
            keep = ServeFileTo(client, request, file, index);
        } else if (handler) {
            SendReply(client, handler(request));
        } else if (m_answer) {
            SendReply(client, Reply{m_status, {}, std::string(m_replyBytes, 'k')});
        } else {
            HoldUntilClientLeaves(client);
        }
        return keep;
    }

    // True when the whole answer went out and the connection stays open (keep-alive).
    bool ServeFileTo(int client, const Request& request, const File& file, std::size_t index) {
        if (file.fault == Fault::NotFound) {
            SendReply(client, Reply{404, {}, "<html>not found</html>"});
            return false;
        }
        if (file.fault == Fault::Stall && file.faultAfter < 0) {
            HoldUntilClientLeaves(client);
            return false;
        }
        const bool keep = m_keepAlive && file.fault == Fault::None && Lower(request.Header("Connection")) != "close";
        int diskFd = -1;
        int64_t length = static_cast<int64_t>(file.content.size());
        if (!file.diskFile.empty()) {
            diskFd = ::open(file.diskFile.c_str(), O_RDONLY | O_CLOEXEC);
            struct stat info {};
            if (diskFd < 0 || ::fstat(diskFd, &info) != 0) {
                if (diskFd >= 0) ::close(diskFd);
                SendReply(client, Reply{500, {}, "cannot open"});
                return false;
            }
            length = info.st_size;
        }
        int64_t from = 0;
        const std::string range = request.Header("Range");
        int status = 200;
        if (range.rfind("bytes=", 0) == 0 && file.fault != Fault::IgnoreRange) {
            from = std::strtoll(range.c_str() + 6, nullptr, 10);
            status = 206;
            if (from >= length) {
                if (diskFd >= 0) ::close(diskFd);
                SendReply(client, Reply{416, {}, ""});
                return false;
            }
        }
        std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 206 ? " Partial Content" : " OK") +
                           (keep ? "\r\n" : "\r\nConnection: close\r\n") + "Content-Type: application/octet-stream\r\n";
        if (!file.lastModified.empty()) head += "Last-Modified: " + file.lastModified + "\r\n";
        if (file.fault != Fault::OmitLength) head += "Content-Length: " + std::to_string(length - from) + "\r\n";
        if (status == 206)
            head += "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(length - 1) + "/" +
                    std::to_string(length) + "\r\n";
        head += "\r\n";
        if (!SendAll(client, head.data(), head.size())) {
            if (diskFd >= 0) ::close(diskFd);
            return false;
        }
        int64_t end = length;
        if (file.fault == Fault::CloseEarly || (file.fault == Fault::Stall && !m_released))
            end = std::min(length, from + file.faultAfter);
        int64_t at = from;
        for (;;) {
            SendBody(client, file, diskFd, at, end, index);
            if (file.fault != Fault::Stall || end == length || m_stop) break;
            HoldUntilClientLeaves(client, true);
            if (!m_released) break;
            end = length;
        }
        if (diskFd >= 0) ::close(diskFd);
        return keep && at == length;
    }

    void SendBody(int client, const File& file, int diskFd, int64_t& at, int64_t end, std::size_t index) {
        while (at < end && !m_stop) {
            pollfd p{client, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const std::size_t chunk = static_cast<std::size_t>(std::min<int64_t>(end - at, 1 << 20));
            ssize_t n;
            if (diskFd >= 0) {
                off_t offset = static_cast<off_t>(at);
                n = ::sendfile(client, diskFd, &offset, chunk);
            } else {
                n = ::send(client, file.content.data() + at, chunk, MSG_NOSIGNAL);
            }
            if (n <= 0) break;
            at += n;
            m_bodyBytes += n;
            std::lock_guard<std::mutex> lock(m_lock);
            m_bytesPerRequest[index] += n;
        }
    }

    Request Read(int client) {
        std::string data;
        char buf[4096];
        std::size_t headEnd = std::string::npos;
        std::size_t want = std::string::npos;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline && !m_stop) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, static_cast<std::size_t>(n));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                const std::string lower = Lower(data.substr(0, headEnd));
                const std::size_t at = lower.find("content-length:");
                want = headEnd + 4 + (at == std::string::npos ? 0 : std::stoul(lower.substr(at + 15)));
            }
            if (want != std::string::npos && data.size() >= want) break;
        }
        Request request;
        if (headEnd == std::string::npos) {
            request.head = data;
        } else {
            request.head = data.substr(0, headEnd);
            request.body = data.substr(headEnd + 4);
        }
        const std::size_t space = request.head.find(' ');
        if (space != std::string::npos) {
            request.method = request.head.substr(0, space);
            const std::size_t second = request.head.find(' ', space + 1);
            request.path =
                request.head.substr(space + 1, second == std::string::npos ? std::string::npos : second - space - 1);
        }
        return request;
    }

    int m_fd = -1;
    int m_status;
    std::size_t m_replyBytes;
    bool m_answer;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_keepAlive{false};
    std::atomic<int> m_dropGeneration{0};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_open{0};
    std::atomic<int64_t> m_bodyBytes{0};
    std::mutex m_lock;
    std::vector<Request> m_requests;
    std::vector<int64_t> m_bytesPerRequest;
    std::map<std::string, File> m_files;
    std::map<std::string, std::string> m_redirects;
    std::vector<std::pair<std::string, Handler>> m_handlers;
    std::vector<std::pair<std::string, RawHandler>> m_rawHandlers;
    std::vector<std::thread> m_workers;
    std::thread m_thread;
};

}  // namespace TestSupport
