/*
 * Keeps the crash reporter's settings and, once enabled, writes a short text note when a fatal
 * signal arrives. InitWithAppId must come before EnableExceptionHandler, which creates the crash
 * folder, copies its path and the app id into fixed buffers and then installs OnFatalSignal. The
 * handler works from those buffers, not from AgentState, so a later InitWithAppId changes AppId()
 * but not the note. Log callbacks are separate: they are added to the application's log event, and
 * their ids are kept for removal.
 */
#include "android/FennickAgent.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <set>

#include "system/Exception.h"

namespace {

// The position in this list is also the index into SignalSide::previous, so both must keep the
// same order and length.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);

struct AgentState {
    bool debugMode = false;
    bool initialised = false;
    std::string appId;
    bool handlerEnabled = false;
    std::string crashDirectory;
    // Ids added through this class only, so that removal leaves other listeners of the log event
    // alone.
    std::set<int32_t> logCallbacks;
    std::string userId;
    int32_t scene = 0;
};

AgentState& State() {
    static AgentState state;
    return state;
}

// What the signal handler reads: fixed buffers filled before the handler is installed, so that
// the handler itself neither allocates nor locks.
struct SignalSide {
    struct sigaction previous[kSignalCount];
    // Not null-terminated; directoryLength says how much is valid. The same holds for appId.
    char directory[4096];
    size_t directoryLength;
    char appId[128];
    size_t appIdLength;
    // Lets one note through per installation, even when two threads fail at the same moment.
    std::atomic<bool> noteWritten;
};
SignalSide s_signal{};

// A bounded text builder over a fixed buffer; what does not fit is cut off.
struct NoteBuffer {
    char* data;
    size_t capacity;
    size_t length = 0;

