/*
 * Passes log lines to one process-wide sink, guarded by a mutex, or to standard output while no
 * sink is set.
 */
#include "net/NetLog.h"

#include <cstdio>
#include <mutex>

namespace VASK {
namespace {

std::mutex& SinkLock() {
    static std::mutex s_lock;
    return s_lock;
}

NetLog::Sink& CurrentSink() {
    static NetLog::Sink s_sink;
    return s_sink;
}

}  // namespace

void NetLog::Write(Level level, std::string_view line) {
    Sink sink;
    {
        std::lock_guard<std::mutex> guard(SinkLock());
        sink = CurrentSink();
    }
    // The copy is called after the lock is released, so a sink may itself log or call SetSink
    // without deadlocking on the mutex.
    if (sink) {
        sink(level, line);
    } else {
        Console(line);
    }
}

NetLog::Sink NetLog::SetSink(Sink sink) {
    std::lock_guard<std::mutex> guard(SinkLock());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void NetLog::Console(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace VASK
