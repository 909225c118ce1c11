/*
 * Accepts TLS connections on the loopback address, reads one request head from each, stores its
 * first line and answers with an empty 200 reply. The constructor loads the certificate and key,
 * Start opens the listener and launches the thread that runs Serve, and Stop ends that thread
 * before it closes the listener. The stored lines are shared between that thread and the callers
 * of Requests, so both sides take m_lock.
 */
#include "DemoCollector.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "system/Exception.h"

namespace DemoServer {

namespace {

constexpr size_t kMaxRequestBytes = 64 * 1024;
// Serve turns this into whole seconds (5000 / 1000 = 5), so a value below 1000 would become 0,
// which the socket option takes as no time-out at all.
constexpr int kReadTimeoutMs = 5000;
// Request lines kept for Requests(); older ones are dropped.
constexpr size_t kMaxKeptRequests = 1024;

SSL_CTX* Context(void* ctx) { return static_cast<SSL_CTX*>(ctx); }

}  // namespace

DemoCollector::DemoCollector(const std::string& certificateFile, const std::string& keyFile, RequestHandler onRequest)
    : m_onRequest(std::move(onRequest)) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (ctx == nullptr) throw System::IO::IOException("collector: cannot create a TLS context");
    m_ctx = ctx;
    // The chain file holds the server's certificate first, followed by any intermediate ones.
    if (SSL_CTX_use_certificate_chain_file(ctx, certificateFile.c_str()) != 1) {
        throw System::IO::IOException("collector: cannot load the certificate " + certificateFile);
    }
    if (SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(ctx) != 1) {
        throw System::IO::IOException("collector: cannot load the key " + keyFile);
    }
}

DemoCollector::~DemoCollector() {
    // The thread creates its SSL objects from m_ctx, so it has to be joined before the context is
    // freed.
    Stop();
    SSL_CTX_free(Context(m_ctx));
}

int DemoCollector::Start(int port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_fd, 16) != 0) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
        throw System::IO::IOException("collector: cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    // With port 0 the system picks the port, so the bound address is read back to learn which one
    // Url must name.
    socklen_t len = sizeof addr;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    // Cleared before the thread starts, since an earlier Stop leaves it set and Serve would return
    // at once.
    m_stop = false;
    m_thread = std::thread([this] { Serve(); });
    return m_port;
}

void DemoCollector::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

std::string DemoCollector::Url() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/clientBiLog?"; }

std::vector<std::string> DemoCollector::Requests() const {
    std::lock_guard guard(m_lock);
    return m_requests;
}

void DemoCollector::Serve() {
    while (!m_stop) {
        pollfd p{m_fd, POLLIN, 0};
        // The 20 ms limit lets an idle loop look at m_stop again, so Stop does not wait for a
        // connection to arrive.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // A peer that stops sending cannot hold the collector for longer than the read time-out.
        timeval timeout{kReadTimeoutMs / 1000, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        SSL* ssl = SSL_new(Context(m_ctx));
        SSL_set_fd(ssl, client);
        if (SSL_accept(ssl) <= 0) {
            ++m_failedHandshakes;
        } else {
            std::string request;
            char buf[4096];
            // Reads until the blank line that ends the head; a request body is not waited for. The
            // size is tested before each read, so the text can pass the limit by less than one
            // buffer: 65535 bytes plus 4096 make 69631.
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
                const int n = SSL_read(ssl, buf, sizeof buf);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            // Without a line end, find gives npos and substr keeps the whole text; a peer that
            // sends nothing after the handshake is recorded as an empty line.
            const std::string line = request.substr(0, request.find("\r\n"));
            {
                std::lock_guard guard(m_lock);
                if (m_requests.size() >= kMaxKeptRequests) m_requests.erase(m_requests.begin());
                m_requests.push_back(line);
            }
            // Called on the collector's thread after the lock is released, so the handler may call
            // Requests().
            if (m_onRequest) m_onRequest(line);
            static const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        ::close(client);
    }
}

}  // namespace DemoServer
