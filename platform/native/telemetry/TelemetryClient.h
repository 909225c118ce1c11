#pragma once
// The telemetry client of the native library. Callers hand it events; it never makes them wait:
// an event is put on an in-memory queue, the spool thread appends it to the spool file under the
// assets path (once that path is known), and the upload thread sends the spool to the collector
// over HTTPS with certificate validation. A slow or failing collector only delays the upload
// thread; unsent events stay in the spool and go out on a later attempt or a later run.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Velmora::Telemetry {

class TelemetryClient {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static TelemetryClient& Instance();
    ~TelemetryClient();

    // Takes the collector addresses and the game id and starts the worker. Refuses (false) a
    // collector that is not an https:// address. A second call replaces the addresses.
    bool Init(const std::string& url, const std::string& backupUrl, const std::string& gameId);
    // Stops the worker (an upload in flight is aborted); queued events are kept in the spool.
    bool UnInit();

    // A field added to every later event ("server", "host", "user", ...).
    void SetField(const std::string& key, std::string value);
    // Forgets the player's fields (server, user, role, level).
    void ClearPlayerFields();

    // Queues one event: the given fields, then the common fields and a time stamp.
    void Enqueue(const Fields& eventFields);

    // Where the spool lives under an assets path.
    static std::filesystem::path SpoolPath(const std::string& assetsPath);

private:
    TelemetryClient();
    void StartWorkers();
    void StopWorkers();
    void RunSpooler();
    void RunUploader();
    // Moves the queued events into the spool; false when the spool cannot be written yet.
    bool SpoolPending(const std::filesystem::path& spool);
    // Uploads lines from the front of the spool; true when it is now empty.
    bool UploadSpool(const std::filesystem::path& spool);
    bool Send(const std::string& query);

    std::mutex m_lock;  // guards the queue, the fields, the addresses and the threads
    std::condition_variable m_wakeSpooler;
    std::condition_variable m_wakeUploader;
    std::mutex m_spoolLock;  // one writer of the spool file at a time (append or rewrite)
    std::deque<std::string> m_pending;
    bool m_spoolChanged = false;
    std::map<std::string, std::string> m_fields;
    std::string m_url;
    std::string m_backupUrl;
    std::string m_gameId;
    std::thread m_spooler;
    std::thread m_uploader;
    std::atomic<bool> m_stop{false};
    uint64_t m_sequence = 0;
    // libcurl's global state, set up with this object and cleaned up with it.
    const bool m_curlReady;
};

// Percent-encodes a query-string value (RFC 3986 unreserved characters stay).
std::string EncodeQueryValue(const std::string& text);

}  // namespace Velmora::Telemetry
