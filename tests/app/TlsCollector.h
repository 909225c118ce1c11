#pragma once
// A telemetry collector on 127.0.0.1 speaking HTTPS with a certificate made for the test (for
// "127.0.0.1", self-signed, written to a PEM file that a client may trust). It answers every
// request with 200 and records the request lines; failed handshakes are counted.

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TlsCollector {
public:
    explicit TlsCollector(const std::filesystem::path& dir);
    ~TlsCollector();
    TlsCollector(const TlsCollector&) = delete;
    TlsCollector& operator=(const TlsCollector&) = delete;

    std::string Url() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/clientBiLog?"; }
    const std::filesystem::path& CertificateFile() const { return m_certFile; }
    std::vector<std::string> Requests() const;
    int FailedHandshakes() const { return m_failedHandshakes.load(); }

private:
    void Serve();

    std::filesystem::path m_certFile;
    void* m_ctx = nullptr;  // SSL_CTX
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_failedHandshakes{0};
    mutable std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};
