#pragma once
// The preparation of one resumable transfer: the size probe, the resume decision under the
// fingerprint rule, and the destination opened for appending.
//
// The fingerprint of a destination P is the file P + ".fp": one XML element
//     <finger_print time_stamp="<Last-Modified text>"
//     file_size="<expected length, -1 when unknown>"/>
// followed by a line feed. It exists while a transfer to P is unfinished: from its start for a transfer
// of 1 MiB or more (or of unknown length), else from the moment it stops unfinished (a transfer that
// completes never writes it).
//
// The destination is a path, or (with a folder descriptor) a name in a folder the caller confirmed and
// holds open: then every file operation goes through that folder (openat, unlinkat, renameat) and never
// follows a link as the last component, so what was placed in the path since the check changes nothing.

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "update/downloader/HttpRequest.h"
#include "update/downloader/HttpResponse.h"

namespace Downloader {

class DownloadData {
public:
    struct FingerPrint {
        std::string timeStamp;
        int64_t fileSize = 0;
    };

    DownloadData() = default;
    DownloadData(std::unique_ptr<HttpResponse> response, int64_t size, int64_t start);
    ~DownloadData();
    DownloadData(const DownloadData&) = delete;
    DownloadData& operator=(const DownloadData&) = delete;

    static std::unique_ptr<DownloadData> Create(const std::string& url, const std::string& destFileName);
    static std::unique_ptr<DownloadData> Create(const std::string& url, const std::string& destFileName,
                                                const std::optional<std::string>& proxy, int32_t timeout,
                                                int64_t maxFileSize = -1, bool sameHostRedirectsOnly = true,
                                                int destFolder = AT_FDCWD,
                                                int32_t receiveBufferBytes = HttpRequest::kDefaultReceiveBufferBytes);

    // The content length of a GET for the URL, the answer closed at once; -1 without a length. (Create
    // takes the length from its own main request instead.)
    int64_t GetFileSize(const std::string& url) const;
    HttpRequest GetRequest(const std::string& url) const;
    static void ValidateResponse(const HttpResponse& response, const std::string& url);

    static FingerPrint LoadFingerPrint(const std::string& destFileName);
    static void SaveFingerPrint(const std::string& destFileName, const FingerPrint& fingerPrint);
    static void DeleteFingerPrint(const std::string& destFileName);
    // The fingerprint first, then the destination.
    static void DeleteDestFile(const std::string& destFileName);

    // A destination: `name` in `folder` (a descriptor), or with AT_FDCWD the path itself; `shown` for messages.
    struct Destination {
        int folder;
        std::string name;
        std::string shown;
        bool Confined() const;
        static Destination Path(const std::string& path);
    };
    static FingerPrint LoadFingerPrint(const Destination& dest);
    // The same; `absent` is set when no fingerprint file is there at all (nothing to delete).
    static FingerPrint LoadFingerPrint(const Destination& dest, bool& absent);
    static void SaveFingerPrint(const Destination& dest, const FingerPrint& fingerPrint);
    static void DeleteFingerPrint(const Destination& dest);
    static void DeleteDestFile(const Destination& dest);
    // The fingerprint's exact text.
    static std::string FormatFingerPrint(const FingerPrint& fingerPrint);

    HttpResponse* Response() const { return response.get(); }
    void SetResponse(std::unique_ptr<HttpResponse> value) { response = std::move(value); }
    int64_t FileSize() const { return size; }
    int64_t StartPoint() const { return start; }
    bool IsProgressKnown() const { return size >= 0; }

    // The next body bytes (none at all when the destination is already complete), up to `count` where
    // the answer holds them: valid until the next ReadBody or Close (HttpResponse::ReadInPlace).
    std::size_t ReadBody(const uint8_t** data, std::size_t count);
    // Appends to the destination. Throws DownloadArgumentException for an invalid-argument refusal,
    // System::UnauthorizedAccessException for access denied, System::IO::IOException otherwise.
    void Write(const uint8_t* buffer, std::size_t count);

    // Closes the answer, then the destination (flushed to disk with `flushToDisk`); harmless twice.
    void Close(bool flushToDisk = false);
    // Closes the answer, then the destination of a complete transfer whose flush its caller owns: with
    // `startWriteback`, the writeback of what is not yet on disk is started, not waited for. Throws as
    // Write does.
    void CloseWritingBack(bool startWriteback = true);
    // Deletes the fingerprint of the destination.
    void CleanOnFinish();
    // Writes this transfer's fingerprint unless it is on disk already.
    void WriteFingerPrint();

private:
    // Opens the destination for appending: a new file for a transfer from zero, else the partial file
    // measured as `partial` (refused when the name leads elsewhere now).
    void OpenDestination(const struct stat& partial);

    std::unique_ptr<HttpResponse> response;
    std::string downloadTo;  // as messages name it
    Destination destination = Destination::Path({});
    int downloadToStream = -1;  // file descriptor, appending
    int64_t size = -1;
    int64_t start = 0;
    int32_t _timeout = 0;
    int64_t maxFileSize = -1;           // the size the file must not pass; -1: the limit for files of unknown size
    bool sameHostRedirectsOnly = true;  // redirects only to the same host, never from https down to http
    int32_t receiveBufferBytes = HttpRequest::kDefaultReceiveBufferBytes;  // each request's reads
    int64_t written = 0;                                                   // bytes appended by this transfer
    int64_t writebackFrom = 0;  // of those, where the writeback not yet started begins
    FingerPrint fingerPrint;    // this transfer's
    bool fingerPrintOnDisk = false;
    std::optional<std::string> proxy;
};

}  // namespace Downloader