    void Append(const char* text, size_t n) {
        // The last byte is reserved for the terminator: with a capacity of 512, at most 511
        // characters are kept.
        for (size_t i = 0; i < n && length + 1 < capacity; ++i) data[length++] = text[i];
        data[length] = '\0';
    }
    void Append(const char* text) { Append(text, std::strlen(text)); }
    void AppendNumber(unsigned long long value) {
        char digits[24];
        size_t n = 0;
        // Digits come out lowest first and are appended in reverse: 305 is stored as 5, 0, 3. The
        // do loop makes zero print as "0". The largest 64-bit value has 20 digits, so 24 places
        // are enough.
        do {
            digits[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (n > 0) Append(&digits[--n], 1);
    }
};

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

// Writes <directory>/crash-<seconds>-<pid>.txt. Async-signal-safe: open, write, close, getpid and
// clock_gettime only, so the atomic writer (which allocates) cannot serve here. The note's name is new
// for every crash, so it is created with O_EXCL|O_NOFOLLOW instead: a file or link planted at that
// name is never written through, and the note is then not written.
void WriteCrashNote(int sig) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const auto seconds = static_cast<unsigned long long>(now.tv_sec);
    const auto pid = static_cast<unsigned long long>(getpid());

    // EnableExceptionHandler admits at most 4032 bytes of folder path, and the file name adds at
    // most 52 (7 + 20 + 1 + 20 + 4), so the path is never cut off here.
    char pathData[4200];
    NoteBuffer path{pathData, sizeof(pathData)};
    path.Append(s_signal.directory, s_signal.directoryLength);
    path.Append("/crash-");
    path.AppendNumber(seconds);
    path.Append("-");
    path.AppendNumber(pid);
    path.Append(".txt");

    char noteData[512];
    NoteBuffer note{noteData, sizeof(noteData)};
    note.Append("fatal signal ");
    note.AppendNumber(static_cast<unsigned long long>(sig));
    note.Append(" (");
    note.Append(SignalName(sig));
    note.Append(")\napp id: ");
    note.Append(s_signal.appId, s_signal.appIdLength);
    note.Append("\npid: ");
    note.AppendNumber(pid);
    note.Append("\ntime: ");
    note.AppendNumber(seconds);
    note.Append("\n");

    const int fd = open(pathData, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    size_t written = 0;
    // write may take only part of the note, so the rest is offered again. On an error the note
    // stays as far as it got.
    while (written < note.length) {
        const ssize_t n = write(fd, noteData + written, note.length - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    close(fd);
}

void OnFatalSignal(int sig, siginfo_t* info, void* /*context*/) {
    // The handler may interrupt code that is about to read errno, so the value is put back before
    // returning.
    const int savedErrno = errno;
    bool expected = false;
    if (s_signal.noteWritten.compare_exchange_strong(expected, true)) WriteCrashNote(sig);
    // Hand the signal to whoever handled it before: a fault happens again when the faulting
    // instruction runs on return; a sent signal (abort, kill) is sent again and arrives once this
    // handler returns.
    for (size_t i = 0; i < kSignalCount; ++i) {
        // This has to happen before raise, or the signal sent again would come back to this
        // handler.
        if (kFatalSignals[i] == sig) sigaction(sig, &s_signal.previous[i], nullptr);
    }
    // A code above zero comes from the kernel, such as 1 for an unmapped address, and the fault
    // repeats by itself. kill gives 0 and abort a negative code, so those signals must be raised
    // again.
    if (info == nullptr || info->si_code <= 0) raise(sig);
    errno = savedErrno;
}

void RestorePreviousHandlers() {
    for (size_t i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i], &s_signal.previous[i], nullptr);
}

}  // namespace

void FennickAgent::ConfigDebugMode(bool debug) { State().debugMode = debug; }

void FennickAgent::InitWithAppId(const std::string& appId) {
    if (appId.empty()) throw System::ArgumentException("the crash reporter needs an app id");
    State().appId = appId;
    State().initialised = true;
}

void FennickAgent::EnableExceptionHandler() {
    AgentState& state = State();
    if (!state.initialised) {
        throw System::InvalidOperationException("the crash reporter's exception handler needs InitWithAppId first");
    }
    // A second installation would save OnFatalSignal as its own previous handler, and the signal
    // could no longer be handed on.
    if (state.handlerEnabled) return;
    const std::filesystem::path directory =
        std::filesystem::path(VornicEngine::Application::persistentDataPath()) / CrashFolder;
    const std::string text = directory.string();
    // Room is left for "/crash-<seconds>-<pid>.txt".
    if (text.size() + 64 > sizeof(s_signal.directory)) {
        throw System::IO::IOException("crash folder path is too long: " + text);
    }
    std::error_code ec;
    // Done now because the handler only opens a file and does not create folders.
    std::filesystem::create_directories(directory, ec);
    if (ec) throw System::IO::IOException("cannot create the crash folder " + text + ": " + ec.message());

    std::memcpy(s_signal.directory, text.data(), text.size());
    s_signal.directoryLength = text.size();
    // An app id longer than 128 bytes is cut in the note, while AppId() still returns it whole.
    s_signal.appIdLength = std::min(state.appId.size(), sizeof(s_signal.appId));
    std::memcpy(s_signal.appId, state.appId.data(), s_signal.appIdLength);
    s_signal.noteWritten.store(false);

    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    // SA_SIGINFO supplies the si_code that OnFatalSignal tests. SA_ONSTACK uses the thread's
    // alternate stack where one is set up, so that a stack overflow can still be handled.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // Comes after the buffers are filled, because a signal may arrive as soon as the first handler
    // is in place.
    for (size_t i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i], &action, &s_signal.previous[i]);
    state.crashDirectory = text;
    state.handlerEnabled = true;
}

int32_t FennickAgent::RegisterLogCallback(LogHandler handler) {
    if (!handler) throw System::ArgumentNullException("the crash reporter's log hook needs a handler");
    const int32_t id = VornicEngine::Application::logMessageReceived().Add(std::move(handler));
    State().logCallbacks.insert(id);
    return id;
}

void FennickAgent::UnregisterLogCallback(int32_t id) {
    // An id that was not registered here, or was already removed, is ignored.
    if (State().logCallbacks.erase(id) != 0) VornicEngine::Application::logMessageReceived().Remove(id);
}

bool FennickAgent::DebugMode() { return State().debugMode; }
bool FennickAgent::IsInitialised() { return State().initialised; }
const std::string& FennickAgent::AppId() { return State().appId; }
bool FennickAgent::ExceptionHandlerEnabled() { return State().handlerEnabled; }
const std::string& FennickAgent::CrashDirectory() { return State().crashDirectory; }
int32_t FennickAgent::LogCallbackCount() { return static_cast<int32_t>(State().logCallbacks.size()); }

void FennickAgent::SetUserId(const std::string& userId) { State().userId = userId; }
void FennickAgent::SetScene(int32_t scene) { State().scene = scene; }
const std::string& FennickAgent::UserId() { return State().userId; }
int32_t FennickAgent::Scene() { return State().scene; }

void FennickAgent::Reset() {
    AgentState& state = State();
    // Without an installation the saved handlers are all zero, and restoring them would reset the
    // signals to their default action.
    if (state.handlerEnabled) RestorePreviousHandlers();
    for (const int32_t id : state.logCallbacks) VornicEngine::Application::logMessageReceived().Remove(id);
    // Clears the shared state through the reference. It comes last because the flag and the
    // callback ids above are read from it.
    state = AgentState{};
}
