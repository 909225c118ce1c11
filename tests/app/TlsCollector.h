#pragma once
// A telemetry collector on 127.0.0.1 speaking HTTPS with a certificate made for the test (for
// "127.0.0.1", self-signed, written to a PEM file that a client may trust): the demo's collector
// started on an ephemeral port. It answers every request with 200 and records the request lines;
// failed handshakes are counted.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DemoCollector.h"

class TlsCollector {
public:
    explicit TlsCollector(const std::filesystem::path& dir);

    std::string Url() const { return m_collector->Url(); }
    const std::filesystem::path& CertificateFile() const { return m_certFile; }
    std::vector<std::string> Requests() const { return m_collector->Requests(); }
    int FailedHandshakes() const { return m_collector->FailedHandshakes(); }

private:
    std::filesystem::path m_certFile;
    std::unique_ptr<DemoServer::DemoCollector> m_collector;
};
