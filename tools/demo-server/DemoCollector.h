#pragma once
// DemoCollector: the telemetry collector of the demo, an HTTPS server on 127.0.0.1 with the
// certificate and key it is given (PEM files; scripts/run makes them with openssl). It answers
// every request with 200, records its request line (the newest 1024 are kept) and hands it to the optional callback (the
// executable prints it, so a demo run shows telemetry arriving). Failed handshakes are counted.
// Serves one connection at a time on a thread of its own.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace DemoServer {

class DemoCollector {
public:
    using RequestHandler = std::function<void(const std::string& requestLine)>;

    // Throws System::IO::IOException when the files cannot be loaded or the port not taken.
    DemoCollector(const std::string& certificateFile, const std::string& keyFile, RequestHandler onRequest = {});
    ~DemoCollector();
    DemoCollector(const DemoCollector&) = delete;
    DemoCollector& operator=(const DemoCollector&) = delete;

    // Listens on 127.0.0.1:`port` (0: an ephemeral port) and returns the port.
    int Start(int port);
    void Stop();

    // The collector address the client is configured with: "https://127.0.0.1:<port>/clientBiLog?".
    std::string Url() const;
    std::vector<std::string> Requests() const;
    int FailedHandshakes() const { return m_failedHandshakes.load(); }

private:
    void Serve();

    void* m_ctx = nullptr;  // SSL_CTX
    RequestHandler m_onRequest;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_failedHandshakes{0};
    mutable std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

}  // namespace DemoServer
