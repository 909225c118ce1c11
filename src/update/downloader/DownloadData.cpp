#include "update/downloader/DownloadData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "system/Exception.h"
#include "system/IO/AppendFile.h"
#include "system/IO/AtomicFile.h"
#include "update/downloader/FileDownloader.h"
#include "update/downloader/TransferLimits.h"
#include "update/downloader/WebException.h"
#include "update/downloader/XmlAttribute.h"

namespace Downloader {
namespace {

constexpr int64_t kWritebackStep = 8 * 1024 * 1024;
// Transfers of at least this many bytes (or of unknown length) write their fingerprint before they begin.
constexpr int64_t kFingerPrintFirstBytes = 1024 * 1024;

[[noreturn]] void ThrowFileError(const std::string& what, const std::string& path, int error) {
    const std::string message = what + " \"" + path + "\": " + std::strerror(error);
    if (error == EACCES || error == EPERM || error == EROFS) throw System::UnauthorizedAccessException(message);
    throw System::IO::IOException(message);
}

void RemoveFile(int folder, const std::string& name, const std::string& shown) {
    if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) ThrowFileError("Could not delete", shown, errno);
}

DownloadData::Destination FingerPrintOf(const DownloadData::Destination& dest) {
    return {dest.folder, FileDownloader::MakeFingerPrintFilePath(dest.name),
            FileDownloader::MakeFingerPrintFilePath(dest.shown)};
}

// A confined destination never follows a link as its last component.
int NoFollow(const DownloadData::Destination& dest) { return dest.Confined() ? O_NOFOLLOW : 0; }

}  // namespace

DownloadData::DownloadData(std::unique_ptr<HttpResponse> response_, int64_t size_, int64_t start_)
    : response(std::move(response_)), size(size_), start(start_) {}

DownloadData::~DownloadData() { Close(); }

std::unique_ptr<DownloadData> DownloadData::Create(const std::string& url, const std::string& destFileName) {
    return Create(url, destFileName, std::nullopt, 0);
}

