#pragma once
// Downloader::TransferLimits: the bounds every transfer of the updater keeps against a server that
// sends too much or too slowly. A body may not pass the size it must have (the size a list gives, or
// the answer's Content-Length), or, where no size is known, the limit of its kind; and a transfer
// that stays below the low-speed limit for the whole window fails. Set once at start-up (and by
// tests); each request reads the values when it is built.

#include <cstdint>
#include <mutex>

namespace Downloader {

struct TransferLimits {
    // Answers read whole: patch lists, version documents, server lists, store answers.
    int64_t answerBytes = int64_t{16} * 1024 * 1024;
    // Answers of the cloud storage service.
    int64_t cloudAnswerBytes = int64_t{64} * 1024;
    // A downloaded file whose size nobody gave beforehand (packs, patch files, extra downloads).
    int64_t fileBytes = int64_t{4} * 1024 * 1024 * 1024;
    // Fewer than this many bytes per second over `lowSpeedSeconds` fail the transfer; 0 turns it off.
    int32_t lowSpeedBytesPerSecond = 64;
    int32_t lowSpeedSeconds = 60;

    static TransferLimits Current() {
        std::lock_guard<std::mutex> guard(Lock());
        return Stored();
    }
    static void Set(const TransferLimits& limits) {
        std::lock_guard<std::mutex> guard(Lock());
        Stored() = limits;
    }

private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static TransferLimits& Stored() {
        static TransferLimits limits;
        return limits;
    }
};

}  // namespace Downloader