std::unique_ptr<DownloadData> DownloadData::Create(const std::string& url, const std::string& destFileName,
                                                   const std::optional<std::string>& proxy, int32_t timeout,
                                                   int64_t maxFileSize, bool sameHostRedirectsOnly, int destFolder,
                                                   int32_t receiveBufferBytes) {
    auto data = std::make_unique<DownloadData>();
    data->receiveBufferBytes = receiveBufferBytes;
    data->proxy = proxy;
    data->_timeout = timeout;
    data->maxFileSize = maxFileSize >= 0 ? maxFileSize : TransferLimits::Current().fileBytes;
    data->sameHostRedirectsOnly = sameHostRedirectsOnly;
    data->downloadTo = destFileName;
    data->destination =
        destFolder == AT_FDCWD
            ? Destination::Path(destFileName)
            : Destination{destFolder, std::filesystem::path(destFileName).filename().string(), destFileName};
    const Destination& dest = data->destination;

    // One GET serves as the size probe and as the main request: its length is the probed size and its
    // body the file, so a fresh transfer is one request over one connection (kept open for the next
    // one). A failure passes on unchanged, as the probe's did.
    std::unique_ptr<HttpResponse> main = data->GetRequest(url).GetResponse();
    data->size = main->ContentLength();
    const std::string timeStamp = main->Header("Last-Modified").value_or("");
    ValidateResponse(*main, url);

    bool noFingerPrint = false;
    const FingerPrint stored = LoadFingerPrint(dest, noFingerPrint);
    const bool trusted = data->size >= 0 && data->size == stored.fileSize && timeStamp == stored.timeStamp;
    // What stands at the name itself, never followed: a link there is never taken for the file.
    struct stat info {};
    bool exists = ::fstatat(dest.folder, dest.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    const bool noDestination = !exists && errno == ENOENT;
    if (!trusted) {
        // As DeleteDestFile, the fingerprint first, but only what is there: a fresh transfer (neither
        // file present, the usual case) deletes nothing.
        if (!noFingerPrint) DeleteFingerPrint(dest);
        if (!noDestination) {
            RemoveFile(dest.folder, dest.name, dest.shown);
            exists = ::fstatat(dest.folder, dest.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
        }
    }
    const FingerPrint current{timeStamp, data->size};
    // A trusted fingerprint already says this; a new one is written now, or later (WriteFingerPrint).
    data->fingerPrint = current;
    data->fingerPrintOnDisk = trusted;

    // Only the client's own partial file is continued: a link at the name (symbolic, or a hard link: another
    // name leads to the file) is never appended through; it goes, and the transfer starts from zero.
    if (exists && (S_ISLNK(info.st_mode) || (S_ISREG(info.st_mode) && info.st_nlink != 1))) {
        DeleteDestFile(dest);
        data->fingerPrintOnDisk = false;
        exists = false;
    }
    if (data->size >= 0 && exists) {
        if (!main->IsHttp()) {
            DeleteDestFile(dest);
            data->fingerPrintOnDisk = false;
        } else {
            if (!S_ISREG(info.st_mode)) ThrowFileError("Could not read the length of", destFileName, EISDIR);
            data->start = static_cast<int64_t>(info.st_size);
            if (data->start < data->size) {
                main->Close();
                HttpRequest range = data->GetRequest(url);
                range.RangeFrom = data->start;  // 64-bit: offsets from 2 GiB up resume correctly
                range.MaxBodyBytes = data->maxFileSize - data->start;
                main = range.GetResponse();
                if (main->StatusCode() != 206) {
                    // The server sends the whole file: start again from zero.
                    DeleteDestFile(dest);
                    data->start = 0;
                    data->fingerPrintOnDisk = false;
                }
            } else if (data->start > data->size) {
                // Longer than the file it claims to be part of: distrusted, the main answer serves it whole.
                DeleteDestFile(dest);
                data->start = 0;
                data->fingerPrintOnDisk = false;
            }
        }
    }
    data->response = std::move(main);
    // A transfer with little to fetch writes its fingerprint only if it stops unfinished (Close): a
    // crash meanwhile leaves a partial file without one, which the next transfer starts again from zero.
    // A longer one writes it before its first byte, so a crash costs no more than the bytes unflushed.
    if (data->size < 0 || data->size - data->start >= kFingerPrintFirstBytes) data->WriteFingerPrint();
    data->OpenDestination(info);
    return data;
}

int64_t DownloadData::GetFileSize(const std::string& url) const {
    std::unique_ptr<HttpResponse> probe = GetRequest(url).GetResponse();
    if (!probe) return -1;
    const int64_t length = probe->ContentLength();
    probe->Close();
    return length;
}

HttpRequest DownloadData::GetRequest(const std::string& url) const {
    HttpRequest request(url);
    request.TimeoutMs = _timeout;
    request.Proxy = proxy;
    request.MaxBodyBytes = maxFileSize;
    request.SameHostRedirectsOnly = sameHostRedirectsOnly;
    request.ReceiveBufferBytes = receiveBufferBytes;
    return request;
}

void DownloadData::ValidateResponse(const HttpResponse& response, const std::string& url) {
    if (response.IsHttp() && response.StatusCode() == 404)
        throw System::ArgumentException("Could not download \"" + url +
                                        "\" - a web page was returned from the web server.");
}

bool DownloadData::Destination::Confined() const { return folder != AT_FDCWD; }

DownloadData::Destination DownloadData::Destination::Path(const std::string& path) { return {AT_FDCWD, path, path}; }

DownloadData::FingerPrint DownloadData::LoadFingerPrint(const std::string& destFileName) {
    return LoadFingerPrint(Destination::Path(destFileName));
}

DownloadData::FingerPrint DownloadData::LoadFingerPrint(const Destination& dest) {
    bool absent = false;
    return LoadFingerPrint(dest, absent);
}

DownloadData::FingerPrint DownloadData::LoadFingerPrint(const Destination& dest, bool& absent) {
    const Destination file = FingerPrintOf(dest);
    const int fd = ::openat(file.folder, file.name.c_str(), O_RDONLY | O_CLOEXEC | NoFollow(dest));
    absent = fd < 0 && errno == ENOENT;
    if (fd < 0) return {};
    std::string text;
    char block[4096];
    for (ssize_t n; (n = ::read(fd, block, sizeof block)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || text.size() > 65536) break;  // unreadable or far too long: none
        text.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    pugi::xml_document document;
    if (!document.load_buffer(text.data(), text.size())) return {};
    const pugi::xml_node root = document.child("finger_print");
    const pugi::xml_attribute stamp = root.attribute("time_stamp");
    const pugi::xml_attribute size = root.attribute("file_size");
    if (!root || !stamp || !size) return {};
    FingerPrint fingerPrint;
    fingerPrint.timeStamp = stamp.value();
    try {
        std::size_t used = 0;
        const std::string digits = size.value();
        fingerPrint.fileSize = std::stoll(digits, &used);
        if (used != digits.size()) return {};
    } catch (const std::exception&) {
        return {};
    }
    return fingerPrint;
}

std::string DownloadData::FormatFingerPrint(const FingerPrint& fingerPrint) {
    return "<finger_print time_stamp=\"" + EscapeXmlAttribute(fingerPrint.timeStamp) + "\"\nfile_size=\"" +
           std::to_string(fingerPrint.fileSize) + "\"/>\n";
}

void DownloadData::SaveFingerPrint(const std::string& destFileName, const FingerPrint& fingerPrint) {
    SaveFingerPrint(Destination::Path(destFileName), fingerPrint);
}

void DownloadData::SaveFingerPrint(const Destination& dest, const FingerPrint& fingerPrint) {
    // Not flushed: a fingerprint lost or cut short by a crash reads as none, and the transfer then starts
    // the file again from zero, so its flush (one per file, for a file deleted moments later when the
    // transfer completes) would buy nothing. The destination itself is flushed before the fingerprint goes.
    const Destination file = FingerPrintOf(dest);
    System::IO::AtomicFile::WriteAt(file.folder, file.name, file.shown, FormatFingerPrint(fingerPrint),
                                    System::IO::AtomicFile::Flush::No);
}

void DownloadData::DeleteFingerPrint(const std::string& destFileName) {
    DeleteFingerPrint(Destination::Path(destFileName));
}

void DownloadData::DeleteFingerPrint(const Destination& dest) {
    const Destination file = FingerPrintOf(dest);
    RemoveFile(file.folder, file.name, file.shown);
}

void DownloadData::DeleteDestFile(const std::string& destFileName) { DeleteDestFile(Destination::Path(destFileName)); }

void DownloadData::DeleteDestFile(const Destination& dest) {
    DeleteFingerPrint(dest);
    RemoveFile(dest.folder, dest.name, dest.shown);
}

void DownloadData::OpenDestination(const struct stat& partial) {
    namespace Append = System::IO::AppendFile;
    if (start == 0) {
        // From zero: whatever stands at the name goes and a new file is made (O_EXCL refuses one put there
        // in between).
        downloadToStream = Append::CreateEmpty(destination.folder, destination.name.c_str(), 0644);
        if (downloadToStream < 0) ThrowFileError("Could not open", downloadTo, errno);
        return;
    }
    // A resume continues the partial file it measured, and only while it is the client's own.
    downloadToStream = Append::OpenOwn(destination.folder, destination.name.c_str(), false, 0644);
    if (downloadToStream < 0) ThrowFileError("Could not open", downloadTo, errno);
    struct stat info {};
    if (::fstat(downloadToStream, &info) != 0 || info.st_dev != partial.st_dev || info.st_ino != partial.st_ino ||
        info.st_size != start) {
        ::close(downloadToStream);
        downloadToStream = -1;
        throw System::IO::IOException("Could not open \"" + downloadTo +
                                      "\": the partial file changed while the transfer began");
    }
}

std::size_t DownloadData::ReadBody(const uint8_t** data, std::size_t count) {
    *data = nullptr;
    if (size == start || !response) return 0;
    return response->ReadInPlace(data, count);
}

void DownloadData::Write(const uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(downloadToStream, buffer + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            if (error == EINVAL || error == EBADF)
                throw DownloadArgumentException(
                    "Error trying to save file \"" + downloadTo + "\": " + std::strerror(error), std::strerror(error));
            ThrowFileError("Could not write", downloadTo, error);
        }
        done += static_cast<std::size_t>(n);
    }
    // Start writing back what has been written so far, without waiting, so that the flush at the end
    // of the transfer finds little left to do.
    written += static_cast<int64_t>(count);
    if (written - writebackFrom >= kWritebackStep) {
        ::sync_file_range(downloadToStream, start + writebackFrom, written - writebackFrom, SYNC_FILE_RANGE_WRITE);
        writebackFrom = written;
    }
}

void DownloadData::WriteFingerPrint() {
    if (fingerPrintOnDisk || downloadTo.empty()) return;
    SaveFingerPrint(destination, fingerPrint);
    fingerPrintOnDisk = true;
}

void DownloadData::Close(bool flushToDisk) {
    if (response) {
        response->Close();
        response.reset();
    }
    if (!flushToDisk && downloadToStream >= 0) {
        // Stopped unfinished: the partial file keeps a fingerprint for the next transfer to resume from.
        // Without one (the write failed) the next transfer starts again from zero.
        try {
            WriteFingerPrint();
        } catch (const std::exception&) {}
    }
    if (downloadToStream >= 0) {
        const int fd = downloadToStream;
        downloadToStream = -1;
        const int synced = flushToDisk && ::fsync(fd) != 0 ? errno : 0;
        const int closed = ::close(fd) != 0 ? errno : 0;
        if (flushToDisk && (synced != 0 || closed != 0))
            ThrowFileError("Could not flush", downloadTo, synced != 0 ? synced : closed);
    }
}

void DownloadData::CloseWritingBack(bool startWriteback) {
    if (response) {
        response->Close();
        response.reset();
    }
    if (downloadToStream < 0) return;
    const int fd = downloadToStream;
    downloadToStream = -1;
    // Only a start: the caller flushes the file later (fdatasync), and finds little left to write then.
    const int started = !startWriteback || ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) == 0 ? 0 : errno;
    const int closed = ::close(fd) != 0 ? errno : 0;
    if (started == EIO || started == ENOSPC || closed != 0)
        ThrowFileError("Could not write", downloadTo, closed != 0 ? closed : started);
}

void DownloadData::CleanOnFinish() {
    if (fingerPrintOnDisk) DeleteFingerPrint(destination);
    fingerPrintOnDisk = false;
}

}  // namespace Downloader
